// The Leaf Meelones: the walker's stop to fire (longer with the ball behind it), its entry
// falling, hits that hold it back, its rustle and squeak; the sneaky one's cycle out of its bush,
// its untouchable hiding, its long first wait up high and its body that stays put.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/physics/Collider2D.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/LeafMeelone.h"
#include "game/enemies/LeafMeeloneSneaky.h"
#include "game/enemies/ProjectileSimple.h"

namespace {
constexpr eng::Vector2 MEELONE_SIZE{16, 16};
const std::string CLIP_SQUEAK = "SFX/LeafMeeloneSqueak";
}  // namespace

class LeafMeeloneTest : public GroundEnemyTest {
protected:
    template <class T>
    T* Meelone(eng::Vector3 at, bool falling = false) {
        return SpawnOnFloor<T>(at.x, MEELONE_SIZE, [&](T* e) {
            e->transform()->SetPosition(at);
            if constexpr (std::is_same_v<T, LeafMeelone>) {
                e->falling = falling;
                eng::AudioSource* squeak = e->gameObject()->template AddComponent<eng::AudioSource>();
                squeak->SetClip(CLIP_SQUEAK);
                squeak->SetPlayOnAwake(false);
            }
            for (int i = 0; i < 2; ++i) pool.push_back(Shot<ProjectileSimple>(e, "Shot" + std::to_string(i)));
        });
    }
    LeafMeelone* Walker(float x) { return Meelone<LeafMeelone>({x, floorTop + 8, 0}); }
    std::vector<float> ShotTimes(float seconds) {
        std::vector<float> at;
        for (int f = 2; f <= Frames(seconds); ++f) {
            for (auto* s : pool) s->SetActive(false);
            Step();
            if (ActiveShots() > 0) at.push_back(static_cast<float>(f) * dt());
        }
        return at;
    }
};

TEST_P(LeafMeeloneTest, StopsToFireAtTheEndOfEachWalk) {
    struct Case {
        int difficulty;
        bool ballBehind;
        float first;
    } cases[] = {{OverMaster::DIF_NORMAL, false, 2.25f},
                 {OverMaster::DIF_HARD, false, 1.75f},
                 // Behind it: a 0.25 s turn comes first.
                 {OverMaster::DIF_NORMAL, true, 2.5f}};
    for (const Case& c : cases) {
        DifficultyStandIn stand(c.difficulty);
        PlaceBall({c.ballBehind ? 600.0f : 20.0f, 100, 0});
        LeafMeelone* m = Walker(320);
        EXPECT_FLOAT_EQ(m->transform()->position().y - m->onGroundTestSizeY, floorTop) << "on the floor";
        const std::vector<float> at = ShotTimes(c.first + 0.1f);
        ASSERT_EQ(at.size(), 1u) << c.difficulty;
        EXPECT_NEAR(at[0], c.first, 4 * dt()) << c.difficulty << (c.ballBehind ? " behind" : "");
        EXPECT_EQ(m->vel.x, m->facing.x * m->SPEED_WALK[0]) << "walks on toward the ball";
        EXPECT_EQ(m->facing.x, c.ballBehind ? 1 : -1);
        m->gameObject()->SetActive(false);
        pool.clear();
    }
}

TEST_P(LeafMeeloneTest, EntersFallingBouncesOffWallsAndLandsOnTheGrid) {
    for (int row = 0; row < FLOOR_ROW; ++row) Tiles(15, 15, row, MapContainer::SOLID);  // x 240..256
    PlaceBall({600, 100, 0});
    LeafMeelone* m = Meelone<LeafMeelone>({266, 120, 0}, true);
    m->vel.x = -m->SPEED_WALK[0];
    float lastVy = m->vel.y;
    bool bounced = false;
    while (m->falling) {
        Step();
        bounced = bounced || m->vel.x > 0;
        if (m->falling) {
            EXPECT_NEAR(m->vel.y - lastVy, -250 * dt(), 1e-3f);
            lastVy = m->vel.y;
        }
        ASSERT_LT(m->transform()->position().y, 130) << "falls";
        ASSERT_GT(m->transform()->position().y, 0);
    }
    EXPECT_TRUE(bounced) << "turned off the wall while falling";
    EXPECT_FLOAT_EQ(m->transform()->position().y - m->onGroundTestSizeY, floorTop) << "on the floor's top";
    EXPECT_EQ(m->vel.y, 0);
    EXPECT_EQ(m->vel.x, m->SPEED_WALK[0]);
}

TEST_P(LeafMeeloneTest, TwoHitsAndEachSurvivedOneHoldsItBack) {
    LeafMeelone* m = Walker(320);
    m->stateTimer = 1;
    ASSERT_EQ(Touch(m, Side::Front), Outcome::EnemyHurt);
    EXPECT_EQ(m->health, 1);
    EXPECT_FLOAT_EQ(m->stateTimer, 1.2f);
    m->invincTime = 0;
    ASSERT_EQ(Touch(m, Side::Back), Outcome::EnemyHurt);
    EXPECT_EQ(m->health, 0);
    EXPECT_EQ(Played(CLIP_SQUEAK), 1);
}

TEST_P(LeafMeeloneTest, TheSneakyOnePopsOutFiresAndHides) {
    PlaceBall({20, 100, 0});
    auto* s = Meelone<LeafMeeloneSneaky>({320, floorTop + 8, 0});
    const eng::Vector3 at = s->transform()->position();
    struct Phase {
        float seconds;
        int state;
        bool touchable;
    } phases[] = {{0.5f, LeafMeeloneSneaky::ST_FIRING, true},
                  {1.0f, LeafMeeloneSneaky::ST_HIDING, false},
                  {1.0f, LeafMeeloneSneaky::ST_LOOKING, true},
                  {0.5f, LeafMeeloneSneaky::ST_FIRING, true}};
    EXPECT_EQ(s->state, LeafMeeloneSneaky::ST_LOOKING);
    float t = 0;
    int shots = 0;
    for (const Phase& p : phases) {
        const int before = s->state;
        const int f = StepUntil([&] { return s->state != before; }, Frames(3));
        ASSERT_GT(f, 0);
        t = static_cast<float>(f) * dt();
        EXPECT_NEAR(t, p.seconds, 2 * dt()) << "into " << p.state;
        EXPECT_EQ(s->state, p.state);
        EXPECT_EQ(s->coll->enabled(), p.touchable) << "in " << p.state;
        if (p.state == LeafMeeloneSneaky::ST_FIRING) ++shots;
        for (auto* sh : pool) sh->SetActive(false);
    }
    EXPECT_EQ(shots, 2);
    EXPECT_EQ(s->transform()->position().x, at.x) << "never moves";
    EXPECT_EQ(s->GetVel().y, -1) << "a ball pushed by it goes down";
}

TEST_P(LeafMeeloneTest, TheSneakyOneWaitsLongerUpHighAndItsBodyStaysPut) {
    struct Case {
        float y, firstWait;
    } cases[] = {{floorTop + 8, 0.5f}, {152, 2.5f}, {168, 2.5f}};
    for (const Case& c : cases) {
        PlaceBall({20, 100, 0});
        auto* s = Meelone<LeafMeeloneSneaky>({320, c.y, 0});
        EXPECT_NEAR(s->stateTimer + dt(), c.firstWait, 1e-5f) << c.y << ": one step has run";
        ASSERT_EQ(Touch(s, Side::Above), Outcome::EnemyHurt);
        const eng::Vector3 at = s->transform()->position();
        Step(Frames(0.5f));
        EXPECT_EQ(s->transform()->position().y, at.y) << "does not fall";
        s->gameObject()->SetActive(false);
        pool.clear();
    }
}

TEST_P(LeafMeeloneTest, DeathReleasesItsContents) {
    ExpectDeathReleasesContents<LeafMeelone>(MEELONE_SIZE, Side::Front, [](LeafMeelone* m) { m->health = 1; });
}

GROUND_ENEMY_STEPS(LeafMeeloneTest);

class LeafMeeloneLevelTest : public GroundEnemyLevelTest {};

TEST_F(LeafMeeloneLevelTest, FromTheirPrefabsBothStandOnTheBlock) {
    OpenAndPlay();
    eng::LogCapture log;
    PutBall({40, 120, 0});
    auto* m = Place<LeafMeelone>("LeafMeelone", {120, 56, 0});
    auto* s = Place<LeafMeeloneSneaky>("LeafMeeloneSneaky", {150, 56, 0});
    ASSERT_NE(m, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(m->transform()->position().y - m->onGroundTestSizeY, 48);
    EXPECT_EQ(m->sounds.size(), 5u);
    EXPECT_EQ(s->sounds.size(), 4u);
    Step(180);
    EXPECT_GT(m->health, 0);
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(LeafMeeloneData, AnimationDataHoldsTheStatesItsCodePlays) {
    for (const char* c : {"LeafMeelone", "LeafMeeloneSneaky"}) ExpectAnimationData(c);
}
