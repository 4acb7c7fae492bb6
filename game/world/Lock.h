#pragma once
// A door three tiles tall that closes a section of a level. While it stands it holds its own cell
// and the cells above and below it in the tile grid. A plain lock also stops the camera when the
// screen's right edge passes it; a trap lock hides until the ball has gone by, then shuts behind
// it and pins the camera between itself and its partner. Locks come in pairs around an arena:
// the partner stands PARTNER_DISTANCE (plus twice extraWidth) to the right. A key or the sword
// opens a lock, and opening one opens its partner.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/world/Hittable.h"

namespace eng {
class GameObject;
}

class Lock : public Hittable {
public:
    static constexpr int SOUND_OPEN = 0;
    static constexpr int SOUND_CLOSE = 1;
    static constexpr int SOUND_HITLOCKED = 2;

    static constexpr float PARTNER_DISTANCE = 240;
    static constexpr float LOCK_DOOR_OFFSET = 8;      // half a tile: the door's edge from its centre
    static constexpr float LOCK_BALL_INSIDE = 12;     // a sprung trap puts the ball this far right
    static constexpr float LOCK_TRAP_CAMERA_Y = 300;  // no trap springs with the camera this high
    static constexpr float LOCK_OPEN_VOLUME = 0.7f;
    static constexpr float LOCK_AUTO_VOLUME = 0.3f;
    static constexpr float LOCK_AUTO_SOUND_DELAY = 0.03f;
    static constexpr float LOCK_RUMBLE = 0.5f;
    static constexpr float LOCK_RUMBLE_TIME = 0.1f;
    static constexpr float LOCK_FREE_DELAY = 0.15f;  // opened, then the scrolling frees
    static constexpr float LOCK_OFF_DELAY = 0.6f;    // and then the door is gone
    static constexpr int LOCK_SORTING_ORDER = 3;
    static constexpr float LOCK_EFFECT_OFFSET = 4;

    float TRIGGER_THRESHOLD = 8.5f;  // how far past the lock the ball springs a trap
    bool broken = false;
    bool isTrap = false;
    bool autoPartner = false;
    eng::Ref<eng::GameObject> autoPartnerObject;  // template of the partner made at set-up
    bool activated = false;
    eng::Ref<Lock> partner;
    bool oneWay = false;  // stops the camera; no key opens it
    bool ignoreScroll = false;
    float extraWidth = 0;  // widens the arena on both sides

    void Start() override;
    // The per-frame step; a lock of a set piece may replace it.
    void Update() override;
    void OnHit() override;
    void OnHitBySword() override;
    // A fireball passes a lock.
    bool OnHitByFireball(eng::Vector3 fireballPos) override;

    void Unlock();
    // Opened by someone carrying the key through it: the partner stays shut.
    void UnlockWithoutPartner();

    // Writes HITTABLE (closed) or EMPTY (open) into the three cells.
    void Close();
    void Open();
    // The x of the partner: the arena's width to the right.
    float PartnerX() const;
    // Counts the lock's own clock (capDeltaTime, not while paused) until seconds have gone.
    eng::Routine Count(float seconds);

private:
    eng::Routine UnlockRoutine();
    void SetCells(int code);
    // The trap shuts behind the ball and pins the camera to the arena.
    void Spring();
    eng::Vector3 BallPos() const;
    class Ball* BallScript() const;
};
