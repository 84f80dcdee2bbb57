#pragma once
// The render module's part in the frame, and the executable's handle on the window.
//
// Per frame (ARCHITECTURE §3):
//   step 6  (after the tweens)   animators advance
//   step 8  (visibility)         trails and particles advance; every renderer's world box is
//                                tested against every enabled camera's view (CPU only, so
//                                headless runs behave the same); objects whose renderers came
//                                into or went out of every view get onBecameVisible /
//                                onBecameInvisible, once per change, while they are active
//   step 9  (render)             cameras draw in increasing depth into an off-screen target of
//                                the screen's size, then frame taps get their scaled copies
//                                (FrameTap.h), then the screen text labels and the screen
//                                overlays (the interface, ScreenOverlay.h) draw; headless, this
//                                happens only in frames that are captured or tapped
//           (end of frame)       captures are written; a window shows the frame
//
// Headless, drawing uses an off-screen OpenGL context made on first need; if none can be made
// (or the environment variable NITRO_NO_GPU is set) the null twin stands in, captures then
// hold the first camera's clear colour, and a warning is logged once.
//
// The executable (through startEngine, Startup.h):
//   installRenderSystem(engine, {.headless = false, .title = "A game"});  // opens the window
//   RenderSystem* rs = RenderSystem::find(engine);
//   while (rs->pumpEvents() && !engine.quitRequested()) engine.frame(dt);
//   rs->requestScreenshot("out.png");                 // written after the next drawn frame
//   rs->screenPointOf("PlayButton");                  // where to press to hit an object

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "render/DynamicResolution.h"
#include "render/Frustum.h"
#include "render/Image.h"
#include "render/RenderBackend.h"
#include "render/RenderOptions.h"
#include "render/ScreenshotWriter.h"
#include "scene/EngineSystem.h"
#include "scene/LayerMask.h"
#include "scene/Ref.h"

namespace nitro {

class Engine;
class Camera;
class Renderer;
class Animator;
class TextLabel;
class GameObject;
class Window;
class DesktopInput;
class ScreenOverlay;
class FrameTap;

class RenderSystem final : public EngineSystem {
  public:
    RenderSystem(Engine& engine, RenderOptions options);
    ~RenderSystem() override;

    // The running engine's render system, or null.
    static RenderSystem* find();
    static RenderSystem* find(Engine& engine);

    // ---- the executable ----
    bool hasWindow() const { return window_ != nullptr; }
    // Handles the window's events (input goes to the engine's input system). False once the
    // window was closed. Headless: always true.
    bool pumpEvents();
    void setVsync(bool on);
    bool vsync() const { return options_.vsync; }
    void setTitle(const std::string& title);
    const std::string& title() const { return options_.title; }
    // Writes the next drawn frame (this one, if it is not drawn yet) to a PNG file. The frame
    // only reads its pixels back and logs "screenshot: PATH"; the file is written on another
    // thread and appears a little later, whole (see ScreenshotWriter).
    void requestScreenshot(std::string path);
    // A requested capture whose frame has not been drawn yet.
    bool screenshotPending() const { return !captures_.empty(); }
    // Captured pictures whose files are not written yet.
    size_t screenshotsBeingWritten() const { return writer_.pending(); }
    // Waits until every captured picture is in its file (the render system's end waits too).
    void finishScreenshots() { collectScreenshotFailures(true); }
    // Draws the current state of every camera now and writes it to a PNG file, after every
    // earlier capture; returns when the file is written.
    bool saveScreenshotNow(const std::string& path);
    // Screenshots that could not be written (each logged as an error when it failed), once
    // every pending one is written.
    int failedScreenshots() {
        finishScreenshots();
        return failedScreenshots_;
    }
    // Draws every camera into a picture of the screen's size now.
    Image renderScreen();
    // Draws one camera into an off-screen picture of the given size and reads it back.
    Image renderToImage(Camera& camera, int width, int height);

    struct PointerTarget {
        Vec2 screen;     // pixels, origin bottom left
        Camera* camera;  // the camera through which the point was found
    };
    // Where a pointer must go to touch the active object named `name` (a path "a/b" works):
    // the centre of its renderers' box (its children's if it has none, its position if no
    // renderer at all) seen by the highest-depth enabled camera that draws its layer and has
    // that point in front and on its part of the screen.
    std::optional<PointerTarget> screenPointOf(std::string_view name);
    std::optional<PointerTarget> screenPointOf(GameObject& object);

    // Draws everything now and waits for the GPU (benchmarks); returns that frame's counts.
    FrameStats drawFrameAndWait();
    FrameStats lastFrameStats() const { return lastStats_; }
    // The scale at which the 3D view (the cameras before the first orthographic one) is
    // drawn and then stretched over the screen: 1 is the screen's resolution. With a window
    // and dynamic resolution on, frames move it (DynamicResolution.h); otherwise it stays.
    float resolutionScale() const { return resolutionScale_; }
    void setResolutionScale(float scale);
    // True when drawing goes to a real GPU (false: the null twin, or nothing drawn yet headless).
    bool usesGpu() const { return backend_ && !backend_->isNull(); }
    // Makes the off-screen or window context ready now; false if only the null twin is left.
    bool prepareGpu();

    // ---- the screen ----
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    bool fullScreen() const { return fullscreen_; }
    void setResolution(int width, int height, bool fullscreen);
    int sleepTimeout() const { return sleepTimeout_; }
    void setSleepTimeout(int value);

    // ---- registration (components call these from their enable/disable hooks) ----
    void addRenderer(Renderer& r);
    void removeRenderer(Renderer& r);
    void addAnimator(Animator& a);
    void removeAnimator(Animator& a);
    void addLabel(TextLabel& l);
    void removeLabel(TextLabel& l);
    // Overlays are drawn after the labels; one must be removed before it goes away.
    void addOverlay(ScreenOverlay& o);
    void removeOverlay(ScreenOverlay& o);
    // Taps get copies of drawn frames (FrameTap.h); one must be removed before it goes away.
    void addFrameTap(FrameTap& tap);
    void removeFrameTap(FrameTap& tap);
    size_t rendererCount() const { return renderers_.size(); }

    // ---- frame steps ----
    void afterRoutines() override;
    void visibility() override;
    void render() override;
    void endOfFrame() override;
    // Room in the visibility pass's lists for the renderers of a copy built ahead.
    void keepReady(const GameObject& copy) override;
    void afterSceneLoad() override;

  private:
    RenderBackend& backend();
    void drawScreen(int width, int height);
    // Draws a camera's view of a screen of width x height into a target of targetW x targetH
    // (0: the screen's size).
    void drawCamera(Camera& camera, int width, int height, int targetW = 0, int targetH = 0);
    void drawLabels(int width, int height);
    void drawOverlays(int width, int height);
    // Draws the queue's items in screen pixels over everything drawn so far.
    void drawScreenSpace(int width, int height);
    void makeCurrent();
    void present();
    Vec2 drawableToScreen(float x, float y) const;
    void dispatchVisibility(const Ref<GameObject>& object, bool visible);
    // Logs and counts the screenshots that failed to be written, after waiting for every
    // pending one if `wait`; returns how many failed since the last call.
    int collectScreenshotFailures(bool wait);

    Engine& engine_;
    RenderOptions options_;
    std::unique_ptr<Window> window_;
    std::shared_ptr<DesktopInput> desktopInput_;
    bool inputAttached_ = false;
    std::unique_ptr<RenderBackend> backend_;
    bool gpuTried_ = false;
    bool headlessContext_ = false;

    std::vector<Renderer*> renderers_;
    std::vector<Animator*> animators_;
    std::vector<TextLabel*> labels_;
    std::vector<ScreenOverlay*> overlays_;
    std::vector<FrameTap*> taps_;
    struct TapCopy {
        FrameTap* tap;
        Image* into;
    };
    std::vector<TapCopy> tapCopies_;  // this frame's wanted copies
    // In the order they became visible. Objects that die leave it without an event (their
    // handles test false), so a scene change needs no special case.
    std::vector<Ref<GameObject>> visibleObjects_;
    // Visibility step buffers, kept between frames.
    struct View {
        Frustum frustum;
        LayerMask mask;
    };
    std::vector<Camera*> cameras_, drawCameras_;
    std::vector<TextLabel*> labelOrder_;
    std::vector<View> views_;
    std::vector<const GameObject*> nowVisible_, nowSorted_, beforeSorted_;
    std::vector<Ref<GameObject>> gone_, came_, next_;
    size_t readyRenderers_ = 0;  // in copies built ahead since the scene loaded

    DrawQueue queue_;
    std::vector<std::string> captures_;
    int failedScreenshots_ = 0;
    ScreenshotWriter writer_;
    bool drawnThisFrame_ = false;
    FrameStats lastStats_;

    int screenW_ = 640, screenH_ = 1136;
    bool fullscreen_ = false;
    double holdSizeUntil_ = 0;  // window resizes before this are the answer to setResolution
    int sleepTimeout_ = -2;
    [[maybe_unused]] double lastPresent_ = 0;  // the desktop's frame pacing (not a browser's)
    [[maybe_unused]] double frameStart_ =
        0;  // when the frame being drawn began (after the last one's wait)
    DynamicResolution dynamicResolution_;
    float resolutionScale_ = 1;
};

}  // namespace nitro
