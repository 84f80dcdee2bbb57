/*
 * Runs a ScriptPlayer as an input backend in a test engine and checks what InputSystem reports
 * after chosen frames of 0.1 s. For a tap the player asks the first callback where to press, and
 * for a wait it asks the last callback whether the object is ready. A name that cannot be found,
 * or a wait that lasts too long, logs the script line and ends the run with exit code 2.
 */
#include <gtest/gtest.h>

#include "core/Log.h"
#include "input/Input.h"
#include "input/ScriptPlayer.h"
#include "support/TestEngine.h"

using namespace nitro;

TEST(ScriptPlayerTest, TapsPressAndReleaseOnTheNextFrameEvenWhenThePressHidesTheButton) {
    test::TestEngine t{{.assetDir = "", .frameTime = 0.1f}};
    t.engine().addSystem(std::make_unique<InputSystem>());
    auto* input = t.engine().findSystem<InputSystem>();
    bool buttonShown = true;
    auto player = std::make_shared<ScriptPlayer>(
        AutomationScript::parse("0.1 tap BACK\n0.3 tilt -0.5\n0.5 tap Missing\n", "s.txt"),
        [&](const std::string& name, std::string& why) -> std::optional<Vec2> {
            if (name == "BACK" && buttonShown) return Vec2{100, 200};
            why = "no active object named \"" + name + "\"";
            return std::nullopt;
        },
        nullptr);
    input->addBackend(player);
    LogCapture log;
    t.frames(1);  // 0.1 s: down
    EXPECT_TRUE(input->pointerDownThisFrame());
    EXPECT_EQ(input->pointerPosition(), (Vec2{100, 200}));
    // From now on the callback refuses BACK, so the release has to reuse the position found for
    // the press.
    buttonShown = false;  // the press switched screens
    t.frames(1);
    EXPECT_TRUE(input->pointerUpThisFrame());
    EXPECT_EQ(input->pointerPosition(), (Vec2{100, 200}));
    // Brings the time to 0.4 s, past the tilt at 0.3 s but short of the tap at 0.5 s.
    t.frames(2);
    EXPECT_FLOAT_EQ(input->acceleration().x, -0.5f);
    EXPECT_FALSE(t.engine().quitRequested());
    t.frames(2);  // a tap on a name that is not there ends the run, naming its line
    EXPECT_TRUE(t.engine().quitRequested());
    EXPECT_EQ(t.engine().exitCode(), 2);
    EXPECT_TRUE(log.contains("s.txt:3: no active object named \"Missing\""));
}

TEST(ScriptPlayerTest, AWaitHoldsTheScriptUntilItsObjectCanBePressedAndShiftsTheLinesAfterIt) {
    test::TestEngine t{{.assetDir = "", .frameTime = 0.1f}};
    t.engine().addSystem(std::make_unique<InputSystem>());
    auto* input = t.engine().findSystem<InputSystem>();
    bool ready = false;
    auto player = std::make_shared<ScriptPlayer>(
        AutomationScript::parse("0.2 wait AdClose\n0.5 tilt 0.5\n0.7 wait Never\n", "w.txt"),
        [](const std::string&, std::string&) -> std::optional<Vec2> {
            return Vec2{1, 1};
        },
        nullptr, [&](const std::string& name) { return name == "AdClose" && ready; });
    input->addBackend(player);
    t.seconds(2);
    EXPECT_FLOAT_EQ(input->acceleration().x, 0.0f);  // held at the wait
    ready = true;
    t.frames(1);  // the wait ends at 2.1 s: the next line comes 0.3 s later
    // Now at 2.3 s. The tilt was written 0.5 - 0.2 = 0.3 s after the wait, so it is due at 2.4 s,
    // one frame further on.
    t.frames(2);
    EXPECT_FLOAT_EQ(input->acceleration().x, 0.0f);
    t.frames(1);
    EXPECT_FLOAT_EQ(input->acceleration().x, 0.5f);
    LogCapture log;
    // The last wait starts 0.2 s after the tilt, and its callback never accepts that name. The
    // extra second covers this delay, so the limit is passed before the loop ends.
    t.seconds(static_cast<float>(AutomationScript::kWaitLimit) + 1);
    EXPECT_EQ(t.engine().exitCode(), 2);
    EXPECT_TRUE(log.contains("w.txt:3: waited 120 s for \"Never\""));
}
