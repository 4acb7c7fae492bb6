#pragma once
#include <string>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class ClassInfo;

// Anything attached to a game object. Behaviours add the lifecycle callbacks.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    // The registered class this component was built as (null for unregistered ones).
    const ClassInfo* classInfo() const { return info; }
    // The class name used by the execution order table and by-name calls.
    std::string ClassName() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Called when a component is copied by Instantiate; copies registered fields by default.
    virtual void CopyFrom(const Component& other);

protected:
    // Internal hooks used by GameObject; behaviours override the public callbacks instead.
    friend class GameObject;
    friend class World;
    virtual void OnAttached() {}
    virtual void OnDetached() {}
    // Called when the owner's active-in-hierarchy or the component's own enabled state changes.
    virtual void OnActiveChanged(bool) {}

private:
    GameObject* owner = nullptr;
    const ClassInfo* info = nullptr;
    friend class ComponentRegistry;
};

}  // namespace eng
