#pragma once
// The shield thrower: it stands where it is placed and holds its shield 8 px out on the ball's
// side, snapping to the ball every frame. While it holds the shield every touch hurts the ball;
// once the ball comes within range it throws the shield out on a loop toward where the ball was,
// and until it has caught it again every touch breaks the bearer.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/ground/ShieldBearer.h"

namespace eng {
class GameObject;
class SpriteRenderer;
}  // namespace eng

class ShielderOrange : public ShieldBearer {
public:
    static constexpr int ST_WAITING = 0;
    static constexpr int ST_THROWING = 1;  // never entered
    static constexpr int ST_HIDING = 2;
    static constexpr int ST_CATCH = 3;
    static constexpr int SOUND_CATCH = 3;

    static constexpr int ORANGE_WINDOW = 7;
    static constexpr float ORANGE_CONE = 170;
    static constexpr float SHIELD_REACH = 8;
    static constexpr float ORANGE_CATCH_TIME = 0.4f;
    static constexpr float ORANGE_TURN_TIME = 0.05f;

    // [normal, hard], squared px
    std::array<float, 2> ATTACK_RANGE{};

    int state = ST_WAITING;
    float stateTimer = 0;
    eng::Ref<eng::GameObject> shieldSprite;  // the held shield, a child
    std::vector<std::string> shieldSprites;  // nine pictures, up to down, drawn for the right
    eng::Ref<eng::SpriteRenderer> shieldSpriteRend;
    float shieldCurAngle = 0;
    float turnTimer = 0;

    ShielderOrange();
    void Start() override;
    void Die() override;
    void Update() override;

    void UpdateShield();
    void PlaceShield(float degrees);
    void SetShieldSpriteAngle(int step);
    // The thrown shield is back.
    void CatchShield();
    void CheckFacing();
    void SpriteFaceBall();

private:
    eng::Vector3 BallPosition() const;
    float BodyScaleX() const;
    void Throw();
};
