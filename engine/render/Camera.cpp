/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen. World
 * points pass through the view and projection matrices to the viewport, then through the pixel
 * rect to the screen; the way back undoes the projection by hand from the same aspect and half
 * height. The functions that take a size or an aspect do the work, and the plain ones call them
 * with the current screen. Depth travels through every conversion in z, so a point can make the
 * round trip.
 */
#include "render/Camera.h"

#include <algorithm>
#include <cmath>

#include "render/Screen.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"

namespace nitro {

namespace {

// Enabled cameras of every engine; lookups keep those of the running one.
std::vector<Camera*>& enabledCameras() {
    // Cameras stand in the order they were enabled, which decides main() and the order of cameras
    // with equal depth.
    static std::vector<Camera*> list;
    return list;
}

bool inCurrentEngine(const Camera& c) {
    // exists() comes first so that current() is asked for only while there is an engine.
    return Engine::exists() && &c.gameObject().scene().engine() == &Engine::current();
}

}  // namespace

void Camera::describe(Describe<Camera>& d) {
    d.field("fieldOfView", &Camera::fieldOfView)
        .field("orthographic", &Camera::orthographic)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .range(0.01)
        .field("depth", &Camera::depth)
        .field("clearFlags", &Camera::clearFlags)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("rect", &Camera::rect)
        .field("aspect", &Camera::aspect_)
        .field("fitWidth", &Camera::fitWidth);
}

Camera::~Camera() {
    // The list holds raw pointers, so a camera destroyed while still registered must take itself
    // out.
    if (registered_) std::erase(enabledCameras(), this);
}

void Camera::onEnable() {
    if (!registered_) enabledCameras().push_back(this);
    registered_ = true;
}

void Camera::onDisable() {
    if (registered_) std::erase(enabledCameras(), this);
    registered_ = false;
}

// The order of enabling counts here, not depth; a camera that is disabled and enabled again moves
// to the back.
Camera* Camera::main() {
    for (Camera* c : enabledCameras())
        if (inCurrentEngine(*c) && c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    allCameras(out);
    return out;
}

void Camera::allCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : enabledCameras())
        if (inCurrentEngine(*c)) out.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of
    // cameras, sorted every frame).
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->depth < out[j - 1]->depth; --j)
            std::swap(out[j], out[j - 1]);
}

// The edges are clamped, not the size, so a rect reaching off the target is cut: x = -0.25 with
// width 0.5 on 800 pixels leaves 0 to 200. A negative size becomes 0.
Vec4 Camera::pixelRectIn(int w, int h) const {
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f),
          y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspectIn(int w, int h) const {
    if (aspect_ > 0) return aspect_;
    Vec4 r = pixelRectIn(w, h);
    // A rect without height would divide by zero, so it counts as square.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Vec4 Camera::pixelRect() const { return pixelRectIn(Screen::width(), Screen::height()); }
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }
float Camera::aspect() const { return aspectIn(Screen::width(), Screen::height()); }

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // The inverse of the camera's pose: first move the camera to the origin, then undo its turn.
    // The object's scale is left out, so it does not distort the view.
    return Mat4::rotation(t.rotation().inverse()) * Mat4::translation(-t.position());
}

float Camera::orthographicHalfHeightFor(float a) const {
    if (fitWidth <= 0 || a <= 0) return orthographicSize;
    // Half the width is half the height times the aspect. With fitWidth 9 and size 5, an aspect of
    // 0.45 needs 4.5 / 0.45 = 10, while an aspect of 1 needs only 4.5 and keeps 5.
    return std::max(orthographicSize, fitWidth * 0.5f / a);
}

Mat4 Camera::projectionMatrixFor(float a) const {
    // Keeps near above zero and far beyond near, whatever the fields hold, so the depth range
    // never collapses.
    float n = std::max(nearClipPlane, 1e-4f), f = std::max(farClipPlane, n + 1e-3f);
    return orthographic ? Mat4::orthographic(orthographicHalfHeightFor(a), a, n, f)
                        : Mat4::perspective(fieldOfView, a, n, f);
}

Mat4 Camera::projectionMatrix() const { return projectionMatrixFor(aspect()); }

Vec3 Camera::worldToViewportPoint(Vec3 world) const {
    Vec3 v = worldToCameraMatrix().transformPoint(world);
    Vec4 clip = projectionMatrix() * Vec4(v, 1.0f);
    // Avoids dividing by zero for points in the camera's own plane. The z returned below is the
    // view-space distance, negative behind the camera, not the projected depth.
    float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, v.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 vp) const {
    Vec4 r = pixelRect();
    return {r.x + vp.x * r.z, r.y + vp.y * r.w, vp.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 s) const {
    Vec4 r = pixelRect();
    return {r.z > 0 ? (s.x - r.x) / r.z : 0, r.w > 0 ? (s.y - r.y) / r.w : 0, s.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vec3 Camera::viewportToWorldPoint(Vec3 vp) const {
    const Transform& t = transform();
    float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1, a = aspect();
    Vec3 local;
    if (orthographic) {
        const float h = orthographicHalfHeightFor(a);
        local = {nx * h * a, ny * h, vp.z};
    } else {
        float th = std::tan(fieldOfView * kDeg2Rad * 0.5f);
        // The visible area grows with distance: at 60 degrees, the top edge (ny = 1) lies about
        // 5.77 units up at z = 10. At z = 0 every viewport point falls on the camera's position.
        local = {nx * th * a * vp.z, ny * th * vp.z, vp.z};
    }
    return t.position() + t.rotation() * local;
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
    return viewportToWorldPoint(screenToViewportPoint(s));
}

Ray Camera::viewportPointToRay(Vec3 vp) const {
    // The z passed in is ignored. A perspective ray takes its direction from the camera's position
    // to this point, so nearClipPlane must not be 0 there.
    Vec3 nearPoint = viewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    Ray r;
    r.origin = nearPoint;
    r.direction =
        orthographic ? transform().forward() : (nearPoint - transform().position()).normalized();
    return r;
}

Ray Camera::screenPointToRay(Vec3 s) const { return viewportPointToRay(screenToViewportPoint(s)); }

}  // namespace nitro
