/*
 * Models an object in the scene as a name, tag, layer and activity flags around a list of owned
 * components, with a transform linking it to parent and children. Component searches start at one
 * object's list and follow the transform links down or up. The type-based finds apply the same
 * list search to the current World's object list. Destruction is visible through the life token in
 * the base class, so searches test each component with IsAlive before casting it.
 */
#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class World;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    Transform* transform() const { return transformPtr; }
    bool activeSelf() const { return activeSelfFlag; }
    bool activeInHierarchy() const { return activeInHierarchyFlag; }
    void SetActive(bool value);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // An out-of-range layer falls back to 0 rather than to the nearest bound: 32 gives 0, not 31.
    void SetLayer(int value) { layer = (value < 0 || value > 31) ? 0 : value; }
    bool IsDestroyed() const { return !IsAlive(); }
    bool IsPersistent() const;
    uint64_t sequence() const { return seq; }

    // Components.
    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        // The pointer is read before the move, which leaves c empty. It does not own the
        // component, so callers must not delete it.
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Adds a registered component by class name; null for an unknown or abstract class.
    Component* AddComponent(const std::string& className);

    template <class T>
    T* GetComponent() const {
        // Takes the first live match in list order. The dynamic_cast means T may be a base class
        // or an interface, not just the exact component type.
        for (auto& c : components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Appends to out without clearing it, which lets GetComponentsInChildren and FindObjectsOfType
    // gather from several objects into one vector.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Searches depth first, the object itself before its children, and stops at the first match.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, since its children are not
        // visited either.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transformPtr->Children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        // The flag is passed down unchanged, so this test prunes inactive branches at each level
        // of the recursion.
        if (!includeInactive && !activeInHierarchy()) return;
        GetComponents(out);
        for (Transform* child : transformPtr->Children())
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // Begins with this object, then climbs until a transform has no parent; activity is not
    // checked on the way.
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transformPtr; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // Exposes the list as it stands, without the IsAlive filter that GetComponents applies.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Creation, lookup and destruction in the running world.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static std::vector<GameObject*> FindAll(const std::string& name, bool includeInactive = false);
    // Copies an object and its children; the copy is named "name(Clone)".
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, float rotation = 0,
                                   Transform* parent = nullptr);
    static void Destroy(GameObject* go, float delay = 0);
    static void Destroy(Component* c);
    static void DontDestroyOnLoad(GameObject* go);

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

private:
    friend class World;
    friend class Transform;
    // Private, so outside code obtains objects through Create or Instantiate and cannot construct
    // one on the stack.
    GameObject() = default;
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged(bool wasActiveInHierarchy);
    // Only flips the life token: IsDestroyed turns true while the memory stays valid for whoever
    // still holds the pointer.
    void MarkDestroyed() { MarkDead(); }

    std::vector<std::unique_ptr<Component>> components;
    // Non-owning. The child and parent searches follow it, and the child searches do so without a
    // null test.
    Transform* transformPtr = nullptr;
    bool activeSelfFlag = true;
    bool activeInHierarchyFlag = true;
    bool persistent = false;
    uint64_t seq = 0;
    int sceneHandle = 0;
};

// Defined here because the body needs the complete GameObject type. A component without an owner
// finds nothing and returns null.
template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner ? owner->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return owner ? owner->GetComponentInParent<T>() : nullptr;
}

}  // namespace eng

#include "engine/core/World.h"

namespace eng {
// Placed after the World include because the forward declaration above is not enough to call
// World::Current().
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : World::Current().Objects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) {
            // Decided at compile time, so a T that is not a Behaviour need not have an enabled()
            // method.
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !t->enabled()) continue;
            }
            return t;
        }
    }
    return nullptr;
}
// Results follow the order of the World's list, and an object with several matching components
// contributes each of them.
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : World::Current().Objects()) {
        if (!includeInactive && !go->activeInHierarchy()) continue;
        go->GetComponents(out);
    }
    return out;
}
}  // namespace eng
