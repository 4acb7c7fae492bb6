/*
 * Moves the object named "Ball" to the marker's height, keeping its x and setting z to 0; without
 * a ball it only logs.
 */
#include "game/world/MapPropertiesSetters/MapPropertiesSetterBallHeight.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

GLANCE_COMPONENT(MapPropertiesSetterBallHeight, MapPropertiesSetter) {}

void MapPropertiesSetterBallHeight::DoFunction() {
    eng::GameObject* ball = eng::GameObject::Find("Ball");
    if (!ball) {
        Complain("no \"Ball\" object");
        return;
    }
    ball->transform()->SetPosition({ball->transform()->position().x, Height(), 0});
}
