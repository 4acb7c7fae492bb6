#pragma once
// A one-tile wall piece the ball smashes on contact. While it stands it holds its grid cell as
// HITTABLE, so rays and ground sensing treat it as terrain; the break clears the cell in the same
// call, throws the block off along the hit and switches it off a moment later. A carrier can
// restore it (Reset), put it back (AddToMap) or drop it (Fall), which breaks it on landing.
#include <string>

#include "game/world/Hittable.h"

class BreakableBlock : public Hittable {
public:
    static constexpr float BLOCK_FLING_FACTOR = 3;       // break velocity per unit of hit vector
    static constexpr float BLOCK_BROKEN_GRAVITY = 100;   // units/s^2 while flying off
    static constexpr float BLOCK_FALL_GRAVITY = 300;     // units/s^2 while dropped
    static constexpr float BLOCK_DEACTIVATE_TIME = 0.7f;
    static constexpr int BLOCK_FIREBALL_MARGIN = 7;      // units outside the view a fireball still breaks it
    static constexpr float BLOCK_SWORD_HIT_FACTOR = 2;
    static constexpr float BLOCK_LANDING_PROBE = 8;
    static constexpr float BLOCK_RUMBLE_INTENSITY = 0.5f;
    static constexpr float BLOCK_RUMBLE_TIME = 0.1f;
    static constexpr float BLOCK_BREAK_FRAME = 0.125f;   // the break animation holds one eighth per look
    static constexpr int BLOCK_ORDER_STANDING = 6;
    static constexpr int BLOCK_ORDER_BROKEN = 7;
    static constexpr int BLOCK_ORDER_RESET = 9;
    static constexpr int BLOCK_ORDER_FALLING = 14;

    bool broken = false;
    bool falling = false;
    int health = 1;
    float deactivateTimer = 0;
    int startSprite = 0;
    // The standing look from the level data, shown again by Reset after a break animation.
    std::string waitSprite;

    void Start() override;
    void Update() override;

    void OnHit() override;
    void OnHitBySword() override;
    void OnHitByVidavazezazud(eng::Vector3 cacPos) override;
    // Spent in every case; breaks only near the visible window.
    bool OnHitByFireball(eng::Vector3 fPos) override;
    // One hit's worth of damage.
    virtual void Break();

    // Holds the cell of the set-up position again.
    void AddToMap();
    // Dropped by a carrier: falls from where it is and breaks on landing.
    void Fall();
    // As new, standing where it is; the grid is left alone until AddToMap.
    void Reset();

protected:
    // What is seen and felt of the break, once the block is down to nothing.
    virtual void ShowBreak();
    // One step of a dropped block.
    virtual void StepFalling(float dt);
    // True when a falling block at its position has met terrain, another object's cell or water.
    bool Landed() const;
    void RumbleOnBreak();
};
