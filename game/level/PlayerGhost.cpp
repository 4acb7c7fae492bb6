/*
 * Replays the recorder's saved samples as a moving ghost. Update picks a clock, advances index to
 * the sample being approached, places the ghost between that sample and the one before, and calls
 * UpdateAnim when the direction of travel has changed. After the last sample the ghost flies off
 * to the right. Awake has to run first, since it finds the recorder and fills animNames.
 */
#include "game/level/PlayerGhost.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/InputRecorder.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(PlayerGhost, eng::Behaviour) {
    r.Field("anim", &PlayerGhost::anim).Field("sprite", &PlayerGhost::sprite);
}

namespace {

const char* const ANIM_STOP = "PlayerGhost_Stop";
const char* const ANIM_MOVE_RIGHT = "PlayerGhost_MoveRight";
// Compared with squared lengths, so it stands for a distance of 1e-5, the same as UNIT_MIN_LENGTH.
constexpr float STILL_SQR = 1e-10f;       // a move shorter than this is no move
constexpr float UNIT_MIN_LENGTH = 1e-5f;  // shorter vectors have no direction

// The variable exists only so that its initializer makes the declaration at program start. Names
// played below must stay in step with this list.
[[maybe_unused]] const bool ghostAnims =
    eng::AnimatorRequirements::Declare("PlayerGhost", {{"PlayerGhost_Stop"},
                                                       {"PlayerGhost_MoveUp"},
                                                       {"PlayerGhost_MoveUpRight"},
                                                       {"PlayerGhost_MoveRight"},
                                                       {"PlayerGhost_MoveDownRight"},
                                                       {"PlayerGhost_MoveDown"},
                                                       {"PlayerGhost_MoveDownLeft"},
                                                       {"PlayerGhost_MoveLeft"},
                                                       {"PlayerGhost_MoveUpLeft"}});

eng::Vector2 Unit(eng::Vector2 v) {
    float len = v.magnitude();
    return len > UNIT_MIN_LENGTH ? v / len : eng::Vector2::zero();
}

template <class T>
T* ComponentOf(const char* objectName) {
    eng::GameObject* go = eng::GameObject::Find(objectName);
    return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace

void PlayerGhost::Awake() {
    ir = ComponentOf<InputRecorder>("InputRecorder");
    gm = ComponentOf<GameMaster>("GameMaster");
    ball = eng::GameObject::Find("Ball");
    if (!anim) anim = GetComponent<eng::Animator>();
    if (!sprite) sprite = GetComponentInChildren<eng::SpriteRenderer>(true);
    // The order must match Sector, whose result is used directly as the index.
    animNames = {"PlayerGhost_MoveUp",        "PlayerGhost_MoveUpRight", "PlayerGhost_MoveRight",
                 "PlayerGhost_MoveDownRight", "PlayerGhost_MoveDown",    "PlayerGhost_MoveDownLeft",
                 "PlayerGhost_MoveLeft",      "PlayerGhost_MoveUpLeft"};
    // Hidden until a path loads. A path the recorder loaded before this set-up ran keeps it.
    if (!ir || ir->SavedCount() == 0) gameObject()->SetActive(false);
}

// Without a GameMaster this is false, so Update runs on its own clock.
bool PlayerGhost::LevelRunning() const { return gm && !gm->levelEnded && gm->BallAlive(); }

void PlayerGhost::Play(const std::string& state) {
    if (anim) anim->Play(state);
}

void PlayerGhost::Update() {
    // The clock: the level's own while the run lasts; after the ball's death or the level's end
    // the ghost runs on by itself to finish its path.
    bool paused = GameMaster::gamePaused;
    if (LevelRunning()) {
        myTimer = gm->levelTimer;
        if (anim) anim->speed = paused ? 0.0f : 1.0f;
    } else {
        myTimer += TimeKeeper::capDeltaTime;
        // With the ball dead but the level not ended, a pause still freezes the animation; once
        // levelEnded is set it no longer does.
        bool pausedBeforeEnd = paused && !(gm && gm->levelEnded);
        if (anim) anim->speed = pausedBeforeEnd ? 0.0f : 1.0f;
    }

    if (!ir) return;
    const std::vector<float>& T = ir->savedTimeList;
    const std::vector<eng::Vector2>& P = ir->savedPosList;
    // The shorter list sets the length, so an index below n is valid in both.
    int n = static_cast<int>(std::min(T.size(), P.size()));
    if (n == 0) return;
    eng::Transform* tf = gameObject()->transform();
    auto at = [](int i) { return static_cast<size_t>(i); };

    // A path of one sample: rest on it until its time, then leave as any finished path.
    if (n == 1 && myTimer <= T[0]) {
        tf->SetPosition({P[0].x, P[0].y, 0});
        return;
    }

    if (index < 1) index = 1;  // it always heads from a sample to the next
    if (index < n) {
        // Skips samples the clock has already passed, several in one frame if need be, but stops
        // at the last. With times 0, 0.1, 0.2, 0.3 and a clock of 0.25, index goes from 1 to 3,
        // and the ghost is placed halfway between samples 2 and 3.
        if (index < n - 1)
            while (myTimer > T[at(index)] && index < n - 1) ++index;
        eng::Vector2 a = P[at(index - 1)], b = P[at(index)];
        float u = SpanFraction(myTimer, T[at(index - 1)], T[at(index)]);
        lastPos = tf->position();
        eng::Vector2 p = a + (b - a) * u;
        tf->SetPosition({p.x, p.y, 0});

        eng::Vector2 moved = eng::Vector2(tf->position()) - eng::Vector2(lastPos);
        if (moved.sqrMagnitude() < STILL_SQR) {
            Play(ANIM_STOP);
        } else {
            // Must come before vel is overwritten. Both directions are compared at unit length, so
            // a change of speed alone, such as (1, 0) to (3, 0), does not call UpdateAnim.
            lastVel = Unit(vel);
            vel = moved;
            if ((Unit(vel) - lastVel).sqrMagnitude() >= STILL_SQR) UpdateAnim();
        }
    } else {
        bool pausedBeforeEnd = paused && !(gm && gm->levelEnded);
        if (!pausedBeforeEnd) {
            // Moves by speed times frame time: a step of 0.02 s gives 1.92 units.
            tf->Translate({FLY_OFF_SPEED * TimeKeeper::capDeltaTime, 0, 0});
            Play(ANIM_MOVE_RIGHT);
        }
    }

    // Done last, so the frame in which the clock passes the final sample still places the ghost
    // exactly on it; flying off starts with the next frame.
    if (index == n - 1 && myTimer > T[at(n - 1)]) index = n;
}

float PlayerGhost::SpanFraction(float t, float ta, float tb) {
    // Written as a negated test below so that a NaN span is caught along with zero and negative
    // ones. Otherwise the result is clamped: before ta the ghost waits on the first sample, after
    // tb it rests on the second.
    float span = tb - ta;
    // Two samples at one time: the ghost jumps to the second once the clock reaches it.
    if (!(span > 0)) return t >= tb ? 1.0f : 0.0f;
    float u = (t - ta) / span;
    if (!std::isfinite(u)) return t >= tb ? 1.0f : 0.0f;
    return u < 0 ? 0.0f : (u > 1 ? 1.0f : u);
}

int PlayerGhost::Sector(eng::Vector2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || v.sqrMagnitude() == 0) return 0;
    float a = eng::Vector2::Angle(eng::Vector2::up(), v);
    if (!std::isfinite(a)) return 0;
    // Angle does not tell left from right, so leftward vectors are mirrored into 180 to 360.
    if (v.x < 0) a = 360 - a;
    // Adding 22.5 centres each sector on its direction. Straight left is 270, giving 292.5 / 45 =
    // 6.5 and so sector 6; 350 wraps to 12.5 and lands in sector 0 with straight up.
    int sector = static_cast<int>(std::floor(std::fmod(a + 22.5f, 360.0f) / 45.0f));
    return sector < 0 ? 0 : (sector >= SECTOR_COUNT ? SECTOR_COUNT - 1 : sector);
}

void PlayerGhost::UpdateAnim() {
    if (vel.sqrMagnitude() == 0) {
        Play(ANIM_STOP);
        return;
    }
    int sector = Sector(vel);
    // curAngle starts at -1, which no sector equals, so the first move always starts an animation.
    if (sector != curAngle) {
        Play(animNames[static_cast<size_t>(sector)]);
        curAngle = sector;
    }
}

void PlayerGhost::ShowGhost(bool show) {
    if (sprite) sprite->SetEnabled(show);
}
