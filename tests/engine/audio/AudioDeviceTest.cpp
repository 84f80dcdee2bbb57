#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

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

TEST(AudioDevice, ClipsAreMadeOnTheAudioThreadAndOnePlayedEarlyWaitsForItsSamplesInSilence) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");
    AudioSystem audio(true);
    ASSERT_TRUE(audio.realtime()) << audio.device().description();
    // The first clip holds the thread until it is let go; the others are made in turn.
    std::mutex m;
    std::condition_variable cv;
    bool started = false, go = false;
    std::vector<std::string> made;
    auto clip = [&](const std::string& name, bool holds) {
        return std::make_shared<AudioClip>(name, 48000, 1, 2400, [&, name, holds] {
            std::unique_lock lock(m);
            if (holds) {
                started = true;
                cv.notify_all();
                cv.wait(lock, [&] { return go; });
            }
            made.push_back(name);
            return std::make_shared<const std::vector<float>>(2400, 0.1f);
        });
    };
    auto first = clip("first", true), second = clip("second", false), third = clip("third", false);
    audio.prepare(first);
    audio.prepare(second);
    audio.prepare(third);
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return started; });
    }
    // Played before its turn: the play does not wait, the clip goes ahead of the second.
    VoiceId v = audio.mixer().play(third, {});
    audio.hurry(third);
    EXPECT_FALSE(third->samplesReady());
    EXPECT_TRUE(audio.mixer().isPlaying(v));
    {
        std::lock_guard lock(m);
        go = true;
    }
    cv.notify_all();
    for (int i = 0; i < 500 && audio.mixer().isPlaying(v); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio.mixer().isPlaying(v));  // it sounded to its end once made
    for (int i = 0; i < 500 && !second->samplesReady(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::lock_guard lock(m);
    EXPECT_EQ(made, (std::vector<std::string>{"first", "third", "second"}));
}
