/*
 * Checks what the level's master counts and hands out during play: gems with their meter, found
 * treasures and reward hearts. The tests call its methods directly instead of moving the ball into
 * pickups, then compare its counters, the game state and the pooled objects. Each test or table
 * row opens the level anew, so the counts start from nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "game/levelend/LevelEndFixture.h"
#include "game/ui/LifeMeter.h"
#include "game/ui/Meter.h"
#include "game/world/Heart.h"

using Tallies = LevelEndTest;

TEST_F(Tallies, GemsStopAtThreeGreenAndOneBlueAndTheMeterShowsTheirSum) {
    struct Case {
        const char* gems;  // g green, b blue, in the order taken
        int green, blue;
        const char* complaint;  // logged for the gem too many; empty: none
    };
    const Case cases[] = {
        {"g", 1, 0, ""},
        {"ggg", 3, 0, ""},
        {"gggg", 3, 0, "Why do I have four green gems?"},
        {"b", 0, 1, ""},
        {"bb", 0, 1, "Why do I have two blue gems?"},
        {"gbgg", 3, 1, ""},
        {"ggggbb", 3, 1, "Why do I have four green gems?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gems);
        Open();
        // Opening may log as well; from here on the log holds what the gems cause.
        log.Clear();
        for (const char* p = c.gems; *p; ++p) gm().GetGem(*p == 'b');
        EXPECT_EQ(gm().gemCountG, c.green);
        EXPECT_EQ(gm().gemCountB, c.blue);
        ASSERT_TRUE(gm().gemMeter);
        // Three green and one blue show sprite 3 + 4 * 1 = 7.
        EXPECT_EQ(gm().gemMeter->rend->sprite, gm().gemMeter->sprites[c.green + 4 * c.blue]);
        if (*c.complaint) {
            EXPECT_TRUE(log.Contains(c.complaint));
        } else {
            EXPECT_FALSE(log.Contains("Why do I have"));
        }
    }
}

TEST_F(Tallies, ATreasureIsMarkedFoundInTheGameState) {
    Open();
    // The number is the index into treasureCollection, so the neighbour at 3 must stay unmarked.
    gm().GetTreasure(4);
    EXPECT_EQ(gm().gotTreasure, 4);
    EXPECT_TRUE(om().treasureCollection[4]);
    EXPECT_FALSE(om().treasureCollection[3]);
}

TEST_F(Tallies, RewardHeartsAppearEightyBelowTheCameraOneAtATimeUntilThePoolIsSpent) {
    Open();
    // Two hearts are the least this test can work with, as it looks at both the first and the
    // second.
    ASSERT_GE(gm().heartPool.size(), 2u);
    ASSERT_EQ(gm().heartScriptPool.size(), gm().heartPool.size());
    SetCamX(300);
    const eng::Vector3 c = cam().position();

    gm().SpawnHeart();
    eng::GameObject* first = gm().heartPool[0];
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FLOAT_EQ(first->transform()->position().x, c.x);
    EXPECT_FLOAT_EQ(first->transform()->position().y, c.y - 80);
    EXPECT_FALSE(gm().heartPool[1]->activeSelf());

    // The next one comes from the next idle heart; the one in play stays where it is.
    first->transform()->SetPosition({10, 10, 0});
    gm().SpawnHeart();
    EXPECT_TRUE(gm().heartPool[1]->activeSelf());
    EXPECT_FLOAT_EQ(first->transform()->position().x, 10);

    // Two are already out, so starting at 2 spends exactly the rest of the pool.
    for (size_t i = 2; i < gm().heartPool.size(); ++i) gm().SpawnHeart();
    for (auto& h : gm().heartPool) h->transform()->SetPosition({1, 2, 0});
    gm().SpawnHeart();  // none idle: nothing moves
    for (auto& h : gm().heartPool) EXPECT_FLOAT_EQ(h->transform()->position().x, 1);
}

TEST_F(Tallies, AHeartTakenBackIntoThePoolCanBeSpawnedAgain) {
    Open();
    gm().SpawnHeart();
    // Switching a heart off is all it takes to make it idle; the search then finds it before the
    // untouched second one.
    gm().heartPool[0]->SetActive(false);
    gm().SpawnHeart();
    EXPECT_TRUE(gm().heartPool[0]->activeSelf());
    EXPECT_FALSE(gm().heartPool[1]->activeSelf());
}
