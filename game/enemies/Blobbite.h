#pragma once
// Crawls for ever around the outline of the tile block it starts on (or the inside of a cavity),
// hopping round outer corners, and spits a shot straight away from its surface when the ball lines
// up in front of its head. The whole route is traced once from the tile grid at set-up. Any
// touch of the ball kills it.
#include <vector>

#include "game/enemies/Enemy.h"

class Blobbite : public Enemy {
public:
    static constexpr float SPEED_WALK = 40;  // units per second along the route
    static constexpr int MAX_DESTINATIONS = 200;
    static constexpr int ST_WALKING = 0;

    static constexpr int BLOBBITE_WINDOW = 7;
    static constexpr float BLOBBITE_NODE_GAP = 16;
    static constexpr float BLOBBITE_SHOT_PAUSE = 0.2f;  // between looks at the ball
    static constexpr float BLOBBITE_SHOT_CLEARANCE = 8;
    static constexpr float BLOBBITE_TRIGGER_NEAR = 16;
    static constexpr float BLOBBITE_TRIGGER_FAR = 160;
    static constexpr float BLOBBITE_LAUNCH_DROP = -4;
    // Node rotations: the z angle it shows there, or the marker of an outer-corner node.
    static constexpr int ANGLE_FLOOR = 0;
    static constexpr int ANGLE_CEILING = 180;
    static constexpr int ANGLE_WALL_LEFT = 270;
    static constexpr int ANGLE_WALL_RIGHT = 90;
    static constexpr int ANGLE_CORNER = 45;

    int state = ST_WALKING;
    float stateTimer = 0;
    std::vector<eng::Vector3> destinations;
    std::vector<int> angles;
    eng::Vector3 lastPos;
    float curPosInLoop = 0;
    float loopLength = 0;
    int curNode = 0;
    int nextNode = 0;
    float curOffset = 0;
    float xTrigRange = 0;
    float yTrigRange = 0;

    void Start() override;
    eng::Vector3 GetVel() override;
    void Update() override;

    // Traces the closed loop of nodes around the block beside it.
    void PlanRoute();
    // One frame's travel along the loop.
    void Move();
    // Animation event: shows the rotation of the node after the next one.
    void UpdateRotation();

    // A route it can travel: at least two nodes, each with its angle.
    bool HasRoute() const;

private:
    int AngleAfterNext() const;
    void LookForBall();
};
