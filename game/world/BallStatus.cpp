// The ball's steering (touch, mouse, pad and the developers' keys), its statuses and SetVel with
// the move, stretch and squash animations that go with every change of velocity.
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/level/QInput.h"
#include "game/state/DevMode.h"
#include "game/state/OverMaster.h"
#include "game/world/Ball.h"
#include "game/world/EffectWeb.h"

namespace {

// Tolerates rounding remainders, so a nearly still ball counts as stopped.
bool IsZero(eng::Vector3 v) { return v.sqrMagnitude() < eng::EPSILON_SQR; }

}  // namespace

// Gate for changes of velocity: it does nothing for a dead or locked ball, or for one in a bubble,
// sand or capture. The three flags choose the show that goes with the change, and squash wins over
// stretch. A zero newVel stops the ball.
void Ball::SetVel(eng::Vector3 newVel, bool playEffect, bool playStretch, bool playSquash) {
    if (health < 1) return;
    // Placed ahead of the lock and status test, so the timer is reset even when the change itself
    // is refused.
    if (inWater || (gm && gm->windVel != 0)) recordSampleTimer = 0;
    if (lockVel || !(status == STATUS_NORMAL || status == STATUS_WEB || status == STATUS_SWORD)) return;

    // Must run while vel still holds the old velocity, because the braking squash is aligned to
    // the direction the ball was moving in.
    if (IsZero(newVel)) {
        if (IsZero(vel)) {
            PlayAnim("Ball_Hit");
        } else {
            if (anim) anim->SetFloat("SquashModifier", 0.1f);
            PlayAnim("Ball_Stretch" + std::to_string(GetStretchAngle(vel, true)));
            moveAnimTimer = 0.1f;
            moveAnimState = MOVEANIM_STRETCH;
        }
    }

    vel = newVel;
    const float j = AngleFromUp(vel);
    angle = DirectionIndex(j);
    // Half a sector is added so that each of the 16 sectors of 22.5 degrees is centred on its
    // direction: 355 becomes 366.25, wraps to 6.25 and gives 0, the same as straight up. The % 16
    // catches a sum of exactly 360.
    float jm = j + 11.25f;
    if (jm > 360) jm -= 360;
    const int m = static_cast<int>(jm / 22.5f) % 16;

    const bool moving = !IsZero(newVel);
    // Four drawn effects serve 16 directions: the quotient sets quarter turns and the remainder
    // picks the animation below. For m = 6 that is one quarter turn and EffectMove_2.
    if (moving && effectMove) effectMove->transform()->SetLocalRotation(-90.0f * static_cast<float>(m / 4));
    if (IsZero(vel)) return;

    // A squared length of 1000 is a speed of about 31.6; slower changes get no squash or stretch.
    if (playSquash && newVel.sqrMagnitude() > 1000) {
        if (anim) anim->SetFloat("SquashModifier", 1.75f);
        // Uses the surface normal rather than vel, so the ball is flattened against what it hit.
        PlayAnim("Ball_Stretch" + std::to_string(GetStretchAngle(lastCollisionNormal, true)));
        moveAnimTimer = 0.1f;
        moveAnimState = MOVEANIM_SQUASH;
    } else if (playStretch && newVel.sqrMagnitude() > 1000) {
        if (anim) anim->SetFloat("SquashModifier", 1);
        PlayAnim("Ball_Stretch" + std::to_string(GetStretchAngle(vel, false)));
        moveAnimTimer = 0.15f;
        moveAnimState = MOVEANIM_STRETCH;
    } else if (invincTime == 0 && status == STATUS_NORMAL) {
        PlayAnim(animNames[angle]);
    } else if (invincTime > 0) {
        // A ball with invincibility left keeps the hit pose; that includes the sword, whose timer
        // stands at 1.
        PlayAnim("Ball_Hit");
    }
    if (playEffect && effectMove) effectMove->Play("EffectMove_" + std::to_string(m % 4), -1, 0);
}

// Opposite directions look alike when stretched, so 16 sectors fold into 8 pictures: 0 and 180
// degrees both give 0. Squash adds 4 sectors, a quarter turn, since flattening is stretching
// across the direction: 90 degrees gives 4 stretched and 0 squashed.
int Ball::GetStretchAngle(eng::Vector3 vec, bool squash) const {
    float x = AngleFromUp(vec) + 11.25f;
    if (x > 360) x -= 360;
    int k = static_cast<int>(x / 22.5f);
    if (squash) k += 4;
    return k % 8;
}

void Ball::SetStatus(int statToAdd) {
    // Comes before the health test, so a dead ball's bubble is broken as well. It also has to
    // precede the status change, because BreakWeb reads the old status.
    if (statToAdd == STATUS_NORMAL && status == STATUS_BUBBLE) BreakWeb();
    if (health < 1) return;
    if (statToAdd < STATUS_NORMAL || statToAdd > STATUS_CAPTURE) return;
    ApplyStatusEntry(statToAdd);
}

void Ball::ApplyStatusEntry(int statToAdd) {
    switch (statToAdd) {
        case STATUS_NORMAL: {
            // Remembered before status is overwritten, since the puffs at the end depend on it.
            const bool fromSand = status == STATUS_SAND;
            status = STATUS_NORMAL;
            speed = DEFAULT_SPEED;
            // Restores the default speed in the direction vel still has. After sand or a bubble
            // vel was cleared, so the ball stays at rest until the next launch.
            vel = vel.normalized() * speed;
            if (effectSand) effectSand->SetEnabled(false);
            if (rend) rend->SetEnabled(true);
            if (anim) anim->SetEnabled(true);
            statusStopCount = 0;
            if (fromSand) SandPuffs();
            break;
        }
        case STATUS_WEB:
            // A hurt or sword-carrying ball slips through webs.
            if (invincTime != 0) return;
            status = STATUS_WEB;
            // With speed at 0, a launch multiplied by it would go nowhere. Unlike the bubble and
            // sand cases, this one leaves vel as it is.
            speed = 0;
            if (rend) rend->SetEnabled(false);
            if (effectWeb) effectWeb->Activate();
            // Number of swipes needed to get out, counted down by ShakeOffStop.
            statusStopCount = ESCAPE_WEB;
            // Both counts start equal, so the web does not begin with a difference between them.
            if (effectWeb) effectWeb->stopCountLastFrame = statusStopCount;
            PlaySound(SOUND_WEB);
            break;
        case STATUS_BUBBLE:
            // No invincibility test here: unlike a web, a bubble also catches a hurt or
            // sword-carrying ball.
            status = STATUS_BUBBLE;
            speed = 0;
            vel = eng::Vector3();
            if (rend) rend->SetEnabled(false);
            if (effectWeb) effectWeb->Activate();
            if (effectSand) effectSand->SetEnabled(false);
            statusStopCount = ESCAPE_BUBBLE;
            if (effectWeb) effectWeb->stopCountLastFrame = statusStopCount;
            break;
        case STATUS_SAND: {
            eng::Vector3 p = transform()->position();
            // Snaps to a multiple of 16, with 5 units of tolerance below it: 43 becomes 48, while
            // 42 becomes 32. The cast cuts toward zero, so slightly negative heights go to 0.
            p.y = 16.0f * static_cast<float>(static_cast<int>((p.y + 5) / 16));
            p.z = 0;
            transform()->SetPosition(p);
            status = STATUS_SAND;
            speed = 0;
            vel = eng::Vector3();
            if (effectSand) effectSand->SetEnabled(true);
            // One swipe is enough, but ShakeOffStop also wants it to point upward.
            statusStopCount = 1;
            PlaySound(SOUND_SAND);
            SandPuffs();
            break;
        }
        case STATUS_SWORD:
            status = STATUS_SWORD;
            // Any nonzero value makes the ball invincible; InvincibilityStep skips the sword
            // status and so does not use it up.
            invincTime = 1;
            speed = SWORD_SPEED;
            DisableRecolorGradient();
            PlayAnim("Ball_Hit");
            break;
        case STATUS_CAPTURE:
            status = STATUS_CAPTURE;
            vel = eng::Vector3();
            break;
        default:
            break;
    }
}

void Ball::SandPuffs() {
    if (!op) return;
    const eng::Vector3 p = transform()->position();
    op->SpawnAirPuff(p + eng::Vector3(-4, 4, 0), {1, 1, 0}, sandColor);
    op->SpawnAirPuff(p + eng::Vector3(4, 4, 0), {-1, 1, 0}, sandColor);
}

// Clears the web's look and count but not the status, which the caller must change afterwards.
// Called in that order, the test below still sees a bubble and leaves out the web's breaking
// sound.
void Ball::BreakWeb() {
    if (effectWeb) effectWeb->Break();
    if (status != STATUS_BUBBLE) PlaySound(SOUND_WEBBREAK);
    if (rend) rend->SetEnabled(true);
    if (anim) anim->SetEnabled(true);
    statusStopCount = 0;
}

// Each call is worth one swipe. From a count of 3, two calls leave 2 and then 1 and return; the
// third reaches 0 and frees the ball.
void Ball::ShakeOffStop() {
    statusStopCount -= 1;
    if (statusStopCount >= 1) {
        eng::AudioSource* s = Sound(SOUND_WEB);
        if (s && !s->isPlaying()) s->Play();
        // Moving the anchor makes the next swipe cover the full threshold again.
        touchPos = newPos;
        return;
    }
    // The count can already be below zero here: a sideways swipe in sand uses it up without
    // freeing the ball, and a later upward one still gets through.
    if (status == STATUS_SAND) {
        // Only a swipe with an upward part pulls the ball out of sand.
        if (!(newPos.y > touchPos.y)) return;
        transform()->Translate({0, 2.5f, 0});
    } else if (status == STATUS_WEB || status == STATUS_BUBBLE) {
        BreakWeb();
    }
    // Also brings speed back from 0, which AcceptInput relies on when it launches the ball right
    // after this call.
    SetStatus(STATUS_NORMAL);
    DisableRecolorGradient();
    PlayAnim(animNames[angle]);
}

bool Ball::Stopped() const { return status == STATUS_WEB || status == STATUS_BUBBLE || status == STATUS_SAND; }

void Ball::PlayWhooshSound() { PlaySound(SOUND_WHOOSH); }

void Ball::HideMoveEffect() {
    if (!effectMove) return;
    // Hides the picture alone; the object stays active, so its animator is not stopped.
    if (auto* sr = effectMove->gameObject()->GetComponent<eng::SpriteRenderer>()) sr->SetEnabled(false);
}

void Ball::SwitchToIceSounds(EffectWeb* passWeb) {
    // The given web is adopted only when the ball has none.
    if (!effectWeb) effectWeb = passWeb;
    if (!effectWeb) return;
    // The clip is swapped on the ball's own source, so later web sounds use it without further
    // checks. An empty name keeps the present clip.
    if (eng::AudioSource* s = Sound(SOUND_WEB); s && !effectWeb->iceSound.empty()) s->SetClip(effectWeb->iceSound);
    if (eng::AudioSource* s = Sound(SOUND_WEBBREAK); s && !effectWeb->iceBreakSound.empty())
        s->SetClip(effectWeb->iceBreakSound);
}

// Pad buttons are not counted, so AcceptInput treats a button press as released within the same
// call.
bool Ball::PointerHeld() const { return eng::Input::GetMouseButton(0) || eng::Input::touchCount() > 0; }

// --- Steering ---

void Ball::AcceptControllerInput() {
    const eng::Vector2 d = QInput::JoyDir();
    if (d.magnitude() <= LAUNCH_THRESHOLD) {
        // controllerReleased is false just once after each push, so this runs when the stick comes
        // back to the centre, and can take two counts off the web.
        if (!controllerReleased && Stopped()) {
            ShakeOffStop();
            if (Stopped()) ShakeOffStop();
        }
        controllerReleased = true;
    } else if (controllerReleased) {
        // A full push is a swipe 1000 pixels long in the stick's direction.
        controllerReleased = false;
        touched = true;
        // Together with touched, this makes the swipe part of AcceptInput handle the push in the
        // same call.
        launched = false;
        touchPos = eng::Vector3();
        newPos = {d.x * 1000, d.y * 1000, 0};
    }
}

// Turns every device into one swipe from touchPos to newPos. touched means a press is being
// followed; launched means it has already fired, and is also the resting state that lets a new
// press begin.
void Ball::AcceptInput() {
    AcceptControllerInput();

    eng::Vector2 p;
    if (DevMode::On()) AcceptKeyInput();
    // Tested after the developers' keys, because one of them can kill the ball in this very call.
    if (health < 1) return;

    const int touches = eng::Input::touchCount();
    if (touches > 0) {
        const eng::Touch t = eng::Input::GetTouch(0);
        if (t.fingerId != curTouchID && !launched) {
            // A new finger takes over from a press that has not launched yet.
            touched = false;
            launched = true;
            curTouchID = t.fingerId;
        }
    }

    bool press = false;
    if (PointerHeld()) {
        if (touches > 0) {
            const eng::Touch t = eng::Input::GetTouch(0);
            p = t.position;
            if (t.phase == eng::TouchPhase::Began) curTouchID = t.fingerId;
        } else {
            p = eng::Input::mousePosition();
        }
        press = true;
    } else {
        const bool shoulders = !(om && om->disableShoulderStop) &&
                               (QInput::GetInputDown(QInput::Inputs::ShoulderL) ||
                                QInput::GetInputDown(QInput::Inputs::ShoulderR));
        // Buttons carry no movement: a fresh press sets both ends of the swipe to one point, so it
        // stops the ball and launches nothing.
        press = QInput::GetInputDown(QInput::Inputs::Confirm) || QInput::GetInputDown(QInput::Inputs::Cancel) ||
                shoulders || QInput::AnyDPad();
    }
    if (press) {
        if (!touched && launched) {
            touchPos = newPos = {p.x, p.y, 0};
            touched = true;
            launched = false;
            // Touching down brakes a moving ball. Stuck or captured balls are left out.
            if (status == STATUS_NORMAL || status == STATUS_SWORD) SetVel(eng::Vector3(), false, false, false);
        } else {
            newPos = {p.x, p.y, 0};
        }
    }

    if (touched && !launched) {
        const eng::Vector3 swipe = newPos - touchPos;
        if (swipe.magnitude() > touchThreshold) {
            bool free = true;
            if (Stopped()) {
                ShakeOffStop();
                // If the ball is still stuck, launched stays false, so the same drag can go on and
                // count as another swipe.
                free = !Stopped();
            }
            if (free) {
                SetVel((newPos - touchPos).normalized() * speed, true, true, false);
                timeSincePlayerRedirect = 0;
                initialVel = vel;
                if (inWater) {
                    PlaySound(SOUND_SPLOOSH, eng::Random::Range(1.0f, 1.3f));
                    CreateBubbles();
                } else {
                    PlaySound(SOUND_WHOOSH, eng::Random::Range(0.7f, 1.3f));
                }
                // Blocks a second launch until the pointer is released.
                launched = true;
            }
        } else {
            // A slow drag never launches: the anchor follows the pointer.
            touchPos = newPos;
        }
    }

    if (PointerHeld()) return;
    touched = false;
    launched = true;
    // Standing still in a web or bubble is not the player's doing, so it is not marked as a manual
    // stop.
    if (IsZero(vel) && status != STATUS_WEB && status != STATUS_BUBBLE) manuallyStopped = true;
}

void Ball::AcceptKeyInput() {
    using eng::Input;
    // Later keys overwrite earlier ones, so with Up and Right held the ball goes right; diagonals
    // have keys of their own.
    eng::Vector3 dir;
    if (Input::GetKey(SDLK_UP)) dir = {0, 1, 0};
    if (Input::GetKey(SDLK_DOWN)) dir = {0, -1, 0};
    if (Input::GetKey(SDLK_LEFT)) dir = {-1, 0, 0};
    if (Input::GetKey(SDLK_RIGHT)) dir = {1, 0, 0};
    if (Input::GetKey(SDLK_HOME)) dir = {-1, 1, 0};
    if (Input::GetKey(SDLK_PAGEUP)) dir = {1, 1, 0};
    if (Input::GetKey(SDLK_END)) dir = {-1, -1, 0};
    if (Input::GetKey(SDLK_PAGEDOWN)) dir = {1, -1, 0};
    // Normalizing keeps diagonals at the same speed: (1, 1) becomes about 0.707 on each axis. A
    // held key repeats this on each call.
    if (!IsZero(dir)) SetVel(dir.normalized() * speed, true, true, false);

    if (Input::GetKeyDown(SDLK_b)) AddHealth();
    if (Input::GetKeyDown(SDLK_m)) transform()->Translate({0, 32, 0});
    if (Input::GetKeyDown(SDLK_t)) transform()->Translate({-100, 0, 0});
    if (Input::GetKeyDown(SDLK_d)) DieInstant();
    if (Input::GetKeyDown(SDLK_h) && gm) gm->SpawnHeart();
    if (Input::GetKeyDown(SDLK_k)) hasKey = true;
    // Sets the timer without starting the flash, and it then counts down like any other
    // invincibility.
    if (Input::GetKeyDown(SDLK_i)) invincTime = DEBUG_INVINCIBILITY;
}
