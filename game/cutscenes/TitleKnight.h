#pragma once
// The knight of the chase, outside the story: on the title he runs right once the screen wipe
// has finished; on the map he runs right and drops his children one by one behind him, the
// fifth and tenth showing treasures of the world the map shows.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng
class OverMaster;

class TitleKnight : public eng::Behaviour {
public:
    static constexpr float MAP_SPEED = 100;
    static constexpr float TITLE_SPEED = 80;
    static constexpr float FIRST_RELEASE = 64;
    static constexpr float RELEASE_STEP = 23;
    static constexpr int TREASURE_A = 4;
    static constexpr int TREASURE_B = 9;

    eng::Ref<eng::Animator> anim;
    bool onMapScreen = false;
    std::vector<eng::Ref<eng::GameObject>> droppedObjects;
    float objectRelease = FIRST_RELEASE;
    int objectTreasure = 0;
    // Where no map controller is found: the world to take as shown (-1: before the first, as a
    // new game's map shows); NO_WORLD takes the game state's current world.
    static constexpr int NO_WORLD = -2;
    int world = NO_WORLD;
    eng::Ref<OverMaster> om;

    void Start() override;
    void Update() override;

    // The treasure sprites elements 4 and 9 show on the map of world n.
    static int TreasureFor(int world, int element);
};
