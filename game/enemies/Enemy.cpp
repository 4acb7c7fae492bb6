/*
 * Gives enemies their common behaviour: contact answers, damage and death, map sensing, movement,
 * timers and pooled shots. A contact runs from OnHit through CalcDamageAngle to HandleHit, which
 * hurts the enemy, hurts the ball or gives a neutral bounce. Update senses first and moves second,
 * so Move clips its step against distances measured from the position it starts at; collider
 * recovery, flashing and death gravity follow. Subclasses adjust flags after Start and steer
 * mainly through vel, facing and the helpers here. Health 0 is the dead state that many of these
 * methods test, and hitVector, pointing from the ball to the enemy, feeds both the damage angle
 * and the death knockback.
 */
#include "game/enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/anim/AnimHash.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Projectile.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/level/RumbleMaster.h"
#include "game/level/SFXHolder.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "game/ui/BossRushMaster.h"
#include "game/world/Ball.h"
#include "game/world/BallTarget.h"
#include "game/world/BreakableBlock.h"
#include "game/world/MapContainer.h"

namespace {
constexpr float ENEMY_VECTOR_EPSILON = 1e-15f;
constexpr float ENEMY_SAME_POS_SQR = 1e-10f;
constexpr float ENEMY_SHORT_VECTOR = 1e-5f;
constexpr float ENEMY_NEUTRAL_EFFECT_DISTANCE = 4;
constexpr float ENEMY_GROUND_PROBE_LIFT = 0.1f;
constexpr float ENEMY_BLOCK_PROBE_DEPTH = 8;
constexpr int ENEMY_BLOCK_PROBE_MASK = ~(1 << 2);
constexpr int ENEMY_WALL_LAYER_MASK = 1 << 8;
constexpr float ENEMY_REBOUND_PROBE_GAP = 0.1f;
// Counted in frames: HandleDamageFlash shows the strong black for frames 0 to 7 and the weak one
// for 8 to 15, then repeats.
constexpr int ENEMY_FLASH_PERIOD = 16;

void Rumble(float intensity, float duration) {
    OverMaster* om = OverMaster::Instance();
    if (om && om->rm) om->rm->Rumble(intensity, duration);
}
}  // namespace

GLANCE_COMPONENT(Enemy, Hittable) {
    r.Field("damageCode", &Enemy::damageCode)
        .Field("damageVector", &Enemy::damageVector)
        .Field("damageRange", &Enemy::damageRange)
        .Field("overrideDefaultSFX", &Enemy::overrideDefaultSFX)
        .Field("projectileLaunchOffset", &Enemy::projectileLaunchOffset)
        .Field("dontMoveThroughWalls", &Enemy::dontMoveThroughWalls)
        .Field("dontMoveThroughFloors", &Enemy::dontMoveThroughFloors)
        .Field("dontEnterWater", &Enemy::dontEnterWater)
        .Field("dontLeaveWater", &Enemy::dontLeaveWater)
        .Field("dontMoveThroughCeilings", &Enemy::dontMoveThroughCeilings)
        .Field("treatSlopesAsSolid", &Enemy::treatSlopesAsSolid)
        .Field("walkOnBlocks", &Enemy::walkOnBlocks)
        .Field("walkOnSlopes", &Enemy::walkOnSlopes)
        .Field("detectGround", &Enemy::detectGround)
        .Field("detectWalls", &Enemy::detectWalls)
        .Field("detectCeilings", &Enemy::detectCeilings)
        .Field("dontUnparentProjectiles", &Enemy::dontUnparentProjectiles)
        .Field("dontPlayDeathAnimation", &Enemy::dontPlayDeathAnimation)
        .Field("dontFallOnDeath", &Enemy::dontFallOnDeath)
        .Field("dontCauseDamageOnHit", &Enemy::dontCauseDamageOnHit)
        .Field("spawnHitSparkOnDeath", &Enemy::spawnHitSparkOnDeath)
        .Field("ignoreWind", &Enemy::ignoreWind)
        .Field("dontAddToEnemyList", &Enemy::dontAddToEnemyList)
        .Field("dontAddToKOCount", &Enemy::dontAddToKOCount)
        .Field("reboundMode", &Enemy::reboundMode)
        .Field("health", &Enemy::health)
        .Field("onGroundTestSizeX", &Enemy::onGroundTestSizeX)
        .Field("onGroundTestSizeY", &Enemy::onGroundTestSizeY)
        .Field("projectile", &Enemy::projectile)
        .Field("deathYVel", &Enemy::deathYVel)
        .Method("TakeDamage", &Enemy::TakeDamage)
        .Method("Die", &Enemy::Die)
        .Method("FaceBall", &Enemy::FaceBall)
        .Method("SetToFlashing", &Enemy::SetToFlashing)
        .Method("LoseFooting", &Enemy::LoseFooting)
        .Method("UnparentProjectiles", &Enemy::UnparentProjectiles);
}

// ---------------------------------------------------------------- set-up

void Enemy::Start() {
    Hittable::Start();
    eng::GameObject* self = gameObject();

    rRend = self->GetComponent<RecolorRenderer>();
    if (!rRend) rRend = self->GetComponentInChildren<RecolorRenderer>(true);

    // Move clips against sensed distances, so each of these limits needs its sensor. With the
    // sensor off the distances stay at 0 and Move would act as if already touching. A limit
    // switched on after Start has to switch on its sensor too.
    if (dontMoveThroughWalls) detectWalls = true;
    if (dontMoveThroughCeilings) detectCeilings = true;
    if (dontMoveThroughFloors) detectGround = true;

    pushStoppedBall = true;
    causeSplash = true;
    vel = eng::Vector3();

    // Neutral from all sides until a subclass sets its own codes after this call.
    damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    damageRange = 90;

    onGround = {};
    touchingWall = {};
    groundDistance = {};
    ceilingDistance = {};
    wallDistance = {};
    standingBlock = {};
    standingBlockOld = {};
    rebounded = false;
    reboundNormal = eng::Vector3();

    const OverMaster* om = OverMaster::Instance();
    // Folds the difficulties into two: 0 for normal, or when there is no OverMaster, and 1 for the
    // rest.
    dif = (om && om->currentDifficulty != OverMaster::DIF_NORMAL) ? 1 : 0;

    // The callback reads the live fields through this pointer, so it holds only as long as the
    // enemy exists.
    if (gm && !dontAddToEnemyList)
        gm->AddToEnemyList(this, [this] { return health > 0 && !fellOffScreen && !dontAddToEnemyList; });

    // A boss met again in a rush has nothing left to give.
    if (isBoss && gm && gm->inBossRush) contents = nullptr;

    // The sensors work with half extents: a box of 16 by 24 gives 8 and 12, a circle gives its
    // radius twice. With another collider type, or none, the registered field values stay in use.
    if (auto* box = dynamic_cast<eng::BoxCollider2D*>(coll.Get())) {
        onGroundTestSizeX = std::fabs(box->size().x) / 2;
        onGroundTestSizeY = std::fabs(box->size().y) / 2;
    } else if (auto* circle = dynamic_cast<eng::CircleCollider2D*>(coll.Get())) {
        onGroundTestSizeX = onGroundTestSizeY = circle->radius();
    }
    wallTestHeight = {onGroundTestSizeY, onGroundTestSizeY};

    if (!dontUnparentProjectiles) UnparentProjectiles();

    FaceBall();
    transform()->SetLocalScale({facing.x, 1, 1});

    if (sounds.size() > 2 && !overrideDefaultSFX && gm && gm->sfxHolder) {
        // A clip the level's table lacks keeps the source's own rather than silencing it.
        auto useShared = [&](int slot, int sfx) {
            const std::string& clip = gm->sfxHolder->Clip(sfx);
            if (sounds[static_cast<size_t>(slot)] && !clip.empty()) sounds[static_cast<size_t>(slot)]->SetClip(clip);
        };
        useShared(SOUND_DIE, SFXHolder::SFX_ENEMYDIE);
        useShared(SOUND_DAMAGE, SFXHolder::SFX_ENEMYHIT);
        useShared(SOUND_REBOUND, SFXHolder::SFX_ENEMYREBOUND);
    }

    // From here on OnHit passes its result to HandleHit.
    initialized = true;
}

// ---------------------------------------------------------------- damage answer

void Enemy::OnHit() {
    const int response = CalcDamageAngle();
    // A touch before the set-up is measured but not answered.
    if (initialized) HandleHit(response);
}

int Enemy::CalcDamageAngle() {
    if (damageCode.size() < 2) return DCODE_NEUTRAL;
    // hitVector points from ball to enemy, so its negative points at the ball. With damageVector
    // straight up and damageRange 90, a ball above gives 0 degrees and one at (1, 1) gives 45,
    // both answered by damageCode[0]; a ball level with the enemy gives 90 and gets damageCode[1].
    const eng::Vector3 toBall = -hitVector;
    const double lengths = static_cast<double>(toBall.magnitude()) * damageVector.magnitude();
    double angle = 0;
    // If either vector has no length there is no angle to measure; it stays 0 and counts as inside
    // the cone.
    if (lengths >= ENEMY_VECTOR_EPSILON) {
        // Rounding can push the quotient just past 1, where acos returns NaN; the comparison below
        // would then fail and pick the outside code.
        const double q = std::clamp(static_cast<double>(eng::Vector3::Dot(toBall, damageVector)) / lengths, -1.0, 1.0);
        angle = std::acos(q) * 180.0 / 3.14159265358979323846;
    }
    // Float noise must not push a contact that lies on the cone's edge out of it.
    constexpr double EDGE_TOLERANCE = 1e-4;
    return angle <= damageRange / 2.0 + EDGE_TOLERANCE ? damageCode[0] : damageCode[1];
}

void Enemy::HandleHit(int response) {
    Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    switch (response) {
        case DCODE_LOSE:
            // During the invincibility after a hit, a further contact makes the rebound sound and
            // costs no health.
            if (invincTime != 0) {
                PlaySound(SOUND_REBOUND);
                break;
            }
            Rumble(0.5f, 0.1f);
            if (op) op->SpawnImpactStars(BallPos(), hitVector, false);
            if (gm) gm->SetHitStun(ENEMY_HIT_STUN);
            // May end in Die, which reads hitVector for the knockback, so the vector must still
            // describe this contact.
            TakeDamage();
            if (b) b->DamagedEnemy();
            break;
        case DCODE_WIN:
            if (!dontCauseDamageOnHit)
                if (BallTarget* t = ballTarget()) t->TakeDamage(-hitVector, ballReboundAngle, BallTarget::DCODE_NORMAL);
            // Called even if dontCauseDamageOnHit spares the ball, so subclasses can react to the
            // touch in both cases.
            OnHitBall();
            break;
        case DCODE_NEUTRAL: {
            OnNeutralHit();
            const eng::Vector3 bp = BallPos();
            // A ball at rest where it last touched gives no sound, effect or hit stun, so a
            // resting ball does not freeze the game again and again. The squared limit 1e-10 means
            // a distance of 1e-5.
            if ((bp - lastBallHitPos).sqrMagnitude() >= ENEMY_SAME_POS_SQR ||
                BallVel().sqrMagnitude() >= ENEMY_SAME_POS_SQR) {
                PlaySound(SOUND_REBOUND);
                eng::Vector3 at = bp;
                // Places the effect 4 units from the ball towards the enemy. A vector too short to
                // give a direction leaves it at the ball.
                if (hitVector.magnitude() >= ENEMY_SHORT_VECTOR)
                    at = bp + hitVector.normalized() * ENEMY_NEUTRAL_EFFECT_DISTANCE;
                if (op) op->SpawnNeutralImpactEffect(at);
                if (gm) gm->SetHitStun(ENEMY_HIT_STUN);
            }
            lastBallHitPos = bp;
            break;
        }
        default:
            break;
    }
    // One touch gets one answer: the collider goes off after the response and Update turns it on
    // again once the ball no longer overlaps a living enemy.
    if (!preventBallTrap) {
        disableUntilBallLeaves = true;
        if (coll) coll->SetEnabled(false);
    }
}

void Enemy::TakeDamage() {
    const int before = health;
    invincTime = INVINCIBILITY_TIME;
    --health;
    // Only the step from 1 to 0 kills. With health 3, two hits flash and the third calls Die, so
    // callers that want a certain kill set health to 1 first, as LoseFooting does.
    if (before != 1) {
        PlaySound(SOUND_DAMAGE);
        SetToFlashing();
        return;
    }
    Die();
    if (isBoss) {
        OverMaster* om = OverMaster::Instance();
        if (om && om->rm) om->rm->Rumble(1, 0.25f, RumbleMaster::RumblePattern::Out);
        ReportRushDeath();
    }
}

void Enemy::ReportRushDeath() {
    // Several death paths call this, so the flag lets a boss be reported to the rush once only.
    if (!isBoss || rushDeathReported || !gm || !gm->inBossRush) return;
    rushDeathReported = true;
    if (gm->brm) gm->brm->ReportDeath(bossID);
}

// ---------------------------------------------------------------- death

void Enemy::Die() {
    // Saved before vel becomes the death hop, because GetVel reports this value once health is 0.
    preDeathVel = vel;
    isFlashing = false;
    DisableRecolorGradient();

    ReleaseContents();
    ReleaseParticles();
    if (!dontAddToKOCount)
        if (Ball* b = ball ? ball->GetComponent<Ball>() : nullptr) b->AddKOCount();

    // Needed for the sword, lantern and fireball paths, which come here directly with health
    // possibly left.
    health = 0;
    // Keeps the dead enemy invincible, since HandleDamageFlash counts this down only while health
    // is above 0.
    invincTime = 1;

    if (coll) coll->SetEnabled(false);
    if (rend) rend->sortingOrder = ENEMY_DEAD_SORTING_ORDER;
    // Lets Update deactivate the body once it has left the view.
    destroyIfOffScreen = true;

    if (!dontPlayDeathAnimation) PlayStateAnimation("Die");
    PlaySound(SOUND_DIE);

    // The sideways throw follows hitVector.x: a ball to the left makes it positive, so with a
    // positive modifier the body flies right. Update adds the fall, unless dontFallOnDeath is set.
    vel = {hitVector.x * ENEMY_DEATH_KNOCKBACK * deathXVelModifier, ENEMY_DEATH_HOP, 0};

    if (spawnHitSparkOnDeath && op) {
        op->SpawnEnemyHitSpark(BallPos(), hitVector);
        op->SpawnImpactOrb(BallPos() + hitVector);
    }
    if (spawnHitSparkOnDeath || isBoss) Rumble(0.5f, 0.1f);

    // The body falls through everything.
    dontMoveThroughCeilings = false;
    // These flags make Move clip its step, so they are cleared even though the sensors may go on
    // measuring.
    dontMoveThroughWalls = false;
    dontMoveThroughFloors = false;
    dontEnterWater = false;
    dontLeaveWater = false;
}

void Enemy::OnHitBySword() {
    // No contact has filled hitVector here, so it is built from the positions; Die would otherwise
    // throw the body along an old hit.
    hitVector = transform()->position() - BallPos();
    deathXVelModifier = ENEMY_SPECIAL_KILL_KNOCKBACK;
    Die();
    // A rush must not stall on a boss that died without a hit.
    ReportRushDeath();
}

void Enemy::OnHitByVidavazezazud(eng::Vector3 lanternPos) {
    // Die would put the spark and orb at the ball, which did not strike this enemy. The flag also
    // drops the small rumble, except for a boss.
    spawnHitSparkOnDeath = false;
    hitVector = transform()->position() - lanternPos;
    deathXVelModifier = ENEMY_SPECIAL_KILL_KNOCKBACK;
    Die();
    ReportRushDeath();
}

bool Enemy::OnHitByFireball(eng::Vector3 fireballPos) {
    // An enemy already dead is refused, so Die does not drop contents or add to the KO count a
    // second time.
    if (health <= 0) return false;
    hitVector = transform()->position() - fireballPos;
    deathXVelModifier = ENEMY_SPECIAL_KILL_KNOCKBACK;
    Die();
    ReportRushDeath();
    return true;
}

eng::Vector3 Enemy::GetVel() { return health > 0 ? vel : preDeathVel; }

// Kills whatever health is left: 3 becomes 1, and TakeDamage brings it to 0. Going through
// TakeDamage keeps the boss rumble and the rush report.
void Enemy::LoseFooting() {
    spawnHitSparkOnDeath = false;
    health = 1;
    TakeDamage();
}

// ---------------------------------------------------------------- projectiles

void Enemy::FireProjectile(eng::Vector3 projVel) {
    // The list is a fixed pool: the first inactive object is reused, and an active one counts as
    // in flight. If none is free the shot is dropped and logged.
    for (auto& go : projectile) {
        if (!go || go->activeSelf()) continue;
        const eng::Vector3 p = transform()->position();
        // The x offset is mirrored by facing and subtracted: facing right with -2 launches 2 units
        // to the right, facing left with -2 launches 2 to the left.
        go->transform()->SetPosition(
            {p.x - facing.x * projectileLaunchOffset.x, p.y + projectileLaunchOffset.y, 0});
        Projectile* shot = go->GetComponent<Projectile>();
        // Set before activation and Reset, so the code those run already finds the new velocity.
        if (shot) shot->vel = projVel;
        go->SetActive(true);
        if (shot) shot->Reset();
        return;
    }
    // The state machine carries on as if it had fired.
    eng::Log::Error(gameObject()->name + " ran out of projectiles");
}

void Enemy::UnparentProjectiles() {
    for (auto& go : projectile) {
        if (!go) continue;
        // A detached shot no longer follows the enemy's transform; its parent field keeps the link
        // to the one that fired it.
        go->transform()->SetParent(nullptr);
        if (Projectile* shot = go->GetComponent<Projectile>()) shot->parent = this;
    }
}

// ---------------------------------------------------------------- facing and flash

void Enemy::FaceBall() { facing = BallPos().x < transform()->position().x ? FACING_LEFT : FACING_RIGHT; }

bool Enemy::FacingBall() const {
    // A ball at the same x counts as on the right, matching the choice FaceBall makes.
    const float side = BallPos().x - transform()->position().x >= 0 ? 1.0f : -1.0f;
    return side == facing.x;
}

void Enemy::SetRecolorGradient(const RecolorRenderer::RecolorColor& colors) {
    if (rRend) rRend->SetRecolorGradient(colors);
}

void Enemy::DisableRecolorGradient() {
    if (rRend) rRend->DisableRecolorGradient();
}

void Enemy::SetToFlashing() {
    SetRecolorGradient({RecolorRenderer::RECOLOR_FLASH_BLACK, RecolorRenderer::RECOLOR_FLASH_GRAY,
                        RecolorRenderer::RECOLOR_FLASH_WHITE});
    isFlashing = true;
}

void Enemy::HandleDamageFlash() {
    if (invincTime <= 0) return;
    // A dead enemy keeps its invincibility: the countdown stops at health 0.
    if (health > 0) invincTime -= TimeKeeper::capDeltaTime;
    if (isFlashing) {
        eng::Color black = RecolorRenderer::RECOLOR_FLASH_BLACK;
        if (eng::Time::frameCount % ENEMY_FLASH_PERIOD >= ENEMY_FLASH_PERIOD / 2)
            black.a = RecolorRenderer::RECOLOR_FLASH_WEAK_ALPHA;
        SetRecolorGradient({black, RecolorRenderer::RECOLOR_FLASH_GRAY, RecolorRenderer::RECOLOR_FLASH_WHITE});
    }
    if (invincTime <= 0) {
        invincTime = 0;
        isFlashing = false;
        DisableRecolorGradient();
        // Runs once, on the frame the invincibility ends. A dead enemy does not get here, because
        // its countdown stands still.
        EndStun();
    }
}

// ---------------------------------------------------------------- the pattern's pieces

bool Enemy::PausedOrAsleep(int window) {
    CheckPauseStatus();
    if (paused) return true;
    // A dead enemy does not sleep off screen, so its body goes on falling.
    return health != 0 && ScreenDistH() > window;
}

bool Enemy::RunStateTimer(float& timer, float dt) {
    // 0 means stopped, so the end is reported once. With a step of 0.016, a timer at 0.02 goes to
    // 0.004 and returns false, then runs out and returns true, then stays at 0 and returns false.
    if (timer <= 0) return false;
    timer -= dt;
    // At or below: a timer that lands exactly on 0 must still run out, or the enemy freezes.
    if (timer > 0) return false;
    timer = 0;
    return true;
}

bool Enemy::RunStateTimer(float& timer) { return RunStateTimer(timer, TimeKeeper::capDeltaTime); }

bool Enemy::RunPeriodTimer(float& timer, float period, float dt) {
    if (timer <= 0) return false;
    timer -= dt;
    if (timer > 0) return false;
    // Adding the period keeps the overshoot, so the beat does not drift: 0.01 less 0.016 is
    // -0.006, and a period of 0.5 makes it 0.494. The period has to exceed the overshoot, since a
    // timer at or below 0 counts as stopped.
    timer += period;
    return true;
}

bool Enemy::RunStateTimerFromZero(float& timer) {
    // Here a negative value means stopped, which frees 0 to mean due now; RunStateTimer reads 0 as
    // stopped.
    if (timer < 0) return false;
    if (timer == 0) {
        // Set to 0 by a transition: runs out on this frame's count.
        timer = -1;
        return true;
    }
    return RunStateTimer(timer);
}

std::string Enemy::ClassName() const {
    // typeid on the object gives its real class, so a subclass gets its own registered name.
    const eng::ClassInfo* info = eng::ComponentRegistry::Find(std::type_index(typeid(*this)));
    return info ? info->name : std::string("Enemy");
}

std::string Enemy::StateAnimationName(const std::string& name) {
    // An animation named after the object wins over the one named after its class. An object
    // called "DurrchinTidal 2" without its own "DurrchinTidal 2_Die" state uses
    // "DurrchinTidal_Die".
    std::string own = gameObject()->name + "_" + name;
    if (!anim || anim->HasState(0, eng::AnimHash(own))) return own;
    return ClassName() + "_" + name;
}

void Enemy::PlayStateAnimation(const std::string& name) {
    if (anim) anim->Play(StateAnimationName(name));
}

bool Enemy::TurnAtLedgesAndWalls(float walkSpeed, const std::string& turnAnimation) {
    bool turned = false;
    if (vel.x < 0 && (!onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT])) {
        facing = FACING_RIGHT;
        vel = {walkSpeed, 0, 0};
        if (!turnAnimation.empty()) PlayStateAnimation(turnAnimation);
        turned = true;
    }
    // Sees the velocity set just above. With a positive walkSpeed and both sides blocked, an enemy
    // going left turns twice in one call and ends up going left again; StandStillIfTrapped deals
    // with such spots.
    if (vel.x > 0 && (!onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT])) {
        facing = FACING_LEFT;
        vel = {-walkSpeed, 0, 0};
        if (!turnAnimation.empty()) PlayStateAnimation(turnAnimation);
        turned = true;
    }
    return turned;
}

bool Enemy::StandStillIfTrapped() {
    if (!CheckIfTrapped()) return false;
    vel = eng::Vector3();
    return true;
}

// ---------------------------------------------------------------- hopping

void Enemy::ApplyFall(float accel) { vel.y -= accel * TimeKeeper::capDeltaTime; }

bool Enemy::HopLanded() const {
    // At or above this height no landing is reported, however near the ground is.
    if (transform()->position().y >= HOP_LANDING_CEILING) return false;
    // Lands when the ground is nearer than this frame's fall: at -120 units a second and a step of
    // 1/60 that is 2 units, so a gap of 1.5 counts. While rising the right side is negative.
    return LowestGroundDistance() < -vel.y * TimeKeeper::capDeltaTime;
}

bool Enemy::GroundAbovePit() const {
    const float surface = transform()->position().y - LowestGroundDistance();
    // Ground in the lowest tile row is not accepted; the surface has to lie more than one tile
    // above the level's bottom.
    return surface > LevelBottom() + static_cast<float>(MapContainer::MAP_TILE);
}

bool Enemy::TurnAtWallsInAir(float speed) {
    bool turned = false;
    if (vel.x < 0 && touchingWall[TOUCHINGWALL_LEFT]) {
        facing = FACING_RIGHT;
        // Changes x alone so the hop keeps its rise or fall, unlike TurnAtLedgesAndWalls, which
        // replaces the whole velocity.
        vel.x = speed;
        turned = true;
    }
    if (vel.x > 0 && touchingWall[TOUCHINGWALL_RIGHT]) {
        facing = FACING_LEFT;
        vel.x = -speed;
        turned = true;
    }
    vel.z = 0;
    return turned;
}

// ---------------------------------------------------------------- pushed, thrown and hazards

void Enemy::KnockBack(float speedPerUnit) {
    vel.x = hitVector.x * speedPerUnit;
    vel.z = 0;
    // As vel.x is hitVector.x times the speed, for a positive speed this asks whether the hit lies
    // more than KNOCKBACK_PUFF_OFFSET to the side. A wall on either side stops the puff.
    if (std::fabs(vel.x) > KNOCKBACK_PUFF_OFFSET * speedPerUnit && !touchingWall[TOUCHINGWALL_LEFT] &&
        !touchingWall[TOUCHINGWALL_RIGHT])
        SpawnAirPuffAhead(vel.x);
}

bool Enemy::LedgeOrWallAhead() const {
    if (vel.x < 0) return !onGround[ONGROUND_LEFT] || touchingWall[TOUCHINGWALL_LEFT];
    if (vel.x > 0) return !onGround[ONGROUND_RIGHT] || touchingWall[TOUCHINGWALL_RIGHT];
    // Standing still has no side ahead, so neither a ledge nor a wall is reported.
    return false;
}

bool Enemy::StopAgainstWall() {
    // Counts only a wall the enemy is moving into, so it can still walk away from one it touches.
    if ((touchingWall[TOUCHINGWALL_LEFT] && vel.x < 0) || (touchingWall[TOUCHINGWALL_RIGHT] && vel.x > 0)) {
        vel = eng::Vector3();
        return true;
    }
    return false;
}

void Enemy::SpawnAirPuffAhead(float dir) {
    if (!op) return;
    const float side = dir < 0 ? -1.0f : 1.0f;
    op->SpawnAirPuff(transform()->position() + eng::Vector3{side * AIR_PUFF_AHEAD, 0, 0}, {side, 1, 1});
}

bool Enemy::DamageTileAt(float dy) const {
    if (!mapC) return false;
    const eng::Vector3 p = transform()->position();
    return mapC->MapContents(p.x, p.y + dy) == MapContainer::DAMAGE;
}

// The downward speed is required because the ground flags can still be set on the first frame of a
// jump.
bool Enemy::TouchedDown() const { return OnGround() && vel.y < 0; }

bool Enemy::RunStateTimerEveryFrame(float& timer) {
    // Unlike RunStateTimer this returns true on each call once the time is up, not just on the
    // first, so the caller has to leave the state or set the timer again.
    timer -= TimeKeeper::capDeltaTime;
    if (timer > 0) return false;
    timer = 0;
    return true;
}

// ---------------------------------------------------------------- bombs

void Enemy::FireRing(int count, float speed, eng::Vector3 offset) {
    constexpr float DEG2RAD = 3.14159265358979323846f / 180;
    for (int i = 0; i < count; ++i) {
        // Starts straight up and goes counter-clockwise: a count of 4 gives up, left, down and
        // right. The pool needs that many free shots at once, or the rest are dropped.
        const float a = static_cast<float>(i) * 360.0f / static_cast<float>(count) * DEG2RAD;
        const eng::Vector3 d{-std::sin(a), std::cos(a), 0};
        // Overwrites the shared launch offset and leaves the last shot's value there, so a later
        // single shot must set its own.
        projectileLaunchOffset = offset - d;
        FireProjectile(d * speed);
    }
}

void Enemy::KnockedFlight(float gravity) {
    facing.x = vel.x >= 0 ? 1.0f : -1.0f;
    ApplyFall(gravity);
    // The wall stops the sideways speed only on the way down; on the way up it is kept, so the
    // enemy can still clear an edge.
    if (vel.y < 0 && ((vel.x < 0 && touchingWall[TOUCHINGWALL_LEFT]) || (vel.x > 0 && touchingWall[TOUCHINGWALL_RIGHT])))
        vel.x = 0;
    if (vel.y > 0 && LowestCeilingDistance() < 1) vel.y = 0;
}

int Enemy::SpriteFrameDigit(const std::string& spriteName, size_t index) {
    // Returns -1 both past the end of the name and for a character that is not a digit, so 0
    // remains a real frame.
    if (index >= spriteName.size()) return -1;
    const char c = spriteName[index];
    if (c < '0' || c > '9') return -1;
    return c - '0';
}

// ---------------------------------------------------------------- the base step

float Enemy::LevelBottom() const {
    // The bottom is 0 or lower: a map deeper than the top allows pushes it down, and without a map
    // it stays 0.
    float bottom = 0;
    if (mapC && mapC->mapHeight > 0)
        bottom = std::min(bottom, MapContainer::MAP_TOP - static_cast<float>(MapContainer::MAP_TILE * mapC->mapHeight));
    return bottom;
}

bool Enemy::CheckFellOutOfLevel() {
    const float y = transform()->position().y;
    const float margin = (gm ? gm->screenWidthHalf : 128) + ENEMY_FALL_OUT_MARGIN;
    if (y >= LevelBottom() - margin) return false;
    // A living enemy that left this way counts as beaten; nothing can bring it back.
    if (health > 0) fellOffScreen = true;
    // For an enemy still alive, fellOffScreen makes the callback given to the enemy list return
    // false, so it no longer counts as living.
    gameObject()->SetActive(false);
    return true;
}

void Enemy::Update() {
    CheckIfOnScreen();

    // hasBeenOnScreen keeps a body from vanishing before it was ever in view. With a half width of
    // 128 the vertical limits are -128 and 256.
    if (destroyIfOffScreen && hasBeenOnScreen && gm) {
        const eng::Vector3 p = transform()->position();
        const float half = gm->screenWidthHalf;
        if (p.x < gm->scrollPosL - half || p.x > gm->scrollPosR + half || p.y < -half || p.y > 2 * half) {
            gameObject()->SetActive(false);
            return;
        }
    }
    if (CheckFellOutOfLevel()) return;

    if (detectGround) CheckGround();
    if (detectWalls) CheckWalls();
    if (detectCeilings) CheckCeilings();

    // The bouncing path finds walls with its own rays and does not apply the floor, ceiling, wall
    // or water limits of Move.
    if (reboundMode)
        CheckReboundsAndMove();
    else
        Move();

    transform()->SetLocalScale({facing.x, facing.y, 1});
    CheckForTrappedBall();
    if (triggerLeaves && gm && gm->leafTerrain) CheckForLeaves();

    if (causeSplash && gm && !gm->magmaLevel && CheckForSplash() && ScreenDistH() <= ENEMY_SPLASH_WINDOW &&
        gm->levelTimer > ENEMY_SPLASH_GRACE && op)
        op->SpawnSplash(transform()->position(), 0.5f);

    if (disableUntilBallLeaves) {
        // The collider is off, so the overlap is tested with bounds that must first be moved to
        // the enemy's present position.
        bnds.center = transform()->position();
        if (!OverlapsBall() && health >= 1) {
            disableUntilBallLeaves = false;
            if (coll) coll->SetEnabled(true);
        }
    }

    HandleDamageFlash();

    if (health == 0 && !dontFallOnDeath) {
        const float dt = TimeKeeper::capDeltaTime;
        // deathYVel acts as downward acceleration. It comes after the move, so this frame's change
        // in speed shows in the next step.
        vel.y -= deathYVel * dt;
        if (gm && gm->windVel != 0 && !ignoreWind) vel.x += gm->windVel * dt * ENEMY_WIND_GAIN;
    }
}

// ---------------------------------------------------------------- sensing

void Enemy::CheckGround() {
    // Kept for the broken-block test at the end, since a block that has just broken may no longer
    // be found by the new probe.
    standingBlockOld = standingBlock;
    standingBlock = {};
    const eng::Vector3 p = transform()->position();
    // Starts 0.1 above the lower edge: at height 100 with a half height of 8, the probe begins at
    // 92.1.
    const float y0 = p.y - (onGroundTestSizeY - ENEMY_GROUND_PROBE_LIFT);
    for (int i = 0; i < 3; ++i) {
        // Left, centre and right probes, the outer ones 1 unit inside the edges: a half width of 8
        // gives -7, 0 and 7.
        const float xi = p.x + (onGroundTestSizeX - 1) * static_cast<float>(i - 1);
        const MapRay ray = mapC ? mapC->CastMapRay(xi, y0, 0, -1, walkOnSlopes, true)
                                : MapRay(MapContainer::SOLID, 0);
        groundDistance[i] = ray.distance;
        const bool block = ray.contents == MapContainer::HITTABLE;
        // A breakable block is ground only with walkOnBlocks; otherwise the distance is 0 but the
        // flag stays false.
        onGround[i] = ray.distance == 0 && !(block && !walkOnBlocks);
        if (onGround[i] && block) {
            if (eng::Collider2D* c =
                    eng::Physics2D::OverlapPoint({xi, y0 - ray.distance - ENEMY_BLOCK_PROBE_DEPTH}, ENEMY_BLOCK_PROBE_MASK))
                standingBlock[i] = c->gameObject()->GetComponent<BreakableBlock>();
        }
    }
    if (health >= 1) {
        for (auto& b : standingBlockOld) {
            // One broken block among the three kills the enemy, even if the other probes still
            // have ground. The health test above keeps a dead one from dying again.
            if (b && b->broken) {
                LoseFooting();
                break;
            }
        }
    }
}

void Enemy::CheckWalls() {
    // Without a map the distances keep their starting 0, so an enemy with dontMoveThroughWalls
    // does not move sideways.
    if (!mapC) return;
    const eng::Vector3 p = transform()->position();
    for (int s = 0; s < 2; ++s) {
        const int dir = s == 0 ? -1 : 1;
        // Two rays, 1 unit inside the lower and upper edges, so a low step and an overhang both
        // count. The nearer one decides.
        const MapRay low = mapC->CastMapRay(p.x, p.y - (wallTestHeight[0] - 1), dir, 0, treatSlopesAsSolid, true);
        const MapRay high = mapC->CastMapRay(p.x, p.y + (wallTestHeight[1] - 1), dir, 0, treatSlopesAsSolid, true);
        // The rays start at the centre, so the half width is taken off to get the gap from the
        // enemy's side.
        wallDistance[s] = std::min(low.distance, high.distance) - onGroundTestSizeX;
        touchingWall[s] = wallDistance[s] < 1;
    }
}

void Enemy::CheckCeilings() {
    if (!mapC) return;
    const eng::Vector3 p = transform()->position();
    for (int i = 0; i < 3; ++i) {
        const float xi = p.x + (onGroundTestSizeX - 1) * static_cast<float>(i - 1);
        const MapRay ray = mapC->CastMapRay(xi, p.y + onGroundTestSizeY - 1, 0, 1, treatSlopesAsSolid, true);
        // The ray starts 1 unit below the upper edge, so that unit is taken off to get the real
        // gap.
        ceilingDistance[i] = ray.distance - 1;
    }
}

bool Enemy::OnGround() const { return onGround[0] || onGround[1] || onGround[2]; }

float Enemy::LowestGroundDistance() const {
    return std::min({groundDistance[0], groundDistance[1], groundDistance[2]});
}

float Enemy::LowestCeilingDistance() const {
    return std::min({ceilingDistance[0], ceilingDistance[1], ceilingDistance[2]});
}

// ---------------------------------------------------------------- movement

void Enemy::Move() {
    const float dt = TimeKeeper::capDeltaTime;
    float dy = vel.y * dt;
    // Only the step is cut to 0; vel.y keeps its value, so TouchedDown can still see the fall. The
    // subclass has to clear it.
    if (dontMoveThroughFloors && dy < 0 && LowestGroundDistance() <= -dy) {
        LandOnGround();
        dy = 0;
    } else if (dy > 0 && dontMoveThroughCeilings && dy >= LowestCeilingDistance()) {
        dy = LowestCeilingDistance();
    }
    float dx = vel.x * dt;
    if (dontMoveThroughWalls) {
        if (dx < 0 && wallDistance[0] <= -dx)
            dx = -wallDistance[0];
        else if (dx > 0 && dx >= wallDistance[1])
            dx = wallDistance[1];
    }
    const float water = gm ? gm->waterLevel : GameMaster::WATER_LEVEL_NONE;
    const float y1 = transform()->position().y;
    // Comes after the floor clip and can override it. With water at 50, a half height of 8 and the
    // enemy at 60, a step of -5 would end at 55, below 58, so it becomes -2.
    if (dontEnterWater && dy < 0 && y1 + dy < water + onGroundTestSizeY) dy = water + onGroundTestSizeY - y1;
    if (dontLeaveWater && dy > 0 && y1 + dy > water - onGroundTestSizeY) dy = water - onGroundTestSizeY - y1;
    transform()->Translate({dx, dy, 0});
}

void Enemy::LandOnGround() {
    eng::Vector3 p = transform()->position();
    const float tile = static_cast<float>(MapContainer::MAP_TILE);
    // Rounds the lower edge up to a tile border, which can be one too high. If tiles were 16
    // units, with a half height of 8, height 57.5 and a floor at 48, the distance is 1.6 and the
    // result is 72; the check below finds no ground there and drops it to 56, exactly on the
    // floor.
    p.y = onGroundTestSizeY + tile * std::ceil((p.y + LowestGroundDistance() - onGroundTestSizeY - 1) / tile);
    transform()->SetPosition(p);
    CheckGround();
    if (!OnGround()) transform()->Translate({0, -tile, 0});
}

void Enemy::CheckReboundsAndMove() {
    const float dt = TimeKeeper::capDeltaTime;
    const eng::Vector3 dir = vel.magnitude() < ENEMY_SHORT_VECTOR ? eng::Vector3() : vel.normalized();
    // The probes start just outside the enemy's radius, ahead and on both sides, so an edge that
    // would catch only its flank is also seen.
    const float r = onGroundTestSizeX + ENEMY_REBOUND_PROBE_GAP;
    const eng::Vector3 pos = transform()->position();
    const eng::Vector3 cw{dir.y, -dir.x, 0};
    const eng::Vector3 ccw{-dir.y, dir.x, 0};
    const eng::Vector3 probes[3] = {pos + cw * r, pos + dir * r, pos + ccw * r};

    rebounded = false;
    float remaining = (vel * dt).magnitude();
    if (remaining == 0) return;
    eng::Vector3 moveDir = dir;
    // Each bounce uses up some of the step; a corner can bounce twice in one frame.
    for (int bounce = 0; bounce < 8 && remaining > 0; ++bounce) {
        float best = remaining;
        const float len = vel.magnitude();
        for (const eng::Vector3& probe : probes) {
            const eng::RaycastHit2D hit2 = eng::Physics2D::Raycast(probe, vel.normalized(), len, ENEMY_WALL_LAYER_MASK);
            if (!hit2 || hit2.collider->gameObject() == gameObject()) continue;
            const float d = (eng::Vector3(hit2.point) - probe).magnitude();
            // The ray covers a full second of travel, so hits beyond the rest of this step are
            // ignored. Distance 0 is ignored too, as it would use up none of the step.
            if (d < remaining && d <= best && d > 0) {
                reboundNormal = eng::Vector3(hit2.normal);
                best = d;
            }
        }
        // No probe found a nearer wall, so the rest of the step is free.
        if (best == remaining) {
            transform()->Translate(moveDir * remaining);
            return;
        }
        OnRebound();
        rebounded = true;
        transform()->Translate(moveDir * best);
        // Mirrors the velocity at the wall and keeps its speed: (30, -40) against a floor with
        // normal (0, 1) becomes (30, 40).
        vel = vel - reboundNormal * (2 * eng::Vector3::Dot(vel, reboundNormal));
        OnPostRebound(reboundNormal);
        remaining -= best;
        // Read again after OnPostRebound, which may have changed vel.
        moveDir = vel.magnitude() < ENEMY_SHORT_VECTOR ? eng::Vector3() : vel.normalized();
    }
}

bool Enemy::CheckIfTrapped() {
    CheckWalls();
    const float halfWidth = onGroundTestSizeX;
    // CheckGround takes its probe spacing from this field, so it is borrowed for the test.
    // CheckWalls runs before, because it needs the real half width.
    onGroundTestSizeX = ENEMY_TRAPPED_PROBE_HALF_WIDTH;
    const auto blocksBefore = standingBlock;
    CheckGround();
    const bool leftBlocked = wallDistance[0] < ENEMY_TRAPPED_WALL_DISTANCE || !onGround[ONGROUND_LEFT];
    const bool rightBlocked = wallDistance[1] < ENEMY_TRAPPED_WALL_DISTANCE || !onGround[ONGROUND_RIGHT];
    onGroundTestSizeX = halfWidth;
    // CheckGround moves standingBlock into the old set, so the list from before the test is put
    // back first. The second call then compares with the right blocks and restores the normal
    // ground flags.
    standingBlock = blocksBefore;
    CheckGround();
    return leftBlocked && rightBlocked;
}

// ---------------------------------------------------------------- helpers

void Enemy::PlaySound(int slot) {
    // A slot the enemy does not have is skipped, so shorter sound lists work.
    if (slot < 0 || slot >= static_cast<int>(sounds.size())) return;
    if (eng::AudioSource* s = sounds[static_cast<size_t>(slot)]) s->Play();
}

void Enemy::PlaySoundAfterRandomDelay(int slot, float maxDelay) {
    if (slot < 0 || slot >= static_cast<int>(sounds.size())) return;
    // The random delay keeps enemies that start a sound on the same frame from playing it in
    // unison.
    if (eng::AudioSource* s = sounds[static_cast<size_t>(slot)]) s->PlayDelayed(eng::Random::Range(0.0f, maxDelay));
}

void Enemy::StopSound(int slot) {
    if (slot < 0 || slot >= static_cast<int>(sounds.size())) return;
    if (eng::AudioSource* s = sounds[static_cast<size_t>(slot)]) s->Stop();
}

// Without a ball this is the world origin, so FaceBall then turns the enemy towards x 0.
eng::Vector3 Enemy::BallPos() const { return ball ? ball->transform()->position() : eng::Vector3(); }

eng::Vector3 Enemy::BallVel() const {
    if (!ball) return {};
    if (Ball* b = ball->GetComponent<Ball>()) return b->vel;
    return {};
}
