#pragma once
// An invisible marker that stops walking enemies: its tile of the grid becomes solid. Enemy
// sensing and projectiles read the grid; the ball does not.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MapContainer;

class EnemyWall : public eng::Behaviour {
public:
    int tilePosX = 0, tilePosY = 0;
    eng::Ref<MapContainer> mapC;

    void Start() override;
};
