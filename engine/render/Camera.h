#pragma once
// A camera: what part of the world is drawn where on the screen.
//
// Screen points are pixels with the origin at the bottom left of the screen; viewport points
// run 0..1 over the camera's rect. In points given to or returned by the conversions, z is the
// distance in front of the camera in world units, along its forward axis. The view looks
// along the object's +z (world is left-handed).
//
// Data fields: "fieldOfView" (vertical, degrees, 60), "orthographic" (false),
// "orthographicSize" (half the visible height, 5), "nearClipPlane" (0.3), "farClipPlane"
// (1000, at least 0.01), "depth" (cameras draw in increasing depth), "clearFlags" (Skybox,
// SolidColor, Depth, Nothing), "backgroundColor", "cullingMask" (layers it draws, default all),
// "rect" ([x, y, w, h] of the screen, 0..1), "aspect" (0: from the screen), "fitWidth" (0: none).
//
// An orthographic camera with a fitWidth keeps at least that many world units across in view:
// on a screen narrower than orthographicSize allows, it shows more height instead of cutting
// the sides (an interface laid out for a 9:16 phone stays whole on a 9:20 one).
//
// The main camera is the first enabled camera tagged "MainCamera".

#include <vector>

#include "core/Math.h"
#include "render/DrawList.h"
#include "scene/Component.h"
#include "scene/Describe.h"
#include "scene/LayerMask.h"

namespace nitro {

class Camera : public Component {
  public:
    static void describe(Describe<Camera>& d);
    ~Camera() override;

    float fieldOfView = 60;
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    LayerMask cullingMask;
    Vec4 rect{0, 0, 1, 1};
    float fitWidth = 0;  // world units; orthographic cameras only

    // Width over height of the camera's part of the screen, unless set.
    float aspect() const;
    void setAspect(float a) { aspect_ = a; }
    void resetAspect() { aspect_ = 0; }
    // Half the height of an orthographic view on this screen (orthographicSize, or more to
    // keep fitWidth in view), in world units.
    float orthographicHalfHeight() const { return orthographicHalfHeightFor(aspect()); }
    float orthographicHalfHeightFor(float aspect) const;
    // The camera's rect on the screen in pixels (x, y, width, height).
    Vec4 pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 screenToViewportPoint(Vec3 screen) const;
    Vec3 viewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the point: for a perspective camera away from its position,
    // for an orthographic one along its forward axis.
    Ray viewportPointToRay(Vec3 viewport) const;
    Ray screenPointToRay(Vec3 screen) const;
    Ray screenPointToRay(Vec2 screen) const {
        return screenPointToRay(Vec3{screen.x, screen.y, 0});
    }

    static Camera* main();
    // Every enabled camera of the running engine, in increasing depth.
    static std::vector<Camera*> allCameras();
    // The same into `out` (cleared first), for callers that keep the buffer between frames.
    static void allCameras(std::vector<Camera*>& out);

    void onEnable() override;
    void onDisable() override;

    // ---- for the render system: the same conversions for a target of a given size ----
    Vec4 pixelRectIn(int targetWidth, int targetHeight) const;
    Mat4 projectionMatrixFor(float aspect) const;
    float aspectIn(int targetWidth, int targetHeight) const;

  private:
    float aspect_ = 0;
    bool registered_ = false;
};

}  // namespace nitro
