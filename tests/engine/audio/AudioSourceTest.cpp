/*
 * Drives AudioSource components through an engine whose audio system has no device, so sound moves
 * on only when a test steps frames of 1/60 s. That makes clip ends exact: a test starts a source,
 * steps a counted number of frames and asks whether it still plays and where it stands. The
 * sources hand their sounds to the audio system's mixer, whose voice count shows whether a
 * silenced source has really let go of them. The last tests build sources from scene data instead
 * of code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/AudioClip.h"
#include "audio/AudioModule.h"
#include "audio/AudioSource.h"
#include "audio/AudioSystem.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Prefab.h"
#include "scene/Time.h"
#include "support/TestEngine.h"

using namespace nitro;

namespace {

// A silent clip of `seconds` at 1 kHz: only its length matters to the null mixer.
std::shared_ptr<AudioClip> clipOf(float seconds, const char* name = "blip") {
    return std::make_shared<AudioClip>(
        name, 1000, 1, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
}

class AudioSourceTest : public ::testing::Test {
  protected:
    // The engine in t is a member, so it is built before this runs; the audio types only have to
    // be registered before a test body adds a component or parses a prefab.
    void SetUp() override { registerAudioTypes(); }

    test::TestEngine t{{.assetDir = NITRO_TEST_ASSET_DIR,
                        .frameTime = 1.0f / 60.0f,
                        .install = [](Engine& e) { installAudioSystem(e); }}};

    AudioSource* source(GameObject& g, bool playOnAwake = false) {
        auto* s = g.addComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        return s;
    }
};

}  // namespace

TEST_F(AudioSourceTest, HeadlessRunsOnTheNullMixer) {
    AudioSystem* audio = t.engine().findSystem<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->realtime());
}

TEST_F(AudioSourceTest, ASecondOneShotWhileTheFirstPlaysGoesToTheOtherSource) {
    GameObject* g = t.scene().createObject("SoundController");
    std::vector<AudioSource*> sources{source(*g), source(*g)};
    std::vector<int> used;
    // The alternating player as game code writes it.
    auto playOnFree = [&](std::shared_ptr<AudioClip> clip) {
        // Only the first source is asked. When both are busy the choice still falls on the second,
        // which then layers its one-shots.
        int i = sources[0]->isPlaying() ? 1 : 0;
        sources[i]->playOneShot(std::move(clip));
        used.push_back(i);
    };
    auto click = clipOf(0.2f, "click");
    playOnFree(click);
    t.frames(3);
    playOnFree(click);  // the first still sounds
    t.frames(3);
    playOnFree(click);  // both sound: layered on the second
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_TRUE(sources[1]->isPlaying());
    // A click lasts 12 frames. The last one began at frame 6 and ends at 18; these steps lead to
    // frame 26.
    t.frames(20);  // 0.33 s later all three are over
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    playOnFree(click);
    EXPECT_EQ(used, (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(AudioSourceTest, PlayingFollowsTheClipLengthInUnscaledTimeAndPitch) {
    struct Case {
        float pitch;
        bool loop;
        int framesStillPlaying, framesDone;  // 0.2 s clip at 60 frames a second
    };
    // The clip lasts 12 frames at pitch 1 (0.2 * 60), 6 at pitch 2 and 24 at pitch 0.5, and the
    // counts look one frame before and one after that end. A looping clip has no end, so its -1
    // skips the second half.
    for (Case c : {Case{1, false, 11, 13}, Case{2, false, 5, 7}, Case{0.5f, false, 23, 25},
                   Case{1, true, 100, -1}}) {
        SCOPED_TRACE(c.pitch);
        GameObject* g = t.scene().createObject("g");
        AudioSource* s = source(*g);
        s->clip = clipOf(0.2f);
        s->pitch = c.pitch;
        s->loop = c.loop;
        Time::setTimeScale(0);  // game time stopped: sound goes on
        s->play();
        t.frames(c.framesStillPlaying);
        EXPECT_TRUE(s->isPlaying());
        if (c.framesDone > 0) {
            t.frames(c.framesDone - c.framesStillPlaying);
            EXPECT_FALSE(s->isPlaying());
            EXPECT_EQ(s->time(), 0);
        }
        // The time scale is shared, not the source's own, so it is put back, and the object goes
        // so that no case leaves a voice running.
        Time::setTimeScale(1);
        destroyImmediate(*g);
    }
}

TEST_F(AudioSourceTest, DisablingSilencesAndReenablingALoopingPlayOnAwakeSourceResumesIt) {
    GameObject* g = t.scene().createObject("BgSoundsObj");
    // The object is inactive while the fields are filled in; activating it then starts the clip,
    // because playOnAwake is on unless it is cleared.
    g->setActive(false);
    auto* engine = g->addComponent<AudioSource>();
    engine->clip = clipOf(1.0f, "engine");
    engine->loop = true;
    g->setActive(true);
    EXPECT_TRUE(engine->isPlaying());
    AudioSystem* audio = t.engine().findSystem<AudioSystem>();
    // 90 frames are 1.5 s, so a looping clip of 1 s stands near 0.5 s in its second round.
    t.frames(90);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_GT(engine->time(), 0.4f);  // looped past its end once
    EXPECT_LT(engine->time(), 0.6f);

    engine->setEnabled(false);
    EXPECT_FALSE(engine->isPlaying());
    // Disabling removes the voice from the mixer rather than pausing it.
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
    engine->setEnabled(true);
    EXPECT_TRUE(engine->isPlaying());

    g->setActive(false);  // a deactivated object is silent and ignores plays
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
    engine->play();
    engine->playOneShot(clipOf(0.5f));
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
    g->setActive(true);
    EXPECT_TRUE(engine->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndUnPauseGoesOn) {
    GameObject* g = t.scene().createObject("g");
    AudioSource* s = source(*g);
    s->clip = clipOf(0.5f);
    s->play();
    t.frames(12);
    s->pause();
    EXPECT_FALSE(s->isPlaying());
    float at = s->time();
    EXPECT_NEAR(at, 0.2f, 1e-3f);
    t.frames(60);
    // Compared exactly: a paused voice must not creep, even over a full second.
    EXPECT_EQ(s->time(), at);
    s->unPause();
    t.frames(12);
    EXPECT_TRUE(s->isPlaying());
    // Only the frames spent playing count: 12 before the pause and 12 after it make 0.4 s. Ten
    // more pass the end at 0.5 s.
    EXPECT_NEAR(s->time(), 0.4f, 1e-3f);
    t.frames(10);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachPlayingVoicesAndMuteKeepsTime) {
    GameObject* g = t.scene().createObject("music");
    AudioSource* s = source(*g);
    s->clip = clipOf(0.5f);
    s->play();
    s->playOneShot(clipOf(0.5f), 0.5f);
    s->mute = true;
    s->pitch = 2;
    t.frames(1);                  // applied in the next frame
    t.frames(6);                  // 0.1 s at double speed
    EXPECT_TRUE(s->isPlaying());  // muted, still running
    // One frame at normal speed and six at double speed give 13/60 s, about 0.217. The tolerance
    // is a little over one frame, so a pitch applied one frame sooner also passes.
    EXPECT_NEAR(s->time(), 2 * 7 / 60.0f - 1 / 60.0f, 0.02f);
    t.frames(10);
    // The clip has now run 33/60 s, past its 0.5 s. The one-shot must be over too, so the new
    // pitch reached it as well; at normal speed it would stand at 17/60 s.
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SourcesComeFromSceneDataWithClipsByPathOrInline) {
    auto prefab = Prefab::fromText(t.engine().assets(), R"({
        "name": "Sounds",
        "components": [
            { "type": "AudioSource", "clip": "sounds/coin", "playOnAwake": true, "volume": 0.5 },
            { "type": "AudioSource", "clip": { "layers": [ { "wave": "sine", "length": 0.1 } ] },
              "playOnAwake": false }
        ] })",
                                   "sounds-test");
    GameObject* g = t.scene().instantiate(*prefab);
    auto sources = g->getComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_TRUE(sources[0]->clip);
    EXPECT_EQ(sources[0]->clip->name(), "coin");
    EXPECT_EQ(sources[0]->volume, 0.5f);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[0]->clip->samplesReady());  // headless: never synthesised
    ASSERT_TRUE(sources[1]->clip);
    EXPECT_NEAR(sources[1]->clip->length(), 0.15f, 0.01f);  // held 0.1 s, released over 0.05 s
    EXPECT_FALSE(sources[1]->isPlaying());
}

TEST_F(AudioSourceTest, AMissingSoundIsADataErrorNamingTheField) {
    try {
        // The error comes from reading the prefab, before anything is instantiated. Its path leads
        // to the clip field of the first component, and its message carries the sound's own path.
        Prefab::fromText(
            t.engine().assets(),
            R"({ "name": "S", "components": [ { "type": "AudioSource", "clip": "sounds/nope" } ] })",
            "bad-sound");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.path(), "/components/0/clip");
        EXPECT_NE(e.message().find("sounds/nope"), std::string::npos);
    }
}
