#include "game/enemies/ProjectileWeb.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

GLANCE_COMPONENT(ProjectileWeb, Projectile) {}

namespace {
const bool projectileWebAnims = eng::AnimatorRequirements::Declare(
    "ProjectileWeb", {{"ProjectileWeb_Fly"}, {"ProjectileWeb_Burnout", -1, {"HitAnimationFinished"}}});
constexpr double PI = 3.14159265358979323846;
constexpr double SNAP_DEGREES = 45;
// Positions are floats: a course meant to lie exactly between two directions may miss by a hair.
constexpr double HALF_TOLERANCE = 1e-4;
constexpr float SHORT_VECTOR = 1e-5f;

// Rounds to the nearest integer, an exact half to the even one.
double RoundHalfEven(double v) {
    const double lower = std::floor(v);
    const double frac = v - lower;
    if (std::fabs(frac - 0.5) < HALF_TOLERANCE) return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
    return std::round(v);
}
}  // namespace

ProjectileWeb::ProjectileWeb() { SPEED = {100, 100}; }

void ProjectileWeb::Start() {
    ballDeathProperty = BALLDEATHEFFECT_WEB;
    Projectile::Start();
    WaitInPool();
}

eng::Vector3 ProjectileWeb::Aim(eng::Vector3 d, int difficulty) {
    d.z = 0;
    if (difficulty == 0 && d.magnitude() > SHORT_VECTOR) {
        // Counter-clockwise from straight up; straight down counts as +180.
        double theta = std::atan2(-static_cast<double>(d.x), static_cast<double>(d.y)) * 180.0 / PI;
        if (theta <= -180) theta = 180;
        const double a = RoundHalfEven(theta / SNAP_DEGREES) * SNAP_DEGREES * PI / 180.0;
        d = {static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a)), 0};
    }
    const float len = d.magnitude();
    return len <= SHORT_VECTOR ? eng::Vector3() : d * (1 / len);
}

void ProjectileWeb::Reset() {
    ballDeathProperty = BALLDEATHEFFECT_WEB;
    Projectile::Reset();
    transform()->SetPosition(transform()->position() - eng::Vector3{0, PROJECTILEWEB_DROP, 0});
    const eng::Vector3 d = ball ? ball->transform()->position() - transform()->position() : eng::Vector3();
    burnOutTime = PROJECTILEWEB_BURNOUT_TIME;
    vel = Aim(d, dif) * SPEED[dif];
    if (anim) anim->Play("ProjectileWeb_Fly", 0, 0);
}

void ProjectileWeb::BurnOut() {
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    // It flies on until the animation's last event ends it, or it leaves the screen.
    if (anim) anim->Play("ProjectileWeb_Burnout");
}
