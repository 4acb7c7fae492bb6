/*
 * Stores position, rotation and scale relative to a parent and derives world values from the
 * parent chain. Setters change the local values and call MarkDirty, which invalidates the whole
 * subtree; localToWorld rebuilds a matrix only when it is next asked for. World setters convert
 * into the parent's space first and then use the local setters. Depth is computed apart from the
 * 2D matrix.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace eng {

// Children are marked too because their cached matrices contain this one. Every change to local
// values or to the parent has to end up here.
void Transform::MarkDirty() {
    ++globalVersion;
    ++ownVersion;
    dirty = true;
    for (Transform* c : children) c->MarkDirty();
}

// Sums the counters up the chain. Moving a root raises its own counter and its child's, so the
// child's version grows by 2: compare versions for inequality, not for a step of one.
uint64_t Transform::version() const {
    uint64_t v = ownVersion;
    for (const Transform* p = parentT; p; p = p->parentT) v += p->ownVersion;
    return v;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPos = p;
    MarkDirty();
}
void Transform::SetLocalRotation(float degrees) {
    localRot = degrees;
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScl = s;
    MarkDirty();
}

const Affine2D& Transform::localToWorld() const {
    if (dirty) {
        Affine2D local = Affine2D::TRS({localPos.x, localPos.y}, localRot, {localScl.x, localScl.y});
        // Parent on the left: a point goes through the local matrix first. The recursion stops at
        // the first ancestor whose cache is still valid.
        worldCache = parentT ? parentT->localToWorld() * local : local;
        dirty = false;
    }
    return worldCache;
}

float Transform::WorldZScale() const {
    float s = localScl.z;
    for (const Transform* p = parentT; p; p = p->parentT) s *= p->localScl.z;
    return s;
}

// Each z offset is scaled by the parents above it: a child at z 1 under a root at z 2 with z scale
// 3 lies at 2 + 1 * 3 = 5.
float Transform::WorldZ() const {
    if (!parentT) return localPos.z;
    return parentT->WorldZ() + localPos.z * parentT->WorldZScale();
}

Vector3 Transform::position() const {
    const Affine2D& m = localToWorld();
    return {m.tx, m.ty, WorldZ()};
}

void Transform::SetPosition(Vector3 p) {
    if (!parentT) {
        SetLocalPosition(p);
        return;
    }
    Vector2 local = parentT->localToWorld().Inverse().Apply({p.x, p.y});
    float zs = parentT->WorldZScale();
    // Under a zero z scale no local z could reach the wanted depth, so the present one is kept.
    float z = zs != 0 ? (p.z - parentT->WorldZ()) / zs : localPos.z;
    SetLocalPosition({local.x, local.y, z});
}

// A plain sum that is not wrapped: 300 under a parent at 100 gives 400.
float Transform::rotation() const {
    float r = localRot;
    for (const Transform* p = parentT; p; p = p->parentT) r += p->localRot;
    return r;
}

void Transform::SetRotation(float degrees) {
    float parentRot = parentT ? parentT->rotation() : 0.0f;
    SetLocalRotation(degrees - parentRot);
}

// Multiplies the scales axis by axis and leaves rotation out.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScl;
    for (const Transform* p = parentT; p; p = p->parentT) s = Vector3::Scale(s, p->localScl);
    return s;
}

Vector3 Transform::right() const {
    float r = rotation() * DEG2RAD;
    return {std::cos(r), std::sin(r), 0};
}
Vector3 Transform::up() const {
    float r = rotation() * DEG2RAD;
    return {-std::sin(r), std::cos(r), 0};
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    Vector2 w = localToWorld().Apply({p.x, p.y});
    return {w.x, w.y, WorldZ() + p.z * WorldZScale()};
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector2 l = localToWorld().Inverse().Apply({p.x, p.y});
    float zs = WorldZScale();
    return {l.x, l.y, zs != 0 ? (p.z - WorldZ()) / zs : 0.0f};
}

Vector3 Transform::TransformDirection(Vector3 d) const {
    float r = rotation() * DEG2RAD;
    float c = std::cos(r), s = std::sin(r);
    return {c * d.x - s * d.y, s * d.x + c * d.y, d.z};
}

Vector3 Transform::TransformVector(Vector3 v) const {
    Vector2 w = localToWorld().ApplyVector({v.x, v.y});
    return {w.x, w.y, v.z * WorldZScale()};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentT || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values and the active state have to be read before the relinking below, since they
    // depend on the old parent.
    Vector3 worldPos = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = gameObject() ? gameObject()->activeInHierarchy() : true;
    if (parentT) {
        auto& sib = parentT->children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parentT = newParent;
    if (parentT) parentT->children.push_back(this);
    if (worldPositionStays) {
        Vector3 ps = parentT ? parentT->lossyScale() : Vector3(1, 1, 1);
        // A zero parent scale cannot be divided out, so the world value is kept as the local one;
        // otherwise world scale 6 under a parent scale of 2 becomes 3.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScl = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        localRot = worldRot - (parentT ? parentT->rotation() : 0.0f);
        MarkDirty();
        SetPosition(worldPos);
    } else {
        MarkDirty();
    }
    if (gameObject()) gameObject()->OnParentChanged(wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parentT) t = t->parentT;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parentT) return 0;
    auto& sib = parentT->children;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts positions after this transform has been taken out: moving A to 1 in [A, B, C]
// gives [B, A, C]. SetAsLastSibling passes one too many and relies on the clamp.
void Transform::SetSiblingIndex(int index) {
    if (!parentT) return;
    auto& sib = parentT->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentT) SetSiblingIndex(static_cast<int>(parentT->children.size()));
}

Transform* Transform::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (Transform* c : children) {
        if (c->gameObject() && c->gameObject()->name == head) {
            if (slash == std::string::npos) return c;
            // If the rest of the path fails here, the loop goes on to later siblings with the same
            // name.
            if (Transform* deeper = c->Find(path.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentT)
        if (t == other) return true;
    return false;
}

// Copies local values only; parent and children stay as they are. The argument has to be a
// Transform, as the cast is unchecked.
void Transform::CopyFrom(const Component& other) {
    auto& o = static_cast<const Transform&>(other);
    localPos = o.localPos;
    localRot = o.localRot;
    localScl = o.localScl;
    MarkDirty();
}

}  // namespace eng
