#pragma once
// Position, z rotation and scale in a parent chain. A 2D affine with z kept as a value:
// negative x scale mirrors the children, a zero z scale is legal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Transform : public Component {
public:
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return localRot; }  // degrees about z
    void SetLocalRotation(float degrees);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return {0, 0, localRot}; }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(e.z); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    float rotation() const;  // world degrees about z
    void SetRotation(float degrees);
    Vector3 eulerAngles() const { return {0, 0, rotation()}; }
    void SetEulerAngles(Vector3 e) { SetRotation(e.z); }
    Vector3 lossyScale() const;

    Vector3 right() const;
    Vector3 up() const;

    void Translate(Vector3 delta) { SetPosition(position() + delta); }
    void Rotate(float degrees) { SetLocalRotation(localRot + degrees); }

    // Local to world, including translation; z follows the parents' z offsets and scales.
    const Affine2D& localToWorld() const;
    Affine2D worldToLocal() const { return localToWorld().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;  // rotation only
    Vector3 TransformVector(Vector3 v) const;     // rotation and scale

    Transform* parent() const { return parentT; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* other) const;

    // Increases whenever this transform or a parent moves; lets caches know they are stale.
    uint64_t version() const;
    // Increases whenever any transform anywhere changes; lets caches skip work when nothing moved.
    static uint64_t GlobalVersion() { return globalVersion; }

    void CopyFrom(const Component& other) override;

private:
    friend class World;
    void MarkDirty();
    float WorldZ() const;
    float WorldZScale() const;

    Vector3 localPos;
    float localRot = 0;
    Vector3 localScl{1, 1, 1};
    Transform* parentT = nullptr;
    std::vector<Transform*> children;
    mutable Affine2D worldCache;
    mutable bool dirty = true;
    uint64_t ownVersion = 0;
    static inline uint64_t globalVersion = 1;
    mutable uint64_t cachedVersion = ~0ull;
};

}  // namespace eng
