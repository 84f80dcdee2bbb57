#pragma once
// The third ground (tagged "Ground3"): shortly after each hand-over it becomes a copy of the
// chunk just finished, cup filled in, drawn further back (depth 10), so that the finished
// ground still shows and holds the ball's ground up behind the new chunk after its own
// generator has moved on. It shares the finished generator's point array, not a copy.

#include <memory>
#include <vector>

#include "core/Math.h"
#include "scene/Component.h"
#include "scene/Ref.h"

namespace nitro {

class GroundManager;
class Mesh;
class PlaneGen1;
class PlaneGen2;
class PolygonCollider2D;
template <class T>
class Describe;

class PlaneGen3 : public Behaviour {
  public:
    std::shared_ptr<std::vector<Vec3>> vertices;
    Ref<PlaneGen1> g1;
    Ref<PlaneGen2> g2;
    Ref<GroundManager> gManager;
    std::shared_ptr<Mesh> mesh;
    Ref<PolygonCollider2D> pCollider;

    static void describe(Describe<PlaneGen3>& d);

    void start() override;
    // Copies the chunk of the generator whose ground is not current.
    void Generate();

  private:
    std::shared_ptr<Mesh> edge_;  // the grass along the top
};

}  // namespace nitro
