/*
 * Keeps a third ground in the shape of the chunk that is no longer current. start adds the mesh,
 * grass edge and collider once, with no outline yet; each Generate then moves the object onto the
 * finished ground and refills all three from that generator's points. Because the choice rests on
 * currentGround, Generate has to run after the switch to the new ground and before the finished
 * generator rewrites its array.
 */
#include "game/golf/PlaneGen3.h"

#include "game/golf/GameManager.h"
#include "game/golf/GroundEdge.h"
#include "game/golf/GroundManager.h"
#include "game/golf/PlaneGen1.h"
#include "game/golf/PlaneGen2.h"
#include "physics2d/PolygonCollider2D.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"
#include "scene/Mesh.h"

namespace nitro {

void PlaneGen3::describe(Describe<PlaneGen3>& d) { d.method("Generate", &PlaneGen3::Generate); }

void PlaneGen3::start() {
    GameManager* gm = GameManager::Instance();
    // For example, 20 top columns and H = 5 give 20 + 10 + 3 = 33 points.
    int P = gm ? gm->levelComplicated + 2 * gm->complicatedOfHole + 3 : 0;
    vertices = std::make_shared<std::vector<Vec3>>(static_cast<size_t>(P));
    if (GameObject* g = GameObject::findWithTag("Ground1")) g1 = g->getComponent<PlaneGen1>();
    if (GameObject* g = GameObject::findWithTag("Ground2")) g2 = g->getComponent<PlaneGen2>();
    if (GameObject* g = GameObject::findWithTag("GroundGenerator"))
        gManager = g->getComponent<GroundManager>();
    auto* filter = gameObject().addComponent<MeshFilter>();
    gameObject().addComponent<MeshRenderer>();
    mesh = filter->mesh();
    edge_ = GroundEdge::attach(gameObject());
    pCollider = gameObject().addComponent<PolygonCollider2D>();
    // Nothing to show until the first copy.
    pCollider->setPoints({});
}

void PlaneGen3::Generate() {
    PlaneGen* finished = nullptr;
    // currentGround already names the new ground, so 1 means PlaneGen2's chunk is the finished
    // one.
    if (gManager)
        finished = gManager->currentGround == 1 ? static_cast<PlaneGen*>(g2.get())
                                                : static_cast<PlaneGen*>(g1.get());
    // Leaving here keeps the previous copy and its position untouched.
    if (!finished || !finished->vertices) return;
    Vec3 at = finished->transform().position();
    transform().setPosition({at.x, at.y, 10});
    vertices = finished->vertices;
    const std::vector<Vec3>& v = *vertices;
    mesh->setVertices(v);
    mesh->setTriangles(PlaneGen::fanTriangles(v.size()));
    GroundEdge::build(*edge_, *mesh, v, finished->startHolePoint, finished->endHolePoint);
    pCollider->setPoints(PlaneGen::outlineOf(v));
    GameManager* gm = GameManager::Instance();
    if (gm && gm->spriteMaterial) {
        if (auto* r = getComponent<MeshRenderer>()) r->setSharedMaterial(gm->spriteMaterial);
        GroundEdge::setMaterial(gameObject(), gm->spriteMaterial);
    }
    mesh->recalculateBounds();
}

}  // namespace nitro
