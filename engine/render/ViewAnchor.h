#pragma once
// Keeps an interface object in place against the edges of an orthographic camera's view when
// the view is larger than the one the interface was laid out for: orthographicSize high and
// fitWidth wide (Camera.h), that is on a screen of another shape than the layout's.
//
//   "Top", "Bottom"  the object moves up or down by the height the view gained at that edge,
//                    so it keeps its laid-out distance from that edge (a heads-up display at
//                    the top of a taller phone stays at the top)
//   "Fill"           the object is scaled by the view's growth along each axis, so a picture
//                    laid out over the whole view still covers it
//
// The layout is the object's local position and scale when it first becomes active; its
// parent should face the camera unrotated. The object is placed when it becomes active and
// again after every change of the view (a window resized), after the frame's late updates.
//
// Data fields: "camera" (the orthographic camera), "anchor" ("Top", "Bottom" or "Fill").

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class Camera;
template <class T>
class Describe;

enum class ViewEdge { Top, Bottom, Fill };

class ViewAnchor final : public Behaviour {
  public:
    static void describe(Describe<ViewAnchor>& d);

    Ref<Camera> camera;
    ViewEdge anchor = ViewEdge::Top;

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

  private:
    void place();
    Vec3 layoutPosition_;
    Vec3 layoutScale_{1, 1, 1};
    Vec2 placedFor_{-1, -1};  // the view (half height, width) the object was last placed for
};

}  // namespace nitro
