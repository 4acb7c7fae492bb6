// Until the world map exists, its scene leads into the newest open level that has been built.
#include <gtest/gtest.h>

#include "game/state/GameStateFixture.h"
#include "game/ui/MapStandIn.h"

namespace {

using MapStandInTest = GameStateTest;

TEST_F(MapStandInTest, LeadsToTheNewestOpenLevelThatHasItsOwnMap) {
    BootAndSetUp();
    auto& ls = om().levelStates;
    for (auto& l : ls) l.state = l.gotoState = 0;
    EXPECT_EQ(MapStandIn::NextLevel(), 0) << "a new game starts at 1-1";
    ls[1].gotoState = 1;  // opened by the last clear, not yet shown on the map
    EXPECT_EQ(MapStandIn::NextLevel(), 1);
    ls[0].state = 2, ls[1].state = 2, ls[2].state = 1;  // 1-3 is open but not built yet
    EXPECT_EQ(MapStandIn::NextLevel(), 1);
}

}  // namespace
