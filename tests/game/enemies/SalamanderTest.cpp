// The lava salamander: lurking below its placed spot, swaying and leaping only for a near ball
// on normal, leaping at every chance and turning from walls on hard, its splashes and fire drops
// at the surface, and the drops' course. From its prefab, a leap in the fixture level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/effects/SplashLava.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileSalamander.h"
#include "game/enemies/Salamander.h"

namespace {
// Lurker gives this size to the collider itself, as its salamander is built in code and not from
// the prefab.
constexpr eng::Vector2 SALAMANDER_SIZE{12, 16};
constexpr float PLACED_Y = 64;  // its lurking height is 56
}  // namespace

// Builds a salamander with four fire drops and two splashes, and follows its leaps frame by frame.
// Lurker returns after one step, by which time basePos is set and, on hard, a leap may already
// have begun. Follow places the ball before each step and gathers what happened in a Watch. The
// splashes leave their parent during set-up, so switching the salamander off does not switch them
// off, and a case that runs several salamanders must clear both lists before the next.
class SalamanderTest : public GroundEnemyTest {
protected:
    Salamander* Lurker(float x = 320) {
        Salamander* s = Spawn<Salamander>({x, PLACED_Y, 0}, false);
        s->gameObject()->GetComponent<eng::BoxCollider2D>()->SetSize(SALAMANDER_SIZE);
        s->dontMoveThroughFloors = false;
        s->dontMoveThroughWalls = false;
        for (int i = 0; i < 4; ++i) pool.push_back(Shot<ProjectileSalamander>(s, "Drop" + std::to_string(i)));
        for (int i = 0; i < 2; ++i) {
            eng::GameObject* go = eng::GameObject::Create("Splash" + std::to_string(i), s->transform());
            go->AddComponent<SplashLava>();
            go->SetActive(false);
            s->lavaSplash.emplace_back(go);
            splashes.push_back(go);
        }
        PlaceBall(BALL_AWAY);  // set up with the ball far away, whatever a case did before
        Step();
        return s;
    }
    // How many splashes were switched on while stepping for seconds, and the highest the
    // salamander rose above its lurking height.
    struct Watch {
        int splashes = 0;
        float top = 0;
        // The limits start the wrong way round, so the first frame sets both.
        float xMin = 1e9f, xMax = -1e9f;
        int leaps = 0;
    };
    // The ball is held at ballOffset from it, or from its lurking spot when fromBase is set.
    Watch Follow(Salamander* s, float seconds, eng::Vector3 ballOffset, bool fromBase = false) {
        // The state is taken before the first step, so a leap already under way is not counted,
        // while one begun on the first step is.
        Watch w;
        std::vector<bool> was(splashes.size(), false);
        int lastState = s->state;
        for (int i = 0; i < Frames(seconds); ++i) {
            // The ball is moved before the step, so the salamander acts on this frame's offset.
            // Measured from basePos the ball stands still; measured from the salamander it goes
            // along with every leap and never gets nearer.
            PlaceBall((fromBase ? s->basePos : s->transform()->position()) + ballOffset);
            Step();
            for (size_t k = 0; k < splashes.size(); ++k) {
                // Only a change from off to on counts, so a splash that plays for many frames is
                // one splash.
                if (splashes[k]->activeSelf() && !was[k]) ++w.splashes;
                was[k] = splashes[k]->activeSelf();
            }
            const eng::Vector3 p = s->transform()->position();
            w.top = std::max(w.top, p.y - s->basePos.y);
            w.xMin = std::min(w.xMin, p.x);
            w.xMax = std::max(w.xMax, p.x);
            if (s->state == Salamander::ST_JUMPING && lastState == Salamander::ST_HIDING) ++w.leaps;
            lastState = s->state;
        }
        return w;
    }
    std::vector<eng::GameObject*> splashes;
};

TEST_P(SalamanderTest, LurksEightBelowWhereItWasPlaced) {
    Salamander* s = Lurker();
    EXPECT_EQ(s->basePos, eng::Vector3(320, PLACED_Y - 8, 0));
    EXPECT_EQ(splashes[0]->transform()->parent(), nullptr) << "its splashes leave it";
}

TEST_P(SalamanderTest, OnNormalOnlyANearBallDrawsItOutAndItLeapsStraightUp) {
    struct Case {
        // The distance is from the lurking spot, so the sway of 4 changes it: a ball at 85 comes
        // to about 81 and must still not draw it out.
        float ballDx;
        bool leaps;
    } cases[] = {{50, true}, {-70, true}, {85, false}, {-120, false}};
    for (const Case& c : cases) {
        Salamander* s = Lurker();
        // Two seconds: one leap (1.2 s) and most of the pause after it.
        const Watch w = Follow(s, 2, {c.ballDx, 30, 0}, true);
        EXPECT_EQ(w.leaps > 0, c.leaps) << "ball " << c.ballDx << " away";
        if (c.leaps) {
            // The peak is speed squared over twice the gravity, 22500 / 500 = 45. The allowance is
            // one frame's rise at full speed, 2.5 at sixty steps a second, and a half.
            EXPECT_NEAR(w.top, 150.0f * 150 / (2 * 250), 150 * dt() + 0.5f) << c.ballDx;
            EXPECT_EQ(w.splashes, 2 * w.leaps) << "out and back in";
        } else {
            // It may pass the limit by one step's travel at 10 a second before it turns. At that
            // pace it needs 0.4 s to one end and 0.8 s across, so two seconds show both ends.
            EXPECT_GE(w.xMin, 320 - 4 - 10 * dt() - 0.01f) << "sways 4 either way";
            EXPECT_LE(w.xMax, 320 + 4 + 10 * dt() + 0.01f);
            EXPECT_LT(w.xMin, 317) << "it does sway";
            EXPECT_GT(w.xMax, 323);
        }
        s->gameObject()->SetActive(false);
        // The splashes are no longer its children and have to be switched off one by one.
        for (auto* g : splashes) g->SetActive(false);
        for (auto* d : pool) d->SetActive(false);
        splashes.clear();
        pool.clear();
    }
}

TEST_P(SalamanderTest, OnHardItLeapsSidewaysWhereverTheBallIs) {
    // Set before Lurker, because the step in there already runs on this difficulty.
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    Salamander* s = Lurker();
    for (int i = 0; i < Frames(1) && s->state != Salamander::ST_JUMPING; ++i) Step();
    ASSERT_EQ(s->state, Salamander::ST_JUMPING);
    // Either direction will do here; the wall test below checks which way it goes.
    EXPECT_EQ(std::fabs(s->vel.x), 70);
    const Watch w = Follow(s, 3, {300, 0, 0});
    // The first leap is in progress when Follow starts and is not counted. One lasts 2 * 200 / 450
    // = 0.89 s, so three seconds have room for two more.
    EXPECT_GE(w.leaps, 2) << "again and again, with the ball far away";
    EXPECT_NEAR(w.top, 200.0f * 200 / (2 * 450), 200 * dt() + 0.5f);
}

TEST_P(SalamanderTest, OnHardAWallAheadTurnsTheLeap) {
    DifficultyStandIn hard(OverMaster::DIF_HARD);
    struct Case {
        // Columns are 16 wide and it lurks at x 320. A leap to the left carries it 70 * 0.89,
        // about 62, to x 258. Column 17, x 272 to 288, is in the way and turns it right; column
        // 14, x 224 to 240, is out of reach and does not.
        int column;  // of a wall on its left, at the height it looks
        float vx;
    } cases[] = {{17, 70}, {14, -70}};
    for (const Case& c : cases) {
        // Both columns are emptied first, so the wall of the case before does not stay.
        for (int col : {14, 17}) Tiles(col, col, 7, MapContainer::EMPTY);
        Tiles(c.column, c.column, 7, MapContainer::SOLID);
        // Facing left, it leaps at once.
        Salamander* s = Lurker();
        ASSERT_EQ(s->state, Salamander::ST_JUMPING);
        EXPECT_EQ(s->vel.x, c.vx) << "wall in column " << c.column;
        s->gameObject()->SetActive(false);
        for (auto* d : pool) d->SetActive(false);
        pool.clear();
        splashes.clear();
    }
}

TEST_P(SalamanderTest, BreakingTheSurfaceItThrowsTwoFireDropsOutToBothSides) {
    Salamander* s = Lurker();
    PlaceBall({330, 100, 0});
    // Stepping stops on the first frame with a drop in the air, so the speeds below are those at
    // the throw, give or take one step of gravity.
    ASSERT_GE(StepUntil([&] { return ActiveShots() > 0; }, Frames(2)), 0);
    EXPECT_TRUE(s->emerged);
    // The throw comes at the surface, well above the lurking height, and not when the leap begins.
    EXPECT_GE(s->transform()->position().y, s->basePos.y + 23);
    ASSERT_EQ(ActiveShots(), 2);
    std::vector<float> xs;
    for (auto* d : pool)
        if (d->activeSelf()) {
            auto* p = d->GetComponent<ProjectileSalamander>();
            xs.push_back(p->vel.x);
            EXPECT_NEAR(p->vel.y, 150, 225 * dt() + 0.01f);
            EXPECT_EQ(p->ballDeathProperty, Hittable::BALLDEATHEFFECT_FIRE);
            // The picture faces left at scale 1, so a drop flying right is mirrored.
            EXPECT_EQ(d->transform()->localScale().x, p->vel.x > 0 ? -1 : 1) << "drawn flying its way";
        }
    // Sorted because either drop may be the one thrown left; one must go each way.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{-25, 25}));
}

TEST_P(SalamanderTest, AFireDropBurnsOutOnceItFallsBelowWhereItLeft) {
    Salamander* s = Lurker();
    // Fired directly, without a leap, so the flight starts from a known moment.
    s->FireProjectile({25, 150, 0});
    auto* d = pool[0]->GetComponent<ProjectileSalamander>();
    const float from = d->baseY;
    int frames = 0;
    // dTime stays 0 until the drop starts to burn out. The limit of three seconds makes a drop
    // that never does so fail instead of looping for ever.
    while (d->dTime == 0 && frames < Frames(3)) {
        Step();
        ++frames;
    }
    // Up and down again takes 2 * 150 / 225 = 1.33 s, or 80 frames at sixty steps a second.
    EXPECT_NEAR(frames * dt(), 2 * 150.0f / 225, 3 * dt()) << "up and back down in open air";
    EXPECT_LT(d->transform()->position().y, from);
    const int gone = StepUntil([&] { return !d->gameObject()->activeSelf(); }, Frames(1));
    EXPECT_NEAR(gone * dt(), 0.15f, dt() * 1.01f);
}

TEST_P(SalamanderTest, FarOffScreenItsDropsVanishAndItMakesNoSplash) {
    master->scrollPosR = 256;
    // 40 beyond the screen's edge, leaping straight up for a ball beside it: it has no activity
    // window.
    Salamander* s = Lurker(256 + 40);
    PlaceBall({300, 100, 0});
    std::vector<int> activeFor(pool.size(), 0);
    int longest = 0;
    int splashed = 0;
    bool surfaced = false;
    for (int i = 0; i < Frames(2); ++i) {
        Step();
        for (size_t k = 0; k < pool.size(); ++k) {
            // Counts frames in a row for each drop and starts again when it is off, so a drop used
            // twice is not taken for one long flight.
            activeFor[k] = pool[k]->activeSelf() ? activeFor[k] + 1 : 0;
            longest = std::max(longest, activeFor[k]);
        }
        // This adds up active frames, not splashes, which is enough as the sum has to be zero.
        for (auto* g : splashes) splashed += g->activeSelf() ? 1 : 0;
        // Remembered once seen, as emerged need not last until the end. Without it, a salamander
        // that never leapt would pass the two checks below.
        surfaced = surfaced || s->emerged;
    }
    ASSERT_TRUE(surfaced) << "it leapt all the same";
    EXPECT_LE(longest, 1) << "each drop was gone on its first step";
    EXPECT_EQ(splashed, 0);
}

TEST_P(SalamanderTest, ExposedOneTouchKillsIt) {
    for (Side side : {Side::Above, Side::Front, Side::Below}) {
        // Each side gets a fresh salamander, because the touch before has killed the last one.
        Salamander* s = Lurker();
        EXPECT_EQ(Touch(s, side), Outcome::EnemyHurt) << Name(side);
        EXPECT_EQ(s->health, 0);
        s->gameObject()->SetActive(false);
        pool.clear();
        splashes.clear();
    }
}

GROUND_ENEMY_STEPS(SalamanderTest);

class SalamanderLevelTest : public GroundEnemyLevelTest {};

TEST_F(SalamanderLevelTest, LeapsOutThrowingDropsAndSplashes) {
    OpenAndPlay();
    eng::LogCapture log;
    Salamander* s = Place<Salamander>("Salamander", {300, 40, 0});
    ASSERT_NE(s, nullptr);
    PutBall({310, 120, 0});
    bool dropped = false, splashed = false;
    float top = 0;
    for (int i = 0; i < 180; ++i) {
        Step();
        // Drops and splashes come and go within the three hundred or fewer frames a leap needs, so
        // each is noted on whichever frame it is active.
        for (auto& d : s->projectile) dropped = dropped || d->activeSelf();
        for (auto& g : s->lavaSplash) splashed = splashed || g->activeSelf();
        top = std::max(top, s->transform()->position().y - s->basePos.y);
    }
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(splashed);
    // The same peak as on normal in the open, 150 * 150 / 500, now with the prefab's own values.
    EXPECT_NEAR(top, 45, 3);
    EXPECT_GE(PlayedClip("SFX/SalamanderSplash"), 1);
    EXPECT_FALSE(log.Contains("no state"));
}

TEST(SalamanderData, AnimationDataHoldsTheStatesItsCodePlays) {
    for (const char* c : {"Salamander", "ProjectileSalamander", "SalamanderSplash"}) ExpectAnimationData(c);
}
