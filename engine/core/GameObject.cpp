/*
 * Attaches components to objects, keeps the active-in-hierarchy flags up to date, and hands
 * creation, copying and destruction to the current World. An object is active when its own flag is
 * set and its parent is active; the result is stored in each object and recomputed downwards from
 * the one that changed. While the World is building, the flags are still updated but components
 * aren't activated from here.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {

GameObject::~GameObject() = default;

Transform* TransformOf(GameObject* go) { return go ? go->transform() : nullptr; }

// The cast decides the match, not the type_info, so a component of a derived class can match too.
// The first live hit in attach order wins.
Component* FindComponentOfType(GameObject* go, const std::type_info&,
                               const std::function<Component*(Component*)>& cast) {
    if (!go) return nullptr;
    for (auto& c : go->Components())
        if (c->IsAlive())
            if (Component* hit = cast(c.get())) return hit;
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner = this;
    // A component from Create already has its info. One built directly is looked up by its exact
    // dynamic type, so an unregistered subclass stays null even if its base is registered.
    if (!raw->info) raw->info = ComponentRegistry::Find(typeid(*raw));
    components.push_back(std::move(c));
    // The owner, info and list entry are in place before this hook, so it can use gameObject() and
    // the object's other components.
    raw->OnAttached();
    World& w = World::Current();
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        w.RegisterBehaviour(b);
        if (!w.Building() && activeInHierarchyFlag) w.ActivateBehaviour(b);
    } else if (!w.Building() && activeInHierarchyFlag) {
        raw->OnActiveChanged(true);
    }
}

Component* GameObject::AddComponent(const std::string& className) {
    auto c = ComponentRegistry::Create(className);
    if (!c) return nullptr;
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

bool GameObject::IsPersistent() const {
    const Transform* t = transformPtr;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts, so a flag set on a child has no effect while it has a parent.
    return t->gameObject()->persistent;
}

void GameObject::SetActive(bool value) {
    if (activeSelfFlag == value || IsDestroyed()) return;
    bool wasActive = activeInHierarchyFlag;
    activeSelfFlag = value;
    OnParentChanged(wasActive);
}

// Recomputes active-in-hierarchy below this object and runs the callbacks of what changed.
void GameObject::OnParentChanged(bool) {
    World& w = World::Current();
    struct Walker {
        World& w;
        void Visit(GameObject* go, bool parentActive) {
            bool now = go->activeSelfFlag && parentActive;
            // An unchanged result can't alter anything below, so the subtree is skipped. Switching
            // on a child under an inactive parent stops here: true && false is still false, and
            // activeSelfFlag waits until the parent becomes active.
            if (now == go->activeInHierarchyFlag) return;
            // Stored before the callbacks, so they see the new state through activeInHierarchy().
            go->activeInHierarchyFlag = now;
            if (!w.Building()) {
                if (now) w.ActivateComponents(go);
                else w.DeactivateComponents(go);
            }
            // Callbacks may reparent children, so walk a copy.
            std::vector<Transform*> kids = go->transformPtr->Children();
            // The children get the flag as it stands now, not the value computed above, since a
            // callback may have switched this object again in the meantime.
            for (Transform* k : kids)
                if (k->gameObject() && !k->gameObject()->IsDestroyed())
                    Visit(k->gameObject(), go->activeInHierarchyFlag);
        }
    } walker{w};
    Transform* p = transformPtr->parent();
    // A root has no parent to hold it back, so its own flag alone decides.
    walker.Visit(this, p ? p->gameObject()->activeInHierarchyFlag : true);
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    return World::Current().CreateObject(name, parent);
}

GameObject* GameObject::Find(const std::string& name) {
    // Inactive objects are passed over; FindAll with includeInactive reaches them.
    for (GameObject* go : World::Current().Objects())
        if (go->activeInHierarchyFlag && go->name == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : World::Current().Objects())
        if (go->activeInHierarchyFlag && go->tag == tag) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Current().Objects())
        if (go->activeInHierarchyFlag && go->tag == tag) out.push_back(go);
    return out;
}

std::vector<GameObject*> GameObject::FindAll(const std::string& name, bool includeInactive) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Current().Objects())
        if ((includeInactive || go->activeInHierarchyFlag) && go->name == name) out.push_back(go);
    return out;
}

GameObject* GameObject::Instantiate(const GameObject* original, Transform* parent) {
    return World::Current().Instantiate(original, parent);
}

GameObject* GameObject::Instantiate(const GameObject* original, Vector3 position, float rotation, Transform* parent) {
    GameObject* copy = World::Current().Instantiate(original, parent);
    if (copy) {
        // The pose is applied once the World's Instantiate has returned, so code run inside that
        // call doesn't see it yet.
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    return copy;
}

void GameObject::Destroy(GameObject* go, float delay) {
    // Null is ignored here, so callers needn't test first.
    if (go) World::Current().Destroy(go, delay);
}
void GameObject::Destroy(Component* c) {
    if (c) World::Current().Destroy(c);
}
void GameObject::DontDestroyOnLoad(GameObject* go) {
    if (go) World::Current().DontDestroyOnLoad(go);
}

}  // namespace eng
