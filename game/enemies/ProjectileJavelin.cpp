/*
 * Throws a javelin at the ball's position, turns its picture and hitbox along the flight, and lets
 * it be knocked into a harmless spin. Reset aims once and does not track the ball afterwards.
 * Update applies the fall, derives curAngle from vel or from the spin, and decides anew whether
 * the collider is on. deflected switches between the two modes until the next Reset.
 */
#include "game/enemies/ProjectileJavelin.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/ObjectPooler.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(ProjectileJavelin, Projectile) {
    r.Field("javelinSprites", &ProjectileJavelin::javelinSprites)
        .Field("deflected", &ProjectileJavelin::deflected)
        .Field("curAngle", &ProjectileJavelin::curAngle);
}

namespace {
constexpr float MIN_AIM = 1e-5f;
constexpr float SWORD_PITCH_LOW = 0.75f, SWORD_PITCH_HIGH = 1.25f;
}  // namespace

ProjectileJavelin::ProjectileJavelin() {
    SPEED = {125, 125};
    FALL_RATE = {200, 200};
    MAX_VEL = {170, 170};
}

void ProjectileJavelin::Start() {
    Projectile::Start();
    if (!sounds.empty() && sounds[0]) volCache = sounds[0]->volume();
    // The box on the child replaces coll, so the hitbox can turn by itself while the root stays
    // upright.
    if (auto* box = gameObject()->GetComponentInChildren<eng::BoxCollider2D>(true)) {
        coll = box;
        hitbox = box->gameObject();
    }
    if (rend) spriteObject = rend->gameObject();
    WaitInPool();
}

// For a level throw at a ball 100 units away, the lift is 80 and the flight takes 0.8 seconds: 64
// units up from the lift and 64 down from the fall. With no ball the aim is zero and the javelin
// simply drops.
void ProjectileJavelin::Reset() {
    Projectile::Reset();
    deflected = false;
    if (rend) rend->color = eng::Color::white();
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 b = ball ? ball->transform()->position() : p;
    const eng::Vector3 to = b - p;
    const float len = to.magnitude();
    const eng::Vector3 dir = len < MIN_AIM ? eng::Vector3() : to * (1 / len);
    // The lift cancels the fall of a level throw at SPEED: it passes where the ball was.
    vel = dir * SPEED[dif] + eng::Vector3{0, LIFT_PER_UNIT * std::fabs(p.x - b.x), 0};
    if (!sounds.empty() && sounds[0]) sounds[0]->SetVolume(volCache);
    curAngle = AngleFromVel();
    SetSpriteAngle(curAngle);
    // Scaling keeps the direction, so the angle set above still holds. Level throws beyond about
    // 144 units are slowed here, and the lift no longer balances the fall exactly.
    if (vel.magnitude() > MAX_VEL[dif]) vel = vel.normalized() * MAX_VEL[dif];
}

// Rightward flight is measured from up, leftward from down with the picture flipped on both axes,
// so (125, 0) and (-125, 0) both give 95.625. The half step makes the later cut to whole steps
// round to the nearest. It also sets the sprite's scale, so it is more than a query.
float ProjectileJavelin::AngleFromVel() {
    float a;
    eng::Vector3 scale;
    if (vel.x < 0) {
        scale = {-1, -1, 1};
        a = eng::Vector2::Angle({0, -1}, {vel.x, vel.y}) + HALF_STEP;
    } else {
        scale = {1, 1, 1};
        a = eng::Vector2::Angle({0, 1}, {vel.x, vel.y}) + HALF_STEP;
    }
    if (spriteObject) spriteObject->transform()->SetLocalScale(scale);
    if (a > 360) a -= 360;
    return a;
}

void ProjectileJavelin::SetSpriteAngle(float a) {
    // k counts 11.25 degree steps: 95.625 gives 8, which is one quarter turn and picture 0, while
    // 50.625 gives 4, no turn and picture 4. A spin may carry the angle past 360, and the
    // remainder still picks a valid picture.
    const int k = static_cast<int>(a / ANGLE_STEP);
    if (spriteObject) spriteObject->transform()->SetLocalRotation(-90.0f * static_cast<float>(k / QUARTER_PICTURES));
    const int pic = ((k % QUARTER_PICTURES) + QUARTER_PICTURES) % QUARTER_PICTURES;
    if (rend && pic < static_cast<int>(javelinSprites.size())) rend->sprite = javelinSprites[static_cast<size_t>(pic)];
}

void ProjectileJavelin::Update() {
    Projectile::Update();
    if (paused || !gameObject()->activeSelf()) return;
    const float dt = StepTime();
    vel.y -= FALL_RATE[dif] * dt;
    if (deflected) {
        curAngle += deflectRotateSpeed * dt;
        if (rend) rend->color = eng::Color::white();
    } else {
        curAngle = AngleFromVel();
    }
    if (hitbox) hitbox->transform()->SetLocalRotation(-curAngle);
    SetSpriteAngle(curAngle);
    // A ball just hurt is passed through, unless it carries the sword and can strike back.
    const Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    const bool passThrough = b && b->invincTime > 0 && b->status != Ball::STATUS_SWORD;
    // This overwrites the collider state every unpaused frame, so switching coll off elsewhere
    // lasts only if one of these flags is set too.
    if (coll) coll->SetEnabled(!passThrough && !deflected && !hasHit && !disableUntilBallLeaves);
}

void ProjectileJavelin::OnHitBySword() {
    if (coll) coll->SetEnabled(false);
    const eng::Vector3 b = ball ? ball->transform()->position() : transform()->position();
    // The push grows with distance: 10 units from the ball gives 150 per second, directly away
    // from it. MAX_VEL is not applied here.
    vel = (transform()->position() - b) * SWORD_KICK;
    if (sounds.size() > 1 && sounds[1]) {
        sounds[1]->SetPitch(eng::Random::Range(SWORD_PITCH_LOW, SWORD_PITCH_HIGH));
        sounds[1]->Play();
    }
    if (op) op->SpawnImpactStars(transform()->position(), eng::Vector3(), false);
    deflected = true;
    deflectRotateSpeed = SWORD_SPIN;
}

void ProjectileJavelin::OnAttackInterrupted() {
    // Loosed from a pool whose set-up has not run yet: it still needs the ball to fly at.
    if (!setUp) LinkBeforeSetUp();
    if (coll) coll->SetEnabled(false);
    deflected = true;
    deflectRotateSpeed = DROP_SPIN;
    const eng::Vector3 b = ball ? ball->transform()->position() : transform()->position();
    // A ball 50 units to the right at the same height gives (150, 100). Without a ball only the
    // upward pop of 100 remains.
    vel = eng::Vector3{0, DROP_LIFT, 0} + (b - transform()->position()) * DROP_PULL;
}
