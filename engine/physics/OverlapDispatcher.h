#pragma once
// For the physics world (PhysicsSystem.cpp only; it names Bullet): Bullet's collision
// dispatcher, except that a pair of convex shapes in which one side is a trigger gets an
// overlap test instead of a contact manifold. A trigger only needs to know that it meets
// something, never where, so such a pair costs a few dot products a step and keeps no contact
// points. A trigger against a body made of several shapes or against a triangle mesh is
// tested shape by shape (triangle by triangle) the same way.
//
// Every meeting found during a step is listed in meetings() until clearMeetings(); the world
// clears them before each step. Shapes meet when they overlap or are at most `reach` apart.

#include <btBulletCollisionCommon.h>

#include <vector>

namespace nitro {

class OverlapDispatcher final : public btCollisionDispatcher {
  public:
    // One pair of shapes that met; a part is the child index of a shape in a compound, or the
    // triangle of a mesh (as Bullet numbers them), 0 or -1 otherwise.
    struct Meeting {
        const btCollisionObject* a;
        int partA;
        const btCollisionObject* b;
        int partB;
    };
    // Whether a collision object is a trigger.
    using TriggerTest = bool (*)(const btCollisionObject& object);

    OverlapDispatcher(btCollisionConfiguration* config, TriggerTest isTrigger, btScalar reach);

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a,
                                        const btCollisionObjectWrapper* b,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;

    const std::vector<Meeting>& meetings() const { return meetings_; }
    void clearMeetings() { meetings_.clear(); }
    void addMeeting(const Meeting& m) { meetings_.push_back(m); }
    btScalar reach() const { return reach_; }

  private:
    TriggerTest isTrigger_;
    btScalar reach_;
    std::vector<Meeting> meetings_;  // reused: steady steps allocate nothing
};

// Whether two convex shapes, placed in the world, overlap or are at most `reach` apart.
bool convexShapesMeet(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                      const btTransform& poseB, btScalar reach);

}  // namespace nitro
