/*
 * Draws the cameras, labels and overlays, tracks which objects some camera sees, and runs the
 * window and the screen captures. In a frame, visibility() sends the events, render() decides
 * whether a picture is needed and calls drawScreen(), and endOfFrame() reads captures back before
 * it presents. The flag drawnThisFrame_ carries that decision from render() to endOfFrame().
 * Cameras, labels and overlays share one queue in turn, so each pass resets it and hands its items
 * to the backend before the next begins. Components are held as plain pointers and must be removed
 * before they die.
 */
#include "render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "core/Log.h"
#include "core/Text.h"
#include "input/Input.h"
#include "render/Animator.h"
#include "render/BlurEffect.h"
#include "render/Camera.h"
#include "render/DesktopInput.h"
#include "render/FrameTap.h"
#include "render/Frustum.h"
#include "render/GlRenderBackend.h"
#include "render/HeadlessGlContext.h"
#include "render/Light.h"
#include "render/RenderSettings.h"
#include "render/Renderer.h"
#include "render/Screen.h"
#include "render/ScreenOverlay.h"
#include "render/TextLabel.h"
#include "render/TextMesh.h"
#include "render/Window.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/Time.h"

namespace nitro {

namespace {

// A steady clock never jumps when the wall clock is set. Its zero is arbitrary, so only
// differences between two readings mean anything.
double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// How long window size changes after a resolution request are taken as its answer.
constexpr double kResolutionSettleSeconds = 1.0;

// Beyond this distance from the camera the fog leaves nothing of a surface but its own colour
// (less than one part in 256): such renderers are not drawn. Infinite without fog.
float fogCutOff(const RenderSettings* rs) {
    if (!rs || !rs->fog) return std::numeric_limits<float>::infinity();
    // The natural logarithm of 256: exp(-5.5452) is 1/256, the share of a surface's own colour
    // left at the cut-off.
    const float ln256 = 5.5452f;
    switch (rs->fogMode) {
        case FogMode::Linear:
            return rs->fogEndDistance;
        case FogMode::Exponential:
            // Solves exp(-density * distance) = 1/256. A density of 0.01 gives a cut-off of about
            // 554.5; a density of zero hides nothing, and the test also avoids dividing by it.
            return rs->fogDensity > 0 ? ln256 / rs->fogDensity
                                      : std::numeric_limits<float>::infinity();
        case FogMode::ExponentialSquared:
            // Here the exponent is squared, so the root is taken: a density of 0.01 cuts off at
            // about 235.5.
            return rs->fogDensity > 0 ? std::sqrt(ln256) / rs->fogDensity
                                      : std::numeric_limits<float>::infinity();
    }
    return std::numeric_limits<float>::infinity();
}

// Squared distance from `p` to the nearest point of `b`.
float sqrDistanceTo(const Bounds& b, Vec3 p) {
    Vec3 lo = b.min(), hi = b.max();
    // On each axis the gap is positive only outside the box. For a side from 2 to 5, a point at 7
    // gives 2, and a point at 3 gives 0. A point inside the box is therefore at distance 0.
    Vec3 d{std::max({lo.x - p.x, 0.0f, p.x - hi.x}), std::max({lo.y - p.y, 0.0f, p.y - hi.y}),
           std::max({lo.z - p.z, 0.0f, p.z - hi.z})};
    return Vec3::dot(d, d);
}

// Erases the first match and keeps the order of the rest. An item that is not in the list is
// ignored.
template <class T>
void removeFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

RenderSystem* RenderSystem::find() { return Engine::exists() ? find(Engine::current()) : nullptr; }
RenderSystem* RenderSystem::find(Engine& engine) { return engine.findSystem<RenderSystem>(); }

RenderSystem::RenderSystem(Engine& engine, RenderOptions options)
    : engine_(engine),
      options_(std::move(options)),
      dynamicResolution_(options_.minResolutionScale) {
    // At least one pixel each way, because the size is later used as a divisor.
    screenW_ = std::max(options_.width, 1);
    screenH_ = std::max(options_.height, 1);
    fullscreen_ = options_.fullscreen;
    // Leaves the backend null: backend() makes an off-screen one when something is first drawn.
    if (options_.headless) return;
    WindowOptions wo;
    wo.width = screenW_;
    wo.height = screenH_;
    wo.title = options_.title;
    wo.fullscreen = options_.fullscreen;
    wo.vsync = options_.vsync;
    std::string error;
    window_ = Window::open(wo, &error);
    if (!window_) {
        Log::warning("no window (" + error + "); running without one");
        return;
    }
    // The window may not have got the size it asked for, so the screen takes the size it really
    // has.
    window_->drawableSize(screenW_, screenH_);
    desktopInput_ = std::make_shared<DesktopInput>();
    std::string gpuError;
    if (auto gl = GlRenderBackend::create(&gpuError)) {
        Log::info("renderer: " + GlRenderBackend::describeContext());
        backend_ = std::move(gl);
    } else {
        Log::warning("no GPU drawing (" + gpuError + "); the window stays black");
        backend_ = std::make_unique<NullRenderBackend>();
    }
    gpuTried_ = true;
}

RenderSystem::~RenderSystem() {
    // Waits for the captures still being written, so that their failures are logged before the
    // writer goes.
    collectScreenshotFailures(true);
    // Components can outlive the system. With the back pointer cleared, they no longer refer to
    // it.
    for (Renderer* r : renderers_) r->system_ = nullptr, r->systemIndex_ = -1;
    for (Animator* a : animators_) a->system_ = nullptr;
    for (TextLabel* l : labels_) l->system_ = nullptr;
    // The backend is destroyed with its context current, and before the window that owns that
    // context.
    if (backend_ && !backend_->isNull()) makeCurrent();
    backend_.reset();
    window_.reset();
}

// ---- registration ----

void RenderSystem::addRenderer(Renderer& r) {
    if (r.system_ == this) return;
    // A renderer is in one system's list at a time, since its index is valid for one list only.
    if (r.system_) r.system_->removeRenderer(r);
    r.system_ = this;
    // The stored index lets removeRenderer() find the entry without a search. It must always equal
    // the renderer's place in the list.
    r.systemIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
}

void RenderSystem::removeRenderer(Renderer& r) {
    if (r.system_ != this) return;
    // Order is kept (not swapped) so that visibility events come in a stable order.
    renderers_.erase(renderers_.begin() + r.systemIndex_);
    // Everything behind the gap has moved down by one. Removing index 1 of four turns indices 2
    // and 3 into 1 and 2.
    for (size_t i = r.systemIndex_; i < renderers_.size(); ++i)
        renderers_[i]->systemIndex_ = static_cast<int>(i);
    r.system_ = nullptr;
    r.systemIndex_ = -1;
    // The object itself stays in visibleObjects_. The next visibility() finds it unseen, unless
    // another of its renderers is seen, and sends the event if it is still active.
    r.visible_ = false;
}

void RenderSystem::addAnimator(Animator& a) {
    if (a.system_ == this) return;
    a.system_ = this;
    animators_.push_back(&a);
}

void RenderSystem::removeAnimator(Animator& a) {
    if (a.system_ != this) return;
    removeFrom(animators_, &a);
    a.system_ = nullptr;
}

void RenderSystem::addLabel(TextLabel& l) {
    if (l.system_ == this) return;
    l.system_ = this;
    labels_.push_back(&l);
}

void RenderSystem::removeLabel(TextLabel& l) {
    if (l.system_ != this) return;
    removeFrom(labels_, &l);
    l.system_ = nullptr;
}

void RenderSystem::addOverlay(ScreenOverlay& o) {
    // Overlays get no back pointer here, so a second registration is caught by searching the list.
    if (std::find(overlays_.begin(), overlays_.end(), &o) == overlays_.end())
        overlays_.push_back(&o);
}

void RenderSystem::removeOverlay(ScreenOverlay& o) { removeFrom(overlays_, &o); }

void RenderSystem::addFrameTap(FrameTap& t) {
    if (std::find(taps_.begin(), taps_.end(), &t) == taps_.end()) taps_.push_back(&t);
}

void RenderSystem::removeFrameTap(FrameTap& t) {
    removeFrom(taps_, &t);
    // Copies already promised to this tap are dropped too, or drawScreen() would write to and call
    // a tap that has left.
    std::erase_if(tapCopies_, [&](const TapCopy& c) { return c.tap == &t; });
}

// ---- window and screen ----

Vec2 RenderSystem::drawableToScreen(float x, float y) const {
    int dw = screenW_, dh = screenH_;
    if (window_) window_->drawableSize(dw, dh);
    // The screen is shown whole and centred, with bars on the longer side. For a 640 x 1136 screen
    // in a 1280 x 1136 drawable the scale is 1 and ox is 320, so the point (640, 100) becomes
    // (320, 1036). The y axis flips because the window counts from the top and the screen from the
    // bottom.
    float scale = std::min(static_cast<float>(dw) / screenW_, static_cast<float>(dh) / screenH_);
    // A drawable of zero size would otherwise lead to a division by zero below.
    if (scale <= 0) scale = 1;
    float ox = (dw - screenW_ * scale) * 0.5f, oy = (dh - screenH_ * scale) * 0.5f;
    return {(x - ox) / scale, screenH_ - (y - oy) / scale};
}

bool RenderSystem::pumpEvents() {
    if (!window_) return true;
    // Tried on each call until an input system is found, so it may be added to the engine after
    // this one.
    if (!inputAttached_) {
        if (auto* input = engine_.findSystem<InputSystem>()) {
            input->addBackend(desktopInput_);
            inputAttached_ = true;
        }
    }
    bool open = window_->pumpEvents(*desktopInput_,
                                    [this](float x, float y) { return drawableToScreen(x, y); });
    // Shortly after setResolution(), and in fullscreen, the window's own size is not taken over:
    // the requested resolution stays and the picture is fitted to the window.
    if (window_->takeResized() && nowSeconds() >= holdSizeUntil_ && !fullscreen_) {
        int w = 0, h = 0;
        window_->drawableSize(w, h);
        // An empty drawable leaves the last usable size in place.
        if (w > 0 && h > 0) screenW_ = w, screenH_ = h;
    }
    return open;
}

void RenderSystem::setVsync(bool on) {
    options_.vsync = on;
    if (window_) window_->setVsync(on);
}

void RenderSystem::setTitle(const std::string& title) {
    options_.title = title;
    if (window_) window_->setTitle(title);
}

void RenderSystem::setResolution(int w, int h, bool fullscreen) {
    screenW_ = std::max(w, 1);
    screenH_ = std::max(h, 1);
    fullscreen_ = fullscreen;
    if (window_) {
        // Set before the resize, so that the events it causes already fall within the hold.
        holdSizeUntil_ = nowSeconds() + kResolutionSettleSeconds;
        window_->resize(screenW_, screenH_, fullscreen);
    }
}

void RenderSystem::setSleepTimeout(int value) {
    sleepTimeout_ = value;
    if (window_) window_->setScreenSaverEnabled(value != Screen::kNeverSleep);
}

// ---- drawing ----

void RenderSystem::makeCurrent() {
    if (window_)
        window_->makeCurrent();
    else if (headlessContext_)
        HeadlessGlContext::acquire();
}

bool RenderSystem::prepareGpu() {
    // Called for its effect: it creates the backend if there is none yet, or makes its context
    // current.
    backend();
    return usesGpu();
}

// Every drawing path starts here. The first call without a backend creates one, and later calls
// only make its context current, as other code may have switched it.
RenderBackend& RenderSystem::backend() {
    if (!backend_) {
        gpuTried_ = true;
        std::string error = "NITRO_NO_GPU is set";
        const char* noGpu = std::getenv("NITRO_NO_GPU");
        // An unset or empty variable, or "0", allows the GPU. When it forbids it, acquire() is not
        // reached and the error keeps its first text, which the warning then prints.
        if ((!noGpu || !*noGpu || std::string(noGpu) == "0") &&
            HeadlessGlContext::acquire(&error)) {
            headlessContext_ = true;
            if (auto gl = GlRenderBackend::create(&error)) backend_ = std::move(gl);
        }
        if (!backend_) {
            Log::warning("no off-screen OpenGL (" + error +
                         "); pictures hold only the clear colour");
            // Kept like a real backend, so the attempt is not repeated and the warning is logged
            // once.
            backend_ = std::make_unique<NullRenderBackend>();
        }
    } else {
        makeCurrent();
    }
    return *backend_;
}

void RenderSystem::drawCamera(Camera& cam, int width, int height, int targetW, int targetH) {
    Transform& t = cam.transform();
    RenderView view;
    view.camera = &cam;
    view.position = t.position();
    Quat rot = t.rotation();
    view.forward = rot * Vec3::forward();
    view.right = rot * Vec3::right();
    view.up = rot * Vec3::up();
    view.orthographic = cam.orthographic;
    view.time = Time::time();
    queue_.reset(view);

    // The aspect comes from the screen's size and not the target's, so a view drawn at a lower
    // resolution keeps its shape.
    Mat4 viewProj =
        cam.projectionMatrixFor(cam.aspectIn(width, height)) * cam.worldToCameraMatrix();
    Frustum frustum = Frustum::fromMatrix(viewProj);
    RenderSettings* rs = RenderSettings::active();
    const float fogEnd = fogCutOff(rs);
    // Compared squared to save a root per renderer. Infinity squared is still infinity, so without
    // fog the distance test rejects nothing.
    const float fogEnd2 = fogEnd * fogEnd;
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        if (!cam.cullingMask.contains(r->gameObject().layer())) continue;
        Bounds b;
        // A renderer that reports no bounds is not drawn at all.
        if (!r->bounds(b) || !frustum.intersects(b)) continue;
        if (sqrDistanceTo(b, view.position) > fogEnd2) continue;
        r->collect(queue_);
    }
    queue_.sort();

    ViewSettings vs;
    vs.viewProjection = viewProj;
    vs.inverseViewProjection = viewProj.inverse();
    vs.cameraPosition = view.position;
    vs.orthographic = cam.orthographic;
    // The camera's part of the screen, in the pixels of the target it is drawn into.
    Vec4 px = cam.pixelRectIn(width, height);
    const float sx = targetW > 0 ? static_cast<float>(targetW) / width : 1.0f;
    const float sy = targetH > 0 ? static_cast<float>(targetH) / height : 1.0f;
    // The edges are rounded and the size is their difference, so neighbouring cameras meet without
    // a gap or overlap. Two halves of a 642 pixel screen in a 321 pixel target get 161 and 160
    // pixels; rounding each width alone would give 161 twice, one too many.
    vs.x = static_cast<int>(std::lround(px.x * sx));
    vs.y = static_cast<int>(std::lround(px.y * sy));
    vs.width = static_cast<int>(std::lround((px.x + px.z) * sx)) - vs.x;
    vs.height = static_cast<int>(std::lround((px.y + px.w) * sy)) - vs.y;
    vs.clearFlags = cam.clearFlags;
    vs.clearColor = cam.backgroundColor;
    if (cam.clearFlags == CameraClearFlags::Skybox) {
        vs.gradientSky = true;
        // A skybox material takes precedence over the settings' own two colours, and those over
        // the built-in defaults.
        if (rs && rs->skybox) {
            vs.skyTop = rs->skybox->getColor("_Color");
            vs.skyHorizon = rs->skybox->getColor("_Color2");
        } else {
            vs.skyTop = rs ? rs->skyTopColor : RenderSettings::kDefaultSkyTop;
            vs.skyHorizon = rs ? rs->skyHorizonColor : RenderSettings::kDefaultSkyHorizon;
        }
    }
    // One light at most reaches the view. Without any, the view settings keep their initial light
    // values.
    if (Light* light = Light::brightest()) {
        vs.lightDirection = light->transform().forward();
        vs.lightColor = light->color * light->intensity;
    }
    vs.ambient = rs ? rs->ambientLight : RenderSettings::kDefaultAmbient;
    if (rs && rs->fog) {
        // Shifted by one: Linear is passed as 1, Exponential as 2 and ExponentialSquared as 3,
        // which leaves 0 unused by these modes. A change to the enum's order changes these
        // numbers.
        vs.fogMode = static_cast<int>(rs->fogMode) + 1;
        vs.fogStart = rs->fogStartDistance;
        vs.fogEnd = rs->fogEndDistance;
        vs.fogDensity = rs->fogDensity;
        vs.fogColor = rs->fogColor;
    }
    if (auto* blur = cam.getComponent<BlurEffect>(); blur && blur->enabled()) {
        vs.blurIterations = blur->iterations;
        vs.blurSpread = blur->blurSpread;
    }
    // Sent even when the queue is empty, because the camera's clear settings travel with it.
    backend_->drawView(vs, queue_.items());
}

void RenderSystem::drawLabels(int width, int height) {
    if (labels_.empty()) return;
    // In sorting order, equal ones in the order they came; kept between frames, and mostly
    // sorted already, so an insertion sort does it in one pass without a buffer.
    labelOrder_.assign(labels_.begin(), labels_.end());
    // The strict comparison stops at an equal neighbour, which keeps ties stable: orders 2, 1a, 1b
    // become 1a, 1b, 2.
    for (size_t i = 1; i < labelOrder_.size(); ++i)
        for (size_t j = i; j > 0 && labelOrder_[j]->sortingOrder < labelOrder_[j - 1]->sortingOrder;
             --j)
            std::swap(labelOrder_[j], labelOrder_[j - 1]);
    queue_.reset(RenderView{});
    // One material serves all labels and lives until the program ends. What differs between
    // labels, the colour and the font's atlas, is passed with each item.
    static const std::shared_ptr<Material> labelMaterial =
        std::make_shared<Material>(Shader::text());
    for (TextLabel* l : labelOrder_) {
        const std::shared_ptr<Mesh>& mesh = l->meshFor(width, height);
        // Labels without a font or without any triangles add nothing to the queue.
        if (!l->usedFont() || mesh->triangles().empty()) continue;
        queue_.add(mesh, *labelMaterial, Mat4::identity(), l->color(), l->sortingOrder, {},
                   &l->usedFont()->atlas());
    }
    drawScreenSpace(width, height);
}

void RenderSystem::drawOverlays(int width, int height) {
    if (overlays_.empty()) return;
    queue_.reset(RenderView{});
    for (ScreenOverlay* o : overlays_) o->collectOverlay(queue_, width, height);
    drawScreenSpace(width, height);
}

void RenderSystem::drawScreenSpace(int width, int height) {
    if (queue_.size() == 0) return;
    queue_.sort();
    ViewSettings vs;
    Mat4 m;
    // Maps pixels to clip space with the origin at the bottom left. At a width of 640, x = 0
    // becomes -1, 320 becomes 0 and 640 becomes 1.
    m.m[0][0] = 2.0f / width;
    m.m[1][1] = 2.0f / height;
    m.m[3][0] = -1;
    m.m[3][1] = -1;
    vs.viewProjection = m;
    vs.inverseViewProjection = m.inverse();
    vs.width = width;
    vs.height = height;
    // Nothing is cleared and depth is ignored, so the items cover the cameras' picture in their
    // sorted order.
    vs.clearFlags = CameraClearFlags::Nothing;
    vs.depthTest = false;
    backend_->drawView(vs, queue_.items());
}

void RenderSystem::drawScreen(int width, int height) {
    RenderBackend& b = backend();
    // A window showing the screen pixel for pixel is drawn into directly.
    int dw = 0, dh = 0;
    // Without a window, or with a minimised one, the size stays 0 and the frame goes to the
    // off-screen target.
    if (window_ && !window_->minimized()) window_->drawableSize(dw, dh);
    if (dw == width && dh == height)
        b.beginWindowFrame(width, height);
    else
        b.beginFrame(width, height);
    Camera::allCameras(drawCameras_);
    // The 3D view (the cameras before the first orthographic one) at its resolution scale;
    // the interface after it at the screen's.
    size_t scaled = 0;
    // At full scale the count stays 0, and every camera is drawn by the plain loop below.
    if (resolutionScale_ < 1)
        while (scaled < drawCameras_.size() && !drawCameras_[scaled]->orthographic) ++scaled;
    if (scaled > 0) {
        // A 640 x 1136 screen at a scale of 0.625 is drawn at 400 x 710. The lower limit of one
        // keeps the target from being empty.
        const int sw = std::max(1, static_cast<int>(std::lround(width * resolutionScale_)));
        const int sh = std::max(1, static_cast<int>(std::lround(height * resolutionScale_)));
        b.beginScaledViews(sw, sh);
        for (size_t i = 0; i < scaled; ++i) drawCamera(*drawCameras_[i], width, height, sw, sh);
        // True when the next camera clears nothing and so draws straight onto the stretched view.
        const bool drawnOver = scaled < drawCameras_.size() &&
                               drawCameras_[scaled]->clearFlags == CameraClearFlags::Nothing;
        b.endScaledViews(drawnOver);
    }
    for (size_t i = scaled; i < drawCameras_.size(); ++i)
        drawCamera(*drawCameras_[i], width, height);
    // Taken at this point, the copies hold the cameras' picture without labels or overlays. Each
    // tap is told once its image is filled.
    for (const TapCopy& c : tapCopies_) {
        b.readScaled(*c.into);
        c.tap->frameTaken();
    }
    // Emptied so that a second drawScreen() in the same frame does not serve the taps again.
    tapCopies_.clear();
    drawLabels(width, height);
    drawOverlays(width, height);
    lastStats_ = b.stats();
}

Image RenderSystem::renderScreen() {
    drawScreen(screenW_, screenH_);
    return backend_->readPixels();
}

bool RenderSystem::saveScreenshotNow(const std::string& path) {
    // Earlier captures are settled first, so the count taken after the write can only concern this
    // picture.
    collectScreenshotFailures(true);
    writer_.write(renderScreen(), path);
    bool ok = collectScreenshotFailures(true) == 0;
    if (ok) Log::info("screenshot: " + path);
    return ok;
}

Image RenderSystem::renderToImage(Camera& camera, int width, int height) {
    RenderBackend& b = backend();
    // Draws this camera alone, without labels or overlays, and uses the picture's own size for the
    // aspect.
    b.beginFrame(width, height);
    drawCamera(camera, width, height);
    Image img = b.readPixels();
    // The next frame draws into the screen's target again.
    drawnThisFrame_ = false;
    return img;
}

FrameStats RenderSystem::drawFrameAndWait() {
    drawScreen(screenW_, screenH_);
    // Waits for the GPU, so a caller's timing covers the drawing itself and not only the issuing
    // of commands.
    backend_->finish();
    return lastStats_;
}

void RenderSystem::requestScreenshot(std::string path) { captures_.push_back(std::move(path)); }

// ---- frame steps ----

void RenderSystem::afterRoutines() {
    float dt = Time::deltaTime();
    // The index is checked against the current size on each turn, so an animator added during a
    // step does not break the loop and is stepped too.
    for (size_t i = 0; i < animators_.size(); ++i) {
        Animator* a = animators_[i];
        a->step(dt);
    }
}

void RenderSystem::dispatchVisibility(const Ref<GameObject>& object, bool visible) {
    uint32_t bit = visible ? kHookBecameVisible : kHookBecameInvisible;
    // A hook may destroy or deactivate the object or change its components. The handle, the active
    // state and the count are therefore checked again before each component.
    for (size_t i = 0;; ++i) {
        GameObject* go = object.get();
        if (!go || !go->activeInHierarchy() || i >= go->components().size()) return;
        Component* c = go->components()[i].get();
        // Components without this hook are skipped by their bit, which saves a virtual call for
        // each.
        if (!(c->hooks() & bit)) continue;
        runHook(*c, visible ? "onBecameVisible" : "onBecameInvisible", [&] {
            if (visible)
                c->onBecameVisible();
            else
                c->onBecameInvisible();
        });
    }
}

void RenderSystem::visibility() {
    float dt = Time::deltaTime();
    // Simulation comes first, so the bounds tested below are those of this frame.
    for (size_t i = 0; i < renderers_.size(); ++i)
        if (renderers_[i]->simulates()) renderers_[i]->simulate(dt);

    // Every buffer here lives between frames, so a steady scene allocates nothing.
    Camera::allCameras(cameras_);
    views_.clear();
    for (Camera* cam : cameras_) {
        Mat4 vp = cam->projectionMatrixFor(cam->aspect()) * cam->worldToCameraMatrix();
        views_.push_back({Frustum::fromMatrix(vp), cam->cullingMask});
    }

    nowVisible_.clear();
    for (Renderer* r : renderers_) {
        bool seen = false;
        Bounds b;
        // A renderer without bounds counts as unseen. Fog plays no part here: an object hidden by
        // it still counts as visible, though drawCamera() skips it.
        if (r->bounds(b)) {
            int layer = r->gameObject().layer();
            for (const View& v : views_)
                if (v.mask.contains(layer) && v.frustum.intersects(b)) {
                    seen = true;
                    break;
                }
        }
        r->visible_ = seen;
        // Entered once per renderer, so an object with two seen renderers appears twice until
        // duplicates are dropped below.
        if (seen) nowVisible_.push_back(&r->gameObject());
    }
    // Objects seen now (sorted, each once) and before, for membership tests.
    nowSorted_.assign(nowVisible_.begin(), nowVisible_.end());
    // Sorted by address for the binary searches only. The order of events comes from the unsorted
    // lists, so it does not depend on where objects lie in memory.
    std::sort(nowSorted_.begin(), nowSorted_.end());
    nowSorted_.erase(std::unique(nowSorted_.begin(), nowSorted_.end()), nowSorted_.end());
    beforeSorted_.clear();
    for (auto& ref : visibleObjects_)
        if (GameObject* g = ref.get()) beforeSorted_.push_back(g);
    std::sort(beforeSorted_.begin(), beforeSorted_.end());
    auto isIn = [](const std::vector<const GameObject*>& v, const GameObject* g) {
        return std::binary_search(v.begin(), v.end(), g);
    };

    // If A and B were visible and now B and C are, next_ becomes B, C, gone_ holds A and came_
    // holds C.
    gone_.clear();
    came_.clear();
    next_.clear();
    // Objects that stayed keep their place; newcomers follow in renderer order.
    for (auto& ref : visibleObjects_) {
        GameObject* g = ref.get();
        if (!g) continue;
        if (isIn(nowSorted_, g))
            next_.push_back(ref);
        else
            gone_.push_back(ref);
    }
    for (const GameObject* g : nowVisible_) {
        if (isIn(beforeSorted_, g)) continue;
        // The same object may have several renderers: take it once.
        bool already = false;
        for (auto& c : came_)
            if (c.get() == g) {
                already = true;
                break;
            }
        if (!already) came_.emplace_back(const_cast<GameObject*>(g));
    }
    next_.insert(next_.end(), came_.begin(), came_.end());
    // Swapping keeps the storage of both lists for the next frame.
    visibleObjects_.swap(next_);

    // Sent after the new list is in place, so hooks run when the bookkeeping is complete.
    // Departures are reported before arrivals.
    for (auto& ref : gone_) dispatchVisibility(ref, false);
    for (auto& ref : came_) dispatchVisibility(ref, true);
}
void RenderSystem::keepReady(const GameObject& copy) {
    copy.visit(true, [&](const GameObject& g) {
        for (const auto& c : g.components())
            if (dynamic_cast<const Renderer*>(c.get())) ++readyRenderers_;
        return true;
    });
    // As many as could be live at once: those live now and every one built ahead.
    const size_t most = renderers_.size() + readyRenderers_;
    // With 40 renderers registered and 10 in copies built ahead, room is made for 50. The
    // visibility lists hold at most one entry per renderer, so the same number suits them.
    renderers_.reserve(most);
    for (auto* list : {&nowVisible_, &nowSorted_, &beforeSorted_}) list->reserve(most);
    for (auto* list : {&visibleObjects_, &gone_, &came_, &next_}) list->reserve(most);
}

// Restarts the count of renderers built ahead; the room already reserved remains.
void RenderSystem::afterSceneLoad() { readyRenderers_ = 0; }

void RenderSystem::render() {
    // Stays false when nothing is drawn, which makes endOfFrame() skip the read-back and the
    // presenting.
    drawnThisFrame_ = false;
    tapCopies_.clear();
    double now = Time::state().unscaledTime;
    // Each tap is asked before the early return, since one that wants a frame is reason enough to
    // draw without a visible window.
    for (size_t i = 0; i < taps_.size(); ++i)
        if (Image* into = taps_[i]->wantFrame(now, screenW_, screenH_))
            tapCopies_.push_back({taps_[i], into});
    bool showing = window_ && !window_->minimized();
    if (!showing && captures_.empty() && tapCopies_.empty()) return;
    drawScreen(screenW_, screenH_);
    drawnThisFrame_ = true;
}

void RenderSystem::setResolutionScale(float scale) {
    dynamicResolution_.setScale(scale);
    // A scale of 0.1 becomes 0.25 and one of 3 becomes 1. At 1, drawScreen() makes no scaled pass.
    resolutionScale_ = std::clamp(scale, 0.25f, 1.0f);
}

// Needs a window: endOfFrame() checks for one before calling.
void RenderSystem::present() {
    int dw = 0, dh = 0;
    window_->drawableSize(dw, dh);
    backend_->present(dw, dh);
    window_->swap();
#ifndef __EMSCRIPTEN__  // a browser calls each frame at its display's pace: no wait here
    // Where the driver does not wait for the display (virtual displays), wait here.
    double now = nowSeconds();
    double period = 0;
    // A target frame rate takes precedence over the display's rate. With neither a target nor
    // vsync the period is 0 and there is no wait.
    int target = Time::targetFrameRate();
    if (target > 0)
        period = 1.0 / target;
    else if (options_.vsync)
        period = 1.0 / window_->refreshRate();
    // Measured before the wait below, so idle time is not taken for work. The first frame has no
    // start time and is left out.
    if (options_.dynamicResolution && frameStart_ > 0)
        resolutionScale_ =
            dynamicResolution_.frame(now - frameStart_, period > 0 ? period : 1 / 60.0);
    if (period > 0 && lastPresent_ > 0) {
        // At 60 frames per second the period is about 16.7 ms, so a frame ready 10 ms after the
        // last one waits about 6.7 ms. Remainders of half a millisecond or less are not slept.
        double wait = lastPresent_ + period - now;
        if (wait > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // Take a period of 10 ms and a last frame at 100. Waking at 111 records 110, so small
    // overshoots do not add up; waking at 125 is a full period late or more and records 125.
    double after = nowSeconds();
    // A late frame starts a new rhythm instead of rushing the next ones.
    lastPresent_ = (lastPresent_ > 0 && after - (lastPresent_ + period) < period)
                       ? lastPresent_ + period
                       : after;
    frameStart_ = after;
#endif
}

int RenderSystem::collectScreenshotFailures(bool wait) {
    int failed = wait ? writer_.finish() : writer_.reportFailures();
    failedScreenshots_ += failed;
    return failed;
}

void RenderSystem::endOfFrame() {
    // Runs in frames that draw nothing too, so a failure on the writing thread is still logged. It
    // does not wait for pending files.
    collectScreenshotFailures(false);
    if (!drawnThisFrame_) return;
    if (!captures_.empty()) {
        // Read before present(), because swapping may leave the drawn picture undefined. One
        // read-back serves every path requested for this frame.
        Image img = backend_->readPixels();
        // Logged as taken, so the log reads the same however long the writing takes.
        for (const std::string& path : captures_) Log::info("screenshot: " + path);
        // All paths but the last get a copy of the picture, and the last takes the picture itself:
        // three paths cost two copies.
        for (size_t i = 0; i + 1 < captures_.size(); ++i) writer_.write(img, captures_[i]);
        writer_.write(std::move(img), std::move(captures_.back()));
        captures_.clear();
    }
    if (window_) present();
    drawnThisFrame_ = false;
}

// ---- pointer targets ----

std::optional<RenderSystem::PointerTarget> RenderSystem::screenPointOf(std::string_view name) {
    GameObject* go = engine_.scene().find(name);
    if (!go) return std::nullopt;
    return screenPointOf(*go);
}

std::optional<RenderSystem::PointerTarget> RenderSystem::screenPointOf(GameObject& go) {
    bool any = false;
    Bounds total;
    auto add = [&](const std::vector<Renderer*>& list) {
        for (Renderer* r : list) {
            Bounds b;
            // Disabled renderers and those without bounds do not widen the box.
            if (!r->enabled() || !r->bounds(b)) continue;
            if (!any)
                total = b;
            else {
                total.encapsulate(b.min());
                total.encapsulate(b.max());
            }
            any = true;
        }
    };
    add(go.getComponents<Renderer>());
    // Children are consulted only if none of the object's own renderers gave a box.
    if (!any) add(go.getComponentsInChildren<Renderer>());
    Vec3 point = any ? total.center : go.transform().position();
    std::vector<Camera*> cams = Camera::allCameras();
    // Cameras come in increasing depth, so going backwards tries the one drawn last, on top of the
    // others, first.
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->cullingMask.contains(go.layer())) continue;
        Vec3 s = cam->worldToScreenPoint(point);
        Vec4 r = cam->pixelRect();
        // The point must lie between the clip planes; this also rejects points behind the camera.
        if (s.z < cam->nearClipPlane || s.z > cam->farClipPlane) continue;
        if (s.x < r.x || s.y < r.y || s.x > r.x + r.z || s.y > r.y + r.w) continue;
        return PointerTarget{{s.x, s.y}, cam};
    }
    // No camera that draws the object's layer has the point in its view.
    return std::nullopt;
}

}  // namespace nitro
