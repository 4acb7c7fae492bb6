/*
 * Runs the ball's frame: Update flattens it onto the z plane, follows the pause, then either plays
 * out a death or moves, steers and applies the surroundings. MoveStep spends the frame's travel in
 * passes of MoveStepPass, which casts probes, stops at the nearest surface and hands the contact
 * to a Hittable or to PlainContact, with Reflect turning vel. InsideCheck records the last free
 * position, which PushOutOfWall uses to bring back an embedded ball. These steps share vel,
 * status, health and the inside-a-collider fields, so their order matters. Awake collects the
 * sounds before Start plays one.
 */
#include "game/world/Ball.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioReverbZone.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/InputRecorder.h"
#include "game/level/ObjectPooler.h"
#include "game/state/AnalyticsMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/LifeMeter.h"
#include "game/world/EffectWeb.h"
#include "game/world/Hittable.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Ball, eng::Behaviour) {
    r.Field("speed", &Ball::speed)
        .Field("vel", &Ball::vel)
        .Field("health", &Ball::health)
        .Field("maxHealth", &Ball::maxHealth)
        .Field("invincTime", &Ball::invincTime)
        .Field("hasKey", &Ball::hasKey)
        .Field("userControl", &Ball::userControl)
        .Field("sandColor", &Ball::sandColor)
        .Field("MAX_HEALTH", &Ball::MAX_HEALTH)
        .Field("deathFallRate", &Ball::deathFallRate)
        .Field("suppressDamageSparks", &Ball::suppressDamageSparks)
        .Field("suppressDeathPuff", &Ball::suppressDeathPuff)
        .Field("suppressDamageSlowdown", &Ball::suppressDamageSlowdown)
        .Method("LeaveLevel", &Ball::LeaveLevel)
        .Method("LeaveCollider", &Ball::LeaveCollider)
        .Method("PlayImpactSound", &Ball::PlayImpactSound)
        .Method("BreakWeb", &Ball::BreakWeb)
        .Method("ShakeOffStop", &Ball::ShakeOffStop)
        .Method("PlayWhooshSound", &Ball::PlayWhooshSound)
        .Method("HideMoveEffect", &Ball::HideMoveEffect)
        .Method("DieInstant", &Ball::DieInstant)
        .Method("DamagedEnemy", &Ball::DamagedEnemy)
        .Method("TurnOffInvincibility", &Ball::TurnOffInvincibility)
        .Method("DisableRecolorGradient", &Ball::DisableRecolorGradient)
        .Method("AddHealth", &Ball::AddHealth)
        .Method("AddKOCount", &Ball::AddKOCount)
        .Method("PlayPuff", &Ball::PlayPuff)
        .Method("CreateBubbles", &Ball::CreateBubbles)
        .Method("CreateSplash", &Ball::CreateSplash)
        .Method("CheckForWaterfall", &Ball::CheckForWaterfall);
}

namespace {

// Every state the ball's code plays, so the data is checked against it.
const bool ballAnims = eng::AnimatorRequirements::Declare(
    "Ball", {{"Ball_MoveUp"},          {"Ball_MoveUpRight"},   {"Ball_MoveRight"},      {"Ball_MoveDownRight"},
             {"Ball_MoveDown"},        {"Ball_MoveDownLeft"},  {"Ball_MoveLeft"},       {"Ball_MoveUpLeft"},
             {"Ball_Stretch0"},        {"Ball_Stretch1"},      {"Ball_Stretch2"},       {"Ball_Stretch3"},
             {"Ball_Stretch4"},        {"Ball_Stretch5"},      {"Ball_Stretch6"},       {"Ball_Stretch7"},
             {"Ball_Hit"},             {"Ball_VuvezDie0"},     {"Ball_VuvezDie1"},      {"Ball_VuvezDie2"},
             {"Ball_VuvezDie3"},       {"Ball_VuvezDieDrown"}, {"Ball_VuvezDieIce"},    {"Ball_VuvezDieFire"},
             {"Ball_VuvezDieElec"},    {"Ball_VuvezDieWeb"},   {"Ball_VuvezDieWind"},   {"Ball_VuvezGetTreasure"},
             {"Ball_VuvezWink"}});
const bool moveEffectAnims = eng::AnimatorRequirements::Declare(
    "BallEffectMove", {{"EffectMove_0"}, {"EffectMove_1"}, {"EffectMove_2"}, {"EffectMove_3"}});
const bool puffAnims = eng::AnimatorRequirements::Declare("BallEffectPuff", {{"EffectPuffFG"}, {"EffectPuffBG"}});

eng::Vector2 V2(eng::Vector3 v) { return {v.x, v.y}; }
eng::Vector3 V3(eng::Vector2 v) { return {v.x, v.y, 0}; }

bool IsZero(eng::Vector3 v) { return v.sqrMagnitude() < eng::EPSILON_SQR; }

// R(+90) and R(-90) in the plane.
eng::Vector3 TurnLeft(eng::Vector3 d) { return {-d.y, d.x, 0}; }
eng::Vector3 TurnRight(eng::Vector3 d) { return {d.y, -d.x, 0}; }

// The hittable that answers for a collider: its own object's, else the nearest ancestor's.
Hittable* HittableOf(eng::Collider2D* c) {
    if (!c) return nullptr;
    return c->gameObject()->GetComponentInParent<Hittable>();
}

// Looks under the ball's own transform first and then in the whole scene by name, so the result
// can still be null and callers test it.
eng::GameObject* ChildOrFind(eng::Transform* self, const std::string& name) {
    if (eng::Transform* t = self->Find(name)) return t->gameObject();
    return eng::GameObject::Find(name);
}

}  // namespace

Ball::~Ball() = default;

void Ball::Awake() {
    // The SOUND_ constants index this list, so the audio sources must come in that order. Clearing
    // first keeps a repeated call from doubling the entries and shifting nothing but the count.
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
}

void Ball::Start() {
    rend = gameObject()->GetComponent<eng::SpriteRenderer>();
    anim = gameObject()->GetComponent<eng::Animator>();
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (eng::GameObject* go = eng::GameObject::Find("MapContainer")) mapc = go->GetComponent<MapContainer>();
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) om = go->GetComponent<OverMaster>();
    if (!om) om = OverMaster::Instance();
    if (eng::GameObject* go = eng::GameObject::Find("InputRecorder")) ir = go->GetComponent<InputRecorder>();
    if (gm) op = gm->gameObject()->GetComponentInChildren<ObjectPooler>(true);

    effectWeb = gameObject()->GetComponentInChildren<EffectWeb>(true);
    if (eng::GameObject* go = ChildOrFind(transform(), "Effect-Sand")) {
        effectSand = go->GetComponent<eng::SpriteRenderer>();
        if (effectSand) effectSand->SetEnabled(false);
    }
    if (eng::GameObject* go = ChildOrFind(transform(), "Effect-Move")) effectMove = go->GetComponent<eng::Animator>();
    if (eng::GameObject* go = ChildOrFind(transform(), "Effect-Waterfall")) {
        effectWaterfall = go->GetComponent<eng::Animator>();
        effectWaterfallRend = go->GetComponent<eng::SpriteRenderer>();
    }
    if (eng::GameObject* go = ChildOrFind(transform(), "Effect-PuffFG")) effectPuff[0] = go->GetComponent<eng::Animator>();
    if (eng::GameObject* go = ChildOrFind(transform(), "Effect-PuffBG")) effectPuff[1] = go->GetComponent<eng::Animator>();

    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) {
        s->SetOutputAudioMixerGroup("SFX");
        s->SetSpatialBlend(Hittable::SOUND_SPATIAL_BLEND);
    }
    if (gm && gm->waterfallLevel) {
        if (eng::AudioSource* s = Sound(SOUND_WATERFALL)) {
            s->SetLoop(true);
            s->SetVolume(0.1f);
            s->Play();
        }
    }
    if (eng::Camera* cam = eng::Camera::main()) reverbZone = cam->gameObject()->GetComponent<eng::AudioReverbZone>();
    if (reverbZone) reverbZone->SetEnabled(false);

    invincTime = (om && om->debugInvinc) ? DEBUG_INVINCIBILITY : 0;
    KOCount = 0;
    hasKey = false;
    vel = {speed, 0, vel.z};
    if (om) touchThreshold = om->GetTouchThreshold();

    // A difficulty outside the table falls back to entry 0, so the index stays inside the array.
    // With the default table, difficulty 2 gives 1 health, while 3 falls back to 5.
    int dif = om ? om->currentDifficulty : 0;
    if (dif < 0 || dif >= static_cast<int>(MAX_HEALTH.size())) dif = 0;
    maxHealth = health = MAX_HEALTH[dif];
    if (gm && gm->lifeMeter) gm->lifeMeter->SetMaxHP(maxHealth);

    // Same order as DirectionIndex: clockwise from up in eighths, so index 2 is right and index 6
    // is left.
    animNames = {"Ball_MoveUp",   "Ball_MoveUpRight", "Ball_MoveRight", "Ball_MoveDownRight",
                 "Ball_MoveDown", "Ball_MoveDownLeft", "Ball_MoveLeft", "Ball_MoveUpLeft"};

    // A ball placed below the water line starts out wet: the flag, reverb and ducked sound are set
    // here without waiting for the first frame.
    if (gm && Position().y < gm->waterLevel) {
        inWater = true;
        if (reverbZone) reverbZone->SetEnabled(true);
        if (om) om->DuckSFX(true);
        PlaySound(SOUND_SPLOOSH);
    }
}

void Ball::Update() {
    const float dt = TimeKeeper::capDeltaTime;
    {
        eng::Vector3 p = Position();
        if (p.z != 0) SetPosition({p.x, p.y, 0});
        vel.z = 0;
    }
    // Runs before the early return, because it has to see the moment the pause ends and switch the
    // animators on again.
    FollowPause();
    if (paused || eventPaused) return;

    GhostSampling();

    if (health <= 0) {
        DeathStep();
    } else {
        // Squash and stretch run down before anything moves.
        if (moveAnimTimer > 0) {
            moveAnimTimer -= dt;
            if (moveAnimTimer <= 0) {
                // The old state is kept because moveAnimState steps down before SetVel is called.
                // A squash (2) becomes a stretch (1) and asks for the stretch clip; a stretch
                // becomes normal (0) and asks for none.
                const int s = moveAnimState;
                moveAnimState = s - 1;
                SetVel(vel, false, s == MOVEANIM_SQUASH, false);
            }
        }
        timeSincePlayerRedirect += dt;
        if (!IsZero(vel)) manuallyStopped = false;
        if (hitHardTimer > 0) hitHardTimer = std::max(0.0f, hitHardTimer - dt);

        // On its way out the ball skips collisions and flies straight on until it is 16 units past
        // the right bound, where the level is ended once.
        if (leavingLevel) {
            SetPosition(Position() + vel * dt);
            if (gm && Position().x > gm->levelBoundR + 16 && !gm->levelEnded) gm->EndLevel();
        } else if (status != STATUS_CAPTURE) {
            // A ball at rest has no travel to sweep along, so contacts are looked for around it
            // instead. A bubble is exempt and goes through MoveStep even at zero speed.
            if (IsZero(vel) && status != STATUS_BUBBLE)
                StoppedCheck();
            else
                MoveStep();
            // Exponential decay gives the same slowdown at any frame rate: over one second
            // exp(-0.99) leaves about 37 percent of the speed.
            if (status == STATUS_WEB) vel *= std::exp(WEB_DRAG * dt);
        }

        // Being inside a collider normally blocks steering, but web and sand hold the ball there,
        // and input must still get through to it.
        const bool steerable = !insideCollider || status == STATUS_WEB || status == STATUS_SAND;
        if (health > 0 && hitHardTimer == 0 && steerable && !leavingLevel && !(gm && gm->levelEnded) &&
            status != STATUS_CAPTURE && userControl)
            AcceptInput();

        // Checked again because the position may have changed since MoveStep. A ball still inside
        // is sent away from the collider's centre at cruising speed, unless
        // DisableColliderUntilILeave has already set its way out and locked it.
        if (status != STATUS_CAPTURE && health > 0 && insideCollider) {
            InsideCheck();
            if (insideCollider && colliderInside && !lockVelUntilOutOfCollider) {
                eng::Vector3 away = Position() - V3(colliderInside->bounds().center);
                away.z = 0;
                SetVel(away.normalized() * speed, false, false, false);
            }
        }

        if (health > 0) {
            WaterStep();
            // Health is tested again so that wind does not act on a ball that ran out of it in the
            // water step.
            if (health > 0) WindStep();
            // Comes after water and wind so that whatever they added to vel is dropped while sand
            // holds the ball.
            if (status == STATUS_SAND) vel = eng::Vector3();
            WaterfallStep();
            FoliageStep();
            LevelEdges();
        }
    }

    BubbleTrail();
    InvincibilityStep();

    if (Position().z != 0) eng::Log::Error("Ball forced out of z-plane!");
}

// Acts only on the frame where the game's pause and the ball's own flag differ, so the animators
// are switched once per change and not every frame.
void Ball::FollowPause() {
    auto setPlayers = [this](bool on) {
        if (anim) anim->SetEnabled(on);
        if (effectMove) effectMove->SetEnabled(on);
        if (effectWaterfall) effectWaterfall->SetEnabled(on);
    };
    if (GameMaster::gamePaused && !paused) {
        paused = true;
        setPlayers(false);
    } else if (!GameMaster::gamePaused && paused) {
        paused = false;
        setPlayers(true);
    }
}

// --- Movement ---

void Ball::MoveStep() {
    // The distance to cover this frame: at speed 96 and a step of 1/60 it is 1.6 units.
    float travel = vel.magnitude() * TimeKeeper::capDeltaTime;
    if (travel > 0) {
        int contacts = 0;
        bool permission = true;
        eng::Ref<Hittable> current;
        // Each pass uses up part of the travel, and what is left after a bounce goes along the new
        // direction. Three contacts end the loop, so a ball wedged in a corner cannot keep it
        // running.
        while (health > 0) {
            MoveStepPass(travel, contacts, permission, current);
            if (travel <= 0 || contacts >= MAX_COLLISION_COUNT) break;
        }
        // Written after the loop, so Reflect, called inside it, still reads the previous frame's
        // count.
        collisionCountLastFrame = contacts;
    } else {
        collisionCountLastFrame = 0;
    }

    // Applied after the passes so that a bounce from this frame cannot overwrite it. A unit vector
    // at speed 96 gives 288, and the 0.2 on the timer keeps Update from taking input meanwhile.
    if (justGotHitHard) {
        SetVel(hitHardVector * speed * 3, false, true, true);
        justGotHitHard = false;
        hitHardTimer = 0.2f;
    }
    InsideCheck();
}

// Moves the ball as far as the nearest surface, or the whole remaining travel when nothing is met,
// then settles that one contact. permission and current belong to MoveStep and carry over between
// passes: a pass-through in one pass can forbid a bounce in the next.
void Ball::MoveStepPass(float& travel, int& contacts, bool& permission, eng::Ref<Hittable>& current) {
    const eng::Vector3 centre = Position();
    const eng::Vector3 d = vel.normalized();
    // The probes form the leading edge of a square around the ball. Moving right from (0, 0) they
    // are (2.5, -2.5), (2.5, 0) and (2.5, 2.5).
    const eng::Vector3 front = centre + d * HIT_DETECTION_SIZE;
    const eng::Vector3 probes[3] = {front + TurnRight(d) * HIT_DETECTION_SIZE, front,
                                    front + TurnLeft(d) * HIT_DETECTION_SIZE};

    float nearest = travel;
    bool met = false;
    eng::Vector3 normal;
    eng::Vector3 point;
    eng::Ref<eng::GameObject> plainObject;
    eng::Ref<Hittable> contact;
    // The correction below works only from a free centre; from inside a surface there is no
    // outside point to cast from.
    const bool centreFree = eng::Physics2D::OverlapPoint(V2(centre), MASK_PROBE) == nullptr;

    for (eng::Vector3 p : probes) {
        if (centreFree && eng::Physics2D::OverlapPoint(V2(p), MASK_PROBE)) {
            // The probe pokes into a surface the centre has not reached: start it just outside.
            const eng::Vector3 toP = p - centre;
            eng::RaycastHit2D back = eng::Physics2D::Raycast(V2(centre), V2(toP), 5, MASK_PROBE);
            if (back) {
                const eng::Vector3 hp = V3(back.point);
                // A thousandth of the way back from the surface towards the centre, enough for the
                // next cast to start outside and meet the face.
                p = hp + (centre - hp) * 0.001f;
            }
        }
        // The cast is no longer than the nearest hit so far, so a later probe replaces an earlier
        // one only when it is at least as close.
        eng::RaycastHit2D hit = eng::Physics2D::Raycast(V2(p), V2(vel), nearest, MASK_PROBE);
        if (!hit) continue;
        const float dist = (p - V3(hit.point)).magnitude();
        if (dist > nearest) continue;
        nearest = dist;
        normal = V3(hit.normal);
        point = V3(hit.point);
        met = true;
        // contact and plainObject exclude each other, and a closer hit replaces both, so only the
        // nearest surface is acted on.
        if (Hittable* h = HittableOf(hit.collider)) {
            contact = h;
            plainObject = nullptr;
            current = h;
        } else {
            contact = nullptr;
            plainObject = hit.collider->gameObject();
            current = nullptr;
        }
    }

    SetPosition(Position() + d * nearest);

    if (met) {
        ++contacts;
        if (contact) {
            Hittable* h = contact.Get();
            if (h->pushBall) {
                const float dt = TimeKeeper::capDeltaTime;
                // The pusher's own movement for this frame plus a fifth, to get the ball clear of
                // it. The shift is skipped when the new place is already occupied, so a pusher
                // does not press the ball into a wall.
                const eng::Vector3 s = h->GetVel() * dt * 1.2f;
                if (!eng::Physics2D::OverlapCircle(V2(Position() + s), 2, MASK_PROBE)) SetPosition(Position() + s);
                if (h->justPushedBall) {
                    // Pushed twice in one touch: go with the pusher, or straight back when already
                    // going its way.
                    const eng::Vector3 pushDir = h->GetVel().normalized();
                    const bool sameWay = d == pushDir;
                    vel = pushDir * speed;
                    if (sameWay) vel = -vel;
                    permission = false;
                } else {
                    h->justPushedBall = true;
                }
            }
            if (!h->justReflectedBall) {
                h->GetHit(vel);
                // The reference is tested again because GetHit can destroy the hittable; its
                // fields must not be read after that.
                if (contact) {
                    if (h->reflectsBall)
                        Reflect(normal, h->hardRebound, h->directedRebound, h->directedReboundVel, h->makeImpactSound,
                                permission);
                    else
                        permission = false;
                }
            } else if (permission) {
                // Touched again before the contact ended: only mirror when nothing this step forbade it.
                Reflect(normal, false, false, eng::Vector3(), true, permission);
            }
        } else if (plainObject) {
            lastCollisionNormal = normal;
            PlainContact(plainObject, normal, point);
            // The square of 500 is a speed of about 22, so slow touches make no effect. It is
            // placed 4 units from the centre on the side of the surface.
            if (status != STATUS_SAND && vel.sqrMagnitude() > 500 && op)
                op->SpawnNeutralImpactEffect(Position() - normal * 4);
            // After a pass-through or a push this step, the wall holds the ball until next frame.
            if (permission) Reflect(normal, false, false, eng::Vector3(), true, permission);
        }
    }

    if (current) current->DoAfterHit();
    // When nothing was met, nearest still equals travel, so this reaches zero and ends the loop in
    // MoveStep.
    travel -= nearest;
}

void Ball::Reflect(eng::Vector3 n, bool hard, bool directed, eng::Vector3 directedVel, bool sound, bool& permission) {
    // With no velocity there is nothing to mirror, but a later contact in this step may bounce
    // again.
    if (vel.x == 0 && vel.y == 0) {
        permission = true;
        return;
    }
    // Mirrors vel on the surface. Going right at 96 into a wall with normal (-1, 0) gives (-96,
    // 0); a hard rebound adds speed along the normal, for (-192, 0). The formula relies on a
    // normal of length 1.
    eng::Vector3 v = vel - n * (2 * eng::Vector3::Dot(vel, n));
    if (hard) v += n * speed;
    if (directed) {
        // A directed rebound keeps its full extra velocity: the damping in the other branch is not
        // applied. There, a rebound at 196 loses 90 of its 100 excess and leaves at 106.
        v += directedVel;
    } else if (!hard && !inWater && v.magnitude() > DEFAULT_SPEED && status != STATUS_SWORD) {
        // Most of the excess speed goes: fast rebounds settle back towards cruising.
        v += (v.normalized() * DEFAULT_SPEED - v) * COLLISION_DAMP;
    }
    lastCollisionNormal = n;
    SetVel(v, false, true, true);
    if (inWater) vel *= WATER_REBOUND_TAX;
    // Three contacts in the previous frame mean the ball is rattling in a tight spot, so the sound
    // is held back.
    if (sound && collisionCountLastFrame <= 2) PlayImpactSound();
    permission = true;
}

void Ball::PlainContact(eng::GameObject* obj, eng::Vector3 normal, eng::Vector3) {
    if (!obj) return;
    eng::Ref<eng::GameObject> keep = obj;
    // The tags are tried in order and the first three return, so leaves are raised only by ground
    // that is neither spikes, sand being fallen onto, nor lava.
    if (obj->CompareTag("Damage")) {
        lastContactedObjectName = "Spikes";
        TakeDamage(normal, eng::Vector3(), DCODE_SPIKE);
        return;
    }
    // Only a falling ball is caught by sand; a ball moving up or level goes on to the checks
    // below.
    if (obj->CompareTag("Sand") && vel.y < 0) {
        if (status == STATUS_NORMAL) SetStatus(STATUS_SAND);
        return;
    }
    if (obj->CompareTag("Lava")) {
        lastContactedObject = nullptr;
        lastContactedObjectName = "Lava";
        DieInstant();
        return;
    }
    if (!inWater && normal.y > 0 && gm && gm->leafTerrain) {
        if (op) op->SpawnLeafBomb(Position(), 5);
        PlaySound(SOUND_LEAFCRUNCH);
    }
}

// Stands in for the probes when the ball is at rest, so that a hittable touching it still takes
// effect. The reference is tested again after each call that may have destroyed the hittable.
void Ball::StoppedCheck() {
    eng::Collider2D* c = eng::Physics2D::OverlapCircle(V2(Position()), 5, MASK_PROBE);
    eng::Ref<Hittable> h = HittableOf(c);
    if (!h) return;
    h->GetHit(vel);
    if (!h) return;
    if (h->pushStoppedBall) SetVel(h->GetVel().normalized() * speed, false, false, true);
    if (h) h->DoAfterHit();
}

// Tests the centre point only. A free centre clears the trapped state and is stored as
// lastValidPos, so that field holds a place the ball can be returned to.
void Ball::InsideCheck() {
    eng::Collider2D* c = eng::Physics2D::OverlapPoint(V2(Position()), MASK_PROBE);
    if (!c) {
        insideCollider = false;
        colliderInside = nullptr;
        lockVelUntilOutOfCollider = false;
        lastValidPos = Position();
        return;
    }
    if (c->CompareTag("Foreground") || c->CompareTag("Enemies")) insideCollider = true;
    colliderInside = c;
    if (Hittable* h = c->gameObject()->GetComponent<Hittable>()) {
        // The hittable must be on the collider's own object here; unlike in HittableOf, ancestors
        // are not searched.
        if (h->crushedBallEscapes) StartRoutine(DisableColliderUntilILeave(eng::Ref<eng::Collider2D>(c)));
    } else if (status != STATUS_SAND) {
        PushOutOfWall();
    }
}

// Walks back towards the last free position in tenths and takes the first point clear of walls. It
// starts at the present position and tests the wall layer alone, so a ball inside a plain object
// on layer 10 is released without moving. If every tested point is blocked, nothing changes.
void Ball::PushOutOfWall() {
    const eng::Vector3 pos = Position();
    for (float t = 0; t <= 1; t += 0.1f) {
        const eng::Vector3 p = pos + (lastValidPos - pos) * t;
        if (eng::Physics2D::OverlapPoint(V2(p), MASK_WALL)) continue;
        SetPosition(p);
        eng::Log::Info("pushed out of wall " + std::to_string(eng::Time::frameCount));
        insideCollider = false;
        colliderInside = nullptr;
        lockVelUntilOutOfCollider = false;
        return;
    }
}

eng::Routine Ball::DisableColliderUntilILeave(eng::Ref<eng::Collider2D> trapper) {
    if (!trapper) co_return;
    // Keeps Update from steering the ball away from the centre anew each frame; InsideCheck lifts
    // it once the centre is free.
    lockVelUntilOutOfCollider = true;
    eng::Vector3 away = Position() - V3(trapper->bounds().center);
    away.z = 0;
    SetVel(away.normalized() * speed, false, false, false);
    // The trapper goes back to its own layer afterwards, whichever that was.
    eng::Ref<eng::GameObject> obj = trapper->gameObject();
    const int ownLayer = obj->layer;
    // The escaped layer is not in MASK_PROBE, so the ball's casts and overlap tests pass through
    // the trapper from here on.
    obj->SetLayer(LAYER_ESCAPED);
    // Waits for a circle of radius 5 to be clear, not just the centre, so the ball does not touch
    // the trapper again as it turns solid. A destroyed trapper ends the wait too.
    while (trapper && eng::Physics2D::OverlapCircle(V2(Position()), 5, MASK_ESCAPED) == trapper.Get())
        co_await eng::WaitNextFrame{};
    if (obj) obj->SetLayer(ownLayer);
}

// Clears the same three fields as a free InsideCheck but leaves lastValidPos alone, since the
// position has not been tested here.
void Ball::LeaveCollider() {
    insideCollider = false;
    lockVelUntilOutOfCollider = false;
    colliderInside = nullptr;
}

// --- Level edges ---

void Ball::LevelEdges() {
    const eng::Vector3 p = Position();
    if (p.x <= 0 && vel.x <= 0) {
        // A ball sliding along the edge (no leftward speed) is only held on it: no sound, no bounce.
        if (vel.x < 0) {
            PlaySound(SOUND_HIT, eng::Random::Range(1.0f, 3.0f));
            SetVel({-vel.x, vel.y, vel.z}, false, true, true);
        }
        SetPosition({0, p.y, 0});
    }
    // The exit starts 16 units before the right bound, and Update ends the level 16 units past it.
    if (!leavingLevel && gm && gm->exitLevelOnRightEdge && Position().x > gm->levelBoundR - 16) LeaveLevel();
}

void Ball::LeaveLevel() {
    if (gm) gm->SetPauseButtonClickable(false);
    // Once on its way out the ball is not sent again (a second report, a second whoosh).
    if (leavingLevel) return;
    // On severe a true answer from CheckForCollection keeps the ball in the level, and
    // leavingLevel stays false so the exit can be tried again.
    if (om && om->currentDifficulty == OverMaster::DIF_SEVERE && gm && gm->CheckForCollection()) return;

    leavingLevel = true;
    if (status == STATUS_WEB) BreakWeb();
    SetStatus(STATUS_NORMAL);
    SetVel(eng::Vector3::right() * speed, true, true, false);
    if (inWater) {
        PlaySound(SOUND_SPLOOSH, eng::Random::Range(1.0f, 1.3f));
        CreateBubbles();
    } else {
        PlaySound(SOUND_WHOOSH, eng::Random::Range(0.7f, 1.3f));
    }

    if (AnalyticsMaster* am = om ? om->am.Get() : nullptr) {
        const float t = gm ? gm->levelTimer : 0;
        am->timeTotal += t;
        am->timeLevel += t;
        // A blue gem counts as four green ones: 10 green and 3 blue report 22.
        const int gems = gm ? gm->gemCountG + 4 * gm->gemCountB : 0;
        am->StartRoutine(am->PostLevelAnalytics("CLEAR", gems, gm ? gm->gotTreasure : -1, " ", Position()));
        am->ClearVars();
    }
}

void Ball::PlayImpactSound() {
    // Contacts at a speed of 10 or less stay silent.
    if (vel.sqrMagnitude() <= 100) return;
    eng::AudioSource* s = Sound(SOUND_HIT);
    if (!s) return;
    // A held ball has no cruising speed; measure against the usual one then.
    const float base = speed > 0 ? speed : DEFAULT_SPEED;
    // Under water the volume follows the speed, so 48 against a base of 96 gives 0.25; in air it
    // is fixed.
    s->SetVolume(inWater ? vel.magnitude() / base * 0.5f : 0.43f);
    s->SetPitch(eng::Random::Range(2.0f, 3.0f));
    s->Play();
}

// While the flag is set, Update returns before movement, input and timers. The pause button and
// the level timer are held with it, so each call with true needs one with false.
void Ball::EventPause(bool pause) {
    eventPaused = pause;
    if (gm) {
        gm->SetPauseButtonClickable(!pause);
        gm->pauseTimer = pause;
    }
}

// --- Helpers ---

eng::AudioSource* Ball::Sound(int which) const {
    // An index without a source gives null, so an object with fewer sounds stays quiet instead of
    // reading past the list.
    return which >= 0 && which < static_cast<int>(sounds.size()) ? sounds[which].Get() : nullptr;
}

void Ball::PlaySound(int which) {
    if (eng::AudioSource* s = Sound(which)) s->Play();
}

void Ball::PlaySound(int which, float pitch) {
    if (eng::AudioSource* s = Sound(which)) {
        s->SetPitch(pitch);
        s->Play();
    }
}

void Ball::PlayAnim(const std::string& state) {
    if (anim) anim->Play(state);
}

eng::Routine Ball::DelayedSound(int which, float delay) {
    co_await eng::WaitSeconds{delay};
    PlaySound(which);
}

eng::Vector3 Ball::Position() const { return transform()->position(); }

void Ball::SetPosition(eng::Vector3 p) { transform()->SetPosition(p); }

float Ball::AngleFromUp(eng::Vector3 v) {
    v.z = 0;
    const float lengths = v.magnitude();
    if (lengths < 1e-15f) return 0;
    float c = v.y / lengths;
    // Rounding can push the ratio just past 1, where acos has no result.
    c = std::fmax(-1.0f, std::fmin(1.0f, c));
    float a = std::acos(c) * 57.29578f;
    // acos covers only 0 to 180, so the left half is mirrored: right gives 90, left gives 360 - 90
    // = 270.
    if (v.x < 0) a = 360 - a;
    return a;
}

int Ball::DirectionIndex(float angleFromUp) {
    // Half an eighth is added so that each direction sits in the middle of its range: 90 becomes
    // 112.5 and gives 2, while 350 becomes 372.5, wraps to 12.5 and gives 0.
    float j = angleFromUp + 22.5f;
    if (j > 360) j -= 360;
    // At exactly 337.5 the sum is 360 itself: that is up again, not a ninth direction.
    int i = static_cast<int>(j / 45);
    return ((i % 8) + 8) % 8;
}
