/*
 * Owns the game objects and drives them through frames, scene changes and destruction. RunFrame
 * fixes the order in which clocks, callbacks, timers, routines and scene loads take their turn.
 * Behaviours are walked through a sorted list of raw pointers; newcomers wait in a pending list,
 * so callbacks that add behaviours do not grow the list being walked. Destroying marks things dead
 * and unlinks them, and Cleanup frees the memory at the end of the frame. While the building flag
 * is set, the destroy functions run no behaviour callbacks and Instantiate leaves activation to
 * its caller.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
World* gCurrent = nullptr;
}

// Worlds nest: the newest becomes current and its destructor restores the one before it, so they
// have to be destroyed in reverse order of creation.
World::World() : previous(gCurrent) { gCurrent = this; }

World::~World() {
    // Routine frames go first, because destructors of their locals may still refer to objects of
    // this world.
    routines.Clear();
    // Tear down without callbacks: the world itself is going away.
    building = true;
    objects.clear();
    graveyard.clear();
    componentGraveyard.clear();
    gCurrent = previous;
}

// Requires a living world; Exists tells whether there is one.
World& World::Current() { return *gCurrent; }
bool World::Exists() { return gCurrent != nullptr; }

GameObject* World::CreateObject(const std::string& name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject());
    GameObject* raw = go.get();
    raw->name = name;
    // Sequence numbers break ties in the behaviour order and let SwapScene tell new objects from
    // old ones.
    raw->seq = NextSequence();
    objects.push_back(std::move(go));
    objectsDirty = true;
    auto t = std::make_unique<Transform>();
    raw->transformPtr = t.get();
    bool wasBuilding = building;
    building = true;  // the transform needs no callbacks
    raw->Attach(std::move(t));
    building = wasBuilding;
    if (parent) {
        // Passing false keeps the fresh local values, so the object starts at its parent's origin.
        raw->transformPtr->SetParent(parent, false);
    }
    return raw;
}

// The living objects, rebuilt only after a change. The reference is to a shared vector that a
// later call may refill, so a loop that creates or destroys objects should walk a copy.
const std::vector<GameObject*>& World::Objects() {
    if (objectsDirty) {
        objectView.clear();
        objectView.reserve(objects.size());
        for (auto& o : objects)
            if (o->IsAlive()) objectView.push_back(o.get());
        objectsDirty = false;
    }
    return objectView;
}

std::vector<GameObject*> World::RootObjects() {
    std::vector<GameObject*> out;
    for (GameObject* go : Objects())
        if (!go->transform()->parent()) out.push_back(go);
    return out;
}

void World::SetExecutionOrder(std::vector<std::string> classNames) {
    executionOrder = std::move(classNames);
    // Priorities are stored in each behaviour, so a new table has to be written into both lists;
    // the sort itself waits for the next MergePending.
    for (Behaviour* b : behaviours) b->priority = PriorityOf(*b);
    for (Behaviour* b : pendingBehaviours) b->priority = PriorityOf(*b);
    behavioursDirty = true;
}

// The priority is the index in the table, lower running first. With the table {"A", "B"}, a class
// derived from B gets 1 unless its own name is listed, and a class with no listed ancestor gets 2,
// after all listed ones.
int World::PriorityOf(const Component& c) const {
    const ClassInfo* info = c.classInfo();
    if (info) {
        // The nearest class in the chain that the table names decides.
        for (const ClassInfo* k = info; k; k = k->Base()) {
            auto it = std::find(executionOrder.begin(), executionOrder.end(), k->name);
            if (it != executionOrder.end()) return static_cast<int>(it - executionOrder.begin());
        }
    } else {
        auto it = std::find(executionOrder.begin(), executionOrder.end(), c.ClassName());
        if (it != executionOrder.end()) return static_cast<int>(it - executionOrder.begin());
    }
    return static_cast<int>(executionOrder.size());
}

void World::RegisterBehaviour(Behaviour* b) {
    b->priority = PriorityOf(*b);
    b->seq = NextSequence();
    pendingBehaviours.push_back(b);
}

// Runs only before a pass over the behaviours, since inserting and sorting would upset a loop in
// progress. The order is priority, then age of the object, then age of the behaviour.
void World::MergePending() {
    if (!pendingBehaviours.empty()) {
        behaviours.insert(behaviours.end(), pendingBehaviours.begin(), pendingBehaviours.end());
        pendingBehaviours.clear();
        behavioursDirty = true;
    }
    if (behavioursDirty) {
        std::stable_sort(behaviours.begin(), behaviours.end(), [](const Behaviour* a, const Behaviour* b) {
            if (a->priority != b->priority) return a->priority < b->priority;
            uint64_t sa = a->gameObject()->sequence(), sb = b->gameObject()->sequence();
            if (sa != sb) return sa < sb;
            return a->seq < b->seq;
        });
        behavioursDirty = false;
    }
}

void World::ActivateBehaviour(Behaviour* b) {
    if (b->destroyed) return;
    if (!b->didAwake) {
        // Set before the call, so that an Awake which leads back here does not run twice. Awake
        // does not depend on the enabled flag; OnEnable does.
        b->didAwake = true;
        b->Awake();
    }
    // Awake may have destroyed the behaviour or switched its object off.
    if (b->destroyed || !b->gameObject()->activeInHierarchy()) return;
    if (b->enabledFlag && !b->enabledCalled) {
        b->enabledCalled = true;
        b->OnEnable();
    }
}

void World::DeactivateBehaviour(Behaviour* b) {
    if (b->enabledCalled) {
        b->enabledCalled = false;
        b->OnDisable();
    }
    // Routines stop even if the behaviour was disabled and so gets no OnDisable.
    routines.StopAll(b);
}

void World::ActivateComponents(GameObject* go) {
    // Copy: callbacks may add components.
    std::vector<Component*> list;
    for (auto& c : go->components) list.push_back(c.get());
    for (Component* c : list) {
        // Tested for each component, because an earlier callback may have destroyed this one or
        // deactivated the object. A destroyed component can still be asked, as its memory is kept
        // until Cleanup.
        if (!c->IsAlive() || !go->activeInHierarchy()) continue;
        c->OnActiveChanged(true);
        if (auto* b = dynamic_cast<Behaviour*>(c)) ActivateBehaviour(b);
    }
}

void World::DeactivateComponents(GameObject* go) {
    std::vector<Component*> list;
    for (auto& c : go->components) list.push_back(c.get());
    for (Component* c : list) {
        if (!c->IsAlive()) continue;
        // The reverse of activation: the behaviour gets OnDisable before the component itself is
        // told that it is inactive.
        if (auto* b = dynamic_cast<Behaviour*>(c)) DeactivateBehaviour(b);
        c->OnActiveChanged(false);
    }
}

void World::FinishBuilding(const std::vector<GameObject*>& created) {
    // Cleared before the callbacks, so that objects they instantiate or destroy get their own
    // callbacks as usual.
    building = false;
    // Colliders and other passive components first, so every one exists before any Awake.
    std::vector<Behaviour*> list;
    for (GameObject* go : created) {
        if (go->IsDestroyed()) continue;
        for (auto& c : go->components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.push_back(b);
            else if (go->activeInHierarchy()) c->OnActiveChanged(true);
        }
    }
    // The same order as MergePending, so Awake calls across the whole scene follow the execution
    // order rather than the order of creation.
    std::stable_sort(list.begin(), list.end(), [](const Behaviour* a, const Behaviour* b) {
        if (a->priority != b->priority) return a->priority < b->priority;
        uint64_t sa = a->gameObject()->sequence(), sb = b->gameObject()->sequence();
        if (sa != sb) return sa < sb;
        return a->seq < b->seq;
    });
    for (Behaviour* b : list)
        if (!b->destroyed && b->gameObject()->activeInHierarchy()) ActivateBehaviour(b);
}

// Clones the tree with callbacks held back, redirects references inside it to the copies, places
// the root, and only then activates. Awake therefore sees a complete and correctly linked copy.
// Returns null when the original is null or destroyed.
GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->IsDestroyed()) return nullptr;
    std::map<const Object*, Object*> map;
    std::vector<GameObject*> created;
    // Remembered so that a call made while a scene is being built leaves the flag set; activation
    // then falls to FinishBuilding.
    bool wasBuilding = building;
    building = true;
    struct Cloner {
        World& w;
        std::map<const Object*, Object*>& map;
        std::vector<GameObject*>& created;
        GameObject* Clone(const GameObject* src, Transform* parentT) {
            GameObject* dst = w.CreateObject(src->name, nullptr);
            created.push_back(dst);
            // Objects, transforms and components all go into the map, because a field may refer to
            // any of them.
            map[src] = dst;
            map[src->transform()] = dst->transform();
            dst->tag = src->tag;
            dst->layer = src->layer;
            dst->activeSelfFlag = src->activeSelfFlag;
            dst->transform()->CopyFrom(*src->transform());
            if (parentT) dst->transform()->SetParent(parentT, false);
            else dst->activeInHierarchyFlag = dst->activeSelfFlag;
            for (auto& c : src->components) {
                // The transform is skipped because CreateObject has already made one and its
                // values were copied above.
                if (!c->IsAlive() || c.get() == src->transform()) continue;
                const ClassInfo* info = c->classInfo();
                if (!info || !info->create) {
                    Log::Once(LogLevel::Error, "clone:" + c->ClassName(),
                              "cannot copy unregistered component " + c->ClassName() + " of '" + src->name + "'");
                    continue;
                }
                auto copy = info->create();
                ComponentRegistry::AttachInfo(*copy, info);
                copy->CopyFrom(*c);
                if (auto* b = dynamic_cast<Behaviour*>(copy.get()))
                    b->enabledFlag = static_cast<const Behaviour*>(c.get())->enabledFlag;
                map[c.get()] = copy.get();
                dst->Attach(std::move(copy));
            }
            std::vector<Transform*> kids = src->transform()->Children();
            for (Transform* k : kids)
                if (!k->gameObject()->IsDestroyed()) Clone(k->gameObject(), dst->transform());
            return dst;
        }
    } cloner{*this, map, created};
    GameObject* root = cloner.Clone(original, nullptr);
    root->name = original->name + "(Clone)";
    // References into the copied tree point at the copies.
    RefRemap remap = [&map](Object* o) -> Object* {
        auto it = map.find(o);
        // References to things outside the copied tree stay as they are, so the copy shares them
        // with the original.
        return it == map.end() ? o : it->second;
    };
    // Each class in the base chain is visited so that inherited reference fields are redirected
    // too.
    for (GameObject* go : created)
        for (auto& c : go->components)
            for (const ClassInfo* k = c->classInfo(); k; k = k->Base())
                for (auto& f : k->fields) f.remap(*c, remap);
    // Parented only after the cloning: if the parent lies inside the original tree, attaching
    // earlier would make the copy part of what is being copied.
    if (parent) root->transform()->SetParent(parent, false);
    root->activeInHierarchyFlag = root->activeSelfFlag && (!parent || parent->gameObject()->activeInHierarchy());
    // Recompute the subtree flags now that the root is placed.
    struct Fix {
        static void Walk(GameObject* go, bool parentActive) {
            // An object is active only if it and every ancestor are: an active copy under an
            // inactive parent is inactive throughout and gets no Awake yet.
            go->activeInHierarchyFlag = go->activeSelfFlag && parentActive;
            for (Transform* k : go->transform()->Children()) Walk(k->gameObject(), go->activeInHierarchyFlag);
        }
    };
    Fix::Walk(root, !parent || parent->gameObject()->activeInHierarchy());
    building = wasBuilding;
    if (!building) {
        // Parents were recorded before their children, so they are activated first.
        for (GameObject* go : created)
            if (!go->IsDestroyed() && go->activeInHierarchy()) ActivateComponents(go);
    }
    return root;
}

// Works in passes over the subtree: every OnDisable, then every OnDestroy, and only then the
// marking as dead. Callbacks can thus still reach the other objects of the tree. Memory is not
// released here.
void World::DestroySubtree(GameObject* go) {
    if (go->IsDestroyed()) return;
    std::vector<GameObject*> order;
    struct Collect {
        static void Walk(GameObject* g, std::vector<GameObject*>& out) {
            out.push_back(g);
            for (Transform* k : g->transform()->Children()) Walk(k->gameObject(), out);
        }
    };
    Collect::Walk(go, order);
    if (!building) {
        for (GameObject* g : order)
            if (g->activeInHierarchy()) DeactivateComponents(g);
        for (GameObject* g : order)
            for (auto& c : g->components)
                if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->didAwake && !b->destroyed) b->OnDestroy();
    }
    for (GameObject* g : order) {
        for (auto& c : g->components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->destroyed = true;
                routines.StopAll(b);
                CancelInvoke(b, nullptr);
            }
            c->OnDetached();
        }
        g->activeInHierarchyFlag = false;
        g->MarkDestroyed();
        for (auto& c : g->components) c->MarkDead();
    }
    // Only the top of the subtree is unlinked; links inside it stay, as all of it goes together.
    // The pointer is cleared directly, so no parent change is reported for a dead object.
    if (Transform* p = go->transform()->parent()) {
        auto& sib = p->children;
        sib.erase(std::remove(sib.begin(), sib.end(), go->transform()), sib.end());
        go->transform()->parentT = nullptr;
    }
    objectsDirty = true;
    prunePending = true;
}

void World::DestroyNow(GameObject* go) { DestroySubtree(go); }

void World::Destroy(GameObject* go, float delay) {
    if (!go || go->IsDestroyed()) return;
    if (delay > 0) {
        // The life token tells TickDelayedDestroys whether the object has gone before its time;
        // the raw pointer alone could not.
        delayedDestroys.push_back({go, go->LifeTokenPtr(), Time::time + delay});
        return;
    }
    DestroyNow(go);
}

void World::Destroy(Component* c) {
    if (!c || !c->IsAlive()) return;
    GameObject* go = c->gameObject();
    if (c == go->transform()) {
        Log::Error("cannot destroy the transform of '" + go->name + "'; destroy the object instead");
        return;
    }
    // A behaviour is told by OnDisable and OnDestroy, in that order; other components only hear
    // that they became inactive.
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (!building) {
            if (b->enabledCalled) {
                b->enabledCalled = false;
                b->OnDisable();
            }
            if (b->didAwake) b->OnDestroy();
        }
        b->destroyed = true;
        routines.StopAll(b);
        CancelInvoke(b, nullptr);
        prunePending = true;
    } else if (go->activeInHierarchy()) {
        c->OnActiveChanged(false);
    }
    c->OnDetached();
    c->MarkDead();
    // Searched after the callbacks, which may have changed the list. The component is moved rather
    // than freed, because it may be destroying itself from one of its own methods.
    auto& list = go->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void World::DontDestroyOnLoad(GameObject* go) {
    // SwapScene looks at the flag on root objects only, so the root is marked and its whole tree
    // survives.
    Transform* t = go->transform();
    while (t->parent()) t = t->parent();
    t->gameObject()->persistent = true;
}

void World::Invoke(Behaviour* owner, const std::string& method, float delay, float repeatRate) {
    // A negative delay counts as zero. A repeat rate of zero or more repeats; a negative one makes
    // the call fire once.
    invokes.push_back({owner, owner->LifeTokenPtr(), method, Time::time + std::max(0.0f, delay), repeatRate,
                       invokeOrder++});
}

// A null method cancels every call of the owner. Entries are only emptied here and are erased at
// the end of TickInvokes.
void World::CancelInvoke(const Behaviour* owner, const std::string* method) {
    for (auto& e : invokes)
        if (e.owner == owner && (!method || e.method == *method)) e.life.reset();
}

bool World::IsInvoking(const Behaviour* owner, const std::string* method) const {
    for (auto& e : invokes)
        if (e.life && e.life->alive && e.owner == owner && (!method || e.method == *method)) return true;
    return false;
}

void World::TickInvokes() {
    // Earliest first; ties in the order they were asked for.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes.size(); ++i)
        if (invokes[i].life && invokes[i].life->alive && invokes[i].at <= Time::time) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        if (invokes[a].at != invokes[b].at) return invokes[a].at < invokes[b].at;
        return invokes[a].order < invokes[b].order;
    });
    std::vector<InvokeEntry> fire;
    // Fired from copies, since an invoked method may call Invoke and reallocate the list.
    for (size_t i : due) fire.push_back(invokes[i]);
    for (size_t i : due) {
        // The next time counts from the due time, so the rhythm does not drift: due at 1.0 with
        // rate 0.5 gives 1.5 even if fired at 1.02. Each entry fires at most once per tick, so a
        // late one catches up over several frames. The minimum keeps a zero rate moving forward.
        if (invokes[i].repeat >= 0) invokes[i].at += std::max(invokes[i].repeat, 1e-6f);
        else invokes[i].life.reset();
    }
    for (auto& e : fire) {
        if (!e.life || !e.life->alive) continue;
        Behaviour* b = e.owner;
        if (!b->gameObject()->activeInHierarchy()) continue;
        if (!b->CallMethod(e.method))
            Log::Once(LogLevel::Warning, b->ClassName() + "::" + e.method,
                      "Trying to Invoke method: " + b->ClassName() + "." + e.method + " couldn't be called.");
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const InvokeEntry& e) { return !e.life || !e.life->alive; }),
                  invokes.end());
}

void World::TickDelayedDestroys() {
    // Due entries are copied and removed first, because OnDestroy may schedule further delayed
    // destroys.
    std::vector<DelayedDestroy> due;
    for (auto& d : delayedDestroys)
        if (d.at <= Time::time) due.push_back(d);
    delayedDestroys.erase(std::remove_if(delayedDestroys.begin(), delayedDestroys.end(),
                                         [](const DelayedDestroy& d) { return d.at <= Time::time || !d.life->alive; }),
                          delayedDestroys.end());
    for (auto& d : due)
        if (d.life->alive) DestroyNow(d.go);
}

std::shared_ptr<SceneLoadOperation> World::LoadSceneAsync(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= sceneCount) {
        Log::Error("scene " + std::to_string(sceneIndex) + " does not exist");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneIndex = sceneIndex;
    // There is a single slot, so the newest request wins and the operation it replaces is marked
    // failed.
    if (pendingLoad.op) pendingLoad.op->failed = true;  // superseded
    pendingLoad = {true, sceneIndex, Time::frameCount, true, op};
    return op;
}

void World::LoadScene(int sceneIndex) {
    if (sceneIndex < 0 || sceneIndex >= sceneCount) {
        Log::Error("scene " + std::to_string(sceneIndex) + " does not exist");
        return;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneIndex = sceneIndex;
    if (pendingLoad.op) pendingLoad.op->failed = true;
    // Nothing is swapped yet: the old scene finishes the current frame and PerformPendingLoad does
    // the work near its end.
    pendingLoad = {true, sceneIndex, Time::frameCount, false, op};
}

// Swaps inside the call and returns the outcome; the error text is written only on failure. A
// request already pending is left in place.
bool World::LoadSceneImmediate(int sceneIndex, std::string* error) {
    std::string err;
    if (sceneIndex < 0 || sceneIndex >= sceneCount) err = "scene " + std::to_string(sceneIndex) + " does not exist";
    bool ok = err.empty() && SwapScene(sceneIndex, err);
    if (!ok) {
        lastLoadError = err;
        if (error) *error = err;
    }
    return ok;
}

void World::PerformPendingLoad() {
    if (!pendingLoad.has_value) return;
    // An asynchronous load completes on a later frame than the one that asked for it.
    if (pendingLoad.async && pendingLoad.requestFrame >= Time::frameCount) {
        pendingLoad.op->progress = 0.9f;
        return;
    }
    PendingLoad load = pendingLoad;
    // Emptied before the swap, so a load requested by a callback during the swap is kept for a
    // later frame.
    pendingLoad = {};
    std::string err;
    if (SwapScene(load.sceneIndex, err)) {
        load.op->progress = 1;
        load.op->isDone = true;
    } else {
        lastLoadError = err;
        Log::Error(err);
        load.op->failed = true;
        load.op->isDone = true;
    }
}

bool World::SwapScene(int sceneIndex, std::string& error) {
    if (!sceneBuilder.prepare || !sceneBuilder.build) {
        error = "no scene builder installed";
        return false;
    }
    // The whole scene is checked before anything of the old one is destroyed.
    if (!sceneBuilder.prepare(sceneIndex, error)) return false;
    // RootObjects returns a copy, so destroying while walking it does not disturb the loop.
    for (GameObject* go : RootObjects())
        if (!go->persistent) DestroySubtree(go);
    // Callbacks are copied so that one of them may change the list of subscribers.
    for (auto& cb : std::vector<std::function<void(int)>>(sceneUnloaded)) cb(sceneIndex);
    // Every object created from here on has a sequence number of at least this, which is how the
    // new scene is told from persistent objects.
    uint64_t firstNew = nextSeq;
    building = true;
    bool ok = sceneBuilder.build(sceneIndex, error);
    building = false;
    std::vector<GameObject*> created;
    for (GameObject* go : Objects())
        if (go->sequence() >= firstNew) created.push_back(go);
    if (!ok) {
        // A failed build leaves no half-made scene behind; the old scene is already gone by now.
        for (GameObject* go : created)
            if (!go->transform()->parent()) DestroySubtree(go);
        return false;
    }
    // Set before the objects wake, so their Awake already sees the new scene index.
    activeScene = sceneIndex;
    FinishBuilding(created);
    for (auto& cb : std::vector<std::function<void(int)>>(sceneLoaded)) cb(sceneIndex);
    Log::Info("scene loaded: " + std::to_string(sceneIndex));
    return true;
}

// Gives each awake, enabled and active behaviour its Start once. One that is disabled now is
// looked at again every frame until it qualifies.
void World::RunStarts() {
    MergePending();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b->destroyed || b->didStart || !b->didAwake) continue;
        if (!b->enabledFlag || !b->gameObject()->activeInHierarchy()) continue;
        b->didStart = true;
        b->Start();
    }
}

void World::RunUpdates(bool late) {
    MergePending();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        // A behaviour merged after this frame's RunStarts has no didStart yet, so its first Update
        // comes a frame later, after its Start.
        if (b->destroyed || !b->didStart || !b->enabledFlag || !b->gameObject()->activeInHierarchy()) continue;
        if (late) b->LateUpdate();
        else b->Update();
    }
}

void World::Cleanup() {
    // The raw pointers have to leave both behaviour lists before the graveyards release what they
    // point to.
    if (prunePending) {
        prunePending = false;
        behaviours.erase(std::remove_if(behaviours.begin(), behaviours.end(), [](Behaviour* b) { return b->destroyed; }),
                         behaviours.end());
        pendingBehaviours.erase(
            std::remove_if(pendingBehaviours.begin(), pendingBehaviours.end(), [](Behaviour* b) { return b->destroyed; }),
            pendingBehaviours.end());
    }
    bool anyDead = false;
    for (auto& o : objects)
        if (!o->IsAlive()) anyDead = true;
    if (anyDead) {
        // Stable, so the survivors keep their order of creation.
        auto it = std::stable_partition(objects.begin(), objects.end(), [](auto& o) { return o->IsAlive(); });
        for (auto j = it; j != objects.end(); ++j) graveyard.push_back(std::move(*j));
        objects.erase(it, objects.end());
        objectsDirty = true;
    }
    graveyard.clear();
    componentGraveyard.clear();
}

void World::RunFrame(double measuredSeconds) {
    // Clocks move first, so everything in the frame sees the same time. Timers and routines run
    // between Update and LateUpdate, and end-of-frame routines after drawing. A scene loaded here
    // gets its first Start in the next frame.
    Time::Advance(measuredSeconds);
    if (onInput) onInput();
    RunStarts();
    RunUpdates(false);
    TickInvokes();
    TickDelayedDestroys();
    routines.TickFrame();
    RunUpdates(true);
    if (onDraw) onDraw();
    routines.TickEndOfFrame();
    PerformPendingLoad();
    if (onFrameEnd) onFrameEnd();
    // Last, because objects destroyed earlier in the frame may still be referred to by the steps
    // above.
    Cleanup();
}

}  // namespace eng
