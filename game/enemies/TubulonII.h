#pragma once
// The gem-tube turret: a column of tubes 32 units apart, each turning a quarter turn every
// second with two gems on opposite sides. A gem at the front (quarter-turn position 1) can be
// broken by the ball, costing the tube one of its 3 health; on the other quarter turns the tube
// shows its mouth and fires one tube shot, which aims itself. The tube placed in the level builds
// the ones below it down to the ground; once it and every tube below have lost both gems the
// whole column breaks at once.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

class TubulonII : public Enemy {
public:
    static constexpr float SWITCH_TIME = 1.0f;  // one quarter turn
    static constexpr int POS_FRONT = 1;         // the quarter-turn position the ball can break a gem at
    static constexpr float TUBULONII_SPACING = 32;
    static constexpr float TUBULONII_OFFSET = 8;  // the placed tile's corner to the tube's centre
    static constexpr float TUBULONII_MOUTH = 16;
    static constexpr int TUBULONII_WINDOW = 64;  // sleeps this far off screen
    static constexpr int TUBULONII_HEALTH = 3;
    static constexpr float TUBULONII_SHOT_DELAY = 0.2f;  // after the mouth turns to the front
    static constexpr float TUBULONII_FIRST_SHOT = 0.5f;
    static constexpr int GEM_ORDER_BEHIND = 7;
    static constexpr int GEM_ORDER_FRONT = 9;
    static constexpr int GEM_DEAD_RAISE = 2;
    static constexpr float TUBULONII_BREAK_X = 50;
    static constexpr float TUBULONII_BREAK_Y = 100;

    int state = 0;  // quarter-turn position of the tube: gem 0 sits at it, gem 1 opposite
    float stateTimer = 0;
    float shotTimer = 0;
    std::vector<eng::Ref<eng::Animator>> gemAnim;        // two
    std::vector<eng::Ref<eng::SpriteRenderer>> gemRend;  // two
    std::array<bool, 2> gemBroken{};
    bool startGem = false;  // starts with gem 0 at the front
    bool onTop = false;     // the tube placed in the level; it builds the ones below
    eng::Ref<eng::GameObject> tubeTemplate;
    std::vector<eng::Ref<TubulonII>> children;  // the tubes it built, top down

    void Start() override;
    void Update() override;
    void OnHit() override;
    void Die() override;
    // The top tube: breaks the column once every tube below is down to its last health.
    void CheckChildren();

    // The gem animation for a quarter turn of the gem from position from.
    static std::string GemTurnName(int from, bool broken);

private:
    void BuildColumn();
    void Turn();
    void PlayGem(int i, const std::string& name, float normalizedTime = 0);
};
