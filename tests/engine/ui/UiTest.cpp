/*
 * Tests the interface from box layout to pointer input and drawn pixels. Apart from the pure
 * layout test, each case builds canvases and elements in a test engine, then feeds pointer or key
 * events and steps frames, or renders the screen and samples colours. GameView stands for the game
 * and counts the input that gets through, so a test can tell whether the interface kept a press to
 * itself. Positions are worked out for a screen of 640 x 1136 with y pointing up. The drawing
 * tests that need a GPU skip themselves when none can be prepared.
 */
#include <gtest/gtest.h>

#include "input/Input.h"
#include "input/InputModule.h"
#include "render/Font.h"
#include "render/FrameClip.h"
#include "render/Image.h"
#include "render/RenderModule.h"
#include "render/RenderSystem.h"
#include "render/Screen.h"
#include "scene/Describe.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "support/TestEngine.h"
#include "ui/UiBuilder.h"
#include "ui/UiButton.h"
#include "ui/UiCanvas.h"
#include "ui/UiClipPlayer.h"
#include "ui/UiImage.h"
#include "ui/UiModule.h"
#include "ui/UiProgressBar.h"
#include "ui/UiSystem.h"
#include "ui/UiText.h"

using namespace nitro;

namespace {

// Builds one engine with input, rendering and interface systems together, since presses pass
// through the first and last and the pixel tests need the middle one.
test::TestEngineOptions uiOptions() {
    test::TestEngineOptions o;
    o.assetDir = "";
    o.install = [](Engine& e) {
        registerRenderTypes();
        registerUiTypes();
        installInputSystem(e);
        installRenderSystem(e);
        installUiSystem(e);
    };
    return o;
}

// What the game saw of the pointer, frame by frame.
struct GameView : Behaviour {
    int downs = 0, ups = 0, keys = 0;
    void update() override {
        // The queries are true or false and add 0 or 1. They are polled once a frame, so a press
        // counts once as long as down and up fall in different frames.
        downs += Input::getMouseButtonDown(0);
        ups += Input::getMouseButtonUp(0);
        keys += Input::getKeyUp(Key::Escape);
    }
};

// The unnamed namespace keeps this type apart from the Receiver in the tween tests, and it is
// registered under its own name too.
struct Receiver : Behaviour {
    int calls = 0;
    GameObject* opened = nullptr;
    void Pressed() { ++calls; }
    void Open(GameObject* screen) { opened = screen; }
    static void describe(Describe<Receiver>& d) {
        // A button's calls find these methods by the strings given here. Open takes the object
        // stored with the call, Pressed takes nothing.
        d.method("Pressed", &Receiver::Pressed).method("Open", &Receiver::Open);
    }
};

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypeRegistry::instance().add<GameView>("UiTest.GameView");
        TypeRegistry::instance().add<Receiver>("UiTest.Receiver");
        // The scene owns the component; view only points to it. The engine member is built before
        // SetUp runs, so the scene is there to create it in.
        view = t.scene().createObject("Game")->addComponent<GameView>();
    }
    InputFeed& feed() { return Input::system()->feed(); }
    // Steps a frame after each half, so that the interface and GameView meet the press and the
    // release in separate frames.
    void tapAt(Vec2 p) {
        feed().pointerDown(p);
        t.frames(1);
        feed().pointerUp(p);
        t.frames(1);
    }
    UiSystem& ui() { return *UiSystem::find(t.engine()); }

    test::TestEngine t{uiOptions()};
    GameView* view = nullptr;
};

}  // namespace

// Checks the layout rule by itself, without an engine. The anchors pick a part of the parent, size
// is added to that part's extent, and pos moves the pivot; pos and size are multiplied by the
// scale, the anchors are not. For the strip along the top, the anchors span 640, size.x is -40,
// and the width is 600, from 20 to 620.
TEST(UiLayout, AnchorsPivotAndStretchPlaceBoxesInsideTheirParent) {
    UiBox screen{{0, 0}, {640, 1136}};
    struct Case {
        const char* what;
        Vec2 aMin, aMax, pivot, pos, size;
        float scale;
        UiBox want;
    };
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         1,
         {{270, 543}, {370, 593}}},
        {"top right corner, inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         1,
         {{530, 1066}, {630, 1116}}},
        {"bottom left at half scale",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 10},
         {100, 50},
         0.5f,
         {{5, 5}, {55, 30}}},
        {"strip along the top, 20 units in from each side",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {-40, 100},
         1,
         {{20, 1036}, {620, 1136}}},
        {"whole parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1, screen},
    };
    for (const Case& c : cases) {
        UiBox b = resolveUiBox(screen, c.scale, c.aMin, c.aMax, c.pivot, c.pos, c.size);
        EXPECT_NEAR(b.min.x, c.want.min.x, 1e-3) << c.what;
        EXPECT_NEAR(b.min.y, c.want.min.y, 1e-3) << c.what;
        EXPECT_NEAR(b.max.x, c.want.max.x, 1e-3) << c.what;
        EXPECT_NEAR(b.max.y, c.want.max.y, 1e-3) << c.what;
    }
}

TEST_F(UiTest, EdgeAnchoredButtonsStayOnTallAndWideScreens) {
    GameObject& root = makeUiCanvas(t.scene(), "Hud", 0, false);
    GameObject& corner = makeUiElement(root, "Corner", UiAnchor::TopRight, {-10, -10}, {120, 120});
    addUiImage(corner, Color::white());
    for (Vec2 screen : {Vec2{640, 1136}, Vec2{1080, 2400}, Vec2{2400, 1080}, Vec2{480, 480}}) {
        // No frame runs between this and boxOf, so the box has to follow the current resolution
        // and not one kept from an earlier frame.
        Screen::setResolution(static_cast<int>(screen.x), static_cast<int>(screen.y), false);
        auto box = ui().boxOf(corner);
        ASSERT_TRUE(box);
        EXPECT_GE(box->min.x, 0) << screen.x << "x" << screen.y;
        EXPECT_LE(box->max.x, screen.x);
        EXPECT_LE(box->max.y, screen.y);
        // One canvas unit is the smaller of the two screen ratios: squares stay square.
        EXPECT_NEAR(box->size().x, box->size().y, 1e-3);
    }
    // Matching the height keeps a layout over a 3D interface of fixed height in place.
    root.getComponent<UiCanvas>()->scaleMode = UiScaleMode::MatchHeight;
    Screen::setResolution(1080, 2400, false);
    // The height ratio alone now sets the unit: 2400 / 1136 is about 2.11, and the box is about
    // 253.5 pixels high. The smaller ratio, 1080 / 640, would give 202.5.
    EXPECT_NEAR(ui().boxOf(corner)->size().y, 120 * 2400.0f / 1136, 1e-2);
}

TEST_F(UiTest, APressOnAButtonClicksOnReleaseAndTheGameNeverSeesIt) {
    GameObject& root = makeUiCanvas(t.scene(), "Menu", 0, false);
    GameObject& button = makeUiElement(root, "Go", UiAnchor::Center, {0, 0}, {200, 100});
    addUiImage(button, Color::white());
    int clicks = 0;
    addUiButton(button, [&] { ++clicks; });
    Vec2 at = *ui().screenPointOf(button);
    // Makes sure the point really lies on the button, so that a missing click below can't be
    // blamed on a bad position.
    EXPECT_EQ(ui().hitTest(at), &button);

    tapAt(at);
    EXPECT_EQ(clicks, 1);
    // Still answers for the last press after its release, so game code can ask once the tap is
    // over.
    EXPECT_TRUE(UiSystem::pressLandedOnInterface());
    EXPECT_EQ(view->downs + view->ups, 0);

    // Pressed on the button, released off it: no click, and the game still sees nothing.
    feed().pointerDown(at);
    t.frames(1);
    EXPECT_TRUE(button.getComponent<UiButton>()->held());
    // The button covers x from 220 to 420 and y from 518 to 618, so this release is far outside
    // it. The release belongs to whoever took the press, which is why the game does not see it
    // either.
    feed().pointerUp({10, 10});
    t.frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->downs + view->ups, 0);

    // A press beside the interface is the game's.
    tapAt({10, 10});
    EXPECT_EQ(view->downs, 1);
    EXPECT_EQ(view->ups, 1);
    // The answer must change with the newest press; the earlier one on the button no longer
    // counts.
    EXPECT_FALSE(UiSystem::pressLandedOnInterface());
}

TEST_F(UiTest, ADataBoundButtonCallsItsTargetsOperationsByNameInOrder) {
    GameObject& root = makeUiCanvas(t.scene(), "Menu", 0, false);
    auto* receiver = t.scene().createObject("Receiver")->addComponent<Receiver>();
    GameObject& button = makeUiElement(root, "Go", UiAnchor::Center, {0, 0}, {200, 100});
    // The label is what the finger lands on; the press goes to the button above it.
    GameObject& label = makeUiElement(button, "Label", UiAnchor::Stretch, {}, {});
    addUiText(label, "GO", 40).wrap = false;
    auto* b = button.addComponent<UiButton>();
    // Each entry holds the target object, the method name and the object to pass along. Pressed
    // needs no argument, so its entry has null there.
    b->calls.push_back({&receiver->gameObject(), "Pressed", nullptr});
    b->calls.push_back({&receiver->gameObject(), "Open", &label});
    // The label stretches over the whole button, so its centre is the button's centre and the hit
    // falls on the child first.
    tapAt(*ui().screenPointOf(label));
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_EQ(receiver->opened, &label);
    // The same tap is repeated on a button that is switched off, and the count must stay at 1.
    b->interactable = false;
    tapAt(*ui().screenPointOf(label));
    EXPECT_EQ(receiver->calls, 1);
}

TEST_F(UiTest, AModalCanvasTakesEveryPressAndKeyAndBackClicksItsBackButton) {
    GameObject& menu = makeUiCanvas(t.scene(), "Menu", 0, false);
    GameObject& under = makeUiElement(menu, "Under", UiAnchor::Center, {0, 0}, {600, 600});
    addUiImage(under, Color::white());
    int underClicks = 0;
    addUiButton(under, [&] { ++underClicks; });

    // Sorting order 10 puts the dialog above the menu, and the last argument makes it modal.
    GameObject& dialog = makeUiCanvas(t.scene(), "Dialog", 10, true);
    // The back button is given by its object name and has to match the element created on the next
    // line.
    dialog.getComponent<UiCanvas>()->backButton = "No";
    GameObject& no = makeUiElement(dialog, "No", UiAnchor::Bottom, {0, 40}, {200, 80});
    addUiImage(no, Color::white());
    int noClicks = 0;
    addUiButton(no, [&] { ++noClicks; });

    EXPECT_TRUE(ui().modalActive());
    // The point is (320, 568), the middle of the button below and well above the dialog's own
    // button near the bottom edge. The dialog has nothing there, so it is the modal canvas itself
    // that stops the press.
    tapAt(*ui().screenPointOf(under));  // covered by the modal: nothing below is pressed
    tapAt({5, 1130});                   // outside every element: still not the game's
    EXPECT_EQ(underClicks, 0);
    EXPECT_EQ(view->downs + view->ups, 0);

    feed().keyDown(Key::Escape);
    t.frames(1);
    feed().keyUp(Key::Escape);
    t.frames(1);
    // Escape is turned into a click on the back button, and GameView, which looks for the key's
    // release, must not see it.
    EXPECT_EQ(noClicks, 1);
    EXPECT_EQ(view->keys, 0);

    // With the dialog gone the same tap and key must get through. That also proves the zeros above
    // came from the modal canvas and not from events that never arrived. The menu is not modal and
    // names no back button, so Escape is the game's again.
    dialog.setActive(false);
    EXPECT_FALSE(ui().modalActive());
    tapAt(*ui().screenPointOf(under));
    EXPECT_EQ(underClicks, 1);
    feed().keyDown(Key::Escape);
    t.frames(1);
    feed().keyUp(Key::Escape);
    t.frames(1);
    EXPECT_EQ(view->keys, 1);
}

TEST_F(UiTest, LongTextWrapsAndShrinksToStayInsideItsBox) {
    GameObject& root = makeUiCanvas(t.scene(), "Dialog", 0, false);
    GameObject& box = makeUiElement(root, "Message", UiAnchor::Center, {0, 0}, {300, 120});
    UiText& text = addUiText(box, "Please check your internet connection and try again later.", 40);
    ASSERT_TRUE(Font::defaultFont());
    Screen::captureScreenshot("ui.png");
    t.frames(1);
    // These read the result of drawing, not what was set: a line break shows wrapping, and a size
    // below 40 shows that wrapping alone was not enough.
    EXPECT_NE(text.drawnText().find('\n'), std::string::npos);
    EXPECT_LT(text.drawnSize(), 40.0f);
    // Lays the drawn text out again and measures it, so the fit is checked from the outside. The
    // limits are the box's 300 x 120 with one unit to spare.
    auto lines = layoutText(*Font::defaultFont(), text.drawnText(), text.drawnSize(),
                            TextAnchor::MiddleCenter, TextAlignment::Center);
    EXPECT_LE(lines.boxMax.x - lines.boxMin.x, 301);
    EXPECT_LE(lines.boxMax.y - lines.boxMin.y, 121);
}

TEST_F(UiTest, CanvasesDrawOverTheViewInSortingOrder) {
    if (!RenderSystem::find(t.engine())->prepareGpu()) GTEST_SKIP() << "no off-screen OpenGL";
    // The canvas with the higher order is created first, so drawing in creation order would cover
    // the red square with blue and fail.
    GameObject& top = makeUiCanvas(t.scene(), "Top", 5, false);
    addUiImage(makeUiElement(top, "Red", UiAnchor::Center, {0, 0}, {200, 200}), Color::red());
    GameObject& low = makeUiCanvas(t.scene(), "Low", 1, false);
    addUiImage(makeUiElement(low, "Blue", UiAnchor::Stretch, {}, {}), Color{0, 0, 1, 1});
    GameObject& barObj = makeUiElement(low, "Bar", UiAnchor::BottomLeft, {0, 0}, {640, 100});
    auto* bar = barObj.addComponent<UiProgressBar>();
    bar->shape = UiShape::Rect;
    // A quarter of 640 is 160, so the sample at x = 80 lies in the filled part and the one at x =
    // 400 beyond it.
    bar->value = 0.25f;
    bar->fillColor = Color{0, 1, 0, 1};
    Image img = RenderSystem::find(t.engine())->renderScreen();
    // Compares red, green and blue with a tolerance of 0.05, about 12 steps of an 8-bit channel,
    // and leaves alpha out.
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f &&
               std::abs(a.b - b.b) < 0.05f;
    };
    EXPECT_TRUE(near(img.pixel(320, 568), Color::red()));
    // This point lies left of the red square, which spans x from 220 to 420, so the full-screen
    // blue shows.
    EXPECT_TRUE(near(img.pixel(20, 1000), Color{0, 0, 1, 1}));
    EXPECT_TRUE(near(img.pixel(80, 50), Color{0, 1, 0, 1}));  // the filled quarter
    EXPECT_FALSE(near(img.pixel(400, 50), Color{0, 1, 0, 1}));
}

TEST_F(UiTest, AClipPlayerShowsTheClipsFramesAtItsRateKeepingItsShape) {
    if (!RenderSystem::find(t.engine())->prepareGpu()) GTEST_SKIP() << "no off-screen OpenGL";
    // Four frames, 10 a second: red, green, blue, white; 40 x 20 pixels (twice as wide).
    auto clip = std::make_shared<FrameClip>();
    // The clip's size has to match the images added below. At 10 frames a second the four of them
    // last 0.4 s before the clip repeats.
    clip->width = 40;
    clip->height = 20;
    clip->fps = 10;
    for (Color c : {Color::red(), Color{0, 1, 0, 1}, Color{0, 0, 1, 1}, Color::white()})
        clip->frames.emplace_back(40, 20, c);
    GameObject& root = makeUiCanvas(t.scene(), "Share", 0, false);
    GameObject& box = makeUiElement(root, "Player", UiAnchor::Center, {0, 0}, {400, 400});
    auto* player = box.addComponent<UiClipPlayer>();
    player->play(clip, 0.5f);
    auto centre = [&] { return RenderSystem::find(t.engine())->renderScreen().pixel(320, 568); };
    auto near = [](Color a, Color b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f &&
               std::abs(a.b - b.b) < 0.05f;
    };
    EXPECT_TRUE(near(centre(), Color::red())) << "the first frame while it waits";
    // After the wait of 0.5 s the clip is 0.15 s in, the middle of its second frame. Sampling
    // mid-frame keeps a small timing difference from changing the colour.
    t.seconds(0.5f + 0.15f);
    EXPECT_TRUE(near(centre(), Color{0, 1, 0, 1}));
    // Now 0.45 s in, which is 0.05 s into the second round and so the first frame again.
    t.seconds(0.3f);
    EXPECT_TRUE(near(centre(), Color::red())) << "four frames later it starts over";
    // Width fills the box, height follows the clip's shape: 400 x 200, centred.
    Image img = RenderSystem::find(t.engine())->renderScreen();
    // The picture is 200 high about y = 568, from 468 to 668: 658 is inside it and 678 is outside,
    // though still within the 400-high box.
    EXPECT_TRUE(near(img.pixel(320, 568 + 90), Color::red()));
    EXPECT_FALSE(near(img.pixel(320, 568 + 110), Color::red()));
    player->stop();
    EXPECT_FALSE(
        near(RenderSystem::find(t.engine())->renderScreen().pixel(320, 568), Color::red()));
}

TEST_F(UiTest, AnObjectsScaleGrowsItsBoxAboutThePivotWithEverythingInIt) {
    GameObject& root = makeUiCanvas(t.scene(), "Hud", 0, false);
    GameObject& badge = makeUiElement(root, "Badge", UiAnchor::Center, {0, 0}, {200, 100});
    GameObject& inner = makeUiElement(badge, "Inner", UiAnchor::TopLeft, {10, -10}, {50, 20});
    addUiImage(inner, Color::white());
    // Only the parent is scaled, so a change in the inner box must come from the parent.
    badge.transform().setLocalScale({2, 2, 1});
    auto b = ui().boxOf(badge), i = ui().boxOf(inner);
    ASSERT_TRUE(b && i);
    // Twice the size about the centre; the child twice as large and twice as far in.
    EXPECT_NEAR(b->min.x, 320 - 200, 1e-3);
    EXPECT_NEAR(b->max.y, 568 + 100, 1e-3);
    // The badge now runs from x = 120 to 520 and its top is at 668. The inner offset of 10 becomes
    // 20, so the child starts at x = 140 and is 100 wide.
    EXPECT_NEAR(i->min.x, b->min.x + 20, 1e-3);
    EXPECT_NEAR(i->size().x, 100, 1e-3);
    // The point (145, 643) is inside the child only at the doubled size; unscaled, the child would
    // start at x = 230.
    EXPECT_EQ(ui().hitTest({b->min.x + 25, b->max.y - 25}), &inner) << "presses follow the box";
}

// Meshes are kept between frames: what changed since the last frame must still show.
TEST_F(UiTest, ImagesAndTextsShowWhatChangedSinceTheLastFrame) {
    if (!RenderSystem::find(t.engine())->prepareGpu()) GTEST_SKIP() << "no off-screen OpenGL";
    GameObject& hud = makeUiCanvas(t.scene(), "Hud", 0, false);
    UiImage& swatch = addUiImage(makeUiElement(hud, "Swatch", UiAnchor::Center, {0, 0}, {200, 200}),
                                 Color::red());
    UiText& score =
        addUiText(makeUiElement(hud, "Score", UiAnchor::TopLeft, {20, -20}, {300, 80}), "1", 40);
    RenderSystem& rs = *RenderSystem::find(t.engine());
    // Renders the screen anew at every call, so each check below sees the state at that moment.
    auto centreIs = [&](Color c) {
        Color p = rs.renderScreen().pixel(320, 568);
        return std::abs(p.r - c.r) < 0.05f && std::abs(p.g - c.g) < 0.05f &&
               std::abs(p.b - c.b) < 0.05f;
    };
    EXPECT_TRUE(centreIs(Color::red()));
    // The second look has no change before it, so an unchanged image must come out the same from
    // what was kept.
    EXPECT_TRUE(centreIs(Color::red()));
    // Plain assignments with no call to announce them, so drawing has to notice the new colour and
    // text by itself.
    swatch.color = Color{0, 1, 0, 1};
    score.text = "22";
    EXPECT_TRUE(centreIs(Color{0, 1, 0, 1}));
    EXPECT_EQ(score.drawnText(), "22");
    // The tint is a second way to change the look. The colour stays green, yet a black tint must
    // turn the drawn swatch black.
    swatch.setTint(Color{0, 0, 0, 1});  // held, as a button's
    EXPECT_TRUE(centreIs(Color::black()));
}
