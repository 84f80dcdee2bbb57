#include "physics/OverlapDispatcher.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>
#include <new>

namespace nitro {

namespace {

// Separating axes of two boxes (half extents ea, eb): the faces of each and the nine edge
// pairs. The boxes meet unless some axis keeps them more than `reach` apart.
bool boxesMeet(const btVector3& ea, const btTransform& ta, const btVector3& eb,
               const btTransform& tb, btScalar reach) {
    const btMatrix3x3& A = ta.getBasis();
    const btMatrix3x3& B = tb.getBasis();
    // R[i][j]: A's axis i against B's axis j; t: B's centre in A's frame.
    btScalar R[3][3], absR[3][3];
    // Edges that are nearly parallel make a cross axis of almost no length; the small term
    // keeps the test from deciding on rounding noise there.
    constexpr btScalar kParallel = btScalar(1e-6);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = A.getColumn(i).dot(B.getColumn(j));
            absR[i][j] = std::fabs(R[i][j]) + kParallel;
        }
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    const btScalar t[3] = {d.dot(A.getColumn(0)), d.dot(A.getColumn(1)), d.dot(A.getColumn(2))};
    for (int i = 0; i < 3; ++i) {
        btScalar rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb + reach) return false;
    }
    for (int j = 0; j < 3; ++j) {
        btScalar ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        btScalar tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j] + reach) return false;
    }
    // A's axis i crossed with B's axis j; its length is the sine of their angle.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            btScalar ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            btScalar rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            btScalar tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            btScalar length = std::sqrt(std::fmax(btScalar(0), 1 - R[i][j] * R[i][j]));
            if (std::fabs(tl) > ra + rb + reach * length) return false;
        }
    }
    return true;
}

bool sphereMeetsBox(const btVector3& centre, btScalar radius, const btVector3& e,
                    const btTransform& box, btScalar reach) {
    btVector3 local = box.invXform(centre);
    btVector3 nearest(btClamped(local.x(), -e.x(), e.x()), btClamped(local.y(), -e.y(), e.y()),
                      btClamped(local.z(), -e.z(), e.z()));
    const btScalar limit = radius + reach;
    return (local - nearest).length2() <= limit * limit;
}

class OverlapAlgorithm final : public btCollisionAlgorithm {
  public:
    OverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, OverlapDispatcher& dispatcher)
        : btCollisionAlgorithm(ci), dispatcher_(dispatcher) {}

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo&, btManifoldResult*) override {
        auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
        auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
        // Two boxes or two spheres start to meet when they overlap, as Bullet's contact
        // detectors for those pairs do, and go on meeting up to the reach apart.
        const int ka = sa->getShapeType(), kb = sb->getShapeType();
        const bool overlapFirst =
            ka == kb && (ka == BOX_SHAPE_PROXYTYPE || ka == SPHERE_SHAPE_PROXYTYPE);
        const btScalar reach = overlapFirst && !met_ ? 0 : dispatcher_.reach();
        met_ = convexShapesMeet(*sa, a->getWorldTransform(), *sb, b->getWorldTransform(), reach);
        if (met_)
            dispatcher_.addMeeting(
                {a->getCollisionObject(), a->m_index, b->getCollisionObject(), b->m_index});
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray&) override {}

  private:
    OverlapDispatcher& dispatcher_;
    bool met_ = false;  // in the step before
};

}  // namespace

bool convexShapesMeet(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                      const btTransform& poseB, btScalar reach) {
    const int ka = a.getShapeType(), kb = b.getShapeType();
    // Bullet keeps a box's margin inside its half extents and a sphere's radius as its margin.
    if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
        return boxesMeet(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), poseA,
                         static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), poseB,
                         reach);
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar limit = static_cast<const btSphereShape&>(a).getRadius() +
                               static_cast<const btSphereShape&>(b).getRadius() + reach;
        return (poseA.getOrigin() - poseB.getOrigin()).length2() <= limit * limit;
    }
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE)
        return sphereMeetsBox(poseA.getOrigin(), static_cast<const btSphereShape&>(a).getRadius(),
                              static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), poseB,
                              reach);
    if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE)
        return sphereMeetsBox(poseB.getOrigin(), static_cast<const btSphereShape&>(b).getRadius(),
                              static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), poseA,
                              reach);
    // Anything else: the distance between the shapes' cores, less their margins.
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, poseB.getOrigin() - poseA.getOrigin(),
                                   result))
        return true;  // the cores overlap
    return result.distance - a.getMargin() - b.getMargin() <= reach;
}

OverlapDispatcher::OverlapDispatcher(btCollisionConfiguration* config, TriggerTest isTrigger,
                                     btScalar reach)
    : btCollisionDispatcher(config), isTrigger_(isTrigger), reach_(reach) {
    meetings_.reserve(256);
}

btCollisionAlgorithm* OverlapDispatcher::findAlgorithm(const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    if (queryType == BT_CONTACT_POINT_ALGORITHMS && a->getCollisionShape()->isConvex() &&
        b->getCollisionShape()->isConvex() &&
        (isTrigger_(*a->getCollisionObject()) || isTrigger_(*b->getCollisionObject()))) {
        btCollisionAlgorithmConstructionInfo ci(this, 0);
        void* memory = allocateCollisionAlgorithm(sizeof(OverlapAlgorithm));
        return new (memory) OverlapAlgorithm(ci, *this);
    }
    return btCollisionDispatcher::findAlgorithm(a, b, sharedManifold, queryType);
}

}  // namespace nitro
