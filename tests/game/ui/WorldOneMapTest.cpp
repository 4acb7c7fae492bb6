// World 1 on the map once its levels are played through: every node with its record and gems,
// the boss level opening world 2's first node, and the nodes leading into their own levels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/data/TiledMap.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/QInput.h"
#include "game/state/GameStateFixture.h"
#include "game/ui/MapButtons.h"
#include "game/ui/MapMaster.h"
#include "game/ui/Meter.h"
#include "game/ui/TimerText.h"
#include "MapFixture.h"

namespace {

constexpr int WORLD_ONE_LEVELS = 8;
constexpr int WORLD_ONE_BOSS = 7;
constexpr int WORLD_TWO_FIRST = 8;

class WorldOneMap : public MapFixture {
protected:
    // Slot 0 as world 1's scripts leave it: every level cleared with its gems and a time, the
    // boss level beaten, and world 2's first level earned but not yet opened on the map.
    void OpenWorldOneCleared() {
        OpenAndReveal([](OverMaster& o) {
            for (int l = 0; l < WORLD_ONE_LEVELS; ++l) {
                const bool boss = l == WORLD_ONE_BOSS;
                o.levelStates[l] =
                    OverMaster::LevelState(2, 2, boss ? 0 : 1, boss ? 0 : 3, Time(l), Time(l), -1, true, 0);
            }
            o.levelStates[WORLD_TWO_FIRST].gotoState = 1;
        });
        // The cascade opens world 2's first node.
        Step(60);
    }
    static float Time(int level) { return 31.5f + 10.0f * static_cast<float>(level); }
};

}  // namespace

TEST_F(WorldOneMap, EveryNodeShowsItsClearedLevelsRecordAndTheBossOpensWorldTwo) {
    OpenWorldOneCleared();
    for (int l = 0; l < WORLD_ONE_LEVELS; ++l) {
        SCOPED_TRACE("level " + std::to_string(l));
        LevelButton& b = node(l);
        EXPECT_EQ(MapMaster::WorldOfScreenX(b.transform()->position().x), 0);
        EXPECT_TRUE(b.coll->enabled());
        EXPECT_EQ(om().levelStates[l].state, 2);
        map().SelectLevel(l);
        EXPECT_EQ(map().selectedLevel, l);
        // The level's number, then its title.
        const std::string name = map().levelNameText->text;
        const std::string number = "1-" + std::to_string(l + 1) + " ";
        EXPECT_EQ(name.rfind(number, 0), 0u) << name;
        EXPECT_GT(name.size(), number.size() + 2) << name;
        EXPECT_EQ(map().timerTextAny->GetText(), "Best\n" + MapMaster::TimeToString(Time(l)));
        // Every gem of a level, none of a boss level, where the meter is not shown.
        if (l == WORLD_ONE_BOSS) {
            EXPECT_FALSE(map().gemMeter->gameObject()->activeSelf());
        } else {
            EXPECT_TRUE(map().gemMeter->gameObject()->activeSelf());
            EXPECT_EQ(map().gemMeter->rend->sprite, "HUD/GemMeter_7");
        }
        EXPECT_TRUE(b.anim->GetCurrentAnimatorStateInfo(0).IsName(b.currentlySelected ? "LevelButton_GreenSelected"
                                                                                       : "LevelButton_Green"));
    }
    LevelButton& next = node(WORLD_TWO_FIRST);
    EXPECT_EQ(MapMaster::WorldOfScreenX(next.transform()->position().x), 1);
    EXPECT_EQ(om().levelStates[WORLD_TWO_FIRST].state, 1);
    EXPECT_TRUE(next.coll->enabled());
    EXPECT_TRUE(next.rend->enabled());
}

TEST_F(WorldOneMap, KeysWalkTheNodesInOrderAndANodeEntersItsOwnLevel) {
    struct Case {
        int level;
        const char* map;
    };
    for (Case c : {Case{5, "levels/Level-1-6.tmj"}, Case{6, "levels/Level-1-7.tmj"}}) {
        SCOPED_TRACE(c.map);
        OpenWorldOneCleared();
        // The knight's scene for the newly opened world holds the controls a while.
        ASSERT_GE(StepUntil([&] { return map().InterfaceEnabled() && !map().showingKnightScene; }), 0);
        // Back on world 1's first node; the camera's glide home holds the controls too.
        node(0).GetSelected();
        ASSERT_GE(StepUntil([&] { return map().InterfaceEnabled() && node(0).currentlySelected; }), 0);
        for (int l = 1; l <= c.level; ++l) {
            Tap("Right");
            Step();
            ASSERT_EQ(map().selectedLevel, l);
        }
        Tap("Return");
        ASSERT_TRUE(ReachScene(OverMaster::OFFSET_FIRST_LEVEL + c.level));
        eng::GameObject* mapGo = eng::GameObject::Find("Map");
        ASSERT_NE(mapGo, nullptr);
        EXPECT_EQ(mapGo->GetComponent<eng::TiledMap>()->source, c.map);
        EXPECT_EQ(om().currentLevel, c.level);
    }
}
