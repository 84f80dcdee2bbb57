/*
 * Plays presses, releases, drags and the back key against the main menu and checks the screens
 * shown, the button textures, the click sound and the quit request. SetUp loads the rig's scene
 * and keeps the menu component for the checks on looks. Where a whole tap would hide the step in
 * question, a test sends press and release apart and runs a frame after each, so that the menu
 * handles one before the next arrives.
 */
#include "game/menus/MainMenu.h"

#include <gtest/gtest.h>

#include "audio/AudioSource.h"
#include "game/menus/MenuRig.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"

using namespace nitro;
using namespace nitro::test;

namespace {

class MainMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        menu.load();
        menu.frames(1);
        main = menu.get<MainMenu>("MainMenuScreen");
    }
    // Looks of the five buttons: 0 normal, 1 pressed.
    std::vector<int> looks() {
        std::vector<int> out;
        // The order follows menuButtonRenders: Play, Store, more, RateUs, Quit, so a 1 in the last
        // place means Quit is pressed. A texture other than the pressed one counts as 0.
        for (auto& r : main->menuButtonRenders)
            out.push_back(r->material()->mainTexture() == main->buttonTexture[1]);
        return out;
    }
    // The name must be one that pointOf can place, since its result is dereferenced directly.
    Vec2 at(const char* name) { return *menu.t().pointOf(name); }

    MenuRig menu;
    MainMenu* main = nullptr;
};

}  // namespace

TEST_F(MainMenuTest, TheButtonsLeadToTheirScreens) {
    const std::pair<const char*, const char*> cases[] = {
        {"Play", "Garage"}, {"Store", "Store"}, {"plus", "FreeCoins"}};
    for (auto [button, screen] : cases) {
        // Each case starts from a fresh main menu, because the previous tap has left it for
        // another screen.
        menu.load();
        menu.frames(1);
        ASSERT_TRUE(menu.t().tap(button));
        EXPECT_EQ(menu.screensShown(), std::vector<std::string>{screen}) << button;
    }
}

TEST_F(MainMenuTest, ADragThatEndsOnAButtonDoesNotPressIt) {
    menu.t().input().pointerDown(at("Quit"));
    menu.frames(1);
    // Moving 60 away from the press point turns the press into a drag, and ending over another
    // button doesn't turn it back into a tap. Neither Quit, where it began, nor Play, where it
    // ended, may act.
    menu.t().input().pointerMove(at("Quit") + Vec2{0, 60});
    menu.frames(1);
    menu.t().input().pointerMove(at("Play"));
    menu.frames(1);
    menu.t().input().pointerUp(at("Play"));
    menu.frames(1);
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"MainMenuScreen"});
    EXPECT_FALSE(menu.t().engine().quitRequested());
    // The next tap is no drag.
    ASSERT_TRUE(menu.t().tap("Play"));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"Garage"});
}

TEST_F(MainMenuTest, PressingOneButtonAndReleasingElsewhereRestoresTheLooksAndDoesNothing) {
    ASSERT_TRUE(menu.t().press("Play"));
    EXPECT_EQ(looks(), (std::vector<int>{1, 0, 0, 0, 0}));
    // The backdrop has a collider but isn't one of the menu's buttons, so this release hits
    // something that has no action.
    ASSERT_TRUE(menu.t().release("Backdrop"));
    EXPECT_EQ(looks(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(menu.screensShown(), std::vector<std::string>{"MainMenuScreen"});

    ASSERT_TRUE(menu.t().press("Quit"));
    EXPECT_EQ(looks(), (std::vector<int>{0, 0, 0, 0, 1}));
    menu.t().input().pointerUp({5, 5});  // nothing there
    menu.frames(1);
    EXPECT_EQ(looks(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_FALSE(menu.t().engine().quitRequested());
}

TEST_F(MainMenuTest, AnythingHitOnPressClicks) {
    // The corner is tried first to show that a press on nothing is silent. The backdrop then
    // clicks although it is no button, and it does so on the press, before any release.
    auto* a = menu.get<AudioSource>("Sound/Src0");
    menu.t().input().pointerDown({5, 5});
    menu.frames(1);
    menu.t().input().pointerUp({5, 5});
    menu.frames(1);
    EXPECT_FALSE(a->isPlaying());
    ASSERT_TRUE(menu.t().press("Backdrop"));
    EXPECT_TRUE(a->isPlaying());
}

TEST_F(MainMenuTest, QuitAndTheBackKeyEndTheGame) {
    menu.t().input().keyDown(Key::Escape);
    menu.frames(1);
    EXPECT_FALSE(menu.t().engine().quitRequested());  // on release
    menu.t().input().keyUp(Key::Escape);
    menu.frames(1);
    EXPECT_TRUE(menu.t().engine().quitRequested());
    EXPECT_EQ(menu.t().engine().exitCode(), 0);
}

TEST_F(MainMenuTest, TheQuitButtonEndsTheGame) {
    ASSERT_TRUE(menu.t().tap("Quit"));
    EXPECT_TRUE(menu.t().engine().quitRequested());
}
