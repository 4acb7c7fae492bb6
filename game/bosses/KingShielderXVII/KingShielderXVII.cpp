/*
 * Drives a boss fight as a state machine: state is the step now running, phase is walking or
 * jumping, and stateTimer tells Update when to let EndStateTimer choose what follows. In the level
 * StartFight leads through Clack to the walk, while in the rush it goes to the walk directly. At 3
 * health the next finished Turn switches to the jumping phase by way of another Clack and the
 * spikes. Death in the level runs from Die through a delayed Clack to ReallyDie; in the rush Die
 * hands over to Enemy::Die.
 */
#include "game/bosses/KingShielderXVII/KingShielderXVII.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/level/RecolorRenderer.h"
#include "game/level/RumbleMaster.h"
#include "game/level/SFXHolder.h"
#include "game/state/MusicMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/BossLifeMeter.h"
#include "game/ui/BossRushMaster.h"
#include "game/world/Ball.h"

// Die schedules Clack by its name, so the string registered here and the one given to Invoke must
// stay the same.
GLANCE_COMPONENT(KingShielderXVII, Enemy) {
    r.Field("state", &KingShielderXVII::state)
        .Field("stateTimer", &KingShielderXVII::stateTimer)
        .Field("phase", &KingShielderXVII::phase)
        .Field("eyesAnim", &KingShielderXVII::eyesAnim)
        .Field("gemAnim", &KingShielderXVII::gemAnim)
        .Field("jumpColl", &KingShielderXVII::jumpColl)
        .Field("connectedRend", &KingShielderXVII::connectedRend)
        .Field("inWall", &KingShielderXVII::inWall)
        .Method("Clack", &KingShielderXVII::Clack)
        .Method("StartFight", &KingShielderXVII::StartFight);
}

namespace {
const bool ks17Anims = eng::AnimatorRequirements::Declare(
    "KingShielderXVII",
    {{"KingShielderXVII_Walk"}, {"KingShielderXVII_Run"}, {"KingShielderXVII_Turn"}, {"KingShielderXVII_JumpTurn"},
     {"KingShielderXVII_Jump"}, {"KingShielderXVII_Fall"}, {"KingShielderXVII_ChompAndBreathe"},
     {"KingShielderXVII_ChompDie"}, {"KingShielderXVII_SpikesEmerge"}, {"KingShielderXVII_PreDeath"},
     {"KingShielderXVII_Die"}},
    {"PlayThudSound", "PlayClackSound", "PlayHuffSound"});
const bool ks17EyesAnims = eng::AnimatorRequirements::Declare(
    "KS17-Eyes", {{"KS17-Eyes-Ignite"}, {"KS17-Eyes-Burn"}, {"KS17-Eyes-Burnout"}});
const bool ks17GemAnims = eng::AnimatorRequirements::Declare("KS17-Gem", {{"KS17-Gem_Flicker"}});

// Sign with 0 counting as +1.
float SignOf(float v) { return v >= 0 ? 1.0f : -1.0f; }

// Turns counter-clockwise in the plane and drops z: (0, 1) turned by 90 degrees becomes (-1, 0).
eng::Vector3 RotatedZ(eng::Vector3 v, float degrees) {
    const float r = degrees * 3.14159265f / 180.0f;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r), 0};
}
}  // namespace

// Each pair is read by dif, 0 for normal and 1 for hard, except where the code names entry 0
// outright, as the drop from the wall does.
KingShielderXVII::KingShielderXVII() {
    SPEED_WALK = {20, 20};
    SPEED_RUN = {60, 60};
    SPEED_XJUMP = {50, 50};
    SPEED_JUMP = {100, 30};
    SPEED_FALL = {90, 250};
    jumpCount = 1;
}

bool KingShielderXVII::InRush() const { return gm && gm->inBossRush; }

Ball* KingShielderXVII::BallScript() const { return ball ? ball->GetComponent<Ball>() : nullptr; }

void KingShielderXVII::PlaySound(int slot) {
    if (slot >= 0 && slot < static_cast<int>(sounds.size()) && sounds[static_cast<size_t>(slot)])
        sounds[static_cast<size_t>(slot)]->Play();
}

// ---------------------------------------------------------------- set-up

void KingShielderXVII::Start() {
    isBoss = true;
    bossID = KS17_BOSS_ID;
    Enemy::Start();
    // From here on the values are set after Enemy::Start, so they stand whatever the base set-up
    // wrote.
    dontFallOnDeath = true;
    health = KS17_HEALTH;
    damageVector = {-1, 1, 0};
    damageRange = KS17_CONE_WALK;
    damageCode = {DCODE_WIN, DCODE_LOSE};
    phase = PHASE_WALK;
    state = STATE_WAIT;
    transform()->Translate({0, -KS17_SETUP_DROP, 0});
    onGroundTestSizeX = KS17_PROBE_HALF_X;
    onGroundTestSizeY = KS17_PROBE_HALF_Y;
    wallTestHeight = {KS17_PROBE_HALF_Y, KS17_PROBE_HALF_Y};
    facing = FACING_LEFT;
    walkOnBlocks = true;
    vel = {};
    turning = false;
    projectileLaunchOffset = {12, 18, 0};
    transform()->SetLocalScale({facing.x, 1, 1});
    shotTimer = KS17_SHOT_DELAY;

    // The picture and its animator sit on a child found by name. Renaming that child would leave
    // rend and anim as the base set-up left them.
    for (eng::Transform* child : transform()->Children()) {
        if (child->gameObject()->name != "KS17-Body") continue;
        rend = child->gameObject()->GetComponent<eng::SpriteRenderer>();
        anim = child->gameObject()->GetComponent<eng::Animator>();
    }
    // The body holds still while waiting; Update switches the animator on once the state has left
    // STATE_WAIT.
    if (anim) anim->SetEnabled(false);

    if (eng::GameObject* go = eng::GameObject::Find("MusicMaster")) mm = go->GetComponent<MusicMaster>();
    if (!mm) mm = MusicMaster::Instance();
    if (sounds.size() > SOUND_BOSSHIT && sounds[SOUND_BOSSHIT] && gm && gm->sfxHolder) {
        const std::string& clip = gm->sfxHolder->Clip(SFXHolder::SFX_BOSSHIT);
        if (!clip.empty()) sounds[SOUND_BOSSHIT]->SetClip(clip);
    }
    if (eng::GameObject* go = eng::GameObject::Find("BossLifeMeter")) blm = go->GetComponent<BossLifeMeter>();
    // In the rush walls and lockRend are not looked up, which is why their later uses test for
    // null.
    if (!InRush()) {
        if (eng::GameObject* go = eng::GameObject::Find("Walls"))
            walls = go->GetComponentInChildren<eng::RendererComponent>(true);
        if (eng::GameObject* go = eng::GameObject::Find("Lock")) lockRend = go->GetComponent<eng::SpriteRenderer>();
    }

    // Coming out of the wall skips STATE_WAIT, so the camera test in Update does not start this
    // fight; the landing does.
    if (inWall) {
        state = STATE_FALL;
        vel = {-KS17_ENTRY_SPEED, 0, 0};
        if (anim) anim->Play("KingShielderXVII_Fall");
        if (eyesAnim) eyesAnim->Play("KS17-Eyes-Burn");
    } else if (eyesAnim) {
        eyesAnim->Play("KS17-Eyes-Ignite");
        eyesAnim->SetEnabled(true);
    }
}

// ---------------------------------------------------------------- the frame's steps

void KingShielderXVII::StartFight() {
    if (blm) {
        blm->boss = this;
        // The bar's full mark is the health at this moment, 9 if nothing has hit the boss yet.
        blm->startingHP = health;
    }
    if (gemAnim) gemAnim->Play("KS17-Gem_Flicker", -1, 0);
    // The level's intro hides the walls and the lock and plays a clack; the ball stays held until
    // that clack ends.
    if (!InRush()) {
        Clack();
        if (walls) walls->SetEnabled(false);
        if (lockRend) lockRend->SetEnabled(false);
        return;
    }
    state = STATE_ACTIVE;
    stateTimer = KS17_RUSH_START_TIMER;
    // WalkStep soon replaces the speed of 15 with a walking or running one, so what lasts is the
    // leftward sign. The short timer set above runs out in STATE_ACTIVE, where EndStateTimer does
    // nothing.
    vel = {-KS17_ENTRY_SPEED, 0, 0};
}

void KingShielderXVII::Clack() {
    if (anim) {
        anim->speed = 1;
        anim->SetEnabled(true);
    }
    vel = {};
    state = STATE_CLACKING;
    if (health <= 0) {
        if (anim) anim->Play("KingShielderXVII_ChompDie", -1, 0);
        stateTimer = KS17_CLACK_DIE;
        return;
    }
    if (anim) anim->Play("KingShielderXVII_ChompAndBreathe", -1, 0);
    stateTimer = phase == PHASE_WALK ? KS17_CLACK_WALK : KS17_CLACK_JUMP;
}

// On hard each call moves the cycle on: 100, 140, 170, then 100 again. Call it once per jump, or a
// height is skipped. Normal stays at 100 and leaves jumpCount alone.
float KingShielderXVII::JumpAmount() {
    if (dif == 0) return SPEED_JUMP[0];
    const float h = JUMP_HEIGHTS[static_cast<size_t>((jumpCount - 1) % 3)];
    jumpCount = jumpCount % 3 + 1;
    return h;
}

void KingShielderXVII::ReArm() {
    // At 3 points or fewer no further shot is armed, so the last turn of the walking phase goes
    // without a volley.
    if (health <= KS17_LAST_WALK_HEALTH) return;
    shotTimer = KS17_SHOT_DELAY;
    if (gemAnim) gemAnim->Play("KS17-Gem_Flicker", -1, 0);
}

// The caller has already reversed vel.x, so the boss moves the new way while still facing the old.
// Both damage codes are DCODE_LOSE for the first 0.15 seconds; then facing, cone and codes change
// together, and another 0.15 seconds pass before turning is cleared. While turning is set, the
// step methods leave the walk, run and jump animations alone.
eng::Routine KingShielderXVII::Turn(eng::Vector3 toFace) {
    turning = true;
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    if (anim) anim->Play(phase == PHASE_JUMP ? "KingShielderXVII_JumpTurn" : "KingShielderXVII_Turn");
    // Its clock stands while the game is paused.
    float t = 0;
    while (t < KS17_TURN_HALF) {
        co_await eng::WaitNextFrame{};
        if (!GameMaster::gamePaused) t += TimeKeeper::capDeltaTime;
    }
    facing = toFace;
    damageVector = {facing.x, phase == PHASE_WALK ? KS17_WALK_CONE_RISE : KS17_JUMP_CONE_RISE, 0};
    damageCode = {DCODE_WIN, DCODE_LOSE};
    t = 0;
    while (t < KS17_TURN_HALF) {
        co_await eng::WaitNextFrame{};
        if (!GameMaster::gamePaused) t += TimeKeeper::capDeltaTime;
    }
    turning = false;
    // The phase changes at the end of a turn, not on the hit itself. The health test keeps a boss
    // killed in mid-turn from clacking ahead of the one Die has scheduled, and the phase test
    // keeps later jump turns from clacking again.
    if (health <= KS17_LAST_WALK_HEALTH && health > 0 && phase == PHASE_WALK) {
        phase = PHASE_JUMP;
        hardRebound = true;
        damageCode[1] = DCODE_NEUTRAL;
        // phase is already PHASE_JUMP here, so this clack lasts 0.9 seconds and leads to the
        // spikes.
        Clack();
    }
}

void KingShielderXVII::Update() {
    CheckPauseStatus();
    if (paused) {
        if (eyesAnim) eyesAnim->SetEnabled(false);
    } else if (state != STATE_WAIT && !animPausedForDeath) {
        // Not reached while animPausedForDeath is set; otherwise the pose ReallyDie freezes would
        // start moving again on the next frame.
        if (anim) anim->SetEnabled(true);
        if (eyesAnim) eyesAnim->SetEnabled(true);
    }

    if (state == STATE_WAIT && gm && gm->cameraTracked) {
        // StartFight leaves STATE_WAIT in both modes, so this block runs once.
        StartFight();
        if (InRush() && gm->brm) gm->brm->StartBossRush();
    }

    // A living boss more than 7 away by ScreenDistH stands still, timers included. A dying one
    // goes on wherever it is, or its death show could stall.
    if (paused || state == STATE_WAIT || (health > 0 && ScreenDistH() > KS17_WINDOW)) return;

    Enemy::Update();
    // Has to come before the health test below: the end of the death clack is what starts
    // ReallyDie.
    if (RunStateTimer(stateTimer)) EndStateTimer();
    if (health <= 0) return;

    const float dt = TimeKeeper::capDeltaTime;
    // Entry 0 doubled gives 180 per second, so after half a second of falling vel.y has dropped by
    // 90.
    if (state == STATE_FALL) {
        // The drop out of the wall is the same on every difficulty.
        vel.y -= 2 * SPEED_FALL[0] * dt;
        if (OnGround()) {
            if (gm) gm->ShakeScreen(KS17_SHAKE);
            PlaySound(SOUND_LAND);
            SpawnAirPuffs();
            StartFight();
        }
        return;
    }
    if (state != STATE_ACTIVE) return;
    if (phase == PHASE_WALK)
        WalkStep();
    else
        JumpStep();
}

void KingShielderXVII::EndStateTimer() {
    switch (state) {
        case STATE_SPIKESOUT:
            state = STATE_ACTIVE;
            // The first leap goes the way the boss faces; JumpStep takes over from the next frame.
            vel = {facing.x * SPEED_XJUMP[dif], JumpAmount(), 0};
            if (anim) anim->Play("KingShielderXVII_Jump");
            break;
        case STATE_CLACKING:
            if (health <= 0) {
                // In the rush Enemy::Die has already taken over, so the level's show must not
                // start as well.
                if (!InRush()) StartRoutine(ReallyDie());
            } else if (phase == PHASE_WALK) {
                // The first clack ends the intro.
                if (Ball* b = BallScript()) b->EventPause(false);
                if (mm) mm->PlayTrack(MusicMaster::TRACK_BOSS);
                state = STATE_ACTIVE;
                // The intro clack leaves the boss facing left, as Start set it, so the walk begins
                // leftward.
                vel.x = -SPEED_WALK[dif];
            } else {
                state = STATE_SPIKESOUT;
                if (anim) anim->Play("KingShielderXVII_SpikesEmerge");
                if (sounds.size() > SOUND_SPIKES && sounds[SOUND_SPIKES])
                    sounds[SOUND_SPIKES]->PlayDelayed(KS17_SPIKES_SOUND_DELAY);
                stateTimer = KS17_SPIKES_TIME;
                damageVector = {facing.x, KS17_JUMP_CONE_RISE, 0};
                damageRange = KS17_CONE_JUMP;
                damageCode = {DCODE_WIN, DCODE_LOSE};
                if (coll) coll->SetEnabled(false);
                if (jumpColl) {
                    // coll is pointed at the jumping collider so that later code, such as Die
                    // switching coll off, acts on the one in use.
                    coll = jumpColl;
                    coll->SetEnabled(true);
                }
            }
            break;
        default:
            break;
    }
}

void KingShielderXVII::WalkStep() {
    const float ballX = ball ? ball->transform()->position().x : 0;
    // d is +1 when the boss is right of the ball, and v is the way it moves. Boss at 50, ball at
    // 20: d is +1, so moving left differs and it walks at 20 on normal; moving right matches and
    // it runs at 60. At 3 points or fewer the run is skipped and the present speed is kept.
    const float d = SignOf(transform()->position().x - ballX);
    const float v = SignOf(vel.x);
    if (d != v) {
        vel.x = v * SPEED_WALK[dif];
        if (!turning && anim) anim->Play("KingShielderXVII_Walk");
    } else if (health > KS17_LAST_WALK_HEALTH) {
        vel.x = v * SPEED_RUN[dif];
        if (!turning && anim) anim->Play("KingShielderXVII_Run");
    }

    // Zero means disarmed. The timer counts down once after Start or ReArm, fires, and stays at
    // zero until the next turn arms it.
    if (shotTimer > 0) {
        shotTimer -= TimeKeeper::capDeltaTime;
        if (shotTimer <= 0) {
            Fire();
            shotTimer = 0;
        }
    }

    // The test on vel.x stops a second Turn from starting while the boss still touches the wall,
    // because the speed is reversed at once.
    if (touchingWall[TOUCHINGWALL_LEFT] && vel.x < 0) {
        vel.x = SPEED_WALK[dif];
        if (anim) anim->speed = 1;
        ReArm();
        StartRoutine(Turn(FACING_RIGHT));
    } else if (touchingWall[TOUCHINGWALL_RIGHT] && vel.x > 0) {
        vel.x = -SPEED_WALK[dif];
        if (anim) anim->speed = 1;
        ReArm();
        StartRoutine(Turn(FACING_LEFT));
    }
}

void KingShielderXVII::JumpStep() {
    const float dt = TimeKeeper::capDeltaTime;
    // The test on vel.y keeps a jump that has just begun from starting again while the ground
    // probe still reports contact. On normal a speed of 100 falls by 90 per second and reaches
    // zero after about 1.1 seconds; on hard it falls by 250 and takes 0.4.
    if (OnGround() && vel.y <= 0) {
        if (gm) gm->ShakeScreen(KS17_SHAKE);
        SpawnAirPuffs();
        PlaySound(SOUND_LAND);
        vel.y = JumpAmount();
        playingLandingAnim = false;
        if (!turning && anim) anim->Play("KingShielderXVII_Jump");
    } else {
        vel.y -= SPEED_FALL[dif] * dt;
    }
    // Restarts the jump animation once per fall, when the ground is less than 8 away; the next
    // take-off clears the flag.
    if (!turning && vel.y < 0 && LowestGroundDistance() < KS17_LANDING_POSE_HEIGHT && !playingLandingAnim) {
        if (anim) anim->Play("KingShielderXVII_Jump", -1, 0);
        playingLandingAnim = true;
    }
    if (touchingWall[TOUCHINGWALL_LEFT] && vel.x < 0) {
        // Sets the plain jumping speed again, so any speed-up gained from hits lasts only until
        // the next wall.
        vel.x = SPEED_XJUMP[dif];
        StartRoutine(Turn(FACING_RIGHT));
    } else if (touchingWall[TOUCHINGWALL_RIGHT] && vel.x > 0) {
        vel.x = -SPEED_XJUMP[dif];
        StartRoutine(Turn(FACING_LEFT));
    }
}

void KingShielderXVII::Fire() {
    const float sx = transform()->localScale().x;
    // With a scale of 1 the direction (1, 2) normalises to about (0.45, 0.89), some 63 degrees up.
    // The hard volley adds shots 15 degrees to either side, near 48 and 78.
    const eng::Vector3 dir = eng::Vector3{sx, KS17_SHOT_RISE, 0}.normalized();
    if (dif == 0) {
        FireProjectile(dir * KS17_SHOT_SPEED);
        return;
    }
    for (float a : {-KS17_VOLLEY_SPREAD, 0.0f, KS17_VOLLEY_SPREAD}) FireProjectile(RotatedZ(dir, a) * KS17_SHOT_SPEED);
}

void KingShielderXVII::SpawnAirPuffs() {
    if (!op) return;
    const eng::Vector3 p = transform()->position();
    // The pair is centred 16 behind the boss. At x 100 with facing.x 1 the centre is 84 and the
    // puffs appear at 52 and 116, the right one mirrored.
    const float x = p.x - KS17_PUFF_BACK * facing.x;
    op->SpawnAirPuff({x - KS17_PUFF_SPREAD, p.y - KS17_PUFF_DROP, 0}, {1, 1, 1});
    op->SpawnAirPuff({x + KS17_PUFF_SPREAD, p.y - KS17_PUFF_DROP, 0}, {-1, 1, 1});
}

// ---------------------------------------------------------------- hits and death

void KingShielderXVII::TakeDamage() {
    // Tested ahead of the base call, so a hit that arrives while invincTime is running makes no
    // sound.
    if (invincTime == 0) PlaySound(SOUND_BOSSHIT);
    Enemy::TakeDamage();
    if (phase == PHASE_JUMP && health > 0) {
        // Every hit makes it faster.
        vel.y = KS17_HIT_HOP;
        // Hits multiply: 50 becomes 75, then 112.5.
        vel.x *= KS17_HIT_SPEED_UP;
    }
    if (health == KS17_LAST_WALK_HEALTH) {
        // Angry: its back is no weak side until the next turn.
        damageCode[1] = DCODE_NEUTRAL;
        // A run at 60 becomes 120. WalkStep returns it to walking speed when it heads for the
        // ball, and a wall does so otherwise.
        vel = vel * KS17_ANGRY_SPEED_UP;
        if (anim) anim->speed = KS17_ANGRY_SPEED_UP;
    }
}

// Has two endings. The rush passes to Enemy::Die at once; the level sets up its own show, in which
// Clack comes after 1.5 seconds and ReallyDie 0.6 later.
void KingShielderXVII::Die() {
    ReleaseParticles();
    if (gemAnim) gemAnim->gameObject()->SetActive(false);
    if (InRush()) {
        dontFallOnDeath = false;
        deathXVelModifier = KS17_RUSH_DEATH_KNOCK;
        if (eyesAnim) {
            if (auto* r = eyesAnim->GetComponent<eng::SpriteRenderer>()) r->sortingOrder = KS17_DEAD_EYES_ORDER;
            eyesAnim->Play("KS17-Eyes-Burnout");
        }
        if (anim) anim->Play("KingShielderXVII_Die");
        PlaySound(SOUND_EXPLODE);
        Enemy::Die();
        return;
    }
    if (walls) walls->SetEnabled(true);
    if (lockRend) lockRend->SetEnabled(true);
    // The level's show never reaches Enemy::Die, so the knock-out is counted here.
    if (Ball* b = BallScript()) b->AddKOCount();
    // Makes the coming Clack take its death branch and stops the walking and jumping steps in
    // Update.
    health = 0;
    invincTime = 1;
    if (coll) coll->SetEnabled(false);
    destroyIfOffScreen = true;
    PlaySound(SOUND_DIE);
    if (mm) mm->StartRecordScratch(1);
    // Stays blocked until ReallyDie allows it again, so any new way out of the death show must do
    // the same.
    if (gm) gm->SetPauseButtonClickable(false);
    vel = {};
    if (anim) anim->Play("KingShielderXVII_PreDeath");
    Invoke("Clack", KS17_DEATH_CLACK_DELAY);
    dontMoveThroughFloors = false;
    dontMoveThroughCeilings = false;
}

// Freezes the body after 0.1 seconds, burns the eyes out at 0.5 and explodes at 1.0. The flag must
// be cleared along with the animator's return, or Update would no longer switch it on.
eng::Routine KingShielderXVII::ReallyDie() {
    co_await eng::WaitSeconds{0.1f};
    if (anim) anim->SetEnabled(false);
    animPausedForDeath = true;
    co_await eng::WaitSeconds{0.4f};
    if (eyesAnim) eyesAnim->Play("KS17-Eyes-Burnout");
    PlaySound(SOUND_BURNOUT);
    co_await eng::WaitSeconds{0.5f};
    vel = {0, KS17_DEATH_RISE, 0};
    if (gm) gm->FreeScrollOneSide(1);
    if (anim) anim->SetEnabled(true);
    animPausedForDeath = false;
    if (anim) anim->Play("KingShielderXVII_Die");
    dontFallOnDeath = false;
    ReleaseContents();
    PlaySound(SOUND_EXPLODE);
    PlaySound(SOUND_DIE);
    if (OverMaster* om = OverMaster::Instance(); om && om->rm) om->rm->Rumble(0.5f, 0.1f);
    if (gm) gm->SetPauseButtonClickable(true);
    if (mm) mm->PlayTrack(MusicMaster::TRACK_TREASURE);
}

void KingShielderXVII::LateUpdate() {
    if (GameMaster::gamePaused || !rRend) return;
    // The other parts take the body's gradient in LateUpdate, after Update has run, so they change
    // colour together with it.
    const RecolorRenderer::RecolorColor colors = rRend->GetRecolorGradient();
    for (auto& r : connectedRend)
        if (r) r->SetRecolorGradient(colors);
}
