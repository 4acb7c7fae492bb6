/*
 * Loads scenes and prefabs from the test assets through a real world and checks what survives, in
 * which order callbacks come, and how bad files are refused. SceneProbe writes its callbacks to
 * gEvents and exposes registered fields, so a test can see both the order of events and the values
 * read from a file. The fixture points SceneLoader at the test directory and gives the world its
 * scene builder; this has to happen before the first load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/data/SceneLoader.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
std::vector<std::string> gEvents;

// Keeps one instance across scene loads, as the game's singletons do.
class SceneProbe : public Behaviour {
public:
    std::string label;
    int count = 0;
    float speed = 0;
    Ref<GameObject> target;
    static inline SceneProbe* keeper = nullptr;
    // Reads label, so field values from the file must be in place before Awake is called.
    void Awake() override {
        gEvents.push_back("Awake:" + label);
        if (label.rfind("keeper", 0) == 0) {
            // The first probe with a "keeper" label takes the static slot. A later one finds it
            // taken and destroys its own object, leaving the slot as it was.
            if (keeper && keeper != this) {
                GameObject::Destroy(gameObject());
                return;
            }
            keeper = this;
        }
    }
    void Start() override { gEvents.push_back("Start:" + label); }
    void OnDestroy() override {
        gEvents.push_back("OnDestroy:" + label);
        // A duplicate that destroys itself also comes through here, and must not clear the slot
        // held by the survivor.
        if (keeper == this) keeper = nullptr;
    }
};
}  // namespace

GLANCE_COMPONENT(SceneProbe, Behaviour) {
    r.Field("label", &SceneProbe::label)
        .Field("count", &SceneProbe::count)
        .Field("speed", &SceneProbe::speed)
        .Field("target", &SceneProbe::target);
}

class Scenes : public WorldTest {
protected:
    Scenes() {
        gEvents.clear();
        SceneProbe::keeper = nullptr;
        // The assets directory is a static setting of SceneLoader, so the old value is read before
        // it is replaced and the destructor puts it back.
        previousAssets = SceneLoader::AssetsDir();
        SceneLoader::SetAssetsDir(GLANCE_TEST_DATA "/sceneassets");
        world.SetSceneBuilder(SceneLoader::MakeSceneBuilder());
        // Scene numbers in these tests run up to 6, and 99 lies outside the count.
        world.SetSceneCount(8);
    }
    ~Scenes() override { SceneLoader::SetAssetsDir(previousAssets); }
    std::string previousAssets;
};

TEST_F(Scenes, PersistentSingletonSurvivesAndLaterDuplicateDestroysItself) {
    ASSERT_TRUE(world.LoadSceneImmediate(0));
    Step(1);
    SceneProbe* first = SceneProbe::keeper;
    ASSERT_NE(first, nullptr);
    // Unlike LoadSceneImmediate, this is followed by a step before the result is checked.
    world.LoadScene(1);
    Step(1);
    EXPECT_EQ(world.ActiveScene(), 1);
    EXPECT_EQ(SceneProbe::keeper, first);
    // Inactive objects are included in the count, so a duplicate that was merely switched off
    // would be noticed.
    EXPECT_EQ(GameObject::FindAll("Keeper", true).size(), 1u);
    EXPECT_EQ(GameObject::Find("Local"), nullptr);  // the old scene's objects are gone
    EXPECT_NE(std::find(gEvents.begin(), gEvents.end(), "OnDestroy:local"), gEvents.end());
}

TEST_F(Scenes, SceneLoadedFiresAfterAwakeAndBeforeStart) {
    world.sceneLoaded.push_back([](int n) { gEvents.push_back("loaded:" + std::to_string(n)); });
    ASSERT_TRUE(world.LoadSceneImmediate(0));
    Step(1);
    // Every Awake of the scene comes before the notification. Start belongs to the step that
    // follows, so a listener can still prepare objects before they start.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Awake:keeper", "Awake:local", "loaded:0", "Start:keeper", "Start:local"}));
}

TEST_F(Scenes, AsyncLoadCompletesOnALaterFrame) {
    ASSERT_TRUE(world.LoadSceneImmediate(0));
    std::shared_ptr<SceneLoadOperation> op;
    world.onInput = [&] {
        // onInput runs within each Step, and the check on op makes the request once, in the first
        // frame. That frame leaves the old scene active, and the second one completes the load.
        if (!op) op = world.LoadSceneAsync(1);  // asked for inside a frame
    };
    Step(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.ActiveScene(), 0);
    Step(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.ActiveScene(), 1);
    EXPECT_EQ(world.LoadSceneAsync(99), nullptr);
}

TEST_F(Scenes, PrefabOverridesFieldsAndReferencesResolve) {
    ASSERT_TRUE(world.LoadSceneImmediate(1));
    GameObject* enemy = GameObject::Find("Enemy1");
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->layer, 10);
    EXPECT_EQ(enemy->transform()->position(), Vector3(32, 16, 0));
    auto* probe = enemy->GetComponent<SceneProbe>();
    EXPECT_EQ(probe->label, "enemy");
    EXPECT_EQ(probe->count, 7);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    // The scene's values are merged into the component that the prefab already has. Adding a
    // second component would make this 2.
    EXPECT_EQ(enemy->GetComponents<SceneProbe>().size(), 1u);
    Transform* eye = enemy->transform()->Find("Eye");
    ASSERT_NE(eye, nullptr);
    // The eye sits at an offset of (1, 2) from the enemy's (32, 16).
    EXPECT_EQ(eye->position(), Vector3(33, 18, 0));

    GameObject* hidden = GameObject::FindAll("Hidden", true).at(0);
    EXPECT_FALSE(hidden->activeSelf());
    // References are resolved even on an inactive object whose Awake has not run.
    EXPECT_EQ(hidden->GetComponent<SceneProbe>()->target.Get(), eye->gameObject());
    EXPECT_EQ(std::count(gEvents.begin(), gEvents.end(), "Awake:hidden"), 0);  // inactive: no Awake yet

    GameObject* pointer = GameObject::Find("Pointer");
    GameObject* child = pointer->GetComponent<SceneProbe>()->target.Get();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->tag, "Finish");
    EXPECT_EQ(child->layer, 8);
}

TEST_F(Scenes, BadFilesAreReportedWithTheirPlaceAndKeepTheRunningScene) {
    ASSERT_TRUE(world.LoadSceneImmediate(0));
    struct Case {
        int scene;
        std::vector<std::string> fragments;
    };
    const std::vector<Case> cases = {
        {2, {"BadJson.json:3:"}},
        {3, {"UnknownComponent.json", "objects[0] 'A'", "unknown component 'NoSuchThing'"}},
        {4, {"UnknownField.json", "children[0] 'B'", "unknown field 'sped'"}},
        {5, {"WrongType.json", "field 'count' expects a whole number"}},
        {6, {"prefab 'prefabs/Loop.json' includes itself"}},
    };
    // The same world goes through all five cases. Each failed load must leave scene 0 and its
    // objects in place, or the next case would start from a broken state.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(world.LoadSceneImmediate(c.scene, &error)) << c.scene;
        // Fragments are looked for one by one, so the wording between the file name, the place in
        // it and the reason may change.
        for (auto& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << error << " lacks " << f;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(world.ActiveScene(), 0);
        EXPECT_NE(GameObject::Find("Local"), nullptr);
    }
}

TEST_F(Scenes, InstantiatedPrefabRunsCallbacksAtOnce) {
    GameObject* go = SceneLoader::InstantiatePrefab("prefabs/Enemy.json", nullptr);
    ASSERT_NE(go, nullptr);
    // Awake has run by the time the call returns, with the label from the prefab file. Start is
    // absent because no step was taken.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"Awake:enemy"}));
    std::string error;
    LogCapture log;
    EXPECT_EQ(SceneLoader::InstantiatePrefab("prefabs/Missing.json", nullptr, &error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}
