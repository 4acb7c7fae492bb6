#pragma once
// Base of the 2D colliders: passive components that physics queries find. A collider takes its
// object's layer and world transform at query time and counts only while it is enabled and its
// object is active in the hierarchy. Several may sit on one object.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"

namespace eng {

class PhysicsScene;
template <class T>
class ClassBuilder;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool enabled() const { return enabledFlag; }
    void SetEnabled(bool value) { enabledFlag = value; }
    bool isActiveAndEnabled() const;
    // Stored for the game's own use; queries find triggers like any other collider.
    bool isTrigger() const { return triggerFlag; }
    void SetIsTrigger(bool value) { triggerFlag = value; }
    Vector2 offset() const { return offsetValue; }
    void SetOffset(Vector2 value);

    // World-space box around the collider; valid while disabled or inactive, following the object.
    Bounds bounds() const;
    // True when the point lies inside or on the edge of this collider (false while it does not count).
    bool OverlapPoint(Vector2 point) const;

    // For code that writes the data fields through the registry while the object is active (an
    // animation track, say): the next query then sees them. The setters do this themselves.
    void FieldsChanged();

    // Creation order: the earliest collider is the "first" that queries answer.
    uint64_t creationOrder() const { return seq; }

    void CopyFrom(const Component& other) override;
    // The data fields, for the component registry ("enabled", "isTrigger", "offset"). Data writes
    // them directly; the collider picks them up when its object becomes active.
    static void Describe(ClassBuilder<Collider2D>& r);

protected:
    Collider2D();
    // Fills out with the world geometry under the object's transform.
    virtual void BuildShape(const Affine2D& toWorld, Vector2 lossyScale, ColliderShape& out) const = 0;
    // Drops anything derived from the collider's own data (after direct field writes by data).
    virtual void InvalidateLocalShape() {}
    // Subclass setters call this so the next query sees the change.
    void ShapeChanged();

    void OnAttached() override;
    void OnDetached() override;
    void OnActiveChanged(bool active) override;

private:
    friend class PhysicsScene;

    bool enabledFlag = true;
    bool triggerFlag = false;
    Vector2 offsetValue;
    uint64_t seq = 0;

    // Broad-phase bookkeeping, owned by the scene.
    std::shared_ptr<PhysicsScene> scene;
    ColliderShape shape;
    int proxyId = -1;
    int groupIndex = -1;
    uint64_t builtVersion = 0;
    const Transform* builtParent = nullptr;
    bool stale = true;
    bool queued = false;
    b2Vec2 lastCenter{0, 0};
};

}  // namespace eng
