// The unlock screen (scene 4) from a seeded store: the waiting unlockables become unlocked and
// are saved at once, their padlocks are laid out in one or two centred rows and open one after
// another, and the screen goes on to the title; a skip still keeps them unlocked. And a scene
// load that finishes always leaves the time running.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cutscenes/UnlockableUnlocker.h"
#include "game/level/QInput.h"
#include "game/state/GameStateFixture.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/SaveKeys.h"
#include "support/QueuedInput.h"

namespace {

// Frames of dt whose steps add up to at least seconds.
int UnlockFrames(float seconds, float dt) { return static_cast<int>(std::ceil(seconds / dt - 1e-3f)); }

class UnlockScreenTest : public FlowTest {
protected:
    UnlockScreenTest() {
        eng::InputSystem::Reset();
        QInput::ResetState();
        input.AttachTo(world);
    }
    ~UnlockScreenTest() override {
        eng::Time::timeScale = 1;
        eng::InputSystem::Reset();
        QInput::ResetState();
    }
    // The store as a launch finds it; states[i] of every unlockable.
    void Seed(const std::vector<int>& states) {
        for (int i = 0; i < OverMaster::NUM_UNLOCKABLES; ++i)
            eng::Prefs::SetInt(SaveKeys::Unlockable(i), states[static_cast<size_t>(i)]);
        eng::Prefs::Commit();
    }
    void SeedWaiting(const std::set<int>& waiting) {
        std::vector<int> states(OverMaster::NUM_UNLOCKABLES, OverMaster::UL_LOCKED);
        for (int i : waiting) states[static_cast<size_t>(i)] = OverMaster::UL_TOUNLOCK;
        Seed(states);
    }
    UnlockableUnlocker* Open(float dt = 1.0f / 60.0f) {
        eng::Time::fixedStep = dt;
        Boot(OverMaster::SCENE_UNLOCKING);
        // The first frame of the scene: its set-up has run.
        if (StepUntil([&] { return world.ActiveScene() == OverMaster::SCENE_UNLOCKING; }) < 0) return nullptr;
        Step();
        setUpFrame = eng::Time::frameCount;
        return eng::GameObject::FindObjectOfType<UnlockableUnlocker>();
    }
    std::vector<eng::GameObject*> ShownLocks(UnlockableUnlocker& u) {
        std::vector<eng::GameObject*> out;
        for (auto& l : u.locks)
            if (l && l->activeSelf()) out.push_back(l.Get());
        return out;
    }
    void Tap(const std::string& key) {
        input.Queue("key down " + key);
        Step();
        input.Queue("key up " + key);
        Step();
    }

    QueuedInput input;
    long setUpFrame = 0;
};

// New unlockables and where their padlocks stand (local x, y; z 10).
struct Layout {
    const char* name;
    std::set<int> waiting;
    std::vector<eng::Vector2> at;
};
const Layout LAYOUTS[] = {
    {"Nothing", {}, {}},
    {"One", {OverMaster::UNLOCKABLE_SOUNDTEST}, {{0, 0}}},
    {"ThreeInOneRow", {0, 1, 12}, {{-80, 0}, {0, 0}, {80, 0}}},
    {"FourAsTwoOverTwo", {3, 4, 5, 6}, {{-40, 30}, {40, 30}, {-40, -30}, {40, -30}}},
    {"FiveAsThreeOverTwo", {3, 4, 5, 6, 7}, {{-80, 30}, {0, 30}, {80, 30}, {-40, -30}, {40, -30}}},
};

class UnlockLayoutTest : public UnlockScreenTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(UnlockLayoutTest, LaysOutOnePadlockPerNewUnlockable) {
    const Layout& c = GetParam();
    SeedWaiting(c.waiting);
    UnlockableUnlocker* u = Open();
    ASSERT_NE(u, nullptr);
    ASSERT_GE(u->locks.size(), static_cast<size_t>(OverMaster::NUM_UNLOCKABLES)) << "a padlock for each unlockable";
    EXPECT_EQ(u->count, static_cast<int>(c.waiting.size()));
    const auto shown = ShownLocks(*u);
    ASSERT_EQ(shown.size(), c.at.size());
    for (size_t k = 0; k < shown.size(); ++k) {
        SCOPED_TRACE("padlock " + std::to_string(k));
        EXPECT_EQ(shown[k], u->locks[k].Get()) << "the first padlocks, in order";
        const eng::Vector3 p = shown[k]->transform()->localPosition();
        EXPECT_EQ(p.x, c.at[k].x);
        EXPECT_EQ(p.y, c.at[k].y);
        EXPECT_EQ(p.z, UnlockableUnlocker::LOCK_Z);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, UnlockLayoutTest, ::testing::ValuesIn(LAYOUTS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockScreenTest, ThirteenSitInRowsOfSevenAndSix) {
    std::set<int> all;
    for (int i = 0; i < OverMaster::NUM_UNLOCKABLES; ++i) all.insert(i);
    SeedWaiting(all);
    UnlockableUnlocker* u = Open();
    ASSERT_NE(u, nullptr);
    const auto shown = ShownLocks(*u);
    ASSERT_EQ(shown.size(), 13u);
    for (float y : {30.0f, -30.0f}) {
        std::vector<float> xs;
        for (auto* l : shown)
            if (l->transform()->localPosition().y == y) xs.push_back(l->transform()->localPosition().x);
        EXPECT_EQ(xs.size(), y > 0 ? 7u : 6u);
        float sum = 0;
        for (size_t i = 0; i < xs.size(); ++i) {
            sum += xs[i];
            if (i > 0) {
                EXPECT_EQ(xs[i] - xs[i - 1], UnlockableUnlocker::X_SPACING);
            }
        }
        EXPECT_EQ(sum, 0.0f) << "the row is centred";
    }
}

// Each padlock shows the button of its unlockable, in unlockable order.
TEST_F(UnlockScreenTest, PadlocksShowTheFacesOfWhatWasEarned) {
    SeedWaiting(
        {OverMaster::UNLOCKABLE_SEVEREMODE, OverMaster::UNLOCKABLE_BOSSRUSH_HARD, OverMaster::UNLOCKABLE_CREDITS});
    UnlockableUnlocker* u = Open();
    ASSERT_NE(u, nullptr);
    LocalizationMaster* lm = om().lm.Get();
    ASSERT_NE(lm, nullptr);
    const int faces[] = {22, 3, 34};
    for (int k = 0; k < 3; ++k) {
        const eng::Sprite* s = lm->GetUnlockableSprite(faces[k]);
        ASSERT_NE(s, nullptr);
        eng::Transform* face = u->locks[static_cast<size_t>(k)]->transform()->Find("Face");
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->gameObject()->GetComponent<eng::SpriteRenderer>()->sprite, s->name) << "padlock " << k;
    }
}

// Every unlockable has a drawn picture of its own: a real frame (no placeholder), different from
// every other unlockable's, and none of the language's button faces (whose numbers are the option
// icons), in any language.
TEST_F(UnlockScreenTest, EveryUnlockableHasItsOwnPictureApartFromTheOptionFaces) {
    SeedWaiting({});
    UnlockableUnlocker* u = Open();
    ASSERT_NE(u, nullptr);
    LocalizationMaster* lm = om().lm.Get();
    ASSERT_NE(lm, nullptr);
    std::set<std::string> seen;
    for (int lang : {LocalizationMaster::LAN_EN, LocalizationMaster::LAN_AR, LocalizationMaster::LAN_KO}) {
        lm->SetLanguage(lang);
        std::set<std::string> optionFaces;
        for (const eng::Sprite* s : lm->buttonSprites) optionFaces.insert(s->name);
        ASSERT_FALSE(optionFaces.empty()) << "language " << lang;
        for (int i = 0; i < OverMaster::NUM_UNLOCKABLES; ++i) {
            const int face = u->unlockableFaceButtonIDs[static_cast<size_t>(i)];
            const eng::Sprite* s = u->FaceSprite(face);
            ASSERT_NE(s, nullptr) << "unlockable " << i << " (face " << face << ") has no picture";
            EXPECT_FALSE(s->placeholder) << "unlockable " << i << " is a placeholder";
            EXPECT_EQ(optionFaces.count(s->name), 0u) << "unlockable " << i << " shows an option face";
            if (lang == LocalizationMaster::LAN_EN) {
                EXPECT_TRUE(seen.insert(s->name).second) << "unlockable " << i << " shares its picture";
            }
        }
    }
}

// Waiting ones become unlocked in memory and in the store before the show begins; locked and
// already unlocked ones stay as they were.
TEST_F(UnlockScreenTest, StoresTheNewStatesAtOnce) {
    std::vector<int> seeded(OverMaster::NUM_UNLOCKABLES, OverMaster::UL_LOCKED);
    seeded[0] = OverMaster::UL_UNLOCKED;
    seeded[2] = OverMaster::UL_TOUNLOCK;
    seeded[9] = OverMaster::UL_TOUNLOCK;
    seeded[12] = OverMaster::UL_UNLOCKED;
    Seed(seeded);
    UnlockableUnlocker* u = Open();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->count, 2);
    for (int i = 0; i < OverMaster::NUM_UNLOCKABLES; ++i) {
        const int want =
            seeded[static_cast<size_t>(i)] == OverMaster::UL_LOCKED ? OverMaster::UL_LOCKED : OverMaster::UL_UNLOCKED;
        EXPECT_EQ(om().unlockableStates[static_cast<size_t>(i)], want) << "unlockable " << i;
        EXPECT_EQ(eng::Prefs::GetInt(SaveKeys::Unlockable(i), -1), want) << "stored " << i;
    }
}

// The show's rhythm: a second of fade-in, 0.75 s, the padlocks 0.75 s apart, 2 s on the last, a
// second of fade-out; with nothing new, 1 + 2 + 1 s. Then the title.
struct Show {
    const char* name;
    float dt;
    int count;
};
const Show SHOWS[] = {
    {"EmptyAt60", 1.0f / 60.0f, 0},
    {"EmptyAtStep002", 0.02f, 0},
    {"ThreeAt60", 1.0f / 60.0f, 3},
    {"ThreeAtStep002", 0.02f, 3},
};

class UnlockShowTest : public UnlockScreenTest, public ::testing::WithParamInterface<Show> {};

TEST_P(UnlockShowTest, OpensThePadlocksInTurnThenLeavesForTheTitle) {
    const Show& c = GetParam();
    std::set<int> waiting;
    for (int i = 0; i < c.count; ++i) waiting.insert(3 + i);
    SeedWaiting(waiting);
    UnlockableUnlocker* u = Open(c.dt);
    ASSERT_NE(u, nullptr);
    std::vector<eng::Animator*> anims;
    for (int k = 0; k < c.count; ++k) anims.push_back(u->locks[static_cast<size_t>(k)]->GetComponent<eng::Animator>());
    std::vector<long> opened(static_cast<size_t>(c.count), -1);
    long request = -1;
    bool wasIdle = false;
    for (int f = 0; f < 2000 && request < 0; ++f) {
        Step();
        for (int k = 0; k < c.count; ++k)
            if (opened[static_cast<size_t>(k)] < 0 && anims[static_cast<size_t>(k)]->enabled())
                opened[static_cast<size_t>(k)] = eng::Time::frameCount - setUpFrame;
        wasIdle = wasIdle || !om().loading;
        if (wasIdle && om().loading) request = eng::Time::frameCount - setUpFrame;
    }
    for (int k = 0; k < c.count; ++k) {
        EXPECT_NEAR(static_cast<double>(opened[static_cast<size_t>(k)]),
                    UnlockFrames(1 + UnlockableUnlocker::OPEN_DELAY * static_cast<float>(k + 1), c.dt), 2.0)
            << "padlock " << k;
    }
    const float length = c.count == 0 ? 1 + UnlockableUnlocker::EMPTY_HOLD + 1
                                      : 1 + UnlockableUnlocker::OPEN_DELAY * static_cast<float>(c.count) +
                                            UnlockableUnlocker::LAST_HOLD + 1;
    EXPECT_NEAR(static_cast<double>(request), UnlockFrames(length, c.dt), 2.0);
    EXPECT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
}

INSTANTIATE_TEST_SUITE_P(Shows, UnlockShowTest, ::testing::ValuesIn(SHOWS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnlockScreenTest, ASkipStillKeepsThemUnlocked) {
    SeedWaiting({OverMaster::UNLOCKABLE_SPEEDRUN_NORMAL});
    UnlockableUnlocker* u = Open();
    ASSERT_NE(u, nullptr);
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_UNLOCKING));
    Tap("Escape");
    ASSERT_TRUE(u->skipCutsceneDialog && u->skipCutsceneDialog->activeSelf()) << "the scene holds the dialog";
    Step(2);
    Tap("Return");
    ASSERT_GE(StepUntil([&] { return u->skippedCutscene; }, 30), 0);
    const long skipped = eng::Time::frameCount;
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    EXPECT_LT(eng::Time::frameCount - skipped, UnlockFrames(4, eng::Time::fixedStep)) << "sooner than the show";
    EXPECT_EQ(eng::Prefs::GetInt(SaveKeys::Unlockable(OverMaster::UNLOCKABLE_SPEEDRUN_NORMAL), -1),
              OverMaster::UL_UNLOCKED);
}

// A dialog open at time scale 0 when something else moves the game on must not freeze the next
// scene.
TEST_F(UnlockScreenTest, TheNextSceneRunsAtFullSpeed) {
    SeedWaiting({OverMaster::UNLOCKABLE_HARDMODE});
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_UNLOCKING));
    Tap("Escape");
    ASSERT_EQ(eng::Time::timeScale, 0.0f);
    om().GoToTitle();
    ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    EXPECT_EQ(eng::Time::timeScale, 1.0f);
    const double t = eng::Time::time;
    Step(10);
    EXPECT_GT(eng::Time::time, t) << "scaled time runs in the title";
}

}  // namespace
