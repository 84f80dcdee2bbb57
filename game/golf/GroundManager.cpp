/*
 * Keeps the two grounds' colliders and works out the height of a ground's top from its collider
 * outline. start sets the current ground and launches a short wait, after which the colliders are
 * fetched; GetCenterY fetches one itself if it is asked earlier. The height search depends on the
 * outline order that PlaneGen produces, with the two bottom corners last.
 */
#include "game/golf/GroundManager.h"

#include "core/Log.h"
#include "physics2d/PolygonCollider2D.h"
#include "scene/Describe.h"
#include "scene/GameObject.h"

namespace nitro {

void GroundManager::describe(Describe<GroundManager>& d) {
    d.field("groundHolder1", &GroundManager::groundHolder1)
        .field("groundHolder2", &GroundManager::groundHolder2)
        .field("currentGround", &GroundManager::currentGround);
}

void GroundManager::start() {
    // Overrides a value loaded from the scene.
    currentGround = 2;
    startRoutine(GetPolygonCollder_IEmun());
}

Routine GroundManager::GetPolygonCollder_IEmun() {
    co_await waitSeconds(0.1f);
    holderCollider1 = groundHolder1 ? groundHolder1->getComponent<PolygonCollider2D>() : nullptr;
    if (!holderCollider1) Log::warning("missing collider1");
    holderCollider2 = groundHolder2 ? groundHolder2->getComponent<PolygonCollider2D>() : nullptr;
    if (!holderCollider2) Log::warning("missing collider2");
}

float GroundManager::GetCenterY(int groundIndex) {
    if (groundIndex != 1 && groundIndex != 2) return -1;
    // A reference, so a collider found below is stored in the member and later calls need no
    // search.
    Ref<PolygonCollider2D>& held = groundIndex == 1 ? holderCollider1 : holderCollider2;
    // Asked before the colliders were taken: take this one now.
    if (!held) {
        Ref<GameObject>& holder = groundIndex == 1 ? groundHolder1 : groundHolder2;
        held = holder ? holder->getComponent<PolygonCollider2D>() : nullptr;
    }
    if (!held || held->points().empty()) return -1;
    const std::vector<Vec2>& points = held->points();
    // Tops at 5000, 4997 and 5003 give 5000.
    return (FindYMax(points) + FindYMin(points)) * 0.5f;
}

float GroundManager::FindYMax(const std::vector<Vec2>& points) {
    if (points.empty()) return 0;
    float y = points[0].y;
    // Written as i + 2 < size because size - 2 would wrap around for an outline of one point.
    for (size_t i = 0; i + 2 < points.size(); ++i) y = std::max(y, points[i].y);
    return y;
}

float GroundManager::FindYMin(const std::vector<Vec2>& points) {
    if (points.empty()) return 0;
    float y = points[0].y;
    for (size_t i = 0; i + 2 < points.size(); ++i) y = std::min(y, points[i].y);
    return y;
}

}  // namespace nitro
