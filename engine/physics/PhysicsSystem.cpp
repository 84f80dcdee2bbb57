/*
 * Runs the scene's 3D physics on Bullet. Components register as records, their changes are queued,
 * and sync() applies them before a step or a query. A fixed step then simulates, copies the poses
 * of moved dynamic bodies back to their transforms, collects touching pairs and dispatches the
 * hooks. A solid collider on a body becomes part of that body's shape, while the others get a
 * collision object of their own. Raw pointers to records sit in the dirty lists, the bodies' lists
 * and Bullet's user pointers, so a record must leave all of them before it is recycled.
 */
#include "physics/PhysicsSystem.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <vector>

#include "core/ContactSet.h"
#include "core/Log.h"
#include "core/SlotTable.h"
#include "core/SpareList.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/MeshCollider.h"
#include "physics/OverlapDispatcher.h"
#include "physics/RaycastHit.h"
#include "physics/Rigidbody.h"
#include "physics/SphereCollider.h"
#include "scene/ContactDispatcher.h"
#include "scene/DataNode.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/TypeRegistry.h"

namespace nitro {

namespace detail {

struct BodyEntry;

// What every Bullet collision object of this world points at (its user pointer): enough to
// decide, when the broadphase finds two overlapping boxes, whether the pair may ever touch.
struct PhysicsObject {
    // Tells which record type a PhysicsObject pointer may be cast down to; part() and the ray
    // filter depend on it.
    enum class Kind : uint8_t { Collider, Body };
    explicit PhysicsObject(Kind k) : kind(k) {}
    Kind kind;
    int layer = 0;
    bool withBody = false;  // is, or moves with, a rigid body
    bool dynamic = false;   // that body is not kinematic
    bool trigger = false;
    bool collides = true;  // false for a body without solid colliders
    // The body this object is or moves with, null for a static collider. Two objects with the same
    // owner are not paired, which keeps a body from touching its own triggers and meshes.
    const BodyEntry* owner = nullptr;
};

// Where a collider stands now. place() does nothing unless this is None, so a placed collider has
// to go through unplace() before it can be placed again.
enum class Placement : uint8_t {
    None,      // not in the world (no usable shape, or suspended)
    Own,       // its own collision object: static, a trigger, or a concave mesh on a body
    Compound,  // a solid part of its body's shape
};

// What the world knows of one live Collider. The layer, stamp, scale and mesh fields hold what was
// last applied, and sync() finds changes by comparing them with the component.
struct ColliderEntry : PhysicsObject {
    ColliderEntry() : PhysicsObject(Kind::Collider) {}
    Collider* collider = nullptr;
    uint32_t slot = 0;
    // Taken from nextSerial at each registration. A reused slot gets a new serial, so lookup()
    // does not mistake the new collider for the one an old contact named.
    uint32_t serial = 0;
    // The body whose members list holds this record, or null. It is set in place() and must be
    // cleared whenever the record leaves that list.
    BodyEntry* attached = nullptr;
    Placement placement = Placement::None;
    bool queued = false;     // waits in the dirty list
    bool shapeDirty = true;  // the shape must be rebuilt before it is placed again
    bool poseDirty = false;  // its transform moved since the last sync
    bool suspended = false;  // the component was destroyed; it stays out until it goes
    std::unique_ptr<btCollisionShape> shape;
    // Bullet's vertex array refers to these two lists instead of copying them, so they must not
    // change while the mesh shape is in use.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    // Created the first time the collider is placed as Own, then kept and reused for later
    // placements.
    std::unique_ptr<btCollisionObject> object;
    btTransform local = btTransform::getIdentity();  // pose relative to the body (Compound)
    bool onBodyObject = false;  // shares the body's transform: its local pose never drifts
    // The transform's change stamp when its pose was last taken over; a different stamp means that
    // it moved since.
    uint64_t stamp = 0;
    // The signed scale the shape was built with. The sign matters for meshes, which a negative
    // scale mirrors.
    Vec3 scale{1, 1, 1};
    // Compared as a pointer with the component's present mesh, and not read through.
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
};

// What the world knows of one live Rigidbody. The record exists from addBody() on, but `body`
// stays null until the next sync() calls rebuildBody(), so code that uses it has to check.
struct BodyEntry : PhysicsObject {
    BodyEntry() : PhysicsObject(Kind::Body) {
        withBody = true;
        owner = this;
    }
    Rigidbody* rb = nullptr;
    // removeBody() finds the record by this index and corrects it for the record it moves into the
    // gap.
    size_t index = 0;  // in World::bodies
    std::unique_ptr<btRigidBody> body;
    // Null when the body has no solid collider, or a single one that sits exactly on the body's
    // pose and whose shape is then used directly.
    std::unique_ptr<btCompoundShape> compound;
    // Stands in as the shape while there are no solid colliders, so that the body can still move
    // and fall.
    btEmptyShape empty;
    std::vector<ColliderEntry*> members;  // every collider that moves with this body
    std::vector<ColliderEntry*> solids;   // the parts of its shape, in child order
    bool inWorld = false;
    bool queued = false;
    bool poseDirty = false;
    uint64_t stamp = 0;
    // The pose last exchanged with the transform, as floats. writeBack() compares against it to
    // tell whether the simulation moved the body.
    Vec3 lastPosition;
    Quat lastRotation;
};

}  // namespace detail

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::PhysicsObject;
using detail::Placement;

namespace {

btVector3 bt(Vec3 v) { return {v.x, v.y, v.z}; }
btQuaternion bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 toVec(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
Quat toQuat(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
Vec3 absVec(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The quaternions q and -q are the same rotation, so the size of the dot product is what counts: a
// dot of -1 gives |1 - 1| = 0 and the rotations are equal.
bool nearlyEqual(const btTransform& a, const btTransform& b) {
    constexpr btScalar kEps = 1e-5f;
    if ((a.getOrigin() - b.getOrigin()).length2() > kEps * kEps) return false;
    btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1) < kEps;
}

bool isIdentity(const btTransform& t) { return nearlyEqual(t, btTransform::getIdentity()); }

// The collider component was destroyed on its own (its object lives on): its contacts stop
// at once. A whole object that is being destroyed keeps colliding until the end of the frame.
bool componentDestroyed(const Component& c) {
    return c.isDestroyRequested() && !c.gameObject().isDestroyRequested();
}

Vec3 centerOf(const Collider& c) {
    switch (c.shape()) {
        case ColliderShape::Box:
            return static_cast<const BoxCollider&>(c).center();
        case ColliderShape::Sphere:
            return static_cast<const SphereCollider&>(c).center();
        case ColliderShape::Capsule:
            return static_cast<const CapsuleCollider&>(c).center();
        case ColliderShape::Mesh:
            return {};
    }
    return {};
}

// Holds rotation and position only. The object's scale is built into the shape by buildShape().
btTransform colliderPose(const Collider& c) {
    const Transform& t = c.transform();
    return btTransform(bt(t.rotation()), bt(t.transformPoint(centerOf(c))));
}

// Bullet takes a body's origin as its centre of mass, so a body balances around its object's
// position, wherever its colliders are centred.
btTransform bodyPose(const Rigidbody& rb) {
    const Transform& t = rb.transform();
    return btTransform(bt(t.rotation()), bt(t.position()));
}

// The flag alone would be late: sync() sets it at its next run, while a hook may destroy a
// component in the middle of a dispatch.
bool inPlay(const ColliderEntry& e) { return !e.suspended && !componentDestroyed(*e.collider); }

// Given to OverlapDispatcher, which uses an overlap test for convex pairs in which this is true of
// one side.
bool isTriggerObject(const btCollisionObject& o) {
    auto* po = static_cast<const PhysicsObject*>(o.getUserPointer());
    return po && po->trigger;
}

// The collider of a collision object; for a body made of several colliders, the part with
// that child index.
ColliderEntry* part(const PhysicsObject* o, int index) {
    if (!o) return nullptr;
    // A collider with its own object is the answer whatever the index; for a mesh the index is a
    // triangle number.
    if (o->kind == PhysicsObject::Kind::Collider)
        return const_cast<ColliderEntry*>(static_cast<const ColliderEntry*>(o));
    auto* b = static_cast<const BodyEntry*>(o);
    if (b->solids.empty()) return nullptr;
    // The single shape is used without a compound, so the index Bullet reports is no child index
    // here.
    if (!b->compound) return b->solids[0];
    // Child i of the compound is solids[i], because rebuildBody() adds the children in that order.
    return index >= 0 && static_cast<size_t>(index) < b->solids.size() ? b->solids[index] : nullptr;
}

// Decides at the broadphase whether two collision objects may touch at all.
struct PairFilter final : btOverlapFilterCallback {
    // Points at World::matrix, so a changed matrix is seen at once, but only by pairs that are
    // tested after the change.
    const uint32_t* matrix = nullptr;
    // With this callback installed Bullet skips its own group and mask test, so the filter values
    // passed when objects are added do not decide pairs.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<const PhysicsObject*>(o0->getUserPointer());
        auto* b = static_cast<const PhysicsObject*>(o1->getUserPointer());
        if (!a || !b || !a->collides || !b->collides) return false;
        if (a->owner && a->owner == b->owner) return false;  // parts of one body
        if (!a->withBody && !b->withBody) return false;      // static against static
        // Of two solids at least one must be dynamic, since neither of two kinematic or static
        // ones could be pushed. A trigger is let through, so a kinematic body still sets off
        // static triggers.
        if (!a->trigger && !b->trigger && !a->dynamic && !b->dynamic) return false;
        // Row a, bit b: for layers 3 and 5 this reads bit 5 of row 3. The masks keep the index and
        // the shift below 32.
        return (matrix[a->layer & 31] >> (b->layer & 31)) & 1u;
    }
};

}  // namespace

// Bullet's pools for contact manifolds and pair algorithms are written through when the world
// is made, a page fault per few of their thousands of slots by default: ~3 ms of every start.
// A scene here keeps a handful of manifolds and a few hundred pairs at most; past the pools
// Bullet takes memory from the heap, with the same results.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

// The Bullet world and the records behind it. The configuration, dispatcher, broadphase and solver
// are handed to `dynamics` by pointer, so they must be declared before it, to be built earlier and
// destroyed later.
struct PhysicsSystem::World {
    btDefaultCollisionConfiguration config{poolSizes()};
    OverlapDispatcher dispatcher{&config, &isTriggerObject, kContactOffset};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    // Bit b of row a is set when layers a and b collide. setLayersCollide() writes both rows, so
    // the filter may read a pair in either order.
    uint32_t matrix[32];
    Vec3 gravity = kDefaultGravity;

    SlotTable<ColliderEntry> slots;  // index = slot; null = free
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    // Records of removed colliders and bodies, made anew in place for the next ones (a body
    // keeps its lists' storage), so that spawning allocates no record once these have grown.
    SpareList<ColliderEntry> spareColliders;
    SpareList<BodyEntry> spareBodies;
    // Raw pointers, each listed at most once thanks to the record's queued flag; removeCollider()
    // erases a waiting record before it is recycled.
    std::vector<ColliderEntry*> dirtyColliders;
    std::vector<BodyEntry*> dirtyBodies;
    uint32_t nextSerial = 1;
    // Set when objects may have left their broadphase boxes. Many moves then cost one refresh,
    // made by prepareQueries() when a query needs it.
    bool aabbsStale = false;

    ContactSet contacts{512};  // a ride keeps a few hundred pairs touching
    ContactDispatcher contactDispatcher;
    // One buffer shared by the hooks. A Collision views it without copying, which is why its
    // contacts are valid only during the hook.
    std::vector<ContactPoint> points;

    World() {
        // All bits set: each layer collides with each other one until a pair is switched off.
        for (uint32_t& row : matrix) row = 0xffffffffu;
        filter.matrix = matrix;
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        // Static objects sleep and are re-boxed only when they move.
        dynamics.setForceUpdateAllAabbs(false);
        dynamics.setGravity(bt(gravity));
    }

    // Null when the slot is free or has gone to another collider since the serial was noted.
    ColliderEntry* lookup(uint32_t slot, uint32_t serial) const {
        ColliderEntry* e = slots.get(slot);
        return e && e->serial == serial ? e : nullptr;
    }

    void queue(ColliderEntry& e, bool shape) {
        // Only raised here and cleared in buildShape(), so a later request without a shape change
        // cannot cancel a rebuild that is still due.
        if (shape) e.shapeDirty = true;
        if (!e.queued) {
            e.queued = true;
            dirtyColliders.push_back(&e);
        }
    }
    void queue(BodyEntry& b) {
        if (!b.queued) {
            b.queued = true;
            dirtyBodies.push_back(&b);
        }
    }

    // Starts at the collider's own object and goes up, so the nearest body wins. A Rigidbody
    // without a record is passed over and the search goes on to the parents.
    BodyEntry* findBody(const Collider& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            for (auto& comp : t->gameObject().components())
                if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
                    if (rb->entry_) return rb->entry_;
        return nullptr;
    }

    // ---- shapes ----

    void buildShape(ColliderEntry& e) {
        // The collider must be out of the world here, as refresh() sees to, because Bullet objects
        // hold plain pointers to the old shape. If a mesh yields no geometry the shape stays null,
        // and place() leaves the collider out.
        e.shapeDirty = false;
        e.shape.reset();
        e.meshArray.reset();
        e.meshVertices.clear();
        e.meshIndices.clear();
        e.mesh = nullptr;
        Collider& c = *e.collider;
        // Boxes, spheres and capsules look the same mirrored, so the size of the scale is enough
        // for them.
        Vec3 s = absVec(c.transform().lossyScale());
        e.scale = c.transform().lossyScale();
        constexpr float kMin = 1e-4f;
        switch (c.shape()) {
            case ColliderShape::Box: {
                // Bullet wants half extents: size (2, 1, 1) at scale (3, 1, 1) gives (3, 0.5,
                // 0.5). The floor on the next line keeps a flat box from having no thickness.
                Vec3 half = absVec(Vec3::scale(static_cast<BoxCollider&>(c).size(), s)) * 0.5f;
                half = Vec3::max(half, Vec3(kMin, kMin, kMin));
                auto box = std::make_unique<btBoxShape>(bt(half));
                // Bullet keeps the margin inside the box; thin boxes need a thinner one.
                float thinnest = std::min({half.x, half.y, half.z});
                // A half extent of 0.5 gets the full 0.04, since a quarter of it is 0.125; a half
                // extent of 0.02 gets 0.005.
                box->setMargin(std::min(0.04f, thinnest * 0.25f));
                e.shape = std::move(box);
                break;
            }
            case ColliderShape::Sphere: {
                // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale
                // (1, 2, 1) becomes 1.
                float r =
                    std::fabs(static_cast<SphereCollider&>(c).radius()) * std::max({s.x, s.y, s.z});
                e.shape = std::make_unique<btSphereShape>(std::max(r, kMin));
                break;
            }
            case ColliderShape::Capsule: {
                auto& cap = static_cast<CapsuleCollider&>(c);
                int axis = std::clamp(cap.direction(), 0, 2);
                // The radius follows the larger scale of the two axes across the length, and the
                // height follows the axis along it.
                float across = axis == 0   ? std::max(s.y, s.z)
                               : axis == 1 ? std::max(s.x, s.z)
                                           : std::max(s.x, s.y);
                float r = std::max(std::fabs(cap.radius()) * across, kMin);
                float len = std::fabs(cap.height()) * s[axis];
                // Bullet measures a capsule between the centres of its caps. Height 2 with radius
                // 0.5 leaves 1; height 1 with radius 1 would leave -1, so it is held at 0 and the
                // capsule is a sphere.
                float cylinder = std::max(0.0f, len - 2 * r);
                if (axis == 0)
                    e.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
                else if (axis == 1)
                    e.shape = std::make_unique<btCapsuleShape>(r, cylinder);
                else
                    e.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
                break;
            }
            case ColliderShape::Mesh:
                buildMesh(e, static_cast<MeshCollider&>(c), e.scale);
                break;
        }
    }

    void buildMesh(ColliderEntry& e, MeshCollider& mc, Vec3 scale) {
        const Mesh* mesh = mc.mesh().get();
        // The mesh and its version are noted before the early returns. Otherwise a mesh without
        // usable geometry would look changed to sync() every time.
        e.mesh = mesh;
        if (!mesh) return;
        e.meshVersion = mesh->version();
        const auto& verts = mesh->vertices();
        const auto& tris = mesh->triangles();
        if (verts.empty()) return;
        if (mc.convex()) {
            auto hull = std::make_unique<btConvexHullShape>();
            // False puts off the bounding box, which is then worked out once after the last point
            // instead of once per point.
            for (Vec3 v : verts) hull->addPoint(bt(Vec3::scale(v, scale)), false);
            hull->recalcLocalAabb();
            hull->setMargin(0.01f);
            e.shape = std::move(hull);
            return;
        }
        size_t triCount = 0;
        // Indices left over at the end are dropped: 7 indices make 2 triangles. A triangle that
        // names a missing vertex is skipped whole, because Bullet would read past the vertex list.
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            if (tris[i] >= verts.size() || tris[i + 1] >= verts.size() ||
                tris[i + 2] >= verts.size())
                continue;
            e.meshIndices.push_back(static_cast<int>(tris[i]));
            e.meshIndices.push_back(static_cast<int>(tris[i + 1]));
            e.meshIndices.push_back(static_cast<int>(tris[i + 2]));
            ++triCount;
        }
        if (triCount == 0) return;
        // Vertices are stored with the scale applied, three numbers each. The array made below
        // keeps the lists' addresses, so both must be complete by then.
        e.meshVertices.reserve(verts.size() * 3);
        for (Vec3 v : verts) {
            Vec3 p = Vec3::scale(v, scale);
            e.meshVertices.push_back(p.x);
            e.meshVertices.push_back(p.y);
            e.meshVertices.push_back(p.z);
        }
        e.meshArray = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(triCount), e.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(verts.size()), e.meshVertices.data(),
            static_cast<int>(3 * sizeof(btScalar)));
        // The shape builds its tree over the triangles now, so changed vertices need a new shape;
        // sync() sees to that through the mesh version.
        e.shape = std::make_unique<btBvhTriangleMeshShape>(e.meshArray.get(), true);
    }

    // ---- placing colliders ----

    void place(ColliderEntry& e) {
        if (e.suspended || !e.shape || e.placement != Placement::None) return;
        Collider& c = *e.collider;
        BodyEntry* b = findBody(c);
        e.trigger = c.isTrigger();
        e.layer = c.gameObject().layer();
        // The pose is read afresh below, so the stamp is brought up to date and a pending move is
        // dropped.
        e.stamp = c.transform().changeStamp();
        e.poseDirty = false;
        e.attached = b;
        e.withBody = b != nullptr;
        e.dynamic = b && !b->rb->isKinematic();
        e.owner = b;
        // Bullet has no moving solid made of loose triangles, so a concave mesh on a body gets a
        // kinematic object of its own instead of joining the body's shape.
        bool concave = c.shape() == ColliderShape::Mesh && !static_cast<MeshCollider&>(c).convex();
        // Triggers and concave meshes are listed too: writeBack() has to carry them along, and
        // removeBody() has to release them.
        if (b) b->members.push_back(&e);
        if (b && !e.trigger && !concave) {
            e.placement = Placement::Compound;
            // The collider's pose as seen from the body: with both unrotated, a body at (1, 0, 0)
            // and a collider at (1, 2, 0) give (0, 2, 0).
            e.local = bodyPose(*b->rb).inverse() * colliderPose(c);
            // On the body's own object both share one transform, so moveCollider() can skip this
            // collider.
            e.onBodyObject = &b->rb->gameObject() == &c.gameObject();
            b->solids.push_back(&e);
            rebuildBody(*b);
            return;
        }
        e.placement = Placement::Own;
        if (!e.object) {
            e.object = std::make_unique<btCollisionObject>();
            // Cast to the base before it becomes a void pointer, because the readers cast it back
            // to PhysicsObject.
            e.object->setUserPointer(static_cast<PhysicsObject*>(&e));
        }
        btCollisionObject& o = *e.object;
        o.setCollisionShape(e.shape.get());
        // Kinematic when it travels with a body, so that Bullet expects it to move; static
        // otherwise.
        int flags =
            b ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // Triggers are detected but do not push anything.
        if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o.setCollisionFlags(flags);
        o.setWorldTransform(colliderPose(c));
        o.setInterpolationWorldTransform(o.getWorldTransform());
        o.setFriction(0.6f);
        // Objects moving with a body stay awake; static ones sleep and are re-boxed on moves.
        o.forceActivationState(b ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        dynamics.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter,
                                    btBroadphaseProxy::AllFilter);
    }

    // Takes a collider out of the world (and out of its body's shape, rebuilding the body).
    void unplace(ColliderEntry& e) {
        // Kept in a local, since the field is cleared before the body is rebuilt at the end.
        BodyEntry* b = e.attached;
        if (e.placement == Placement::Own) {
            dynamics.removeCollisionObject(e.object.get());
        } else if (e.placement == Placement::Compound && b) {
            std::erase(b->solids, &e);
        }
        // Members are erased for either placement, because the list holds triggers and meshes as
        // well as solids.
        if (b) std::erase(b->members, &e);
        Placement was = e.placement;
        e.placement = Placement::None;
        e.attached = nullptr;
        e.owner = nullptr;
        e.withBody = false;
        e.dynamic = false;
        // Comes last, when the record is out of `solids`. The body has then let go of the
        // collider's shape, and the caller may delete it.
        if (was == Placement::Compound && b) rebuildBody(*b);
    }

    void refresh(ColliderEntry& e) {
        // Takes the collider out and places it again even if just its layer or trigger flag
        // changed; place() reads those anew, and the shape is rebuilt only when it is dirty or
        // missing.
        e.queued = false;
        unplace(e);
        if (e.suspended) return;
        if (e.shapeDirty || !e.shape) buildShape(e);
        place(e);
    }

    // ---- bodies ----

    void applyBodyProperties(BodyEntry& b) {
        // Copies all the component's settings to the Bullet body, so it can run again after any
        // change. bodyChanged() takes the body out of the world first when it switches between
        // kinematic and dynamic.
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        btCollisionShape* shape = body.getCollisionShape();
        b.dynamic = !rb.isKinematic();
        if (rb.isKinematic()) {
            // A mass of 0 makes Bullet mark the body static, so the static flag has to be cleared
            // after this call and not before it.
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setCollisionFlags(
                (body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT);
        } else {
            // The floor keeps a dynamic body dynamic, since Bullet takes mass 0 as immovable.
            btScalar mass = std::max(rb.mass(), 1e-6f);
            btVector3 inertia(0, 0, 0);
            // The empty shape has no inertia to calculate. It stays zero, which Bullet treats as
            // unturnable, so torque does not spin a body without solid colliders.
            if (b.collides) shape->calculateLocalInertia(mass, inertia);
            body.setCollisionFlags(body.getCollisionFlags() &
                                   ~btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(mass, inertia);
        }
        body.updateInertiaTensor();
        RigidbodyConstraints c = rb.constraints();
        // Gives 0 for a frozen axis and 1 for a free one, the factors Bullet multiplies changes of
        // motion by.
        auto open = [&](RigidbodyConstraints f) { return any(c & f) ? 0.0f : 1.0f; };
        body.setLinearFactor(btVector3(open(RigidbodyConstraints::FreezePositionX),
                                       open(RigidbodyConstraints::FreezePositionY),
                                       open(RigidbodyConstraints::FreezePositionZ)));
        body.setAngularFactor(btVector3(open(RigidbodyConstraints::FreezeRotationX),
                                        open(RigidbodyConstraints::FreezeRotationY),
                                        open(RigidbodyConstraints::FreezeRotationZ)));
        // The factors act on later changes only. Speed the body already has along a newly frozen
        // axis must be removed here, or it would keep drifting.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
        // Bullet scales velocity by (1 - damping)^dt, so this choice gives exp(-drag * dt). Drag 1
        // becomes a damping of about 0.632, and after one second about 0.368 of the speed is left.
        body.setDamping(1 - std::exp(-std::max(rb.drag(), 0.0f)),
                        1 - std::exp(-std::max(rb.angularDrag(), 0.0f)));
        if (rb.useGravity()) {
            // The flag decides whether a later change of the world's gravity reaches this body.
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(bt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.setFriction(0.6f);
        // Bodies are kept from falling asleep, so moving or removing something they rest on needs
        // no wake-up call.
        body.forceActivationState(DISABLE_DEACTIVATION);
    }

    void addBodyToWorld(BodyEntry& b) {
        dynamics.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                              btBroadphaseProxy::AllFilter);
        // Adding resets gravity for bodies that use it; keep the body's own choice.
        if (!b.rb->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
        b.inWorld = true;
        aabbsStale = true;
    }
    void removeBodyFromWorld(BodyEntry& b) {
        // Makes the call harmless for a body that is not in the world, such as one that has not
        // been built yet.
        if (!b.inWorld) return;
        dynamics.removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    // Rebuilds the body's shape from its solid colliders and (re)adds it to the world.
    void rebuildBody(BodyEntry& b) {
        // Placing a solid collider gets here before the queued bodies have their turn; with the
        // flag cleared, sync() does not rebuild the body a second time.
        b.queued = false;
        removeBodyFromWorld(b);
        // Keeps the old compound alive to the end of the function, because the Bullet body points
        // at it until the new shape is set.
        std::unique_ptr<btCompoundShape> old = std::move(b.compound);
        btCollisionShape* shape = &b.empty;
        // A lone collider exactly on the body's pose needs no compound around it. part() and
        // moveCollider() recognise this case by the null `compound`.
        if (b.solids.size() == 1 && isIdentity(b.solids[0]->local)) {
            shape = b.solids[0]->shape.get();
        } else if (!b.solids.empty()) {
            // Asks Bullet for a search tree over the children when there are more than 8.
            b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
            for (ColliderEntry* s : b.solids) b.compound->addChildShape(s->local, s->shape.get());
            shape = b.compound.get();
        }
        b.collides = !b.solids.empty();
        Rigidbody& rb = *b.rb;
        if (!b.body) {
            // The mass of 1 is replaced by applyBodyProperties() before the body enters the world.
            // There is no motion state, since poses are exchanged directly by teleport() and
            // writeBack().
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(static_cast<PhysicsObject*>(&b));
            btTransform pose = bodyPose(rb);
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.stamp = rb.transform().changeStamp();
            b.lastPosition = toVec(pose.getOrigin());
            b.lastRotation = toQuat(pose.getRotation());
            applyBodyProperties(b);
            // Takes over the velocity the component held while it had no Bullet body. This follows
            // applyBodyProperties(), which sets the factors that remove motion along frozen axes.
            b.body->setLinearVelocity(bt(rb.velocity_) * b.body->getLinearFactor());
            b.body->setAngularVelocity(bt(rb.angularVelocity_ * kDeg2Rad) *
                                       b.body->getAngularFactor());
            // Forces stored before the body existed are handed over once and then cleared. A
            // kinematic body drops them.
            if (!rb.isKinematic()) {
                b.body->applyCentralForce(bt(rb.pendingForce_));
                b.body->applyTorque(bt(rb.pendingTorque_));
            }
            rb.pendingForce_ = rb.pendingTorque_ = Vec3{};
        } else {
            b.body->setCollisionShape(shape);
            // Repeated for an existing body because its inertia depends on the new shape.
            applyBodyProperties(b);
        }
        addBodyToWorld(b);
    }

    // Puts a body where its transform now is and leaves its velocity alone. The new pose is also
    // remembered, so writeBack() does not take the move for simulated motion.
    void teleport(BodyEntry& b) {
        btTransform pose = bodyPose(*b.rb);
        b.body->setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the interpolation pose, so Bullet infers
        // its velocity from the move and pushes others accordingly.
        if (!b.rb->isKinematic()) b.body->setInterpolationWorldTransform(pose);
        b.lastPosition = toVec(pose.getOrigin());
        b.lastRotation = toQuat(pose.getRotation());
        aabbsStale = true;
    }

    void moveCollider(ColliderEntry& e) {
        Collider& c = *e.collider;
        if (e.placement == Placement::Own) {
            e.object->setWorldTransform(colliderPose(c));
            e.object->setInterpolationWorldTransform(e.object->getWorldTransform());
            // Bullet re-boxes objects that are awake when boxes are refreshed, so the flag is
            // enough for one on a body. A static object sleeps and would keep its old box, so it
            // is updated here.
            if (e.attached)
                aabbsStale = true;
            else
                dynamics.updateSingleAabb(e.object.get());
        } else if (e.placement == Placement::Compound && e.attached && !e.onBodyObject) {
            BodyEntry& b = *e.attached;
            btTransform local = bodyPose(*b.rb).inverse() * colliderPose(c);
            // When the whole body moved, the pose relative to it is the same apart from rounding,
            // and there is nothing to change.
            if (nearlyEqual(local, e.local)) return;
            e.local = local;
            if (b.compound) {
                for (size_t i = 0; i < b.solids.size(); ++i)
                    if (b.solids[i] == &e)
                        b.compound->updateChildTransform(static_cast<int>(i), local, true);
                aabbsStale = true;
            } else {
                // The lone shape was used without an offset; now that it has one, the body needs a
                // compound.
                rebuildBody(b);
            }
        }
    }

    // The new layer or matrix must already be stored, because the filter reads it while the object
    // is added again.
    void refilter(btCollisionObject& o) {
        // Pairs are filtered when the broadphase finds them; re-adding finds them again.
        if (auto* rbody = btRigidBody::upcast(&o)) {
            dynamics.removeRigidBody(rbody);
            dynamics.addRigidBody(rbody, btBroadphaseProxy::DefaultFilter,
                                  btBroadphaseProxy::AllFilter);
            auto* b = static_cast<BodyEntry*>(static_cast<PhysicsObject*>(o.getUserPointer()));
            if (!b->rb->useGravity()) rbody->setGravity(btVector3(0, 0, 0));
        } else {
            dynamics.removeCollisionObject(&o);
            dynamics.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter,
                                        btBroadphaseProxy::AllFilter);
        }
        aabbsStale = true;
    }

    // ---- the step ----

    void sync() {
        // The first two loops only note what changed, apart from colliders destroyed on their own
        // and bodies whose layer changed, which are dealt with on the spot. Structure is applied
        // next and poses last, so that poses go to objects that are already in their final form.
        for (auto& up : slots) {
            if (!up) continue;
            ColliderEntry& e = *up;
            Collider& c = *e.collider;
            if (e.suspended) continue;
            if (componentDestroyed(c)) {
                // The record stays until the component goes, but `suspended` stops both this loop
                // and refresh() from putting it back.
                unplace(e);
                e.suspended = true;
                continue;
            }
            const Transform& t = c.transform();
            if (t.changeStamp() != e.stamp) {
                e.stamp = t.changeStamp();
                e.poseDirty = true;
                // A changed scale needs a new shape. A plain move is left to the pose pass at the
                // end.
                if (t.lossyScale() != e.scale) queue(e, true);
            }
            int layer = c.gameObject().layer();
            if (layer != e.layer) queue(e, false);
            if (c.shape() == ColliderShape::Mesh) {
                const Mesh* m = static_cast<MeshCollider&>(c).mesh().get();
                // Catches another mesh as well as edits to the same one, which raise no call of
                // their own.
                if (m != e.mesh || (m && m->version() != e.meshVersion)) queue(e, true);
            }
        }
        for (auto& up : bodies) {
            BodyEntry& b = *up;
            const Transform& t = b.rb->transform();
            if (t.changeStamp() != b.stamp) {
                b.stamp = t.changeStamp();
                b.poseDirty = true;
            }
            int layer = b.rb->gameObject().layer();
            // Solid parts of a body are paired by the layer of the body's object, while rays test
            // the layer of each collider.
            if (layer != b.layer) {
                b.layer = layer;
                if (b.inWorld) refilter(*b.body);
            }
        }
        // Structure: colliders first, since placing a solid one rebuilds its body.
        for (size_t i = 0; i < dirtyColliders.size(); ++i) refresh(*dirtyColliders[i]);
        dirtyColliders.clear();
        // Those already rebuilt through one of their colliders have `queued` cleared and are
        // skipped.
        for (size_t i = 0; i < dirtyBodies.size(); ++i)
            if (dirtyBodies[i]->queued) rebuildBody(*dirtyBodies[i]);
        dirtyBodies.clear();
        // Poses: bodies before the colliders that are parts of them.
        for (auto& up : bodies) {
            BodyEntry& b = *up;
            if (!b.poseDirty) continue;
            b.poseDirty = false;
            // A moved body has to be in place first, since moveCollider() works out poses relative
            // to it.
            if (b.body) teleport(b);
        }
        for (auto& up : slots) {
            if (!up || !up->poseDirty) continue;
            up->poseDirty = false;
            moveCollider(*up);
        }
    }

    void writeBack() {
        for (auto& up : bodies) {
            BodyEntry& b = *up;
            // A kinematic body is led by its transform, so there is nothing to copy back.
            if (!b.inWorld || b.rb->isKinematic()) continue;
            const btTransform& x = b.body->getWorldTransform();
            Vec3 p = toVec(x.getOrigin());
            Quat q = toQuat(x.getRotation());
            // A body that did not move keeps its transform untouched: Bullet re-normalises
            // rotations every step, which must not count as motion of frozen bodies.
            if (p == b.lastPosition &&
                (q == b.lastRotation || b.body->getAngularVelocity().isZero()))
                continue;
            b.lastPosition = p;
            b.lastRotation = q;
            Transform& t = b.rb->transform();
            t.setPositionAndRotation(p, q);
            // Setting the transform changes its stamp. Noting the new one keeps the next sync()
            // from treating this write as a move made by the game.
            b.stamp = t.changeStamp();
            // The colliders below moved rigidly with it; triggers and meshes carried along
            // follow now, the parts of its shape already did.
            for (ColliderEntry* m : b.members) {
                // The same for the colliders, whose transforms moved along with the body.
                m->stamp = m->collider->transform().changeStamp();
                if (m->placement == Placement::Own) {
                    m->object->setWorldTransform(colliderPose(*m->collider));
                    m->object->setInterpolationWorldTransform(m->object->getWorldTransform());
                }
            }
        }
    }

    void collect() {
        // Each touching pair is reported between beginStep() and endStep(). Solid pairs come from
        // Bullet's manifolds and trigger pairs from the dispatcher's meetings.
        contacts.beginStep();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int count = m->getNumContacts();
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                // Bullet may keep points that have drifted apart; those beyond the contact offset
                // do not count as touching.
                if (pt.getDistance() > kContactOffset) continue;
                auto* oa = static_cast<const PhysicsObject*>(m->getBody0()->getUserPointer());
                auto* ob = static_cast<const PhysicsObject*>(m->getBody1()->getUserPointer());
                // A manifold holds one pair of shapes: the first touching point names them.
                ColliderEntry* a = part(oa, pt.m_index0);
                ColliderEntry* b = part(ob, pt.m_index1);
                if (a && b && a != b)
                    contacts.touch(a->serial, a->slot, b->serial, b->slot, a->trigger || b->trigger,
                                   m);
                break;
            }
        }
        // Pairs with a trigger on one side were only tested for overlap: they have no points.
        for (const OverlapDispatcher::Meeting& meet : dispatcher.meetings()) {
            ColliderEntry* a =
                part(static_cast<const PhysicsObject*>(meet.a->getUserPointer()), meet.partA);
            ColliderEntry* b =
                part(static_cast<const PhysicsObject*>(meet.b->getUserPointer()), meet.partB);
            if (a && b && a != b)
                contacts.touch(a->serial, a->slot, b->serial, b->slot, true, nullptr);
        }
        contacts.endStep();
    }

    // The touching points of a new collision, as the receiver on the pair's lo side (or not)
    // sees them.
    void gatherPoints(const ContactSet::Event& ev, bool loSide, ColliderEntry& selfEntry,
                      ColliderEntry& otherEntry) {
        // Fills the shared buffer for one receiver. The same contact is gathered separately for
        // each side, because the normal and the order of the colliders depend on who is told.
        Collider* self = selfEntry.collider;
        Collider* other = otherEntry.collider;
        points.clear();
        // A pair can be backed by several manifolds; the event names them as a range of sources.
        for (uint32_t k = ev.first; k < ev.first + ev.count; ++k) {
            ContactSet::Source src = contacts.source(k);
            auto* m = static_cast<const btPersistentManifold*>(src.where);
            // Bullet's normal points from the manifold's second body towards its first.
            bool towardsSelf = loSide != src.swapped;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > kContactOffset) continue;
                Vec3 normal = toVec(pt.m_normalWorldOnB);
                // The point lies halfway between the two surfaces: heights 0 and 0.02 give 0.01.
                points.push_back(
                    {toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                     towardsSelf ? normal : -normal, pt.getDistance(), self, other});
            }
        }
    }

    // ---- what the contact dispatcher asks of this world (ContactDispatcher.h) ----

    using Entry = ColliderEntry;
    static bool inPlay(const ColliderEntry& e) { return nitro::inPlay(e); }
    // The flags, names and member functions are matched by position, so enter must stay before
    // exit and trigger before collision in all of them.
    static constexpr ContactHooks<Collider, Collision> kContactHooks{
        {kHookTriggerEnter, kHookTriggerExit, kHookCollisionEnter, kHookCollisionExit},
        {"onTriggerEnter", "onTriggerExit", "onCollisionEnter", "onCollisionExit"},
        {&Component::onTriggerEnter, &Component::onTriggerExit},
        {&Component::onCollisionEnter, &Component::onCollisionExit}};
    // A Collision made after this carries no contact points.
    void clearPoints() { points.clear(); }
    Collision collision(ColliderEntry& self, ColliderEntry& other) {
        // The body is read from the placement in the world and is null for a static collider.
        return Collision(*other.collider, other.attached ? other.attached->rb : nullptr, points);
    }

    // ---- queries ----

    void prepareQueries() {
        // Goes first because applying changes may itself make boxes stale.
        sync();
        if (aabbsStale) {
            dynamics.updateAabbs();
            aabbsStale = false;
        }
    }

    // A ray long enough to cross everything in the world, for rays without a length limit.
    float worldReach(const Ray& ray) {
        // Takes the distance to the farthest corner of the world's box, which no point inside can
        // exceed. It turns an infinite ray into one with an end point, as Bullet requires.
        btVector3 lo, hi;
        broadphase.getBroadphaseAabb(lo, hi);
        float reach = 0;
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: i = 5 is binary 101, which takes hi x, lo y and hi z.
            Vec3 corner{static_cast<float>(i & 1 ? hi.x() : lo.x()),
                        static_cast<float>(i & 2 ? hi.y() : lo.y()),
                        static_cast<float>(i & 4 ? hi.z() : lo.z())};
            reach = std::max(reach, Vec3::distance(ray.origin, corner));
        }
        return reach + 1;
    }
};

namespace {

// The nearest hit on a layer in the mask; compound bodies are resolved to the collider hit.
struct NearestRay final : btCollisionWorld::RayResultCallback {
    LayerMask mask;
    // Stays null until a hit is accepted; raycast() takes that as a miss.
    ColliderEntry* best = nullptr;
    btVector3 normal{0, 0, 0};

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* po = static_cast<const PhysicsObject*>(o->getUserPointer());
        // Skips bodies without solid colliders, which hold only the empty shape.
        if (!po || !po->collides) return false;
        if (po->kind == PhysicsObject::Kind::Collider) {
            auto* e = static_cast<const ColliderEntry*>(po);
            return mask.contains(e->layer) && inPlay(*e);
        }
        // The parts of a body may be on different layers, so the mask is checked later, against
        // the part that was hit.
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        auto* po = static_cast<const PhysicsObject*>(r.m_collisionObject->getUserPointer());
        // For a compound Bullet reports the child number in the triangle field; for other shapes
        // part() does not need it.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderEntry* e = part(po, index);
        // Returning the present fraction leaves the ray as long as it was, so a rejected collider
        // does not hide those behind it. Returning a smaller one shortens the ray.
        if (!e || !mask.contains(e->layer) || !inPlay(*e)) return m_closestHitFraction;
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        best = e;
        // Bullet may give the normal in the object's own space, in which case the object's
        // rotation turns it to world space.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

// ---- PhysicsSystem ----

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<World>()) {}

// Objects must leave the Bullet world here: the records are destroyed before `dynamics`, whose own
// destructor visits the objects still in it.
PhysicsSystem::~PhysicsSystem() {
    World& w = *world_;
    // Components may outlive the system (an engine torn down out of order): cut them loose.
    for (auto& up : w.slots) {
        if (!up) continue;
        if (up->placement == Placement::Own) w.dynamics.removeCollisionObject(up->object.get());
        // With both pointers null, the component's later calls and its destructor do nothing here.
        up->collider->entry_ = nullptr;
        up->collider->system_ = nullptr;
    }
    for (auto& b : w.bodies) {
        w.removeBodyFromWorld(*b);
        b->rb->entry_ = nullptr;
        b->rb->system_ = nullptr;
    }
}

PhysicsSystem* PhysicsSystem::current() {
    return Engine::exists() ? Engine::current().findSystem<PhysicsSystem>() : nullptr;
}

PhysicsSystem* PhysicsSystem::of(Engine& engine) { return engine.findSystem<PhysicsSystem>(); }

// The order matters. Changes by the game go in before the simulation, old meetings are cleared
// before new ones are listed, and poses are written back before the hooks run, so that hooks see
// where things ended up.
void PhysicsSystem::fixedStep(float dt) {
    auto start = std::chrono::steady_clock::now();
    World& w = *world_;
    w.sync();
    w.dispatcher.clearMeetings();
    // With 0 substeps Bullet advances once by exactly dt, without splitting or interpolating the
    // time.
    w.dynamics.stepSimulation(dt, 0, dt);
    // The bodies moved after their boxes were computed for this step.
    w.aabbsStale = true;
    w.writeBack();
    w.collect();
    w.contactDispatcher.dispatch(w.contacts, w);
    stepSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

Vec3 PhysicsSystem::gravity() const { return world_->gravity; }

void PhysicsSystem::setGravity(Vec3 g) {
    World& w = *world_;
    w.gravity = g;
    w.dynamics.setGravity(bt(g));
    // Bodies that do not use gravity are set back to zero, whatever the world call gave them.
    for (auto& b : w.bodies)
        if (b->body && !b->rb->useGravity()) b->body->setGravity(btVector3(0, 0, 0));
}

void PhysicsSystem::setLayersCollide(int a, int b, bool collide) {
    // Shifting a 32-bit value by 32 or more is undefined, so other layers are turned away.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    World& w = *world_;
    uint32_t before = w.matrix[a];
    if (collide) {
        // Both rows are written to keep the matrix symmetric: for layers 3 and 5, bit 5 of row 3
        // and bit 3 of row 5.
        w.matrix[a] |= 1u << b;
        w.matrix[b] |= 1u << a;
    } else {
        w.matrix[a] &= ~(1u << b);
        w.matrix[b] &= ~(1u << a);
    }
    // Checking one row is enough because of that symmetry. Without a change, nothing has to be
    // added again.
    if (before == w.matrix[a]) return;
    // Pairs already found were judged by the old matrix, so the objects in the world are filtered
    // again. Solid parts are covered by their bodies.
    for (auto& b2 : w.bodies)
        if (b2->inWorld) w.refilter(*b2->body);
    for (auto& e : w.slots)
        if (e && e->placement == Placement::Own) w.refilter(*e->object);
}

bool PhysicsSystem::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (world_->matrix[a] >> b) & 1u;
}

// Settings take effect as they are read, so those before a faulty entry have been applied when
// DataError is thrown. Unknown keys are errors too, which makes a misspelt one show.
void PhysicsSystem::applySettings(const DataNode& s) {
    if (!s.isObject())
        throw DataError(s.file(), s.path(), "expected an object of physics settings");
    for (auto& [key, value] : s.members()) {
        if (key == "gravity") {
            if (!value.isArray() || value.size() != 3)
                throw DataError(value.file(), value.path(), "expected [x, y, z]");
            float v[3];
            for (int i = 0; i < 3; ++i) {
                if (!value[i].isNumber())
                    throw DataError(value.file(), value[i].path(), "expected a number");
                v[i] = static_cast<float>(value[i].asNumber());
            }
            setGravity({v[0], v[1], v[2]});
        } else if (key == "ignoreCollisions") {
            if (!value.isArray())
                throw DataError(value.file(), value.path(), "expected a list of layer pairs");
            for (auto& pair : value.items()) {
                if (!pair.isArray() || pair.size() != 2)
                    throw DataError(pair.file(), pair.path(), "expected a pair of layer names");
                int layers[2];
                for (int i = 0; i < 2; ++i) {
                    const DataNode& n = pair[i];
                    // A value that is not a string gets -1 and so ends in the same error as an
                    // unknown name.
                    layers[i] = n.isString() ? LayerMask::nameToLayer(n.asString()) : -1;
                    if (layers[i] < 0)
                        throw DataError(n.file(), n.path(), "expected a layer name of build.json");
                }
                setLayersCollide(layers[0], layers[1], false);
            }
        } else {
            throw DataError(value.file(), value.path(), "unknown physics setting \"" + key + "\"");
        }
    }
}

bool PhysicsSystem::raycast(const Ray& ray, float maxDistance, LayerMask mask, RaycastHit* hit) {
    World& w = *world_;
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!(maxDistance > 0)) return false;
    Vec3 dir = ray.direction.normalized();
    if (dir.sqrLength() == 0) return false;
    w.prepareQueries();
    // Cuts an unlimited ray to a finite length that still crosses the whole world.
    float length = std::min(maxDistance, w.worldReach(ray));
    btVector3 from = bt(ray.origin), to = bt(ray.origin + dir * length);
    NearestRay cb;
    cb.mask = mask;
    w.dynamics.rayTest(from, to, cb);
    if (!cb.best) return false;
    if (hit) {
        hit->collider = cb.best->collider;
        // The fraction is a share of the ray's length: 0.25 of 20 units is a distance of 5.
        hit->distance = static_cast<float>(cb.m_closestHitFraction) * length;
        hit->point = ray.origin + dir * hit->distance;
        hit->normal = toVec(cb.normal.normalized());
    }
    return true;
}

void PhysicsSystem::syncTransforms() { world_->prepareQueries(); }

size_t PhysicsSystem::colliderCount() const { return world_->slots.count(); }
size_t PhysicsSystem::bodyCount() const { return world_->bodies.size(); }
size_t PhysicsSystem::touchingPairCount() const { return world_->contacts.pairCount(); }

// Readies the records and list space for one more copy of this template, so calling it again adds
// to what is kept.
void PhysicsSystem::keepReady(const GameObject& copy) {
    World& w = *world_;
    size_t colliders = 0, bodies = 0;
    copy.visit(true, [&](const GameObject& g) {
        for (const auto& c : g.components())
            if (dynamic_cast<const Collider*>(c.get()))
                ++colliders;
            else if (dynamic_cast<const Rigidbody*>(c.get()))
                ++bodies;
        return true;
    });
    for (size_t i = 0; i < colliders; ++i) w.spareColliders.keep(std::make_unique<ColliderEntry>());
    for (size_t i = 0; i < bodies; ++i) w.spareBodies.keep(std::make_unique<BodyEntry>());
    // Any body record, kept or live (it is kept when its body goes), may go to a copy of this
    // template: each gets room for the copy's colliders.
    if (bodies) {
        // `members` and `solids` get the same room, since all the copy's colliders could be solid
        // parts of one body.
        auto room = [&](BodyEntry& b) {
            b.members.reserve(colliders);
            b.solids.reserve(colliders);
        };
        w.spareBodies.forEach(room);
        for (auto& b : w.bodies) room(*b);
    }
    // As many as could be live at once: those live now and one per kept record.
    const size_t mostColliders = w.slots.count() + w.spareColliders.size();
    w.slots.reserve(mostColliders);
    w.dirtyColliders.reserve(mostColliders);
    const size_t mostBodies = w.bodies.size() + w.spareBodies.size();
    w.bodies.reserve(mostBodies);
    w.dirtyBodies.reserve(mostBodies);
}

// ---- colliders ----

void PhysicsSystem::addCollider(Collider& c) {
    // Makes a second registration harmless.
    if (c.entry_) return;
    World& w = *world_;
    std::unique_ptr<ColliderEntry> owned = w.spareColliders.take();
    ColliderEntry* e = owned.get();
    // The table now owns the record. The raw pointer stays good because only the owning pointer
    // moves.
    e->slot = w.slots.insert(std::move(owned));
    e->collider = &c;
    e->serial = w.nextSerial++;
    e->layer = c.gameObject().layer();
    e->stamp = c.transform().changeStamp();
    c.entry_ = e;
    c.system_ = this;
    // Nothing is built yet: the shape and the placement follow in the next sync(), before a step
    // or a query.
    w.queue(*e, true);
}

void PhysicsSystem::removeCollider(Collider& c) {
    ColliderEntry* e = c.entry_;
    // A disabled collider has no record left, so the destructor's call after a disable ends here.
    if (!e) return;
    World& w = *world_;
    // Must come before the record is destroyed, because the Bullet world or the body still points
    // at its object or shape.
    w.unplace(*e);
    if (e->queued) std::erase(w.dirtyColliders, e);
    c.entry_ = nullptr;
    c.system_ = nullptr;
    std::unique_ptr<ColliderEntry> owned = w.slots.release(e->slot);
    // Ends as a deleted record would (its Bullet objects go now), then waits as a new one.
    owned->~ColliderEntry();
    // Built again at the same address, so the owning pointer stays valid and no memory is
    // allocated.
    new (owned.get()) ColliderEntry();
    w.spareColliders.keep(std::move(owned));
}

void PhysicsSystem::colliderChanged(Collider& c, bool shape) {
    if (c.entry_) world_->queue(*c.entry_, shape);
}

Rigidbody* PhysicsSystem::attachedBody(const Collider& c) const {
    if (!c.entry_) return nullptr;
    // Searches the hierarchy instead of reading `attached`, so the answer is right even before the
    // next sync() has placed the collider.
    BodyEntry* b = world_->findBody(c);
    return b ? b->rb : nullptr;
}

Bounds PhysicsSystem::colliderBounds(const Collider& c) {
    ColliderEntry* e = c.entry_;
    Vec3 at = c.transform().position();
    if (!e) return {at, {}};
    World& w = *world_;
    // Places a collider that is still waiting, so bounds asked for right after a change are up to
    // date.
    w.sync();
    btVector3 lo, hi;
    if (e->placement == Placement::Own) {
        e->shape->getAabb(e->object->getWorldTransform(), lo, hi);
    } else if (e->placement == Placement::Compound && e->attached) {
        // A part of a body has no object of its own; its pose in the world is the body's pose
        // followed by its local one.
        e->shape->getAabb(e->attached->body->getWorldTransform() * e->local, lo, hi);
    } else {
        return {at, {}};
    }
    return Bounds::fromMinMax(toVec(lo), toVec(hi));
}

bool PhysicsSystem::raycastCollider(const Collider& c, const Ray& ray, float maxDistance,
                                    RaycastHit& hit) {
    ColliderEntry* e = c.entry_;
    if (!e || !(maxDistance > 0)) return false;
    World& w = *world_;
    // The ray goes straight to one shape and not through the broadphase, so the objects' boxes
    // need no refresh here.
    w.sync();
    btCollisionObject* obj = nullptr;
    btTransform pose;
    if (e->placement == Placement::Own) {
        obj = e->object.get();
        pose = obj->getWorldTransform();
    } else if (e->placement == Placement::Compound && e->attached) {
        // The body supplies the object, but the test below uses this collider's shape and pose, so
        // its sibling parts cannot be hit.
        obj = e->attached->body.get();
        pose = obj->getWorldTransform() * e->local;
    } else {
        return false;
    }
    Vec3 dir = ray.direction.normalized();
    if (dir.sqrLength() == 0) return false;
    float length = std::min(maxDistance, w.worldReach(ray));
    btVector3 from = bt(ray.origin), to = bt(ray.origin + dir * length);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // Bullet takes the ray's ends as transforms; for a ray their positions are what counts.
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), obj,
                                    e->shape.get(), pose, cb);
    if (!cb.hasHit()) return false;
    hit.collider = const_cast<Collider*>(&c);
    hit.distance = static_cast<float>(cb.m_closestHitFraction) * length;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = toVec(cb.m_hitNormalWorld.normalized());
    return true;
}

// ---- bodies ----

void PhysicsSystem::addBody(Rigidbody& rb) {
    if (rb.entry_) return;
    World& w = *world_;
    std::unique_ptr<BodyEntry> b = w.spareBodies.take();
    b->rb = &rb;
    // Read before push_back(), so it is the place the record is about to take.
    b->index = w.bodies.size();
    b->layer = rb.gameObject().layer();
    rb.entry_ = b.get();
    rb.system_ = this;
    w.queue(*b);
    w.bodies.push_back(std::move(b));
    // Colliders already live below this object now move with it.
    rb.gameObject().visit(true, [&](const GameObject& g) {
        // Placing them again lets findBody() decide, so a collider with a nearer body of its own
        // stays with that one.
        for (auto& component : g.components())
            if (auto* c = dynamic_cast<Collider*>(component.get()))
                if (c->entry_ && c->system_ == this) w.queue(*c->entry_, false);
        return true;
    });
}

void PhysicsSystem::removeBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    if (!b) return;
    World& w = *world_;
    if (b->body) {
        // Kept in the component, from which rebuildBody() takes them when the body is enabled
        // again.
        rb.velocity_ = toVec(b->body->getLinearVelocity());
        rb.angularVelocity_ = toVec(b->body->getAngularVelocity()) * kRad2Deg;
    }
    // Done by hand and not through unplace(), which would erase from this very list during the
    // loop and rebuild the dying body for each solid part.
    for (ColliderEntry* m : b->members) {
        if (m->placement == Placement::Own) w.dynamics.removeCollisionObject(m->object.get());
        m->placement = Placement::None;
        m->attached = nullptr;
        m->owner = nullptr;
        m->withBody = false;
        m->dynamic = false;
        // The next sync() places it again, on a body further up or as a static collider.
        w.queue(*m, false);
    }
    b->members.clear();
    b->solids.clear();
    // The Bullet body has to leave the world before the record that owns it is destroyed.
    w.removeBodyFromWorld(*b);
    if (b->queued) std::erase(w.dirtyBodies, b);
    rb.entry_ = nullptr;
    rb.system_ = nullptr;
    size_t i = b->index;
    std::unique_ptr<BodyEntry> owned = std::move(w.bodies[i]);
    // The last record fills the gap: removing index 1 of 4 moves the record at 3 to 1 and updates
    // its index. If the removed one is last, it is simply popped.
    if (i + 1 != w.bodies.size()) {
        w.bodies[i] = std::move(w.bodies.back());
        w.bodies[i]->index = i;
    }
    w.bodies.pop_back();
    // Both lists are empty by now, but moving them out and back saves their storage from the
    // destructor, so the next body can fill them without allocating.
    std::vector<ColliderEntry*> members = std::move(owned->members);
    std::vector<ColliderEntry*> solids = std::move(owned->solids);
    owned->~BodyEntry();
    new (owned.get()) BodyEntry();
    owned->members = std::move(members);
    owned->solids = std::move(solids);
    w.spareBodies.keep(std::move(owned));
}

void PhysicsSystem::bodyChanged(Rigidbody& rb) {
    BodyEntry* b = rb.entry_;
    // Before the Bullet body exists there is nothing to update; rebuildBody() will read the
    // current settings.
    if (!b || !b->body) return;
    World& w = *world_;
    // `dynamic` is the opposite of kinematic as last applied, so the two being equal means a
    // switch: true and true is a dynamic body that has just become kinematic.
    bool kindChanged = b->dynamic == rb.isKinematic();
    if (!kindChanged) {
        w.applyBodyProperties(*b);
        return;
    }
    // Kinematic and dynamic bodies sit in different lists of the world and pair differently.
    w.removeBodyFromWorld(*b);
    w.applyBodyProperties(*b);
    w.addBodyToWorld(*b);
    // Each collider holds its own copy of `dynamic` for the pair filter, which is renewed when it
    // is placed again.
    for (ColliderEntry* m : b->members) w.queue(*m, false);
}

Vec3 PhysicsSystem::velocity(const Rigidbody& rb) const {
    BodyEntry* b = rb.entry_;
    // Until the Bullet body exists, the velocity stored in the component is the answer.
    return b && b->body ? toVec(b->body->getLinearVelocity()) : rb.velocity_;
}

void PhysicsSystem::setVelocity(Rigidbody& rb, Vec3 v) {
    BodyEntry* b = rb.entry_;
    // The factor removes the part along frozen axes, which Bullet would otherwise accept here.
    if (b && b->body) b->body->setLinearVelocity(bt(v) * b->body->getLinearFactor());
}

Vec3 PhysicsSystem::angularVelocity(const Rigidbody& rb) const {
    BodyEntry* b = rb.entry_;
    // Bullet works in radians per second and the component in degrees, so values are converted on
    // the way in and out.
    return b && b->body ? toVec(b->body->getAngularVelocity()) * kRad2Deg : rb.angularVelocity_;
}

void PhysicsSystem::setAngularVelocity(Rigidbody& rb, Vec3 degreesPerSecond) {
    BodyEntry* b = rb.entry_;
    if (b && b->body)
        b->body->setAngularVelocity(bt(degreesPerSecond * kDeg2Rad) * b->body->getAngularFactor());
}

// False means there is no Bullet body yet and nothing was applied. An impulse changes the velocity
// at once, while a force acts over the next step: on mass 2, an impulse of 4 adds 2 units/s, and a
// force of 4 over 0.02 s adds 0.04.
bool PhysicsSystem::addForce(Rigidbody& rb, Vec3 force, bool impulse) {
    BodyEntry* b = rb.entry_;
    if (!b || !b->body) return false;
    if (impulse)
        b->body->applyCentralImpulse(bt(force));
    else
        b->body->applyCentralForce(bt(force));
    return true;
}

// Works like addForce(), including the false result, but turns the body about its centre of mass.
bool PhysicsSystem::addTorque(Rigidbody& rb, Vec3 torque, bool impulse) {
    BodyEntry* b = rb.entry_;
    if (!b || !b->body) return false;
    if (impulse)
        b->body->applyTorqueImpulse(bt(torque));
    else
        b->body->applyTorque(bt(torque));
    return true;
}

}  // namespace nitro
