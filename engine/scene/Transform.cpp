/*
 * Stores position, rotation and scale relative to the parent and derives the world matrix and
 * rotation on demand. Setters change the local values and then mark the whole subtree dirty; a
 * world getter rebuilds the cache, asking the parent first. World setters convert through the
 * parent into local values, so the local values remain the source of truth.
 */
#include "scene/Transform.h"

#include <algorithm>

#include "scene/GameObject.h"

namespace nitro {

namespace {
// Raised by each markDirty and written to every transform it reaches, so a changed stamp tells
// that a transform or one of its ancestors was marked.
uint64_t gStamp = 1;
}

// Must follow every change to local values or to the parent link, since descendants cache world
// values built from them.
void Transform::markDirty() {
    ++gStamp;
    // Iterative walk: deep hierarchies never recurse.
    Transform* stack[64];
    int top = 0;
    stack[top++] = this;
    std::vector<Transform*> overflow;
    while (top > 0 || !overflow.empty()) {
        Transform* t;
        if (top > 0)
            t = stack[--top];
        else {
            t = overflow.back();
            overflow.pop_back();
        }
        t->dirty_ = true;
        t->stamp_ = gStamp;
        // The fixed array serves small walks without allocating; children that don't fit go to the
        // vector, which is drained whenever the array is empty. Visiting order doesn't matter, as
        // all get the same stamp.
        for (Transform* c : t->children_) {
            if (top < 64)
                stack[top++] = c;
            else
                overflow.push_back(c);
        }
    }
}

void Transform::updateCache() const {
    if (!dirty_) return;
    Mat4 local = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Reading through the parent's getters refreshes a dirty parent first, and so on up to the
        // root.
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    updateCache();
    return world_;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q.normalized();
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirty();
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::setPosition(Vec3 p) {
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().transformPoint(p) : p;
    markDirty();
}

Quat Transform::rotation() const {
    updateCache();
    return worldRotation_;
}

void Transform::setRotation(Quat q) {
    q = q.normalized();
    // World rotation is parent * local, so the local one is inverse(parent) * world.
    localRotation_ = parent_ ? (parent_->rotation().inverse() * q).normalized() : q;
    markDirty();
}

void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    q = q.normalized();
    if (parent_) {
        localPosition_ = parent_->worldToLocalMatrix().transformPoint(p);
        localRotation_ = (parent_->rotation().inverse() * q).normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    markDirty();
}

// Multiplies scales axis by axis up the chain and ignores rotation, so under rotated, unevenly
// scaled parents it is only an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vec3::scale(s, p->localScale_);
    return s;
}

void Transform::translate(Vec3 d, Space space) {
    // Only rotation is applied to the offset, so scale doesn't change the distance moved.
    if (space == Space::Self) d = rotation() * d;
    setPosition(position() + d);
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
    Quat q = Quat::euler(eulerDeg);
    // Multiplying on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::rotate(Vec3 axis, float deg, Space space) {
    if (space == Space::Self)
        setLocalRotation(localRotation_ * Quat::angleAxis(deg, axis));
    else
        setRotation(Quat::angleAxis(deg, axis) * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (d.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(d, up));
}

// Keeps the order of the remaining siblings. It marks nothing dirty, which is left to the caller.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    // isChildOf counts the transform itself, so this also refuses making it its own parent.
    if (p && p->isChildOf(*this)) return;  // would make a cycle
    // World values are read before the links change, since they depend on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    detachFromParent();
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        if (p) {
            localPosition_ = p->worldToLocalMatrix().transformPoint(wp);
            localRotation_ = (p->rotation().inverse() * wr).normalized();
            Vec3 ps = p->lossyScale();
            // Divides out the new parent's scale: world scale 2 under a parent of scale 4 becomes
            // local 0.5. An axis where the parent's scale is 0 gets 0 instead of a division by
            // zero.
            localScale_ = {ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                           ps.z != 0 ? ws.z / ps.z : 0};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    markDirty();
    // Called last, when both child lists, the local values and the dirty marks are up to date.
    gameObject().onParentChanged();
}

// Walks direct children one name at a time, taking the first match without backtracking. An empty
// path returns this transform, and null means some name had no match.
Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" find the same as "a/b".
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::siblingIndex() const {
    // Roots have no sibling list here, so each reports 0.
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace nitro
