// The shared effect pools: what a level builds, who gets handed out, and what happens when a
// pool runs dry.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/AirPuff.h"
#include "game/effects/Bubble.h"
#include "game/effects/ColossusRubble.h"
#include "game/effects/ImpactOrb.h"
#include "game/effects/ImpactStar.h"
#include "game/effects/Leaf.h"
#include "game/effects/NeutralImpactEffect.h"
#include "game/effects/Splash.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"
#include "support/WorldFixture.h"

using eng::GameObject;
using eng::Vector3;
using nlohmann::json;

namespace {

// Counts the entries that are switched on. A reference that tests false is skipped before it is
// dereferenced, so a pool with gone objects still yields a number.
template <class T>
int Active(const std::vector<eng::Ref<T>>& list) {
    int n = 0;
    for (const auto& e : list)
        if (e && e->gameObject()->activeInHierarchy()) ++n;
    return n;
}

// Keeps one flag per slot in list order, where Active gives only a total. A test can therefore
// tell which slot was taken, not just how many are in use.
template <class T>
std::vector<bool> Pattern(const std::vector<eng::Ref<T>>& list) {
    std::vector<bool> out;
    for (const auto& e : list) out.push_back(e && e->gameObject()->activeInHierarchy());
    return out;
}

}  // namespace

// Builds real pools from level data through MakePools, then calls the spawn methods and reads the
// public lists. The pause flag and the game step are static, so they outlive a test: the
// constructor sets both and the destructor puts them back for whichever test runs next.
class PoolTest : public WorldTest {
protected:
    PoolTest() {
        game::InstallGame(world);
        GameMaster::gamePaused = false;
        // An effect's life and movement can run on this step. The destructor leaves it at 0, so
        // without this line game time would stand still.
        TimeKeeper::capDeltaTime = 1.0f / 60;
    }
    ~PoolTest() override {
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = 0;
    }

    // A level controller holding the level's properties (its own set-up off) with the pools as
    // its child, set up like a level's first frame.
    ObjectPooler& MakePools(json controllerFields = json::object(), json poolFields = json::object(),
                            json more = json::array()) {
        // The caller's fields land in two places: controllerFields on the disabled GameMaster,
        // where water level and leaf terrain live, and poolFields on the ObjectPooler component,
        // where they override the limits and templates of the prefab.
        json objects =
            json::array({{{"name", "GameMaster"},
                          {"components", {{{"type", "GameMaster"}, {"enabled", false}, {"fields", controllerFields}}}},
                          {"children",
                           {{{"prefab", "prefabs/ObjectPooler.json"},
                             {"components", {{{"type", "ObjectPooler"}, {"fields", poolFields}}}}}}}}});
        // Extra objects become further roots in the same Instantiate call, so they already exist
        // when the first frame runs and the pools are set up.
        for (auto& o : more) objects.push_back(o);
        std::string error;
        // Prepare works on the JSON before anything is created, and a failure prints the loader's
        // own message next to the expectation.
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "pool test", error)) << error;
        eng::SceneLoader::Instantiate(objects, nullptr);
        GameMaster::gamePaused = false;  // the controller's set-up pauses play until the opening wipe is done
        Step();
        // The child entry carries no name of its own, so the lookup relies on the prefab to yield
        // one. The reference is good only as long as that object lives.
        return *GameObject::Find("ObjectPooler")->GetComponent<ObjectPooler>();
    }
};

// Five pools come at a fixed size in every case, while the water, leaf and rubble pools depend on
// the level. Each case builds a whole level in the same world and tears it down again.
TEST_F(PoolTest, TheLevelDecidesWhichPoolsExist) {
    struct Case {
        const char* what;
        json controller;
        json more;
        // The expected sizes. The splashes number is checked against both the large and the small
        // list, so water brings ten of each.
        size_t bubbles, splashes, leaves, rubble;
    };
    // The object is inactive on purpose: its presence alone has to bring the rubble pool, even
    // before the fight switches it on.
    const json colossus = {{"name", "Colossus"}, {"active", false}};
    const std::vector<Case> cases = {
        {"a dry level", json::object(), json::array(), 0, 0, 0, 0},
        {"water", {{"waterLevel", 40}}, json::array(), 50, 10, 0, 0},
        {"water at 0 is no water", {{"waterLevel", 0}}, json::array(), 0, 0, 0, 0},
        {"leaf terrain", {{"leafTerrain", true}}, json::array(), 0, 0, 50, 0},
        {"the Colossus, still switched off", json::object(), json::array({colossus}), 0, 0, 0, 30},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ObjectPooler& op = MakePools(k.controller, json::object(), k.more);
        EXPECT_EQ(op.bubbleList.size(), k.bubbles);
        EXPECT_EQ(op.splashList.size(), k.splashes);
        EXPECT_EQ(op.splashSmallList.size(), k.splashes);
        EXPECT_EQ(op.leafList.size(), k.leaves);
        EXPECT_EQ(op.colossusRubbleList.size(), k.rubble);
        EXPECT_EQ(op.impactStarList.size(), 10u);
        EXPECT_EQ(op.airPuffList.size(), 4u);
        EXPECT_EQ(op.enemyHitSparkList.size(), 6u);
        EXPECT_EQ(op.impactOrbList.size(), 5u);
        EXPECT_EQ(op.neutralImpactEffectList.size(), 20u);
        // Counts can't be negative, so a sum of 0 proves that none of the three pools starts with
        // an effect showing.
        EXPECT_EQ(Active(op.impactStarList) + Active(op.bubbleList) + Active(op.neutralImpactEffectList), 0);
        // With all roots gone and one step run, the lookup by name in the next MakePools can't
        // meet the pooler of this case.
        for (GameObject* go : world.RootObjects()) GameObject::Destroy(go);
        Step();
    }
}

// Ten stars make exactly two bursts of five. The third burst finds nothing idle, and the pool must
// neither grow nor take back a star that is still flying.
TEST_F(PoolTest, StarBurstsTakeFiveEachUntilThePoolIsDry) {
    ObjectPooler& op = MakePools();
    op.SpawnImpactStars({50, 50, 0}, {1, 0, 0}, false);
    EXPECT_EQ(Active(op.impactStarList), 5);
    op.SpawnImpactStars({50, 50, 0}, {1, 0, 0}, true);
    EXPECT_EQ(Active(op.impactStarList), 10);
    // Slots fill in order: 0 to 4 belong to the first burst and 5 to 9 to the second. These two
    // neighbours sit on either side of the border and show that the damage flag is set per burst.
    EXPECT_FALSE(op.impactStarList[4]->isDamageStar);
    EXPECT_TRUE(op.impactStarList[5]->isDamageStar);
    // Capturing starts only now, so the check for an empty log covers the dropped burst and not
    // the set-up.
    eng::LogCapture log;
    op.SpawnImpactStars({50, 50, 0}, {1, 0, 0}, false);  // dropped, silently
    EXPECT_EQ(Active(op.impactStarList), 10);
    EXPECT_EQ(op.impactStarList.size(), 10u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PoolTest, TheBurstDirectionChangesNothing) {
    ObjectPooler& op = MakePools();
    // Reseeding gives both bursts the same random draws, so a difference could come only from vec.
    // Switching every star off afterwards lets the next burst use the same five slots; otherwise
    // it would take slots 5 to 9 and ten velocities would be collected.
    auto burst = [&](Vector3 vec) {
        eng::Random::InitState(7);
        op.SpawnImpactStars({50, 50, 0}, vec, false);
        std::vector<Vector3> vels;
        for (auto& s : op.impactStarList) {
            if (s->gameObject()->activeSelf()) vels.push_back(s->vel);
            s->gameObject()->SetActive(false);
        }
        return vels;
    };
    std::vector<Vector3> a = burst({1, 0, 0}), b = burst({0, -300, 0});
    // Stops the test here on a wrong count, since the loop below would pass without comparing
    // anything if no star had been spawned.
    ASSERT_EQ(a.size(), 5u);
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

TEST_F(PoolTest, TheFirstIdleEffectIsReused) {
    ObjectPooler& op = MakePools();
    for (int i = 0; i < 3; ++i) op.SpawnImpactOrb({10.0f * i, 0, 0});
    EXPECT_EQ(Pattern(op.impactOrbList), (std::vector<bool>{true, true, true, false, false}));
    // Freeing the middle slot tells two strategies apart: a search from the front lands in slot 1,
    // while carrying on after the last one used would land in slot 3.
    ImpactOrb* second = op.impactOrbList[1].Get();
    second->gameObject()->SetActive(false);
    op.SpawnImpactOrb({99, 7, 0});
    EXPECT_EQ(Pattern(op.impactOrbList), (std::vector<bool>{true, true, true, false, false}));
    // The same pointer in the same slot shows that the orb was reused in place and not replaced by
    // a new copy. Position and life must then be those of the new spawn.
    EXPECT_EQ(op.impactOrbList[1].Get(), second);
    EXPECT_EQ(second->transform()->position(), Vector3(99, 7, 0));
    EXPECT_FLOAT_EQ(second->dTime, ImpactOrb::IMPACT_ORB_LIFE);
    // An orb lives its 0.07 s and is idle again.
    Step(5);
    // Five steps of 1/60 s make about 0.083 s. Four would make only 0.067 s and leave the orbs
    // alive.
    EXPECT_EQ(Active(op.impactOrbList), 0);
}

// The limit is cut from 50 to 4 so that two small bombs exhaust it. The second asks for three
// leaves with two idle: it gets those two, and the third is dropped without the list growing.
TEST_F(PoolTest, ALeafBombTakesWhatIsIdle) {
    ObjectPooler& op = MakePools({{"leafTerrain", true}}, {{"maxLeafCount", 4}});
    op.SpawnLeafBomb({100, 100, 0}, 2);
    EXPECT_EQ(Active(op.leafList), 2);
    op.SpawnLeafBomb({100, 100, 0}, 3);
    EXPECT_EQ(Active(op.leafList), 4);
    EXPECT_EQ(op.leafList.size(), 4u);
    for (auto& leaf : op.leafList) {
        // A leaf may be mirrored at random, so either sign is accepted, but its size must stay 1.
        float sx = leaf->transform()->localScale().x;
        EXPECT_TRUE(sx == 1 || sx == -1) << sx;
        EXPECT_FLOAT_EQ(leaf->windWeight, Leaf::LEAF_WIND_WEIGHT);
    }
}

TEST_F(PoolTest, SpawnsPlaceTheirEffectDetachedAndTurnedLikeThePooler) {
    ObjectPooler& op = MakePools();
    // An angle other than 0 is needed to show that the puff takes its rotation from the pooler.
    op.transform()->SetRotation(15);
    GameObject* holder = GameObject::Create("Holder");
    // The puff is hung under another object first. Without that, the check for a null parent could
    // pass even if spawning never detached anything.
    op.airPuffList[0]->transform()->SetParent(holder->transform());
    op.SpawnAirPuff({30, 40, 0}, {-1, 1, 0}, {1, 0, 0, 1});
    AirPuff& puff = *op.airPuffList[0];
    EXPECT_TRUE(puff.gameObject()->activeInHierarchy());
    EXPECT_EQ(puff.transform()->parent(), nullptr);
    EXPECT_EQ(puff.transform()->position(), Vector3(30, 40, 0));
    EXPECT_FLOAT_EQ(puff.transform()->rotation(), 15);
    EXPECT_EQ(puff.transform()->localScale(), Vector3(-1, 1, 0));
    EXPECT_EQ(puff.rend->color, eng::Color(1, 0, 0, 1));
    EXPECT_EQ(puff.vel, Vector3(20, 0, 0));  // blown backwards, mirrored
    EXPECT_FLOAT_EQ(puff.dTime, AirPuff::AIRPUFF_LIFE);
    // Leaving out the colour selects the pooler's default. Slot 0 is still busy, so this puff is
    // found in slot 1.
    op.SpawnAirPuff({0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(op.airPuffList[1]->rend->color, ObjectPooler::POOL_AIR_PUFF_COLOR);
}

TEST_F(PoolTest, SparksAndSingleStarsTakeTheCallersVelocity) {
    ObjectPooler& op = MakePools();
    // A spark without a direction is refused outright, and no slot is used up.
    op.SpawnEnemyHitSpark({0, 0, 0}, Vector3::zero());
    EXPECT_EQ(Active(op.enemyHitSparkList), 0);
    op.SpawnEnemyHitSpark({0, 0, 0}, {3, -4, 0});
    EXPECT_EQ(Active(op.enemyHitSparkList), 1);
    // The direction is kept while the length grows from 5 to 25: 3 becomes 15 and -4 becomes -20.
    EXPECT_EQ(op.enemyHitSparkList[0]->vel, Vector3(15, -20, 0));

    const Vector3 v{10, 0, 0};
    // Unlike a burst, each call takes a single star, so ten calls fill the pool.
    for (int i = 0; i < 10; ++i) op.SpawnImpactStar({0, 0, 0}, v);
    EXPECT_EQ(Active(op.impactStarList), 10);
    for (auto& star : op.impactStarList) {
        EXPECT_FALSE(star->isDamageStar);
        // The caller's velocity points along +x, so this angle is the deviation from it. Its
        // length of 10 comes out as 30 to 60, three to six times as fast. The upper angle is 19,
        // not 20, and the limits are widened slightly for float rounding.
        float speed = star->vel.magnitude(), angle = std::atan2(star->vel.y, star->vel.x) * eng::RAD2DEG;
        EXPECT_GE(speed, 30 - 1e-3f);
        EXPECT_LE(speed, 60 + 1e-3f);
        EXPECT_GE(angle, -20.01f);
        EXPECT_LE(angle, 19.01f);
    }
}

TEST_F(PoolTest, RubbleIsFlungOutFromTheBlow) {
    ObjectPooler& op = MakePools(json::object(), json::object(), json::array({{{"name", "Colossus"}}}));
    op.SpawnColossusRubble({100, 20, 0}, 40);
    // One blow empties the whole pool of thirty.
    EXPECT_EQ(Active(op.colossusRubbleList), 30);
    for (auto& r : op.colossusRubbleList) {
        float x = r->transform()->position().x;
        EXPECT_GE(x, 100 - 23);
        EXPECT_LE(x, 100 + 24);
        // The sideways speed is twice the distance from the blow: a piece starting at 110 flies at
        // +20, one at 90 at -20. Pieces therefore spread and never cross the centre.
        EXPECT_FLOAT_EQ(r->vel.x, 2 * (x - 100));
        EXPECT_GE(r->vel.y, 25);
        EXPECT_LE(r->vel.y, 150);
        EXPECT_FLOAT_EQ(r->dTime, ColossusRubble::RUBBLE_LIFE);
    }
}

// Spawning into pools that were never built must do nothing. GenerateWaterStuff then builds them
// in a level without water, at the sizes set in the pool fields.
TEST_F(PoolTest, WaterEffectsNeedWaterOrARushStage) {
    // The splash check reads back what was played, which needs an open device; without one the
    // test ends here.
    ASSERT_TRUE(eng::AudioDevice::EnsureOpen());
    ObjectPooler& op = MakePools(json::object(), {{"maxBubbleCount", 2}, {"maxSplashCount", 1}});
    op.SpawnBubble({0, 0, 0}, {0, 1, 0});
    op.SpawnSplash({0, 0, 0}, 1);
    EXPECT_TRUE(op.bubbleList.empty());
    EXPECT_TRUE(op.splashList.empty());

    op.GenerateWaterStuff();
    ASSERT_EQ(op.bubbleList.size(), 2u);
    Bubble* first = op.bubbleList[0].Get();
    op.SpawnBubble({5, 6, 0}, {0, 1, 0});
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->vel, Vector3(0, 1, 0));
    // Empties the history so that the last entry can come only from the splash that follows.
    eng::AudioDevice::ClearHistory();
    op.SpawnSplash({0, 0, 0}, 1.5f);
    ASSERT_EQ(Active(op.splashList), 1);
    // The last argument of SpawnSplash ends up as the pitch of the splash's sound.
    EXPECT_FLOAT_EQ(op.splashList[0]->splashSound->pitch(), 1.5f);
    ASSERT_FALSE(eng::AudioDevice::History().empty());
    EXPECT_EQ(eng::AudioDevice::History().back().clip, "SFX/Splash");

    // A rush stage builds them anew; the old copies are no longer handed out.
    op.GenerateWaterStuff();
    ASSERT_EQ(op.bubbleList.size(), 2u);
    // Both slots are compared, because an old bubble kept at a different index would slip past a
    // check of slot 0 alone.
    EXPECT_NE(op.bubbleList[0].Get(), first);
    EXPECT_NE(op.bubbleList[1].Get(), first);
}

TEST_F(PoolTest, ABadTemplateLeavesOnlyItsPoolEmpty) {
    // The capture has to begin before MakePools, since the templates are loaded and reported
    // during set-up.
    eng::LogCapture log;
    ObjectPooler& op = MakePools(json::object(), {{"impactOrbTemplate", "prefabs/effects/Missing.json"},
                                                  {"impactStarTemplate", "prefabs/effects/ImpactOrb.json"}});
    EXPECT_TRUE(op.impactOrbList.empty());
    EXPECT_TRUE(op.impactStarList.empty());  // orbs are no stars
    EXPECT_EQ(op.airPuffList.size(), 4u);
    // The two failures are reported differently: a file that can't be found is named, and one that
    // loads but lacks the wanted effect type is said to hold none.
    EXPECT_TRUE(log.Contains("Missing.json"));
    EXPECT_TRUE(log.Contains("holds no effect"));
    // There is nothing to compare here: the calls only have to return when their pools are empty.
    op.SpawnImpactOrb({0, 0, 0});
    op.SpawnImpactStars({0, 0, 0}, {}, false);
}
