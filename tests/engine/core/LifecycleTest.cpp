/*
 * Checks the order in which a world calls its behaviours, and how objects are activated, found,
 * cloned, destroyed and moved. Recorder writes each callback into the global gCalls as
 * "label.Callback", and the tests compare that list with the exact sequence they expect. Step(n)
 * from the fixture advances the world by n frames; creation, activation and destruction report
 * their callbacks before the call returns, while Start and the updates wait for a step. The timing
 * tests use Counter or a handle instead of the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "support/WorldFixture.h"

using namespace eng;

namespace {
// Shared by the whole process, so the fixture's constructor empties it before each test.
std::vector<std::string> gCalls;

class Recorder : public Behaviour {
public:
    std::string label = "R";
    void Awake() override { gCalls.push_back(label + ".Awake"); }
    void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }
    void Start() override { gCalls.push_back(label + ".Start"); }
    void Update() override { gCalls.push_back(label + ".Update"); }
    void LateUpdate() override { gCalls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(label + ".OnDestroy"); }
};
class EarlyRecorder : public Recorder {};
class Counter : public Behaviour {
public:
    int hits = 0;
    void Hit() { ++hits; }
};
}  // namespace

GLANCE_COMPONENT(Recorder, Behaviour) { r.Field("label", &Recorder::label); }
GLANCE_COMPONENT(EarlyRecorder, Recorder) {}
// The string given here is the name that Invoke looks up; "Missing" has no such entry and ends in
// a log line instead.
GLANCE_COMPONENT(Counter, Behaviour) { r.Method("Hit", &Counter::Hit); }

class Lifecycle : public WorldTest {
protected:
    Lifecycle() { gCalls.clear(); }
    // Awake and OnEnable run inside AddComponent, when the label is still "R". Make therefore sets
    // the label afterwards and clears the list, so a test that uses it sees just what happens
    // later. Tests about those first two callbacks build their object by hand.
    Recorder* Make(const std::string& label, bool active = true, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(label, parent);
        // Has to come before AddComponent, or the component would awake on an active object.
        if (!active) go->SetActive(false);
        auto* r = go->AddComponent<Recorder>();
        r->label = label;
        gCalls.clear();
        return r;
    }
};

TEST_F(Lifecycle, RuntimeObjectRunsAwakeAndEnableAtOnceThenStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    gCalls.clear();
    // Renaming after the first two callbacks makes the later entries start with "A", while those
    // from AddComponent were recorded as "R".
    r->label = "A";
    Step(2);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ObjectCreatedInactiveAwakesOnlyOnFirstActivation) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->label = "A";
    Step(1);
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    // Switching off and on again before the first step adds OnDisable and OnEnable but no second
    // Awake, and Start still waits for the step.
    go->SetActive(false);
    go->SetActive(true);
    Step(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start",
                                                "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, ChildFollowsParentActivation) {
    Recorder* parent = Make("P");
    Recorder* child = Make("C", true, parent->transform());
    parent->gameObject()->SetActive(false);
    // The child is inactive through its parent while its own flag stays true, which is why
    // reactivating the parent brings it back without a call on the child.
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnEnable", "C.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButWaitsForEnableToStart) {
    GameObject* go = GameObject::Create("A");
    // Between BeginBuilding and FinishBuilding callbacks are held back, so the label and the
    // disabled flag are in place before Awake. The entry "A.Awake" rather than "R.Awake" shows
    // this.
    world.BeginBuilding();
    auto* r = go->AddComponent<Recorder>();
    r->label = "A";
    r->SetEnabled(false);
    world.FinishBuilding({go});
    Step(1);
    // A disabled behaviour gets Awake but neither OnEnable nor Start. Both come after
    // SetEnabled(true), with Start held until the next step.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake"}));
    r->SetEnabled(true);
    Step(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyCallsDisableAndDestroyAndEmptiesHandles) {
    Recorder* parent = Make("P");
    Recorder* child = Make("C", true, parent->transform());
    Ref<Recorder> childRef = child;
    Ref<GameObject> parentRef = parent->gameObject();
    Ref<Transform> childTransform = child->transform();
    GameObject::Destroy(parent->gameObject());
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childTransform);
    EXPECT_EQ(childRef.Get(), nullptr);
    // The whole subtree is disabled before the first OnDestroy runs, and in both passes the parent
    // comes before the child.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
    Step(1);  // memory goes at the end of the frame; the handles stay empty
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("C"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
    Recorder* r = Make("A");
    Ref<GameObject> ref = r->gameObject();
    GameObject::Destroy(r->gameObject(), 0.5f);
    // The counts fit a step of 1/60 s: 29 steps make 0.483 s, short of the 0.5 s delay, and 31
    // make 0.517 s. The step that lands on the limit is left out of the check.
    Step(29);
    EXPECT_TRUE(ref);
    Step(2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ExecutionOrderTableThenCreationOrder) {
    // A listed type goes ahead of unlisted ones although E is created after L1. L1 and L2 keep
    // their creation order, and each phase finishes for the three objects before the next phase
    // begins.
    world.SetExecutionOrder({"EarlyRecorder"});
    Recorder* late1 = Make("L1");
    GameObject* e = GameObject::Create("E");
    e->AddComponent<EarlyRecorder>()->label = "E";
    Recorder* late2 = Make("L2");
    (void)late1;
    (void)late2;
    gCalls.clear();
    Step(1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"E.Start", "L1.Start", "L2.Start", "E.Update", "L1.Update", "L2.Update",
                                                "E.LateUpdate", "L1.LateUpdate", "L2.LateUpdate"}));
}

TEST_F(Lifecycle, FindSkipsInactiveAndFindAllCanIncludeThem) {
    // The inactive twin is created first, so a search that ignored activity would return the wrong
    // one.
    Make("Twin", false);
    Recorder* active = Make("Twin");
    EXPECT_EQ(GameObject::Find("Twin"), active->gameObject());
    EXPECT_EQ(GameObject::FindAll("Twin", true).size(), 2u);
    EXPECT_EQ(GameObject::FindAll("Twin").size(), 1u);
    active->gameObject()->tag = "Player";
    EXPECT_EQ(GameObject::FindWithTag("Player"), active->gameObject());
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(Lifecycle, InstantiateCopiesFieldsNamesCloneAndRemapsInnerReferences) {
    GameObject* root = GameObject::Create("Enemy");
    GameObject* eye = GameObject::Create("Eye", root->transform());
    eye->transform()->SetLocalPosition({3, 4, 0});
    auto* r = root->AddComponent<Recorder>();
    r->label = "orig";
    gCalls.clear();
    // The given position replaces the root's, and the child keeps its local offset: 10 + 3 = 13
    // and 0 + 4 = 4. The name suffix goes on the root alone.
    GameObject* copy = GameObject::Instantiate(root, Vector3(10, 0, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Enemy(Clone)");
    EXPECT_EQ(copy->transform()->childCount(), 1);
    GameObject* copyEye = copy->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(copyEye->name, "Eye");
    EXPECT_EQ(copyEye->transform()->position(), Vector3(13, 4, 0));
    EXPECT_EQ(copy->GetComponent<Recorder>()->label, "orig");
    // The clone's Awake already reports "orig", so field values are copied before its callbacks
    // run.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"orig.Awake", "orig.OnEnable"}));
}

TEST_F(Lifecycle, InvokeCallsRegisteredMethodAfterScaledDelay) {
    GameObject* go = GameObject::Create("C");
    auto* c = go->AddComponent<Counter>();
    c->Invoke("Hit", 0.1f);
    EXPECT_TRUE(c->IsInvoking("Hit"));
    // At 1/60 s a step, five steps make 0.083 s and seven make 0.117 s, on either side of the 0.1
    // s delay.
    Step(5);
    EXPECT_EQ(c->hits, 0);
    Step(2);
    EXPECT_EQ(c->hits, 1);
    EXPECT_FALSE(c->IsInvoking("Hit"));
    c->InvokeRepeating("Hit", 0, 0.5f);
    // A zero delay and a 0.5 s period give calls at about 0, 0.5 and 1.0 s. The 61 steps last
    // 1.017 s, so three hits join the earlier one.
    Step(61);
    EXPECT_EQ(c->hits, 1 + 3);
    c->CancelInvoke();
    // Another second would bring further hits if the repeat were still alive.
    Step(60);
    EXPECT_EQ(c->hits, 4);
}

TEST_F(Lifecycle, InvokeOfUnknownMethodLogsOnce) {
    GameObject* go = GameObject::Create("C");
    auto* c = go->AddComponent<Counter>();
    LogCapture log;
    c->Invoke("Missing", 0);
    c->Invoke("Missing", 0);
    Step(2);
    // The second request for the same unknown name adds no line, so a call made every frame does
    // not flood the log.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Missing"));
}

TEST_F(Lifecycle, TransformMirrorsChildrenAndKeepsWorldPoseOnReparent) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->transform());
    c->transform()->SetLocalPosition({5, 2, 1});
    p->transform()->SetLocalScale({-1, 1, 0});  // a zero z scale is legal
    p->transform()->SetPosition({100, 50, 0});
    // Scale is applied before the offset: x is 100 - 5 = 95, y is 50 + 2 = 52, and z collapses to
    // 0.
    EXPECT_EQ(c->transform()->position(), Vector3(95, 52, 0));
    p->transform()->SetLocalScale({1, 1, 1});
    p->transform()->SetLocalRotation(90);
    // A quarter turn counter-clockwise takes the local (5, 2) to (-2, 5), giving 98 and 55. The
    // local z of 1 was kept through the zero scale and shows again.
    EXPECT_EQ(c->transform()->position(), Vector3(98, 55, 1));
    c->transform()->SetParent(nullptr);
    EXPECT_EQ(c->transform()->position(), Vector3(98, 55, 1));
    EXPECT_NEAR(c->transform()->rotation(), 90.0f, 1e-4);
}
