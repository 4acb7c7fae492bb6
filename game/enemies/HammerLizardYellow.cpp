/*
 * Gives the walking lizard its own speeds, times and throws; the states and turning are inherited.
 * The base constructor runs first, so the values set here replace its own.
 */
#include "game/enemies/HammerLizardYellow.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"

GLANCE_COMPONENT(HammerLizardYellow, HammerLizard) {}

namespace {
const bool hammerLizardYellowAnims = eng::AnimatorRequirements::Declare(
    "HammerLizardYellow", {{"HammerLizardYellow_Walk"},
                           {"HammerLizardYellow_Throw"},
                           {"HammerLizardYellow_Turn"},
                           {"HammerLizardYellow_Die"}});
}  // namespace

HammerLizardYellow::HammerLizardYellow() {
    SPEED_WALK = {35, 35};
    TIME_WALK = {1.2f, 1.8f};
}

void HammerLizardYellow::ThrowHammers() {
    // Only the sideways speed is multiplied by the facing, so a left throw mirrors a right one:
    // {120, 60} becomes {-120, 60}.
    const float f = facing.x;
    if (dif == 0) {
        FireProjectile({120 * f, 60, 0});
        FireProjectile({84 * f, 114, 0});
        FireProjectile({30 * f, 150, 0});
    } else {
        // The small vertical speeds only pick the side each hammer weaves to first.
        FireProjectile({100 * f, 1, 0});
        FireProjectile({100 * f, -1, 0});
    }
}
