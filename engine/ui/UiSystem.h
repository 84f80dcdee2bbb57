#pragma once
// The screen interface's part in the frame: it lays out every active canvas (UiCanvas) on the
// screen, takes the presses that land on the interface before the game sees them, clicks
// buttons, and draws the canvases over the 3D view (after the screen text labels).
//
// Per frame:
//   step 1 (input poll)  as the input system's interceptor: a press whose point is on a
//                        raycast target (an image, a button) belongs to the interface for its
//                        whole gesture, down to its release, and the game does not see it;
//                        while a modal canvas is active every press and key belongs to it. A
//                        release over the button that was pressed clicks it (then, in the same
//                        step, its handlers run). Escape, while a modal canvas is up, clicks
//                        that canvas's back button.
//   step 9 (render)      as a screen overlay: canvases in sorting order, each element after
//                        its parent. Headless, only frames that are captured are drawn; layout,
//                        presses and hit tests work the same without drawing.
//
// Game code asks UiSystem::isPointerOverInterface() or pressLandedOnInterface() when it must
// tell a press on the interface from a press on the world (a shot, a steering touch).

#include <optional>
#include <vector>

#include "core/Math.h"
#include "input/Input.h"
#include "render/ScreenOverlay.h"
#include "scene/EngineSystem.h"
#include "scene/Ref.h"
#include "ui/UiRect.h"

namespace nitro {

class Engine;
class GameObject;
class UiCanvas;
class UiButton;
class InputSystem;
class RenderSystem;

class UiSystem final : public EngineSystem, public InputInterceptor, public ScreenOverlay {
  public:
    // Registers with the engine's input and render systems, when it has them.
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;

    static UiSystem* find();
    static UiSystem* find(Engine& engine);

    // ---- questions game code and tools ask ----
    // The topmost interface object that takes a press at `screen` (pixels, origin bottom
    // left), or null. Below an active modal canvas nothing is hit.
    GameObject* hitTest(Vec2 screen);
    // Whether a press at `screen` would go to the interface (it hits something, or a modal
    // canvas is active).
    bool isOverInterface(Vec2 screen);
    // Whether the current press (or, when none is held, the last one) went to the interface.
    bool lastPressOnInterface() const { return lastPressOnInterface_; }
    bool modalActive();
    // The centre of `object`'s box when it is an active element of an active canvas: where a
    // press on it lands.
    std::optional<Vec2> screenPointOf(GameObject& object);
    // The box of an active element, laid out for the current screen.
    std::optional<UiBox> boxOf(GameObject& object);

    // The same questions about the running engine's interface (false without one).
    static bool isPointerOverInterface();
    static bool pressLandedOnInterface();

    // ---- registration (UiCanvas calls these) ----
    void addCanvas(UiCanvas& canvas);
    void removeCanvas(UiCanvas& canvas);

    // ---- frame steps ----
    InputCapture intercept(const std::vector<InterfaceEvent>& events) override;
    void collectOverlay(DrawQueue& queue, int screenWidth, int screenHeight) override;

  private:
    struct Entry {
        GameObject* object;
        UiBox box;
        float scale;
        size_t canvas;  // index into sorted_
    };
    // Lays out every active canvas for a screen of this size (the current screen's without).
    void layout(int width, int height);
    void layout();
    void walk(GameObject& object, const UiBox& parent, float scale, size_t canvas);
    // First entry (in painting order) that belongs to the topmost modal canvas, or the count.
    size_t modalStart() const;
    UiButton* buttonFor(GameObject* hit) const;
    void clickBack();

    Engine& engine_;
    InputSystem* input_ = nullptr;
    RenderSystem* render_ = nullptr;
    std::vector<UiCanvas*> canvases_;
    std::vector<UiCanvas*> sorted_;
    std::vector<Entry> entries_;
    uint64_t nextOrder_ = 0;

    enum class Gesture { None, Interface, Game };
    Gesture gesture_ = Gesture::None;
    Ref<UiButton> pressed_;
    bool lastPressOnInterface_ = false;
};

}  // namespace nitro
