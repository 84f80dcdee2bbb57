#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "audio/AudioClip.h"
#include "audio/AudioSystem.h"
#include "core/Log.h"
#include "scene/Engine.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// Sets an environment variable for the life of the guard.
class EnvGuard {
  public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        setenv(name, value, 1);
    }
    ~EnvGuard() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(AudioDevice, WithoutASoundDeviceTheGameStartsSilentWithAWarning) {
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    AudioSystem audio(true);
    EXPECT_FALSE(audio.realtime());
    EXPECT_TRUE(log.contains("warning: audio: no sound device"));
}

TEST(AudioDevice, TheDummyDriverPullsTheMixInRealTime) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    AudioSystem audio(true);
    ASSERT_TRUE(audio.realtime()) << audio.device().description();
    auto clip = std::make_shared<AudioClip>("short", 48000, 1, 4800, [] {
        return std::make_shared<const std::vector<float>>(4800, 0.1f);
    });
    VoiceId v = audio.mixer().play(clip, {});
    EXPECT_TRUE(clip->samplesReady());  // made on this thread, before the device needs them
    // The device, not game frames, moves the voice to its end.
    for (int i = 0; i < 500 && audio.mixer().isPlaying(v); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.mixer().isPlaying(v));
}
