#pragma once
// A level's treasure (twelve in the game). Taken in a short show with the ball's treasure pose;
// a hidden one stops the whole level for its show. One that ends the game flies to the middle of
// the screen and ends the game instead.
#include "engine/core/Ref.h"
#include "game/world/Collectible.h"

namespace eng {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace eng

class Treasure : public Collectible {
public:
    static constexpr int TREASURE_COUNT = 12;
    static constexpr float TREASURE_HOVER = 4;
    static constexpr float TREASURE_HOVER_RATE = 4;
    static constexpr float TREASURE_LERP_RATE = 10;
    static constexpr float TREASURE_CENTER_TIME = 0.5f;
    static constexpr float TREASURE_SHOW_DELAY = 0.1f;
    static constexpr float TREASURE_RISE_TIME = 0.75f;
    static constexpr float TREASURE_HOLD_TIME = 1.5f;
    static constexpr float TREASURE_HIDDEN_RISE = 32;
    static constexpr float TREASURE_RISE = 36;
    static constexpr float TREASURE_RUMBLE = 0.5f;
    static constexpr float TREASURE_RUMBLE_TIME = 0.6f;
    static constexpr int TREASURE_GLOW_ORDER = 49;
    static constexpr int TREASURE_UI_ORDER = 50;

    int treasureID = 0;
    bool hidden = false;
    bool playingHiddenCollectAnim = false;
    float baseHeight = 0;
    float hoverTime = 0;
    float lerpToCenterTimer = 0;
    eng::Vector3 startPos;
    eng::Ref<eng::GameObject> glow;
    eng::Ref<eng::Animator> glowAnim;
    eng::Ref<eng::SpriteRenderer> glowRend;

    void Awake() override;
    void Start() override;
    void FinishGettingHit() override {}
    void OnHit() override;
    // A lantern does not take treasures.
    void OnHitByVidavazezazud(eng::Vector3) override {}
    void Update() override;

    // Shown for a show: glowing, animated and deaf to the pause.
    void UnHide();
    void SetBaseHeight(float y) { baseHeight = y; }
    // The show: the ball's pose, the treasure held up, then collected.
    eng::Routine GetCollectedSpecial();

private:
    eng::Routine MoveTowards(eng::Vector3 dest, float seconds);
    // Waits for the ball's pose to end, then gives the pause button back.
    eng::Routine AwaitBallShow(eng::RoutineHandle show);
    void ShowGlow(bool show);
    void Rumble();
};
