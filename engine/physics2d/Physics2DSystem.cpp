/*
 * Runs a Box2D world behind the scene's Collider2D and Rigidbody2D components. Each component gets
 * an entry here; changes mark or queue the entry, and sync brings Box2D up to date with the scene
 * in one go. A fixed step syncs, simulates, writes poses back to the transforms, collects touching
 * pairs and dispatches their events. Queries sync first as well, so they see the scene as it is
 * now. Serials, handed out in order of registration, decide which collider wins when several
 * match.
 */
#include "physics2d/Physics2DSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "core/ContactSet.h"
#include "core/Log.h"
#include "core/SlotTable.h"
#include "core/Text.h"
#include "physics2d/CircleCollider2D.h"
#include "physics2d/Collider2D.h"
#include "physics2d/Collision2D.h"
#include "physics2d/PolygonCollider2D.h"
#include "physics2d/PolygonDecomposer.h"
#include "physics2d/Rigidbody2D.h"
#include "scene/ContactDispatcher.h"
#include "scene/DataNode.h"
#include "scene/Engine.h"
#include "scene/GameObject.h"
#include "scene/TypeRegistry.h"

namespace nitro {

namespace detail {

struct Body2DEntry;

// One registered collider and what stands for it in Box2D. Fixtures carry this entry's address as
// user data, so the entry must not move in memory while it has fixtures; it is held through a
// unique_ptr for that.
struct Collider2DEntry {
    Collider2D* collider = nullptr;
    uint32_t slot = 0;
    // Counts up with each registration, so a pair remembered by slot and serial does not match a
    // different collider found in the same slot.
    uint32_t serial = 0;
    int layer = 0;
    bool trigger = false;
    // While placed, either this or ownBody is set, not both.
    Body2DEntry* attached = nullptr;
    b2Body* ownBody = nullptr;  // a static body of its own when not attached
    std::vector<b2Fixture*> fixtures;
    // True also for a collider that ended up with no fixtures, such as a polygon whose outline
    // crosses itself.
    bool placed = false;
    bool queued = false;
    // Set by sync when the transform changed; acted on only after the bodies have their new poses.
    bool poseDirty = false;
    bool suspended = false;  // the component was destroyed; it stays out until it goes
    // The transform's change stamp as last seen. writeBack refreshes it, so that moves made by the
    // simulation are not taken for moves made by the scene.
    uint64_t stamp = 0;
    // The scale is baked into the fixtures' geometry, so a different value means a rebuild.
    Vec3 scale{1, 1, 1};
    b2Transform local;  // pose of the collider's object in its body's frame when placed
    const PhysicsMaterial2D* material = nullptr;
    uint64_t materialVersion = 0;
};

// One registered rigid body. The Box2D body is made during a sync, so body stays null between
// registration and that point, and code that uses it has to check.
struct Body2DEntry {
    Rigidbody2D* rb = nullptr;
    size_t index = 0;  // in World::bodies
    b2Body* body = nullptr;
    // The colliders whose fixtures sit on this body. An entry must leave this list before it is
    // freed, since writeBack goes through it.
    std::vector<Collider2DEntry*> members;
    bool queued = false;
    bool poseDirty = false;
    uint64_t stamp = 0;
    // The pose last exchanged with the transform, in either direction; writeBack measures movement
    // against it.
    b2Vec2 lastPosition{0, 0};
    float lastAngle = 0;
};

}  // namespace detail

using detail::Body2DEntry;
using detail::Collider2DEntry;

namespace {

b2Vec2 b2(Vec2 v) { return {v.x, v.y}; }
Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }

// The angle of a transform about z in radians (the direction its x axis points in the plane).
float angleOf(const Transform& t) {
    // A quarter turn about z takes the x axis to (0, 1), and atan2(1, 0) is pi / 2. An object
    // turned halfway about y has its x axis pointing to the left and so counts as half a turn;
    // toBody undoes that angle, so the shape still lands where the object shows it.
    Vec3 x = t.rotation() * Vec3::right();
    return std::atan2(x.y, x.x);
}

// True when the component alone is going. If its whole object is being destroyed this is false,
// and the collider stays in play until it is removed.
bool componentDestroyed(const Component& c) {
    return c.isDestroyRequested() && !c.gameObject().isDestroyRequested();
}

// The suspended flag covers what sync has already taken out; the second test catches a component
// destroyed since the last sync.
bool inPlay(const Collider2DEntry& e) { return !e.suspended && !componentDestroyed(*e.collider); }

Collider2DEntry* entryOf(b2Fixture* f) {
    return reinterpret_cast<Collider2DEntry*>(f->GetUserData().pointer);
}

b2BodyType typeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum, which is treated as dynamic.
    return b2_dynamicBody;
}

// Box2D asks this before it makes a contact between two fixtures. Row is the layer of one side,
// bit the layer of the other: layers 3 and 5 collide when bit 5 of matrix[3] is set.
struct LayerFilter final : b2ContactFilter {
    const uint32_t* matrix = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2DEntry* ea = entryOf(a);
        Collider2DEntry* eb = entryOf(b);
        if (!ea || !eb || ea == eb) return false;
        // The mask keeps the index inside the 32 rows and the shift below 32, whatever the layer
        // says.
        return (matrix[ea->layer & 31] >> (eb->layer & 31)) & 1u;
    }
};

}  // namespace

// The Box2D world with the entries, the queues of pending changes and the scratch buffers that go
// with it. It also serves as the world type that the contact dispatcher is given.
struct Physics2DSystem::World {
    b2World world{b2Vec2(kDefaultGravity.x, kDefaultGravity.y)};
    LayerFilter filter;
    uint32_t matrix[32];

    SlotTable<Collider2DEntry> slots;  // index = slot; null = free
    std::vector<std::unique_ptr<Body2DEntry>> bodies;
    // Entries waiting for a rebuild at the end of sync. These are raw pointers, so an entry has to
    // be taken out before it is freed.
    std::vector<Collider2DEntry*> dirtyColliders;
    std::vector<Body2DEntry*> dirtyBodies;
    uint32_t nextSerial = 1;

    ContactSet contacts;
    ContactDispatcher contactDispatcher;
    // Scratch space: filled by gatherPoints and read by collision for the event being delivered.
    std::vector<ContactPoint2D> points;
    std::vector<std::vector<Vec2>> pieces;
    std::vector<Vec2> outline;

    World() {
        // Each bit set means that every layer collides with every other until told otherwise.
        for (uint32_t& row : matrix) row = 0xffffffffu;
        filter.matrix = matrix;
        world.SetContactFilter(&filter);
    }

    // Null when the slot is empty or now belongs to a collider with another serial.
    Collider2DEntry* lookup(uint32_t slot, uint32_t serial) const {
        Collider2DEntry* e = slots.get(slot);
        return e && e->serial == serial ? e : nullptr;
    }

    void queue(Collider2DEntry& e) {
        // The flag keeps an entry from being listed twice, however many changes come in between
        // two syncs.
        if (!e.queued) {
            e.queued = true;
            dirtyColliders.push_back(&e);
        }
    }
    void queue(Body2DEntry& b) {
        if (!b.queued) {
            b.queued = true;
            dirtyBodies.push_back(&b);
        }
    }

    // Walks from the collider's own object up through its parents, so the nearest registered body
    // wins. A Rigidbody2D without an entry is passed over and the search goes on above it.
    Body2DEntry* findBody(const Collider2D& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            for (auto& comp : t->gameObject().components())
                if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()))
                    if (rb->entry_) return rb->entry_;
        return nullptr;
    }

    // ---- colliders ----

    // The collider's local point in its body's frame (scale, offset and nesting applied).
    b2Vec2 toBody(const Collider2DEntry& e, const b2Transform& bodyPose, Vec2 p) const {
        Collider2D& c = *e.collider;
        // The offset is added before the transform, so it scales and turns with the object. The
        // world point then goes through the inverse body pose: with an unrotated body at (10, 0),
        // world (12, 1) becomes (2, 1).
        Vec3 w = c.transform().transformPoint({p.x + c.offset().x, p.y + c.offset().y, 0});
        return b2MulT(bodyPose, b2Vec2(w.x, w.y));
    }

    // Position in the plane and angle only. Box2D transforms have no scale, which is why toBody
    // puts it into the points.
    static b2Transform poseOf(const Transform& t) {
        Vec3 p = t.position();
        return b2Transform(b2Vec2(p.x, p.y), b2Rot(angleOf(t)));
    }

    void applyMaterial(Collider2DEntry& e, b2Fixture& f) const {
        const PhysicsMaterial2D* m = e.collider->sharedMaterial().get();
        // The defaults for a collider without a material must match those in place, or a refreshed
        // collider would behave differently from a rebuilt one.
        f.SetFriction(m ? m->friction() : 0.4f);
        f.SetRestitution(m ? m->bounciness() : 0.0f);
    }

    // Builds the fixtures from the scene's present state, on the nearest rigid body or, without
    // one, on a static body made for this collider. It also records the stamp, scale, layer and
    // material it used, which sync later compares to find changes.
    void place(Collider2DEntry& e) {
        if (e.suspended || e.placed) return;
        Collider2D& c = *e.collider;
        Body2DEntry* owner = findBody(c);
        e.trigger = c.isTrigger();
        e.layer = c.gameObject().layer();
        e.stamp = c.transform().changeStamp();
        e.scale = c.transform().lossyScale();
        e.poseDirty = false;
        e.material = c.sharedMaterial().get();
        e.materialVersion = e.material ? e.material->version() : 0;
        b2Body* body;
        if (owner) {
            // Returns at once when sync has already made the body.
            ensureBody(*owner);
            body = owner->body;
            owner->members.push_back(&e);
        } else {
            b2BodyDef def;
            def.type = b2_staticBody;
            b2Transform pose = poseOf(c.transform());
            def.position = pose.p;
            def.angle = pose.q.GetAngle();
            body = e.ownBody = world.CreateBody(&def);
        }
        e.attached = owner;
        e.placed = true;
        // Remembered so that moveCollider can tell a collider that rode along with its body from
        // one that was moved within it.
        e.local = b2MulT(body->GetTransform(), poseOf(c.transform()));
        b2FixtureDef fd;
        fd.isSensor = e.trigger;
        fd.density = e.trigger ? 0.0f : 1.0f;  // triggers add no mass
        // This is what entryOf reads back in filters, queries and contacts.
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&e);
        const PhysicsMaterial2D* m = e.material;
        fd.friction = m ? m->friction() : 0.4f;
        fd.restitution = m ? m->bounciness() : 0.0f;
        const b2Transform& bodyPose = body->GetTransform();
        if (c.shape() == Collider2DShape::Circle) {
            Vec3 s = e.scale;
            // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 under
            // scale (2, -3) gives 0.5 * 3 = 1.5. The absolute values allow for mirrored objects.
            float r = std::fabs(static_cast<CircleCollider2D&>(c).radius()) *
                      std::max(std::fabs(s.x), std::fabs(s.y));
            b2CircleShape circle;
            // Keeps a zero radius or scale from producing a circle of no size.
            circle.m_radius = std::max(r, 1e-4f);
            circle.m_p = toBody(e, bodyPose, {0, 0});
            fd.shape = &circle;
            // Box2D copies the shape, so the local variable may go out of scope.
            e.fixtures.push_back(body->CreateFixture(&fd));
        } else {
            const auto& pts = static_cast<PolygonCollider2D&>(c).points();
            outline.clear();
            // The points are brought into the body's frame before they are cut up, so the pieces
            // already include scale, mirroring and nesting.
            for (Vec2 p : pts) outline.push_back(toVec(toBody(e, bodyPose, p)));
            pieces.clear();
            // A degenerate outline passes without a message; only the other failures are logged.
            if (!PolygonDecomposer::decompose(outline, b2_maxPolygonVertices, pieces) &&
                !PolygonDecomposer::degenerate(outline))
                // Part of a crossing outline would be ground with holes where the drawing
                // shows solid ground: no shape at all, and said so.
                Log::error(str("the polygon collider of \"", c.gameObject().name(), "\" (",
                               pts.size(),
                               " points) has an outline that crosses itself; it has no shape "
                               "until its points are replaced"));
            for (auto& piece : pieces) {
                // The fixed array suffices because decompose was given the same vertex limit for
                // its pieces.
                b2Vec2 v[b2_maxPolygonVertices];
                for (size_t i = 0; i < piece.size(); ++i) v[i] = b2(piece[i]);
                b2PolygonShape poly;
                poly.Set(v, static_cast<int32>(piece.size()));
                fd.shape = &poly;
                e.fixtures.push_back(body->CreateFixture(&fd));
            }
        }
        // Adding fixtures with density makes Box2D compute the mass anew, so the rigid body's own
        // mass has to be set again afterwards.
        if (owner) applyMass(*owner);
    }

    // Takes the collider out of Box2D but keeps its entry, so that place can build it again. Does
    // nothing when it is not placed.
    void unplace(Collider2DEntry& e) {
        if (!e.placed) return;
        b2Body* body = e.attached ? e.attached->body : e.ownBody;
        // Has to come before the fixtures are destroyed: their contacts go with them, and the
        // neighbours could no longer be found.
        wakeTouching(body);
        if (body)
            for (b2Fixture* f : e.fixtures) body->DestroyFixture(f);
        e.fixtures.clear();
        if (e.ownBody) world.DestroyBody(e.ownBody);
        e.ownBody = nullptr;
        if (Body2DEntry* b = e.attached) {
            std::erase(b->members, &e);
            // The remaining shapes distribute the mass differently.
            applyMass(*b);
        }
        e.attached = nullptr;
        e.placed = false;
    }

    void refresh(Collider2DEntry& e) {
        // Cleared so that a later change can queue the entry again.
        e.queued = false;
        unplace(e);
        place(e);
    }

    // Resting bodies sleep and would not notice ground that moved or changed under them.
    static void wakeTouching(b2Body* body) {
        if (!body) return;
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next)
            ce->other->SetAwake(true);
    }

    // ---- bodies ----

    void ensureBody(Body2DEntry& b) {
        // Creates the Box2D body from the component's pose, type and stored velocities; an
        // existing body is left alone. The stamp and last pose are recorded too, so that creation
        // does not count as movement.
        if (b.body) return;
        Rigidbody2D& rb = *b.rb;
        b2BodyDef def;
        b2Transform pose = poseOf(rb.transform());
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        def.type = typeOf(rb.bodyType());
        def.linearVelocity = b2(rb.velocity_);
        // Components hold degrees per second, Box2D radians: 180 becomes pi.
        def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
        b.body = world.CreateBody(&def);
        b.body->GetUserData().pointer = reinterpret_cast<uintptr_t>(&b);
        b.stamp = rb.transform().changeStamp();
        b.lastPosition = pose.p;
        b.lastAngle = def.angle;
        applyProperties(b);
        // Forces stored in the component before there was a body act now, but only on a dynamic
        // one. They are cleared for the other types as well, so they cannot turn up later.
        if (rb.bodyType() == RigidbodyType2D::Dynamic) {
            b.body->ApplyForceToCenter(b2(rb.pendingForce_), true);
            b.body->ApplyTorque(rb.pendingTorque_, true);
        }
        rb.pendingForce_ = {};
        rb.pendingTorque_ = 0;
    }

    void applyProperties(Body2DEntry& b) {
        Rigidbody2D& rb = *b.rb;
        b2Body& body = *b.body;
        if (body.GetType() != typeOf(rb.bodyType())) body.SetType(typeOf(rb.bodyType()));
        body.SetGravityScale(rb.gravityScale());
        // Negative damping would speed the body up instead of slowing it, so it is cut off at 0.
        body.SetLinearDamping(std::max(rb.drag(), 0.0f));
        body.SetAngularDamping(std::max(rb.angularDrag(), 0.0f));
        body.SetFixedRotation(rb.freezeRotation());
        // Comes last because changing the type or the fixed rotation makes Box2D reset the mass
        // data.
        applyMass(b);
    }

    // Box2D derives mass from the shapes' densities; the body's mass is set as given, keeping
    // the shapes' distribution for the inertia.
    static void applyMass(Body2DEntry& b) {
        b2Body& body = *b.body;
        if (body.GetType() != b2_dynamicBody) return;
        // Starts again from the densities, so that calling this repeatedly does not scale a result
        // that was already scaled.
        body.ResetMassData();
        b2MassData md;
        body.GetMassData(&md);
        // Keeps a mass of zero or less from reaching Box2D.
        float mass = std::max(b.rb->mass(), 1e-6f);
        if (md.mass > 0) {
            // With density 1, shapes of area 4 have mass 4. If their inertia is 10 and the body's
            // mass is set to 2, the inertia becomes 10 * 2 / 4 = 5.
            md.I *= mass / md.mass;
        } else {
            // No shape has mass, as with triggers alone: the centre goes to the body's origin and
            // the inertia to a tenth of the mass, so the body can still be turned.
            md.center = b2Vec2(0, 0);
            md.I = mass * 0.1f;
        }
        md.mass = mass;
        body.SetMassData(&md);
    }

    // Takes over a pose set by the scene. Velocity is kept, and recording the pose stops writeBack
    // from reporting the jump as simulated movement.
    void teleport(Body2DEntry& b) {
        b2Transform pose = poseOf(b.rb->transform());
        b.body->SetTransform(pose.p, pose.q.GetAngle());
        b.body->SetAwake(true);
        b.lastPosition = pose.p;
        b.lastAngle = pose.q.GetAngle();
    }

    void moveCollider(Collider2DEntry& e) {
        Collider2D& c = *e.collider;
        // A collider on its own static body takes that body along, without a rebuild. Bodies
        // touching it are woken first, while the old contacts still name them.
        if (e.ownBody) {
            b2Transform pose = poseOf(c.transform());
            wakeTouching(e.ownBody);
            e.ownBody->SetTransform(pose.p, pose.q.GetAngle());
        } else if (e.attached && e.attached->body) {
            b2Transform local = b2MulT(e.attached->body->GetTransform(), poseOf(c.transform()));
            // The comparison allows for rounding, since the pose went through the transform and
            // back. The squared limit of 1e-10 is a distance of 1e-5 units.
            bool same = b2DistanceSquared(local.p, e.local.p) < 1e-10f &&
                        std::fabs(local.q.s - e.local.q.s) < 1e-5f &&
                        std::fabs(local.q.c - e.local.q.c) < 1e-5f;
            if (!same) queue(e);  // moved within its body: the shapes are rebuilt there
        }
    }

    void refreshMaterial(Collider2DEntry& e) {
        for (b2Fixture* f : e.fixtures) applyMaterial(e, *f);
        b2Body* body = e.attached ? e.attached->body : e.ownBody;
        if (!body) return;
        // Contacts mix the two surfaces when they begin; touching ones are mixed anew.
        for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
            ce->contact->ResetFriction();
            ce->contact->ResetRestitution();
        }
    }

    // ---- the step ----

    void sync() {
        // Brings Box2D in line with the scene in a fixed order: find changes, create or update
        // bodies, move bodies, move colliders, rebuild colliders. Colliders come after the bodies
        // because their pose is compared in the body's frame; against an old body pose, each child
        // of a moved body would seem to have shifted and be rebuilt.
        for (auto& up : slots) {
            if (!up) continue;
            Collider2DEntry& e = *up;
            Collider2D& c = *e.collider;
            if (e.suspended) continue;
            // The collider leaves the simulation at once, though its entry remains until
            // removeCollider. With suspended set, place refuses to bring it back.
            if (componentDestroyed(c)) {
                unplace(e);
                e.suspended = true;
                continue;
            }
            const Transform& t = c.transform();
            if (t.changeStamp() != e.stamp) {
                e.stamp = t.changeStamp();
                e.poseDirty = true;
                if (t.lossyScale() != e.scale) queue(e);
            }
            if (c.gameObject().layer() != e.layer) {
                e.layer = c.gameObject().layer();
                // Makes Box2D ask the layer filter again about contacts that already exist.
                for (b2Fixture* f : e.fixtures) f->Refilter();
            }
            const PhysicsMaterial2D* m = c.sharedMaterial().get();
            // The pointer shows that another material was assigned, the version that the same one
            // was edited.
            if (m != e.material || (m && m->version() != e.materialVersion)) {
                e.material = m;
                e.materialVersion = m ? m->version() : 0;
                refreshMaterial(e);
            }
        }
        for (auto& up : bodies) {
            Body2DEntry& b = *up;
            const Transform& t = b.rb->transform();
            if (t.changeStamp() != b.stamp) {
                b.stamp = t.changeStamp();
                b.poseDirty = true;
            }
        }
        for (size_t i = 0; i < dirtyBodies.size(); ++i) {
            Body2DEntry& b = *dirtyBodies[i];
            b.queued = false;
            // A body that exists only takes over its properties; a newly registered one is created
            // here.
            if (b.body)
                applyProperties(b);
            else
                ensureBody(b);
        }
        dirtyBodies.clear();
        for (auto& up : bodies) {
            Body2DEntry& b = *up;
            if (!b.poseDirty) continue;
            b.poseDirty = false;
            if (b.body) teleport(b);
        }
        for (auto& up : slots) {
            if (!up || !up->poseDirty) continue;
            up->poseDirty = false;
            // A queued collider is rebuilt from its current pose below, so moving it first would
            // be wasted work.
            if (!up->queued) moveCollider(*up);
        }
        // Runs last, so that it also covers the colliders that moveCollider has just queued.
        for (size_t i = 0; i < dirtyColliders.size(); ++i) refresh(*dirtyColliders[i]);
        dirtyColliders.clear();
    }

    void writeBack() {
        for (auto& up : bodies) {
            Body2DEntry& b = *up;
            // Static bodies are not moved by the simulation, and sleeping ones have stopped.
            if (!b.body || b.body->GetType() == b2_staticBody || !b.body->IsAwake()) continue;
            b2Vec2 p = b.body->GetPosition();
            float a = b.body->GetAngle();
            // An unmoved body leaves its transform untouched, and with it the transform's change
            // stamp.
            if (p == b.lastPosition && a == b.lastAngle) continue;
            Transform& t = b.rb->transform();
            Vec3 at = t.position();
            Quat q = t.rotation();
            // Only the difference is applied, on top of the present rotation, so a tilt about x or
            // y survives. From 0.5 to 0.6 radians the object turns about z by 0.1 radians, some
            // 5.7 degrees.
            if (a != b.lastAngle)
                q = (Quat::angleAxis((a - b.lastAngle) * kRad2Deg, Vec3::forward()) * q);
            b.lastPosition = p;
            b.lastAngle = a;
            // Box2D knows no depth, so the object's z is passed through unchanged.
            t.setPositionAndRotation({p.x, p.y, at.z}, q);
            // Reading the stamps after the write keeps the next sync from treating this movement
            // as a teleport. The members' transforms moved along with the body, so theirs are read
            // again too.
            b.stamp = t.changeStamp();
            for (Collider2DEntry* m : b.members) m->stamp = m->collider->transform().changeStamp();
        }
    }

    // Static bodies count as resting even if Box2D has them flagged as awake.
    static bool resting(const b2Body* b) { return b->GetType() == b2_staticBody || !b->IsAwake(); }

    void collect() {
        contacts.beginStep();
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            b2Fixture* fa = c->GetFixtureA();
            b2Fixture* fb = c->GetFixtureB();
            // Box2D does not update contacts between resting bodies: neither do we (see keep).
            if (resting(fa->GetBody()) && resting(fb->GetBody())) continue;
            // Box2D lists a contact as soon as the bounding boxes overlap; the shapes themselves
            // may still be apart.
            if (!c->IsTouching()) continue;
            Collider2DEntry* a = entryOf(fa);
            Collider2DEntry* b = entryOf(fb);
            if (!a || !b || a == b) continue;
            // One trigger is enough to make the pair a trigger pair. The contact itself is passed
            // along, so that gatherPoints can read its manifold.
            contacts.touch(a->serial, a->slot, b->serial, b->slot, a->trigger || b->trigger, c);
        }
        contacts.endStep(&World::keep, this);
    }

    // A pair not seen this step still touches if both sides are still there and at rest.
    static bool keep(void* self, const ContactSet::Pair& p) {
        auto& w = *static_cast<World*>(self);
        Collider2DEntry* a = w.lookup(p.slotLo, p.lo);
        Collider2DEntry* b = w.lookup(p.slotHi, p.hi);
        // The lookup fails once a collider has been removed, even if its slot is in use again.
        // Such a pair ends, as does one whose collider is out of play.
        if (!a || !b || !a->placed || !b->placed || !inPlay(*a) || !inPlay(*b)) return false;
        const b2Body* ba = a->attached ? a->attached->body : a->ownBody;
        const b2Body* bb = b->attached ? b->attached->body : b->ownBody;
        return ba && bb && resting(ba) && resting(bb);
    }

    // The touching points of a new collision, as the receiver on the pair's lo side (or not)
    // sees them.
    void gatherPoints(const ContactSet::Event& ev, bool loSide, Collider2DEntry& selfEntry,
                      Collider2DEntry& otherEntry) {
        Collider2D* self = selfEntry.collider;
        Collider2D* other = otherEntry.collider;
        points.clear();
        for (uint32_t k = ev.first; k < ev.first + ev.count; ++k) {
            ContactSet::Source src = contacts.source(k);
            // This is the pointer that collect passed to touch, given back as const void*.
            auto* c = static_cast<b2Contact*>(const_cast<void*>(src.where));
            int n = c->GetManifold()->pointCount;
            // Sensor contacts have no manifold points.
            if (n == 0) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            // Box2D's normal points from fixture A to fixture B.
            bool towardsSelf = loSide == src.swapped;
            for (int i = 0; i < n; ++i) {
                // With self on the lo side and the source swapped, fixture B is self's, and the
                // normal from A to B already points towards self. The same holds when neither is
                // true; when just one is, the normal is negated.
                Vec2 normal = toVec(wm.normal);
                points.push_back({toVec(wm.points[i]), towardsSelf ? normal : -normal,
                                  wm.separations[i], other, self});
            }
        }
    }

    // ---- what the contact dispatcher asks of this world (ContactDispatcher.h) ----

    using Entry = Collider2DEntry;
    // Inside World this member hides the function of the same name, hence the qualified call.
    static bool inPlay(const Collider2DEntry& e) { return nitro::inPlay(e); }
    // Enter comes before exit in each list, and triggers before collisions; the flags, names and
    // handlers must keep the same order.
    static constexpr ContactHooks<Collider2D, Collision2D> kContactHooks{
        {kHookTriggerEnter2D, kHookTriggerExit2D, kHookCollisionEnter2D, kHookCollisionExit2D},
        {"onTriggerEnter2D", "onTriggerExit2D", "onCollisionEnter2D", "onCollisionExit2D"},
        {&Component::onTriggerEnter2D, &Component::onTriggerExit2D},
        {&Component::onCollisionEnter2D, &Component::onCollisionExit2D}};
    void clearPoints() { points.clear(); }
    Collision2D collision(Collider2DEntry& self, Collider2DEntry& other) {
        // Takes whatever points holds at the moment, so it has to be filled or cleared for this
        // receiver beforehand.
        return Collision2D(*other.collider, *self.collider,
                           other.attached ? other.attached->rb : nullptr, points);
    }

    // ---- queries ----

    // Every fixture whose box overlaps `box`, filtered by layer; the caller tests the shape.
    template <class Fn>
    void query(const b2AABB& box, LayerMask mask, Fn&& fn) {
        struct Callback final : b2QueryCallback {
            Fn* fn;
            LayerMask mask;
            bool ReportFixture(b2Fixture* f) override {
                Collider2DEntry* e = entryOf(f);
                // A polygon cut into several pieces has several fixtures, so fn can be called more
                // than once for one collider. The layer is the one recorded by the last sync.
                if (e && mask.contains(e->layer) && inPlay(*e)) (*fn)(*e, *f);
                return true;
            }
        } cb;
        cb.fn = &fn;
        cb.mask = mask;
        world.QueryAABB(&cb, box);
    }

    // The earliest-registered collider on a layer in the mask that contains the point.
    Collider2DEntry* containing(Vec2 point, LayerMask mask) {
        b2AABB box;
        // Box2D queries by box, so the point gets a margin of 1e-4 on each side; TestPoint then
        // decides exactly.
        box.lowerBound = b2(point) - b2Vec2(1e-4f, 1e-4f);
        box.upperBound = b2(point) + b2Vec2(1e-4f, 1e-4f);
        Collider2DEntry* best = nullptr;
        query(box, mask, [&](Collider2DEntry& e, b2Fixture& f) {
            // Comparing serials first spares the shape test for colliders that could not win
            // anyway.
            if ((!best || e.serial < best->serial) && f.TestPoint(b2(point))) best = &e;
        });
        return best;
    }
};

// ---- Physics2DSystem ----

Physics2DSystem::Physics2DSystem() : world_(std::make_unique<World>()) {}

// Components may outlive the system, so their pointers into it are cleared before the entries and
// the Box2D world go.
Physics2DSystem::~Physics2DSystem() {
    World& w = *world_;
    for (auto& up : w.slots) {
        if (!up) continue;
        up->collider->entry_ = nullptr;
        up->collider->system_ = nullptr;
    }
    for (auto& b : w.bodies) {
        b->rb->entry_ = nullptr;
        b->rb->system_ = nullptr;
    }
}

Physics2DSystem* Physics2DSystem::current() {
    return Engine::exists() ? Engine::current().findSystem<Physics2DSystem>() : nullptr;
}

Physics2DSystem* Physics2DSystem::of(Engine& engine) {
    return engine.findSystem<Physics2DSystem>();
}

// The order matters: the step needs the scene's latest state, and collect reads the contacts that
// the step updated. Events go out last, when the transforms hold the new poses and Box2D is no
// longer inside its step, where it does not allow bodies or fixtures to be created or destroyed.
void Physics2DSystem::fixedStep(float dt) {
    World& w = *world_;
    w.sync();
    // Box2D's solver runs 8 velocity and 3 position iterations per step.
    w.world.Step(dt, 8, 3);
    w.writeBack();
    w.collect();
    w.contactDispatcher.dispatch(w.contacts, w);
}

Vec2 Physics2DSystem::gravity() const { return toVec(world_->world.GetGravity()); }

void Physics2DSystem::setGravity(Vec2 g) {
    World& w = *world_;
    w.world.SetGravity(b2(g));
    // A sleeping body would otherwise hang where it is, whatever the new gravity.
    for (b2Body* b = w.world.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

void Physics2DSystem::setLayersCollide(int a, int b, bool collide) {
    // Layers outside 0 to 31 are ignored; they have no row, and the shift would be undefined.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    World& w = *world_;
    if (collide) {
        // Both rows are kept alike, because the filter reads only the row of the fixture it is
        // handed first. For layers 3 and 5 these are bit 5 of row 3 and bit 3 of row 5.
        w.matrix[a] |= 1u << b;
        w.matrix[b] |= 1u << a;
    } else {
        w.matrix[a] &= ~(1u << b);
        w.matrix[b] &= ~(1u << a);
    }
    // Contacts that already exist have to pass the filter again, or touching colliders would keep
    // to the old rule.
    for (auto& e : w.slots)
        if (e)
            for (b2Fixture* f : e->fixtures) f->Refilter();
}

bool Physics2DSystem::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (world_->matrix[a] >> b) & 1u;
}

// Reads the settings in the order of their keys and throws a DataError naming file and path at the
// first mistake; what came before it stays applied. An example is {"gravity": [0, -20],
// "ignoreCollisions": [["Player", "Debris"]]}.
void Physics2DSystem::applySettings(const DataNode& s) {
    if (!s.isObject())
        throw DataError(s.file(), s.path(), "expected an object of 2D physics settings");
    for (auto& [key, value] : s.members()) {
        if (key == "gravity") {
            if (!value.isArray() || value.size() != 2 || !value[0].isNumber() ||
                !value[1].isNumber())
                throw DataError(value.file(), value.path(), "expected [x, y]");
            setGravity(
                {static_cast<float>(value[0].asNumber()), static_cast<float>(value[1].asNumber())});
        } else if (key == "ignoreCollisions") {
            if (!value.isArray())
                throw DataError(value.file(), value.path(), "expected a list of layer pairs");
            for (auto& pair : value.items()) {
                if (!pair.isArray() || pair.size() != 2)
                    throw DataError(pair.file(), pair.path(), "expected a pair of layer names");
                int layers[2];
                for (int i = 0; i < 2; ++i) {
                    const DataNode& n = pair[i];
                    // A value that is not a string becomes -1 and so fails the same check as a
                    // layer name that is not found.
                    layers[i] = n.isString() ? LayerMask::nameToLayer(n.asString()) : -1;
                    if (layers[i] < 0)
                        throw DataError(n.file(), n.path(), "expected a layer name of build.json");
                }
                setLayersCollide(layers[0], layers[1], false);
            }
        } else {
            // An unknown key is an error, so that a misspelt setting does not go unnoticed.
            throw DataError(value.file(), value.path(),
                            "unknown 2D physics setting \"" + key + "\"");
        }
    }
}

// Returns the match with the lowest serial and, when all is given, appends each match to it. The
// list follows the order in which Box2D reports fixtures, not the serials.
Collider2D* Physics2DSystem::overlapCircle(Vec2 point, float radius, LayerMask mask,
                                           std::vector<Collider2D*>* all) {
    World& w = *world_;
    w.sync();
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    circle.m_p = b2(point);
    // The circle's centre is already in world coordinates, so its transform does nothing.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB box;
    box.lowerBound = b2(point) - b2Vec2(circle.m_radius, circle.m_radius);
    box.upperBound = b2(point) + b2Vec2(circle.m_radius, circle.m_radius);
    Collider2DEntry* best = nullptr;
    size_t from = all ? all->size() : 0;
    w.query(box, mask, [&](Collider2DEntry& e, b2Fixture& f) {
        // The query compared boxes only; near a corner of the circle's box a shape can pass that
        // and still lie outside the circle.
        if (!b2TestOverlap(&circle, 0, f.GetShape(), 0, identity, f.GetBody()->GetTransform()))
            return;
        // Keeps a collider made of several pieces from being listed twice. Only the part added by
        // this call is searched, so earlier contents of the list do not count.
        if (all && std::find(all->begin() + static_cast<std::ptrdiff_t>(from), all->end(),
                             e.collider) == all->end())
            all->push_back(e.collider);
        if (!best || e.serial < best->serial) best = &e;
    });
    return best ? best->collider : nullptr;
}

Collider2D* Physics2DSystem::overlapPoint(Vec2 point, LayerMask mask) {
    World& w = *world_;
    w.sync();
    Collider2DEntry* e = w.containing(point, mask);
    return e ? e->collider : nullptr;
}

RaycastHit2D Physics2DSystem::linecast(Vec2 start, Vec2 end, LayerMask mask) {
    World& w = *world_;
    w.sync();
    RaycastHit2D hit;
    Vec2 d = end - start;
    float length = d.length();
    // Box2D's ray cast does not report a shape that contains the starting point, so that case is
    // answered first.
    if (Collider2DEntry* inside = w.containing(start, mask)) {
        hit.collider = inside->collider;
        hit.point = start;
        hit.normal = length > 0 ? -(d / length) : Vec2{};
        return hit;
    }
    // Box2D needs a ray with some length. A line of no length can only hit what contains its
    // start, and that was tested above.
    if (length <= 0) return hit;
    struct Callback final : b2RayCastCallback {
        LayerMask mask;
        Collider2DEntry* best = nullptr;
        b2Vec2 point, normal;
        float fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
            Collider2DEntry* e = entryOf(f);
            // Returning -1 tells Box2D to skip this fixture and leave the ray as long as it was.
            if (!e || !mask.contains(e->layer) || !inPlay(*e)) return -1;
            best = e;
            point = p;
            normal = n;
            fraction = fr;
            // Returning the fraction shortens the ray to this hit, so later reports can only be
            // nearer and the last one stored is the nearest. After hits at 0.7 and then 0.4, the
            // one at 0.4 remains.
            return fr;
        }
    } cb;
    cb.mask = mask;
    w.world.RayCast(&cb, b2(start), b2(end));
    if (!cb.best) return hit;
    hit.collider = cb.best->collider;
    hit.point = toVec(cb.point);
    hit.normal = toVec(cb.normal);
    hit.fraction = cb.fraction;
    hit.distance = cb.fraction * length;
    return hit;
}

void Physics2DSystem::syncTransforms() { world_->sync(); }

size_t Physics2DSystem::colliderCount() const { return world_->slots.count(); }
size_t Physics2DSystem::bodyCount() const { return world_->bodies.size(); }
size_t Physics2DSystem::touchingPairCount() const { return world_->contacts.pairCount(); }

// ---- colliders ----

void Physics2DSystem::addCollider(Collider2D& c) {
    // Adding a collider that is already registered has no effect.
    if (c.entry_) return;
    World& w = *world_;
    auto owned = std::make_unique<Collider2DEntry>();
    Collider2DEntry* e = owned.get();
    e->slot = w.slots.insert(std::move(owned));
    e->collider = &c;
    e->serial = w.nextSerial++;
    e->layer = c.gameObject().layer();
    e->stamp = c.transform().changeStamp();
    c.entry_ = e;
    c.system_ = this;
    // The fixtures are made at the next sync, so until then the collider takes no part in the
    // simulation.
    w.queue(*e);
}

void Physics2DSystem::removeCollider(Collider2D& c) {
    Collider2DEntry* e = c.entry_;
    if (!e) return;
    World& w = *world_;
    // Unplacing and leaving the queue both come before the slot is erased, since the entry is no
    // longer ours to use after that. A pair it was touching ends at the next collect.
    w.unplace(*e);
    if (e->queued) std::erase(w.dirtyColliders, e);
    c.entry_ = nullptr;
    c.system_ = nullptr;
    w.slots.erase(e->slot);
}

void Physics2DSystem::colliderChanged(Collider2D& c, bool) {
    // Whatever changed, the collider is rebuilt whole at the next sync, so several changes in a
    // row cost one rebuild.
    if (c.entry_) world_->queue(*c.entry_);
}

Rigidbody2D* Physics2DSystem::attachedBody(const Collider2D& c) const {
    if (!c.entry_) return nullptr;
    // Searches the hierarchy as it is now; the entry's attached field would show the state of the
    // last placement.
    Body2DEntry* b = world_->findBody(c);
    return b ? b->rb : nullptr;
}

bool Physics2DSystem::colliderContains(const Collider2D& c, Vec2 point) {
    Collider2DEntry* e = c.entry_;
    if (!e) return false;
    // Fixtures may be missing or out of date until this has run, so they are tested only
    // afterwards.
    world_->sync();
    for (b2Fixture* f : e->fixtures)
        if (f->TestPoint(b2(point))) return true;
    return false;
}

// ---- bodies ----

void Physics2DSystem::addBody(Rigidbody2D& rb) {
    if (rb.entry_) return;
    World& w = *world_;
    auto b = std::make_unique<Body2DEntry>();
    b->rb = &rb;
    b->index = w.bodies.size();
    rb.entry_ = b.get();
    rb.system_ = this;
    w.queue(*b);
    w.bodies.push_back(std::move(b));
    // Colliders on this object and below it may now belong to this body instead of a static one or
    // a body further up. Rebuilding lets findBody choose again.
    for (Collider2D* c : rb.gameObject().getComponentsInChildren<Collider2D>(true))
        if (c->entry_ && c->system_ == this) w.queue(*c->entry_);
}

void Physics2DSystem::removeBody(Rigidbody2D& rb) {
    Body2DEntry* b = rb.entry_;
    if (!b) return;
    World& w = *world_;
    // The velocities are saved in the component, so a body created for it later carries on with
    // them.
    if (b->body) {
        rb.velocity_ = toVec(b->body->GetLinearVelocity());
        rb.angularVelocity_ = b->body->GetAngularVelocity() * kRad2Deg;
    }
    for (Collider2DEntry* m : b->members) {
        m->fixtures.clear();  // they go with the body
        m->attached = nullptr;
        m->placed = false;
        // At the next sync the collider goes to a body further up or gets a static one of its own.
        w.queue(*m);
    }
    b->members.clear();
    if (b->body) {
        // The contacts vanish with the body, so whatever rested on it has to be woken before.
        World::wakeTouching(b->body);
        w.world.DestroyBody(b->body);
    }
    if (b->queued) std::erase(w.dirtyBodies, b);
    rb.entry_ = nullptr;
    rb.system_ = nullptr;
    size_t i = b->index;
    // The last body fills the gap, so removal does not shift the others: of four bodies, removing
    // index 1 moves the one at 3 there, and its index must follow.
    if (i + 1 != w.bodies.size()) {
        w.bodies[i] = std::move(w.bodies.back());
        w.bodies[i]->index = i;
    }
    w.bodies.pop_back();
}

void Physics2DSystem::bodyChanged(Rigidbody2D& rb) {
    if (rb.entry_) world_->queue(*rb.entry_);
}

Vec2 Physics2DSystem::velocity(const Rigidbody2D& rb) const {
    Body2DEntry* b = rb.entry_;
    // Without a Box2D body the component's stored value is the answer, the same one ensureBody
    // starts from.
    return b && b->body ? toVec(b->body->GetLinearVelocity()) : rb.velocity_;
}

void Physics2DSystem::setVelocity(Rigidbody2D& rb, Vec2 v) {
    Body2DEntry* b = rb.entry_;
    if (b && b->body) {
        b->body->SetLinearVelocity(b2(v));
        // A sleeping body would not move in spite of its new velocity.
        b->body->SetAwake(true);
    }
}

float Physics2DSystem::angularVelocity(const Rigidbody2D& rb) const {
    Body2DEntry* b = rb.entry_;
    return b && b->body ? b->body->GetAngularVelocity() * kRad2Deg : rb.angularVelocity_;
}

void Physics2DSystem::setAngularVelocity(Rigidbody2D& rb, float degreesPerSecond) {
    Body2DEntry* b = rb.entry_;
    if (b && b->body) {
        b->body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
        b->body->SetAwake(true);
    }
}

// False means that there is no Box2D body yet and nothing was applied. An impulse changes the
// velocity at once, while a force acts over the next step.
bool Physics2DSystem::addForce(Rigidbody2D& rb, Vec2 force, bool impulse) {
    Body2DEntry* b = rb.entry_;
    if (!b || !b->body) return false;
    if (impulse)
        b->body->ApplyLinearImpulseToCenter(b2(force), true);
    else
        b->body->ApplyForceToCenter(b2(force), true);
    return true;
}

bool Physics2DSystem::addTorque(Rigidbody2D& rb, float torque, bool impulse) {
    Body2DEntry* b = rb.entry_;
    if (!b || !b->body) return false;
    if (impulse)
        b->body->ApplyAngularImpulse(torque, true);
    else
        b->body->ApplyTorque(torque, true);
    return true;
}

bool Physics2DSystem::awake(const Rigidbody2D& rb) const {
    Body2DEntry* b = rb.entry_;
    // A body that has not been created yet counts as awake.
    return !b || !b->body || b->body->IsAwake();
}

}  // namespace nitro
