#pragma once
// The running world: every object, the frame loop, routines, delayed calls and scene swaps.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RoutineScheduler.h"

namespace eng {

class Behaviour;
class Component;
class GameObject;
class Transform;

// Where scenes come from. prepare reads and checks a scene without touching the world, so a bad
// file never costs the running scene; build then creates the prepared objects.
struct SceneBuilder {
    std::function<bool(int sceneIndex, std::string& error)> prepare;
    std::function<bool(int sceneIndex, std::string& error)> build;
};

// Asynchronous scene load progress, as routines poll it.
struct SceneLoadOperation {
    int sceneIndex = -1;
    bool isDone = false;
    float progress = 0;
    bool failed = false;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // One frame, in this order: input, pending Starts, Update, routines and delayed calls,
    // LateUpdate, drawing, end-of-frame waits, a pending scene swap, the end-of-frame hook.
    void RunFrame(double measuredSeconds = 0);

    // Hooks the platform layer fills.
    std::function<void()> onInput;
    std::function<void()> onDraw;
    std::function<void()> onFrameEnd;  // the preferences commit

    // Objects.
    GameObject* CreateObject(const std::string& name, Transform* parent = nullptr);
    void Destroy(GameObject* go, float delay = 0);
    void Destroy(Component* c);
    void DontDestroyOnLoad(GameObject* go);
    // Every live object, in creation order (depth-first scene-file order for loaded scenes).
    const std::vector<GameObject*>& Objects();
    std::vector<GameObject*> RootObjects();
    GameObject* Instantiate(const GameObject* original, Transform* parent);

    // Execution order: class names, earliest first; unlisted classes run after them.
    void SetExecutionOrder(std::vector<std::string> classNames);
    int PriorityOf(const Component& c) const;

    RoutineScheduler& Routines() { return routines; }

    // Delayed calls by method name.
    void Invoke(Behaviour* owner, const std::string& method, float delay, float repeatRate);
    void CancelInvoke(const Behaviour* owner, const std::string* method);
    bool IsInvoking(const Behaviour* owner, const std::string* method) const;

    // Scenes.
    void SetSceneBuilder(SceneBuilder builder) { sceneBuilder = std::move(builder); }
    void SetSceneCount(int count) { sceneCount = count; }
    int SceneCount() const { return sceneCount; }
    // Replaces the scene on a later frame. Returns null for a number out of range.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(int sceneIndex);
    // Replaces the scene at the end of this frame.
    void LoadScene(int sceneIndex);
    // Replaces the scene now; for tests and start-up. False (with the error) if it fails.
    bool LoadSceneImmediate(int sceneIndex, std::string* error = nullptr);
    int ActiveScene() const { return activeScene; }
    bool SceneLoadPending() const { return pendingLoad.has_value; }
    // Fires after the new objects' Awake and before their Start.
    std::vector<std::function<void(int)>> sceneLoaded;
    // Fires once the old scene's objects are gone, before the new scene (this number) is built.
    std::vector<std::function<void(int)>> sceneUnloaded;
    const std::string& LastLoadError() const { return lastLoadError; }

    // While building a scene, objects are created without callbacks; the builder's caller sets them up.
    bool Building() const { return building; }
    // Runs Awake and OnEnable of everything created while building, in execution order.
    void FinishBuilding(const std::vector<GameObject*>& created);
    void BeginBuilding() { building = true; }

    // Engine internals used by GameObject and Behaviour.
    void RegisterBehaviour(Behaviour* b);
    void ActivateComponents(GameObject* go);
    void DeactivateComponents(GameObject* go);
    void ActivateBehaviour(Behaviour* b);
    void DeactivateBehaviour(Behaviour* b);
    void ObjectsChanged() { objectsDirty = true; }
    uint64_t NextSequence() { return nextSeq++; }

private:
    void RunStarts();
    void RunUpdates(bool late);
    void TickInvokes();
    void TickDelayedDestroys();
    void PerformPendingLoad();
    bool SwapScene(int sceneIndex, std::string& error);
    void MergePending();
    void Cleanup();
    void DestroyNow(GameObject* go);
    void DestroySubtree(GameObject* go);

    struct InvokeEntry {
        Behaviour* owner;
        std::shared_ptr<LifeToken> life;
        std::string method;
        double at;
        float repeat;  // < 0: once
        uint64_t order;
    };
    struct DelayedDestroy {
        GameObject* go;
        std::shared_ptr<LifeToken> life;
        double at;
    };
    struct PendingLoad {
        bool has_value = false;
        int sceneIndex = -1;
        long requestFrame = 0;
        bool async = false;
        std::shared_ptr<SceneLoadOperation> op;
    };

    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    std::vector<GameObject*> objectView;
    bool objectsDirty = true;
    std::vector<Behaviour*> behaviours;  // sorted by execution order
    std::vector<Behaviour*> pendingBehaviours;
    bool behavioursDirty = false;
    bool prunePending = false;  // destroyed behaviours still listed
    std::vector<std::string> executionOrder;
    RoutineScheduler routines;
    std::vector<InvokeEntry> invokes;
    uint64_t invokeOrder = 0;
    std::vector<DelayedDestroy> delayedDestroys;
    SceneBuilder sceneBuilder;
    int sceneCount = 74;
    int activeScene = -1;
    PendingLoad pendingLoad;
    std::string lastLoadError;
    bool building = false;
    uint64_t nextSeq = 1;
    World* previous = nullptr;

    friend class GameObject;
};

}  // namespace eng
