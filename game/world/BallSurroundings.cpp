// What the level around the ball does to it: water and magma, wind, waterfalls, foliage, the
// bubble trail, the ghost's samples of its path, and the ball's pose in the treasure show.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/InputRecorder.h"
#include "game/level/ObjectPooler.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"
#include "game/world/MapContainer.h"

namespace {

// Compares squared lengths, so no square root is needed, and a tiny leftover speed counts as rest.
bool IsZero(eng::Vector3 v) { return v.sqrMagnitude() < eng::EPSILON_SQR; }

// Zero counts as positive.
float Sign(float x) { return x >= 0 ? 1.0f : -1.0f; }

// The share of the remaining way that an eased value covers in this frame. A frame of 0.02 s gives
// 0.2; from 0.1 s on the clamp gives 1, so a long frame lands on the target instead of passing it.
float Ease() { return std::clamp(10 * TimeKeeper::capDeltaTime, 0.0f, 1.0f); }

}  // namespace

// Stores a point only when the velocity differs from that of the previous call, since a straight
// stretch follows from its end points. The countdown therefore runs in frames with a changed
// velocity, not in all frames.
void Ball::GhostSampling() {
    if (vel == velLastFrame) return;
    // Coming to rest and setting off are stored even while the countdown runs, so a sparse stretch
    // still keeps its stops.
    const bool due = recordSampleTimer == 0 || IsZero(vel) || IsZero(velLastFrame);
    if (due) {
        if (ir) ir->StoreDataPoint(transform()->position(), gm ? gm->levelTimer : 0);
        // Buoyancy, drag and wind change the velocity every frame: sample those sparsely.
        if (inWater || (gm && gm->windVel != 0)) recordSampleTimer = UW_SAMPLING_RATE;
    } else {
        recordSampleTimer -= 1;
    }
    // Updated even when no point was stored: the next call compares frames, not samples.
    velLastFrame = vel;
}

// inWater remembers the side of the surface from the last call, so the sounds, the splash and the
// bubbles start once per crossing and not in every frame.
void Ball::WaterStep() {
    if (!gm) return;
    const float dt = TimeKeeper::capDeltaTime;
    const float y = transform()->position().y;
    if (y < gm->waterLevel && !inWater) {
        // Magma ends the step before inWater is set, so none of the entry effects start.
        if (gm->magmaLevel) {
            DieInstant();
            return;
        }
        inWater = true;
        if (reverbZone) reverbZone->SetEnabled(true);
        if (om) om->DuckSFX(true);
        CreateSplash();
        CreateBubbles();
    } else if (y >= gm->waterLevel && inWater) {
        // Drops what is left of the sparse countdown, so the next change of velocity is sampled at
        // once.
        recordSampleTimer = 0;
        inWater = false;
        // Out of the water the ball always flies on at its cruising speed.
        vel = eng::Vector3(vel.x, vel.y, 0).normalized() * speed;
        if (reverbZone) reverbZone->SetEnabled(false);
        if (om) om->DuckSFX(false);
        if (!leavingLevel) CreateSplash();
    }
    if (inWater) {
        // A resting or stopped ball gets no buoyancy; otherwise it would start to rise by itself.
        if (!IsZero(vel) && status == STATUS_NORMAL && !manuallyStopped) {
            vel += eng::Vector3::up() * BUOYANCY * dt;
            // The exponential makes the drag independent of the frame rate: two steps of dt / 2
            // slow the ball as much as one step of dt.
            vel.x *= std::exp(-WATER_DRAG * dt);
            vel.z = 0;
        }
        // Reached when the level counts as magma while the ball is already under the surface,
        // which the entry test above does not see.
        if (gm->magmaLevel) DieInstant();
    }
}

// With windVel 10 a ball at vel.x 5 is pushed, as 2 * 10 - 5 is positive like the wind. At 25 the
// difference is -5, the signs differ and the ball keeps its speed: the wind does not brake a ball
// that is faster than the limit.
void Ball::WindStep() {
    if (!gm) return;
    const float u = gm->windVel;
    if (u == 0 || gm->levelEnded) return;
    // The wind pulls the horizontal speed towards twice its own and no further.
    if (Sign(u) == Sign(2 * u - vel.x)) vel.x += u * TimeKeeper::capDeltaTime;
}

// Refreshes inWaterfall first, then eases the volume towards the level that fits: silent under
// water or after the end, 0.7 inside a fall, a faint 0.1 elsewhere. With a frame of 0.02 s,
// entering a fall takes the volume from 0.1 to 0.22 in the first step.
void Ball::WaterfallStep() {
    if (!gm || !gm->waterfallLevel) return;
    CheckForWaterfall();
    if (eng::AudioSource* s = Sound(SOUND_WATERFALL)) {
        float target = 0.1f;
        if (inWater || gm->levelEnded)
            target = 0;
        else if (inWaterfall)
            target = 0.7f;
        s->SetVolume(s->volume() + (target - s->volume()) * Ease());
    }
}

// Probes four points 3 units from the centre, so the ball counts as inside as soon as its rim
// touches the fall.
void Ball::CheckForWaterfall() {
    if (!mapc) return;
    const eng::Vector3 p = transform()->position();
    const bool in = mapc->InWaterfallOverlay(p + eng::Vector3(-3, 0, 0)) ||
                    mapc->InWaterfallOverlay(p + eng::Vector3(3, 0, 0)) ||
                    mapc->InWaterfallOverlay(p + eng::Vector3(0, 3, 0)) ||
                    mapc->InWaterfallOverlay(p + eng::Vector3(0, -3, 0));
    // The effects are switched only on a change of state.
    if (in == inWaterfall) return;
    inWaterfall = in;
    if (effectWaterfall) effectWaterfall->SetEnabled(in);
    if (effectWaterfallRend) effectWaterfallRend->SetEnabled(in);
}

// Runs on every sixth frame, which limits both the physics query and the number of leaves. The
// probe lies 4 units above the ball's centre.
void Ball::FoliageStep() {
    if (!gm || !gm->leafTerrain || eng::Time::frameCount % 6 != 0) return;
    if (IsZero(vel)) return;
    const eng::Vector3 p = transform()->position();
    if (!eng::Physics2D::OverlapPoint({p.x, p.y + 4}, MASK_FOLIAGE)) return;
    if (op) op->SpawnLeafBomb(p, 1);
    eng::AudioSource* s = Sound(SOUND_LEAFRUSTLE);
    // A rustle that is still playing is left to finish instead of being restarted every few
    // frames.
    if (s && !s->isPlaying()) {
        s->SetPitch(eng::Random::Range(0.9f, 1.1f));
        s->Play();
    }
}

// Arms BubbleTrail for 1.5 s; the tiny first wait lets a bubble out almost at once.
void Ball::CreateBubbles() {
    bubbleSubTimerBase = 0.01f;
    bubbleTimer = 1.5f;
    bubbleSubTimer = 0.001f;
}

// The wait doubles after each bubble, so the trail thins out. From a base of 0.01 the waits after
// the first bubble are 0.02, 0.04, 0.08 and so on up to 0.64, which puts about seven bubbles into
// the 1.5 s.
void Ball::BubbleTrail() {
    if (!(bubbleTimer > 0)) return;
    const float dt = TimeKeeper::capDeltaTime;
    bubbleTimer -= dt;
    bubbleSubTimer -= dt;
    if (bubbleSubTimer < 0) {
        const float a = eng::Random::Range(0.0f, 6.2831853f);
        if (op) op->SpawnBubble(transform()->position() + eng::Vector3(std::cos(a), std::sin(a), 0) * 4, {});
        bubbleSubTimerBase *= 2;
        bubbleSubTimer = bubbleSubTimerBase;
    }
}

// The pitch goes from 0.5 for a vertical crossing to 1 for a flat one, and a mostly sideways ball
// makes the small splash. A tie takes the large one.
void Ball::CreateSplash() {
    if (!op) return;
    const float pitch = std::fabs(vel.normalized().x) * 0.5f + 0.5f;
    if (std::fabs(vel.x) > std::fabs(vel.y))
        op->SpawnSplashSmall(transform()->position(), pitch);
    else
        op->SpawnSplash(transform()->position(), pitch);
}

// A routine of about 3.45 s: 0.4 s of gliding to the show place, 2.65 s of pose and wink, 0.4 s
// back. Gameplay is resumed only at the end, by the path that matches hidden.
eng::Routine Ball::PlayTreasureGet(bool hidden, eng::Vector3 treasurePos) {
    eng::SpriteRenderer* moveRend = effectMove ? effectMove->gameObject()->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (effectMove) effectMove->SetEnabled(false);
    if (moveRend) moveRend->SetEnabled(false);
    if (rend) {
        rend->sortingLayerName = "UI";
        rend->sortingOrder = 19;
    }
    // Kept so that the ball ends exactly where the pose began.
    const eng::Vector3 home = transform()->position();
    eng::Vector3 dest;
    if (hidden) {
        const eng::Camera* cam = eng::Camera::main();
        const eng::Vector3 c = cam ? cam->transform()->position() : home;
        dest = {c.x, c.y - 16, 0};
    } else {
        // 18 units above the ground under the ball.
        const float d = mapc ? mapc->CastMapRay(home.x, home.y, 0, -1, true, true).distance : 0;
        // The cast to int drops the fraction: from y 100.5 with the ground 20 below, 98.5 becomes
        // 98. Without a map the distance is 0 and the ball goes 18 units above its own place.
        dest = {treasurePos.x, static_cast<float>(static_cast<int>(home.y - d + 18)), 0};
    }

    for (float t = 0; t < 0.4f; t += TimeKeeper::capDeltaTime) {
        const eng::Vector3 p = transform()->position();
        transform()->SetPosition(p + (dest - p) * Ease());
        co_await eng::WaitNextFrame{};
    }
    // Easing only comes close to the target in 0.4 s; this closes the rest of the gap.
    transform()->SetPosition(dest);
    PlayPuff();
    if (anim) anim->SetEnabled(true);
    DisableRecolorGradient();
    PlayAnim("Ball_VuvezGetTreasure");
    co_await eng::WaitSeconds{1};
    PlayAnim("Ball_VuvezWink");
    co_await eng::WaitSeconds{0.06f};
    PlaySound(SOUND_WINK);
    co_await eng::WaitSeconds{1.44f};
    PlayPuff();
    co_await eng::WaitSeconds{0.05f};
    SetVel(vel, false, false, false);
    co_await eng::WaitSeconds{0.1f};

    for (float t = 0; t < 0.4f; t += TimeKeeper::capDeltaTime) {
        const eng::Vector3 p = transform()->position();
        transform()->SetPosition(p + (home - p) * Ease());
        co_await eng::WaitNextFrame{};
    }
    transform()->SetPosition(home);
    if (rend) {
        rend->sortingLayerName = "Default";
        rend->sortingOrder = 16;
    }
    if (hidden) {
        if (gm) gm->PauseGameplay(false);
        invincTime = 0.5f;  // a moment of grace, without the flashing
    } else {
        EventPause(false);
    }
    // The player may pause again, unless the level ended or a miss show began during the pose.
    if (gm) gm->SetPauseButtonClickable(!gm->levelEnded && !gm->showingMiss);
    if (effectMove) effectMove->SetEnabled(true);
    if (moveRend) moveRend->SetEnabled(true);
}
