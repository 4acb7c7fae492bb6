#pragma once
// Base of the pickups the ball flies through and collects: gems, hearts, keys, the sword and the
// treasure. Holds the delayed collider (a pickup that pops out of an enemy under the ball cannot be
// taken at once) and the collection routine, which can also end the level or the game.
#include "engine/core/Routine.h"
#include "game/world/Hittable.h"

class Collectible : public Hittable {
public:
    static constexpr int COLLIDER_DELAY_FRAMES = 3;
    static constexpr float COLLECT_RISE_TIME = 0.5f;
    static constexpr float COLLECT_RISE_SPEED = 30;
    static constexpr float COLLECT_LEAVE_DELAY = 0.5f;  // hidden, then the ball flies out
    static constexpr float COLLECT_END_DELAY = 1;       // each later step of the level's or game's end

    bool collected = false;
    bool endLevel = false;  // taking it ends the level
    bool endGame = false;   // taking it ends the game
    bool initialized = false;
    bool colliderActivated = false;  // switched on, or never to be

    // Set-up before the first frame; runs Initialize when nothing did yet.
    void Start() override;
    void OnHitBySword() override;
    // The hit model's set-up; every operation that needs it calls it first, so a pickup touched
    // before its first frame still works.
    virtual void Initialize();
    virtual void OnActivate() {}

    void OnEnable() override;

    eng::Routine TurnOnColliderAfterDelay();
    // Collect sound and animation, a short rise, then hidden and switched off; a level-ending
    // pickup ends the level on the way.
    eng::Routine GetCollected();

protected:
    // A routine GetCollected waits for before it switches the pickup off (a show that must end
    // first); empty when none.
    eng::RoutineHandle deactivationHold;

    // The level is over, or on its way out in another show: a pickup must not end it again.
    bool LevelEndBlocked() const;
    void SetColliderOn(bool on);
    void ShowSprite(bool show);

private:
    static void EndGameByName();
};
