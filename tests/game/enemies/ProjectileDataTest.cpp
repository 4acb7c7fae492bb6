// The shots' prefabs and animation data against what their code expects.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/Projectile.h"
#include "game/enemies/ProjectileBig.h"
#include "game/state/GameStateFixture.h"
#include "game/state/OverMaster.h"
#include "support/WorldFixture.h"

namespace {

// Loads the installed game's real data and holds it against what the shot classes need. The
// constructor installs the game into the world before a test body runs, so prefabs are
// instantiated in a world that already has it. One step then runs a shot's set-up, which is when
// its return to the pool shows. The animator check walks the registered requirements instead of
// prefabs, and the difficulty check sets the master's difficulty by hand and reads back the table
// index.
class ProjectileDataTest : public WorldTest {
protected:
    ProjectileDataTest() { game::InstallGame(world); }
};

TEST_F(ProjectileDataTest, EveryShotPrefabLoadsAsAPoolObject) {
    struct Case {
        const char* name;
        // Expected length of deathParticle; the two rocks carry two effects, the other shots none.
        size_t impactEffects;
    } cases[] = {{"ProjectileSimple", 0},      {"ProjectileBig", 0},
                 {"ProjectileHoriz", 0},       {"ProjectileFallingRock", 2},
                 {"ProjectileFallingRockRandom", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        eng::GameObject* go =
            eng::SceneLoader::InstantiatePrefab(std::string("prefabs/projectiles/") + c.name + ".json", nullptr, &error);
        ASSERT_NE(go, nullptr) << error;
        EXPECT_EQ(go->layer, 10) << "the ball's probes find objects there";
        Projectile* p = go->GetComponent<Projectile>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ClassName(), c.name);
        EXPECT_NE(go->GetComponent<eng::Collider2D>(), nullptr);
        EXPECT_FALSE(p->reflectsBall) << "a shot is not something to bounce off";
        ASSERT_EQ(p->deathParticle.size(), c.impactEffects);
        for (auto& e : p->deathParticle) EXPECT_TRUE(e) << "impact effect reference resolves";
        {
            eng::LogCapture quiet;
            Step();
        }
        EXPECT_FALSE(go->activeSelf()) << "its set-up puts it in the pool";
    }
}

TEST_F(ProjectileDataTest, BigShotTrailReferencesResolve) {
    std::string error;
    eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/projectiles/ProjectileBig.json", nullptr, &error);
    ASSERT_NE(go, nullptr) << error;
    auto* big = go->GetComponent<ProjectileBig>();
    // An empty list would let the loop below pass without checking a reference, so emptiness stops
    // the test first.
    ASSERT_FALSE(big->particles.empty());
    for (auto& p : big->particles) {
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->activeSelf()) << "trail particles wait until emitted";
    }
}

TEST_F(ProjectileDataTest, ControllersHoldEveryStateTheCodePlays) {
    int checked = 0;
    for (const auto& c : eng::AnimatorRequirements::All()) {
        if (c.name != "ProjectileSimple" && c.name != "ProjectileBig" && c.name != "ProjectileHoriz" &&
            c.name != "ProjectileFallingRock")
            continue;
        ++checked;
        EXPECT_EQ(eng::AnimatorRequirements::Check(c), std::vector<std::string>{}) << c.name;
    }
    // Controllers are picked by name, so one that is renamed or no longer registered would drop
    // out silently; the count catches that.
    EXPECT_EQ(checked, 4);
}

}  // namespace

namespace {

using ProjectileDifficulty = GameStateTest;

TEST_F(ProjectileDifficulty, SevereUsesTheHardTables) {
    BootAndSetUp();
    // Indexed by the difficulty value itself, so normal, hard and severe have to be 0, 1 and 2;
    // severe shares index 1 with hard.
    const int expected[] = {0, 1, 1};
    for (int d : {OverMaster::DIF_NORMAL, OverMaster::DIF_HARD, OverMaster::DIF_SEVERE}) {
        om().currentDifficulty = d;
        EXPECT_EQ(Projectile::DifficultyIndex(), expected[d]) << d;
    }
}

}  // namespace
