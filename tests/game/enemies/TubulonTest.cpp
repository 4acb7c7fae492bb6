// The face-column turret: the column its master builds down to the ground, the faces' ripple and
// rate, the tube shot's aim and hold, eyes knocked out by the ball and by fireballs, and the
// column's break from the top down once the last eye is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/enemies/GroundEnemyFixture.h"
#include "game/enemies/ProjectileTubulon.h"
#include "game/enemies/Tubulon.h"
#include "game/enemies/TubulonBlock.h"

// Builds a turret column from hand-made objects and checks it step by step: its layout, firing
// rhythm, answers to hits and collapse. Column() sets up a template and a master, steps the world
// until the copies exist, then gathers the live parts into blocks, faces and pool. Those three
// lists share one index, counted from the top, and the tests lean on that to pair a face with its
// block and its shot. Each call to Column() puts the previous column away first, so one test can
// build several. A second suite at the end repeats the main path with the level's own prefab.
class TubulonTest : public GroundEnemyTest {
protected:
    // Centre of the column: 200 is the middle of the 16-wide tile from 192 to 208, so the faces, 8
    // to the left, sit on that tile's edge.
    static constexpr float X = 200;
    // A block with its face and one tube shot, as the level's template holds them.
    eng::GameObject* Block(const std::string& name, bool active) {
        eng::GameObject* go = eng::GameObject::Create(name);
        // Switched before any component is added, so an inactive block can still be given its
        // settings before its set-up runs.
        go->SetActive(active);
        go->SetLayer(LAYER_OBJECTS);
        go->AddComponent<eng::BoxCollider2D>()->SetSize({16, 16});
        for (int i = 0; i < 3; ++i) go->AddComponent<eng::AudioSource>()->SetPlayOnAwake(false);
        TubulonBlock* b = go->AddComponent<TubulonBlock>();
        eng::GameObject* face = eng::GameObject::Create("Face");
        face->SetLayer(LAYER_OBJECTS);
        face->transform()->SetParent(go->transform(), false);
        face->AddComponent<eng::BoxCollider2D>()->SetSize({8, 14});
        for (const std::string& clip : {CLIP_DIE, CLIP_DAMAGE, CLIP_REBOUND}) {
            eng::AudioSource* s = face->AddComponent<eng::AudioSource>();
            s->SetClip(clip);
            s->SetPlayOnAwake(false);
        }
        Tubulon* t = face->AddComponent<Tubulon>();
        // The face keeps its own link to its block because it does not stay a child: after the
        // set-up Column() finds the faces among the root objects.
        t->papa = b;
        eng::GameObject* shot = eng::GameObject::Create("TubeShot");
        shot->SetLayer(LAYER_OBJECTS);
        shot->transform()->SetParent(face->transform(), false);
        shot->AddComponent<eng::BoxCollider2D>()->SetSize({6, 6});
        shot->AddComponent<ProjectileTubulon>();
        shot->SetActive(false);
        t->projectile.emplace_back(shot);
        return go;
    }
    // A master with its lowest ground distance below it at y 16: 16 x blocks of the column.
    TubulonBlock* Column(int blocksBelow) {
        for (auto* b : blocks) b->gameObject()->SetActive(false);
        for (auto* f : faces) f->gameObject()->SetActive(false);
        blocks.clear();
        faces.clear();
        pool.clear();
        // Standing blocks mark their tiles as HITTABLE, so the rows above the floor are emptied.
        // Otherwise the marks of the column before would still be in the grid when the new master
        // looks for the ground.
        for (int row = 0; row < FLOOR_ROW; ++row) Tiles(0, GRID_W - 1, row, MapContainer::EMPTY);
        eng::GameObject* tmpl = Block("Template", false);
        eng::GameObject* m = Block("Column", false);
        m->transform()->SetPosition({X, 16 + 16.0f * blocksBelow + 8, 0});
        TubulonBlock* master = m->GetComponent<TubulonBlock>();
        master->isMaster = true;
        master->blockTemplate = tmpl;
        // Activated only now, with isMaster and blockTemplate filled in, since the first step
        // already builds from them.
        m->SetActive(true);
        Step();
        Step();  // the copies' set-up
        for (auto* go : eng::World::Current().RootObjects()) {
            // The activeSelf test leaves out the template and the parts of earlier columns, which
            // are switched off but still in the world.
            if (auto* b = go->GetComponent<TubulonBlock>(); b && go->activeSelf()) blocks.push_back(b);
            if (auto* f = go->GetComponent<Tubulon>(); f && go->activeSelf()) faces.push_back(f);
        }
        // The world's order of root objects is not relied on. IDs run from 0 at the master
        // downwards, and sorting the faces by their block's ID gives both lists the same index.
        std::sort(blocks.begin(), blocks.end(), [](auto* a, auto* b) { return a->ID < b->ID; });
        std::sort(faces.begin(), faces.end(), [](auto* a, auto* b) { return a->papa->ID < b->papa->ID; });
        for (auto* f : faces) pool.push_back(f->projectile[0].Get());
        return master;
    }
    std::vector<TubulonBlock*> blocks;
    std::vector<Tubulon*> faces;
};

TEST_P(TubulonTest, TheMasterBuildsItsColumnDownToTheGround) {
    struct Case {
        int below;
    } cases[] = {{0}, {1}, {3}};
    for (const Case& c : cases) {
        TubulonBlock* m = Column(c.below);
        ASSERT_EQ(blocks.size(), static_cast<size_t>(c.below + 1)) << c.below;
        EXPECT_EQ(m->count, c.below + 1) << "one face per block";
        ASSERT_EQ(faces.size(), blocks.size());
        for (size_t i = 0; i < blocks.size(); ++i) {
            const eng::Vector3 p = blocks[i]->transform()->position();
            EXPECT_EQ(blocks[i]->ID, static_cast<int>(i));
            EXPECT_EQ(blocks[i]->originalCount, c.below);
            EXPECT_EQ(p.y, m->transform()->position().y - 16.0f * i);
            EXPECT_EQ(grid->MapContents(p.x, p.y), MapContainer::HITTABLE) << "holds its tile";
            EXPECT_EQ(faces[i]->transform()->position().x, X - 8) << "on the block's left";
            // Guards the copying: a copied face must point to its own copied block, not to the
            // template's.
            EXPECT_EQ(faces[i]->papa.Get(), blocks[i]);
        }
    }
}

TEST_P(TubulonTest, FacesFireInARippleDownTheColumnAtTheirRate) {
    struct Case {
        int difficulty;
        float rate;
    } cases[] = {{OverMaster::DIF_NORMAL, 1}, {OverMaster::DIF_HARD, 0.75f}};
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the column is both built and run under this
        // difficulty.
        DifficultyStandIn difficulty(c.difficulty);
        Column(3);
        PlaceBall({X - 100, 40, 0});
        // Per face, the times of its shots.
        std::vector<std::vector<float>> at(faces.size());
        // Ten rates leave room for three shots from each face, whose period is three rates: 10 s
        // on normal, 7.5 s on hard.
        for (int f = 1; f <= Frames(10 * c.rate); ++f) {
            Step();
            for (size_t i = 0; i < faces.size(); ++i) {
                eng::GameObject* s = faces[i]->projectile[0].Get();
                if (!s->activeSelf()) continue;
                at[i].push_back(static_cast<float>(f) * dt());
                // Caught at once, so the next one finds its pool free.
                s->SetActive(false);
            }
        }
        // Face 0's first shot left during the set-up; its second marks the ripple's start.
        const float offsets[] = {0, 1, 2, 0};
        for (size_t i = 0; i < faces.size(); ++i) {
            ASSERT_GE(at[i].size(), 3u) << c.difficulty << " face " << i;
            EXPECT_NEAR(at[i][1] - at[0][1], offsets[i] * c.rate, 2.5f * dt()) << c.difficulty << " face " << i;
            EXPECT_NEAR(at[i][2] - at[i][1], 3 * c.rate, 1.5f * dt()) << c.difficulty << " face " << i;
        }
    }
}

TEST_P(TubulonTest, TheTubeShotHoldsAMomentThenFliesFlatTowardTheBall) {
    struct Case {
        eng::Vector3 given;
        float ballX;
        // The third ball is exactly at the shot's own x of 189, and the tie goes right. In the
        // last case a direction given beforehand wins over the ball: it flies left although the
        // ball is on the right.
        float vx;
    } cases[] = {{{}, X - 100, -60}, {{}, X + 100, 60}, {{}, X - 8 - 3, 60}, {{-1, 0, 0}, X + 100, -60}};
    eng::GameObject* go = eng::GameObject::Create("Shot");
    go->SetLayer(LAYER_OBJECTS);
    go->AddComponent<eng::BoxCollider2D>()->SetSize({6, 6});
    ProjectileTubulon* s = go->AddComponent<ProjectileTubulon>();
    Step();
    for (const Case& c : cases) {
        PlaceBall({c.ballX, 70, 0});
        go->transform()->SetPosition({X - 8 - 3, 40, 0});
        // Must be set before Reset(), which takes the given direction from vel and then leaves vel
        // at zero for the hold.
        s->vel = c.given;
        go->SetActive(true);
        s->Reset();
        EXPECT_EQ(s->vel, eng::Vector3()) << "held at the mouth";
        Step();
        Step();
        EXPECT_EQ(s->vel, (eng::Vector3{c.vx, 0, 0})) << c.ballX << " given " << c.given.x;
        const float x0 = go->transform()->position().x;
        Step();
        EXPECT_NEAR(go->transform()->position().x - x0, c.vx * dt(), 1e-3f);
        EXPECT_EQ(go->transform()->position().y, 40) << "flat, whatever the ball's height";
        go->SetActive(false);
    }
}

TEST_P(TubulonTest, OneHitKnocksAnEyeOutAndAnEyelessFaceOnlyBounces) {
    Column(1);
    Tubulon* f = faces[0];
    EXPECT_EQ(Touch(f, Side::Front), Outcome::EnemyHurt);
    EXPECT_EQ(f->health, 1);
    EXPECT_TRUE(f->gameObject()->activeSelf());
    EXPECT_EQ(f->damageCode, (std::vector<int>{Enemy::DCODE_NEUTRAL, Enemy::DCODE_NEUTRAL}));
    for (int i = 0; i < Frames(0.5f); ++i) Step();
    for (Side side : {Side::Front, Side::Above, Side::Back}) EXPECT_EQ(Touch(f, side), Outcome::Bounce) << Name(side);
    EXPECT_EQ(Touch(blocks[0], Side::Front), Outcome::Bounce) << "a block only bounces the ball";
    // A full second is well past the 0.3 s after which a column without eyes starts to break, so a
    // break begun too early would show here.
    for (int i = 0; i < Frames(1); ++i) Step();
    EXPECT_GT(blocks[0]->health, 0) << "one eye is left in the column";
}

TEST_P(TubulonTest, AFireballIsSpentOnEveryPartButOnlyAnEyeAnswersIt) {
    Column(1);
    struct Case {
        Hittable* target;
        int faceHealth;  // of face 0 afterwards
    } cases[] = {{blocks[0], 2}, {faces[0], 1}, {faces[0], 1}, {blocks[1], 1}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.target->OnHitByFireball(c.target->transform()->position()));
        EXPECT_EQ(faces[0]->health, c.faceHealth);
        for (int i = 0; i < Frames(0.5f); ++i) Step();
    }
    EXPECT_EQ(faces[1]->health, 2);
    EXPECT_EQ(blocks[0]->count, 1);
}

TEST_P(TubulonTest, TheLastEyeBreaksTheColumnFromTheTopDown) {
    Column(3);
    for (auto* f : faces) {
        f->OnHitByFireball({});
        for (int i = 0; i < Frames(0.1f); ++i) Step();
    }
    // The last eye went 0.1 s ago: the master breaks at 0.3 s, then one block every 0.1 s.
    std::vector<float> broke(blocks.size(), -1);
    bool shotWhileBreaking = false;
    for (int f = 1; f <= Frames(1); ++f) {
        const int flying = ActiveShots();
        Step();
        // Notes only the first frame in which each block is found dead. Frames(0.1f) is added
        // because that much time passed after the last hit, before this loop began.
        for (size_t i = 0; i < blocks.size(); ++i)
            if (broke[i] < 0 && blocks[i]->health <= 0) broke[i] = (f + Frames(0.1f)) * dt();
        if (broke[0] >= 0 && ActiveShots() > flying) shotWhileBreaking = true;
        // Clearing the pool every frame keeps a free shot ready for each face, so a silent column
        // is holding its fire and not merely out of shots.
        for (auto* s : pool) s->SetActive(false);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        ASSERT_GE(broke[i], 0) << i;
        EXPECT_NEAR(broke[i], 0.3f + 0.1f * i, 2.5f * dt()) << i;
        // Looks at the places where the blocks stood, 72, 56, 40 and 24, since the blocks
        // themselves have flown off by now.
        EXPECT_EQ(grid->MapContents(X, 16 + 16.0f * 3 + 8 - 16.0f * i), MapContainer::EMPTY) << "tile freed " << i;
        EXPECT_EQ(faces[i]->health, 0) << "the face dies with its block";
    }
    EXPECT_FALSE(shotWhileBreaking);
    // Upper blocks fly farther right, their faces farther left.
    EXPECT_GT(blocks[0]->vel.x, blocks[3]->vel.x);
    EXPECT_EQ(blocks[3]->vel.x, 15);
    EXPECT_LT(faces[0]->vel.x, faces[3]->vel.x);
}

// Both timers must fire on the step that reaches zero. A check for less than zero would come one
// step late, and the five steps below would end with no shot and no break.
TEST_P(TubulonTest, TimersRunOutOnLandingExactlyOnZero) {
    SetStep(0.02f);  // 0.1 - 5 x 0.02 is exactly 0 in float
    Column(1);
    PlaceBall({X - 100, 40, 0});
    // A shot still in flight from the set-up would keep the face's only projectile busy, or pass
    // for the one expected below.
    for (auto* s : pool) s->SetActive(false);
    faces[0]->shotTimer = 0.1f;
    faces[0]->playedAttackAnim = true;
    blocks[1]->deathTimer = 0.1f;
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_TRUE(faces[0]->projectile[0]->activeSelf()) << "the face's shot is due";
    EXPECT_EQ(blocks[1]->health, 0) << "the block's break is due";
}

TEST_P(TubulonTest, AnimationDataHoldsEveryState) {
    ExpectAnimationData("Tubulon");
    ExpectAnimationData("ProjectileTubulon");
}

GROUND_ENEMY_STEPS(TubulonTest);

class TubulonLevelTest : public GroundEnemyLevelTest {};

TEST_F(TubulonLevelTest, TheColumnFiresAndComesDownOnceEveryEyeIsOut) {
    OpenAndPlay();
    // Opened before the column is placed, so messages from its set-up are caught as well.
    eng::LogCapture log;
    PutBall({40, 120, 0});
    // Its bottom 48 above the floor's top at 32: three blocks below it.
    TubulonBlock* m = Place<TubulonBlock>("TubulonColumn", {200, 88, 0});
    ASSERT_NE(m, nullptr);
    Step();
    EXPECT_EQ(m->count, 4);
    std::vector<Tubulon*> faces;
    for (auto* go : eng::World::Current().RootObjects())
        if (auto* f = go->GetComponent<Tubulon>(); f && go->activeSelf()) faces.push_back(f);
    ASSERT_EQ(faces.size(), 4u);
    // One break sound for the whole column: the copies' own are silenced.
    for (auto* f : faces) {
        const auto& s = f->papa->sounds;
        ASSERT_GE(s.size(), 2u);
        EXPECT_EQ(s[0]->volume() > 0, f->papa.Get() == m) << f->papa->ID;
    }
    bool fired = false;
    for (int i = 0; i < 30; ++i) {
        Step();
        for (auto* f : faces)
            for (auto& s : f->projectile)
                if (s->activeSelf() && s->GetComponent<ProjectileTubulon>()->vel.x < 0) fired = true;
    }
    EXPECT_TRUE(fired) << "a shot toward the ball on the left";
    // All four eyes go out in the same frame, unlike the staggered hits of the test above.
    for (auto* f : faces) EXPECT_TRUE(f->OnHitByFireball(f->transform()->position()));
    EXPECT_GE(PlayedClip("SFX/TubulonGlass"), 1);
    for (int i = 0; i < 90; ++i) Step();
    EXPECT_EQ(m->health, 0);
    for (auto* f : faces) EXPECT_EQ(f->health, 0);
    // The four tile centres of the column, from the master's 88 down in steps of 16 to the block
    // on the floor.
    for (float y : {88.0f, 72.0f, 56.0f, 40.0f}) EXPECT_EQ(m->mapC->MapContents(200, y), MapContainer::EMPTY) << y;
    EXPECT_GE(PlayedClip("SFX/TubulonBlockBreak"), 1);
    EXPECT_FALSE(log.Contains("no state"));
}
