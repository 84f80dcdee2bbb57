/*
 * Makes the strip of grass that lies over a terrain chunk's body. attach is called once to create
 * the child object and its mesh, build refills that mesh whenever the chunk's outline changes, and
 * setMaterial finds the child again by its name. The outline must run along the top from left to
 * right and end with the two bottom corners.
 */
#include "game/golf/GroundEdge.h"

#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scene/GameObject.h"
#include "scene/Mesh.h"
#include "scene/Scene.h"

namespace nitro {

std::shared_ptr<Mesh> GroundEdge::attach(GameObject& ground) {
    GameObject* edge = ground.scene().createObject("Edge", &ground.transform());
    // The child takes the ground's layer so that cameras choosing by layer treat both alike.
    edge->setLayer(ground.layer());
    // Just in front of the body, so that it wins where the two overlap.
    edge->transform().setLocalPosition({0, 0, -0.05f});
    auto* filter = edge->addComponent<MeshFilter>();
    edge->addComponent<MeshRenderer>();
    return filter->mesh();
}

void GroundEdge::build(Mesh& edge, Mesh& body, const std::vector<Vec3>& points, int startHole,
                       int endHole) {
    // At least three points are needed, or the count goes negative and the reserve below gets a
    // huge size. With 23 points corner is 20, giving segments 0 to 19.
    const int corner = static_cast<int>(points.size()) - 3;  // the top-right corner
    std::vector<Vec3> v;
    std::vector<uint32_t> t;
    v.reserve(4 * static_cast<size_t>(corner));
    t.reserve(6 * static_cast<size_t>(corner));
    const Vec3 down{0, -kThickness, 0};
    for (int i = 0; i < corner; ++i) {
        // A cup from point 7 to 17 skips segments 7 to 16; the segments ending at the left rim and
        // starting at the right one stay.
        if (i >= startHole && i < endHole) continue;  // the cup stays open
        Vec3 a = points[static_cast<size_t>(i)], b = points[static_cast<size_t>(i) + 1];
        // Two equal points would give a quad without area.
        if (a.x == b.x && a.y == b.y) continue;
        auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {a, b, b + down, a + down});
        // Clockwise as the camera (looking along +z) sees it.
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    edge.setVertices(std::move(v));
    edge.setTriangles(std::move(t));
    // Mesh colours go by vertex, so there must be as many as the body has points.
    body.setColors(std::vector<Color>(points.size(), Color(kBodyShade, kBodyShade, kBodyShade, 1)));
}

void GroundEdge::setMaterial(GameObject& ground, const std::shared_ptr<Material>& material) {
    if (Transform* edge = ground.transform().find("Edge"))
        if (auto* r = edge->gameObject().getComponent<MeshRenderer>())
            r->setSharedMaterial(material);
}

}  // namespace nitro
