/*
 * Each tube runs two timers: stateTimer calls Turn every second, and Turn arms shotTimer whenever
 * it ends on an even state. The same state decides which gem OnHit breaks and whether touching the
 * tube hurts. Only the tube marked onTop builds others, and it alone polls their health through
 * CheckChildren, so the column's end is decided in one place.
 */
#include "game/enemies/TubulonII.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(TubulonII, Enemy) {
    r.Field("state", &TubulonII::state)
        .Field("stateTimer", &TubulonII::stateTimer)
        .Field("shotTimer", &TubulonII::shotTimer)
        .Field("gemAnim", &TubulonII::gemAnim)
        .Field("gemRend", &TubulonII::gemRend)
        .Field("startGem", &TubulonII::startGem)
        .Field("onTop", &TubulonII::onTop)
        .Field("tubeTemplate", &TubulonII::tubeTemplate)
        .Field("children", &TubulonII::children)
        .Method("CheckChildren", &TubulonII::CheckChildren);
}

namespace {
[[maybe_unused]] const bool tubeAnims = eng::AnimatorRequirements::Declare(
    "TubulonII", {{"TubulonII_TurnToFace"}, {"TubulonII_TurnToGem"}, {"TubulonII_Die"}});
[[maybe_unused]] const bool gemAnims = eng::AnimatorRequirements::Declare(
    "TubulonGem", {{"TubulonGem_0-1"}, {"TubulonGem_1-2"}, {"TubulonGem_2-3"}, {"TubulonGem_3-0"}, {"TubulonGem_0-1B"},
                   {"TubulonGem_1-2B"}, {"TubulonGem_2-3B"}, {"TubulonGem_3-0B"}});
}  // namespace

// Wraps any integer, negative ones included, into 0 to 3: from 3 gives "3-0", and so does -1.
std::string TubulonII::GemTurnName(int from, bool broken) {
    const int a = ((from % 4) + 4) % 4;
    return "TubulonGem_" + std::to_string(a) + "-" + std::to_string((a + 1) % 4) + (broken ? "B" : "");
}

void TubulonII::PlayGem(int i, const std::string& name, float normalizedTime) {
    if (i < static_cast<int>(gemAnim.size()) && gemAnim[i]) gemAnim[i]->Play(name, 0, normalizedTime);
}

void TubulonII::Start() {
    Enemy::Start();
    // The body's own sprite only: a gem taken for it would sink under the body at death.
    rend = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (onTop) {
        // The shift comes before BuildColumn because the copies are placed relative to this
        // position; they are not onTop, so they do not shift again.
        transform()->Translate({TUBULONII_OFFSET, -TUBULONII_OFFSET, 0});
        BuildColumn();
    }
    projectileLaunchOffset = {TUBULONII_MOUTH, 0, 0};
    health = TUBULONII_HEALTH;
    damageRange = 90;
    damageVector = {0, 1, 0};
    stateTimer = SWITCH_TIME;
    walkOnBlocks = true;
    facing = FACING_RIGHT;
    vel = {};
    if (startGem) {
        // The state names the position the gems are arriving at: gem 0 plays 0-1 and gem 1 plays
        // 2-3, which ends at 3, opposite. The other branch does the same for state 0 with 3-0 and
        // 1-2.
        state = 1;
        PlayStateAnimation("TurnToFace");
        shotTimer = 0;
        PlayGem(0, GemTurnName(0, false));
        PlayGem(1, GemTurnName(2, false));
        damageCode = {DCODE_LOSE, DCODE_LOSE};
    } else {
        state = 0;
        shotTimer = TUBULONII_FIRST_SHOT;
        PlayGem(0, GemTurnName(3, false));
        PlayGem(1, GemTurnName(1, false));
        damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    }
    if (gemRend.size() > 0 && gemRend[0]) gemRend[0]->sortingOrder = GEM_ORDER_FRONT;
    if (gemRend.size() > 1 && gemRend[1]) gemRend[1]->sortingOrder = GEM_ORDER_BEHIND;
    gemBroken = {false, false};
}

void TubulonII::BuildColumn() {
    CheckGround();
    // A distance of 100 gives 3 tubes, at 32, 64 and 96 below this one. CheckGround has to run
    // first, as it refreshes the distance read here.
    const int n = static_cast<int>(groundDistance[ONGROUND_LEFT] / TUBULONII_SPACING);
    children.clear();
    if (n > 0 && !tubeTemplate) {
        eng::Log::Once(eng::LogLevel::Warning, "tubulonii:" + gameObject()->name,
                       "gem tube '" + gameObject()->name + "' has no tube template; it stands alone");
        return;
    }
    const eng::Vector3 p = transform()->position();
    for (int i = 0; i < n; ++i) {
        eng::GameObject* go = eng::GameObject::Instantiate(
            tubeTemplate.Get(), p + eng::Vector3{0, -(TUBULONII_SPACING * static_cast<float>(i) + TUBULONII_SPACING), 0});
        if (!go) continue;
        go->name = gameObject()->name + "Tube" + std::to_string(i + 1);
        TubulonII* t = go->GetComponent<TubulonII>();
        if (t) {
            t->onTop = false;
            // Neighbouring copies start half a cycle of gem and mouth apart, so while one shows a
            // gem the next shows its mouth.
            t->startGem = i % 2 == 0;
            children.emplace_back(t);
        }
        go->SetActive(true);
    }
}

// Makes one quarter turn from the old state s to the next. From s = 3, gem 0 goes 3 to 0 in front
// and gem 1, at (3 + 2) % 4 = 1, goes 1 to 2 behind; the new state is 0, so a shot is armed.
void TubulonII::Turn() {
    const int s = state;
    PlayStateAnimation(s % 2 == 1 ? "TurnToGem" : "TurnToFace");
    for (int i = 0; i < 2; ++i) {
        const int p = (s + 2 * i) % 4;
        // Going round the far side, behind the body.
        if (i < static_cast<int>(gemRend.size()) && gemRend[i])
            gemRend[i]->sortingOrder = (p == 1 || p == 2) ? GEM_ORDER_BEHIND : GEM_ORDER_FRONT;
        PlayGem(i, GemTurnName(p, gemBroken[i]));
    }
    state = (s + 1) % 4;
    // Gem 0 is at position 1 in state 1 and gem 1 in state 3. A broken gem there leaves the tube
    // harmless to touch for that quarter.
    const bool gemAtFront = (state == 1 && !gemBroken[0]) || (state == 3 && !gemBroken[1]);
    damageCode = gemAtFront ? std::vector<int>{DCODE_LOSE, DCODE_LOSE} : std::vector<int>{DCODE_NEUTRAL, DCODE_NEUTRAL};
    if (state % 2 == 0) shotTimer = TUBULONII_SHOT_DELAY;
}

void TubulonII::Update() {
    CheckPauseStatus();
    if (paused) return;
    // A dead tube is let through at any distance, so its Enemy::Update still runs off screen; a
    // living one that sleeps keeps both timers frozen.
    if (health > 0 && ScreenDistH() >= TUBULONII_WINDOW) return;
    Enemy::Update();
    if (health <= 0) return;

    const float dt = TimeKeeper::capDeltaTime;
    // The timer keeps its remainder, so the quarter turns stay on a one-second beat.
    if (RunPeriodTimer(stateTimer, SWITCH_TIME, dt)) Turn();
    if (RunStateTimer(shotTimer, dt)) FireProjectile({});
    if (onTop && health == 1) CheckChildren();
}

void TubulonII::OnHit() {
    const int before = health;
    Enemy::OnHit();
    // The next Turn works the code out again, so this lasts at most until the following quarter.
    if (health > 0) damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
    // Only a touch that cost the tube its health takes a gem: a rebound off a tube still
    // flashing from a hit must not leave it a gem short of the column's break.
    if (health >= before) return;
    if (state == 1) {
        gemBroken[0] = true;
        // Time 1 shows the last frame of the 0-1 turn, which is the gem resting at position 1. The
        // same name serves gem 1 below, since it too is at position 1 when state is 3.
        PlayGem(0, GemTurnName(0, true), 1);
    } else if (state == 3) {
        gemBroken[1] = true;
        PlayGem(1, GemTurnName(0, true), 1);
    }
}

// One health left means both gems are gone, 3 - 2 = 1. Missing or dead tubes do not hold the break
// up, and a tube with no children breaks as soon as it is down to 1 itself.
void TubulonII::CheckChildren() {
    for (const auto& c : children)
        if (c && c->health >= 2) return;
    for (size_t i = 0; i < children.size(); ++i) {
        TubulonII* c = children[i];
        if (!c || c->health <= 0) continue;
        c->TakeDamage();
        // Set after TakeDamage so that it replaces whatever speed dying gave. Directions alternate
        // down the column: the top goes left, the first child right, the second left.
        c->vel = {i % 2 == 0 ? TUBULONII_BREAK_X : -TUBULONII_BREAK_X, TUBULONII_BREAK_Y, 0};
    }
    TakeDamage();
    vel = {-TUBULONII_BREAK_X, TUBULONII_BREAK_Y, 0};
}

void TubulonII::Die() {
    Enemy::Die();
    // Both gems rise by the same amount, 7 to 9 and 9 to 11, so their order between themselves
    // holds.
    for (auto& r : gemRend)
        if (r) r->sortingOrder += GEM_DEAD_RAISE;
}
