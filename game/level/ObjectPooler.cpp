/*
 * Builds the level's effect copies up front in Start and lends them out through the Spawn methods,
 * so that playing an effect creates no object. Start goes through Fill, which clones a template
 * that Prepared has loaded and cached. A Spawn method takes a copy from FirstIdle, has Place
 * switch it on and position it, and calls the effect's Reset. No record of lent copies is kept:
 * the active state alone marks a copy as busy.
 */
#include "game/level/ObjectPooler.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "game/effects/AirPuff.h"
#include "game/effects/Bubble.h"
#include "game/effects/ColossusRubble.h"
#include "game/effects/ImpactOrb.h"
#include "game/effects/ImpactStar.h"
#include "game/effects/Leaf.h"
#include "game/effects/NeutralImpactEffect.h"
#include "game/effects/Splash.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(ObjectPooler, eng::Behaviour) {
    // The counts and template paths are registered by name; the lists, gm and prepared are not,
    // because they are filled at run time.
    r.Field("maxImpactStarCount", &ObjectPooler::maxImpactStarCount)
        .Field("maxBubbleCount", &ObjectPooler::maxBubbleCount)
        .Field("maxSplashCount", &ObjectPooler::maxSplashCount)
        .Field("maxSplashSmallCount", &ObjectPooler::maxSplashSmallCount)
        .Field("maxLeafCount", &ObjectPooler::maxLeafCount)
        .Field("maxAirPuffCount", &ObjectPooler::maxAirPuffCount)
        .Field("maxEnemyHitSparkCount", &ObjectPooler::maxEnemyHitSparkCount)
        .Field("maxImpactOrbCount", &ObjectPooler::maxImpactOrbCount)
        .Field("maxColossusRubbleCount", &ObjectPooler::maxColossusRubbleCount)
        .Field("maxNeutralImpactEffectCount", &ObjectPooler::maxNeutralImpactEffectCount)
        .Field("impactStarTemplate", &ObjectPooler::impactStarTemplate)
        .Field("bubbleTemplate", &ObjectPooler::bubbleTemplate)
        .Field("splashTemplate", &ObjectPooler::splashTemplate)
        .Field("splashSmallTemplate", &ObjectPooler::splashSmallTemplate)
        .Field("leafTemplate", &ObjectPooler::leafTemplate)
        .Field("airPuffTemplate", &ObjectPooler::airPuffTemplate)
        .Field("enemyHitSparkTemplate", &ObjectPooler::enemyHitSparkTemplate)
        .Field("impactOrbTemplate", &ObjectPooler::impactOrbTemplate)
        .Field("colossusRubbleTemplate", &ObjectPooler::colossusRubbleTemplate)
        .Field("neutralImpactEffectTemplate", &ObjectPooler::neutralImpactEffectTemplate)
        .Method("GenerateWaterStuff", &ObjectPooler::GenerateWaterStuff);
}

void ObjectPooler::Start() {
    // Looked up before any pool is filled, since the water and leaf pools depend on it. Without a
    // GameMaster, Start leaves those pools empty.
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    impactStarList.clear();
    bubbleList.clear();
    splashList.clear();
    splashSmallList.clear();
    leafList.clear();
    airPuffList.clear();
    enemyHitSparkList.clear();
    impactOrbList.clear();
    colossusRubbleList.clear();
    neutralImpactEffectList.clear();
    if (gm && gm->waterLevel > 0) GenerateWaterStuff();
    if (gm && gm->leafTerrain) Fill(leafList, leafTemplate, maxLeafCount);
    Fill(airPuffList, airPuffTemplate, maxAirPuffCount);
    Fill(impactStarList, impactStarTemplate, maxImpactStarCount);
    Fill(impactOrbList, impactOrbTemplate, maxImpactOrbCount);
    Fill(neutralImpactEffectList, neutralImpactEffectTemplate, maxNeutralImpactEffectCount);
    // Sparks are ImpactStar effects too, but have a template and list of their own, so a burst of
    // stars cannot use up the sparks.
    Fill(enemyHitSparkList, enemyHitSparkTemplate, maxEnemyHitSparkCount);
    // Only the Colossus fight throws rubble; the boss may still be waiting, switched off.
    if (!eng::GameObject::FindAll("Colossus", true).empty())
        Fill(colossusRubbleList, colossusRubbleTemplate, maxColossusRubbleCount);
}

void ObjectPooler::GenerateWaterStuff() {
    // Fill appends, so without these clears a second run would keep the old copies and grow the
    // bubble pool from 50 to 100 at the default count.
    bubbleList.clear();
    splashList.clear();
    splashSmallList.clear();
    Fill(bubbleList, bubbleTemplate, maxBubbleCount);
    Fill(splashList, splashTemplate, maxSplashCount);
    Fill(splashSmallList, splashSmallTemplate, maxSplashSmallCount);
}

// A template that failed is remembered as null, so it is neither read nor logged a second time.
// The pointer returned leads into the prepared vector and may dangle once another template is
// added; Fill is done with it before the next one is requested.
const nlohmann::json* ObjectPooler::Prepared(const std::string& templatePath) {
    for (auto& [path, objects] : prepared)
        if (path == templatePath) return objects.is_null() ? nullptr : &objects;
    // The template is wrapped as a single inactive entry, so each new copy counts as idle for
    // FirstIdle from the start.
    nlohmann::json objects = nlohmann::json::array({{{"prefab", templatePath}, {"active", false}}});
    std::string error;
    if (!eng::SceneLoader::Prepare(objects, templatePath, error)) {
        // That pool stays empty; every other effect still plays.
        eng::Log::Error("ObjectPooler: " + error);
        objects = nullptr;
    }
    prepared.emplace_back(templatePath, std::move(objects));
    return prepared.back().second.is_null() ? nullptr : &prepared.back().second;
}

template <class T>
void ObjectPooler::Fill(std::vector<eng::Ref<T>>& list, const std::string& templatePath, int count) {
    // A count of zero or less skips Prepared, so the template of a disabled pool is not loaded for
    // it.
    const nlohmann::json* objects = count > 0 ? Prepared(templatePath) : nullptr;
    if (!objects) return;
    for (int i = 0; i < count; ++i) {
        std::vector<eng::GameObject*> roots = eng::SceneLoader::Instantiate(*objects, nullptr);
        eng::GameObject* copy = roots.empty() ? nullptr : roots[0];
        T* effect = copy ? copy->GetComponent<T>() : nullptr;
        // All copies come from one template, so the first without a T on its root ends the filling
        // instead of logging the same error count times. That copy is destroyed because no list
        // would refer to it.
        if (!effect) {
            eng::Log::Error("ObjectPooler: " + templatePath + " holds no effect of the kind its pool hands out");
            if (copy) eng::GameObject::Destroy(copy);
            return;
        }
        list.emplace_back(effect);
    }
}

template <class T>
T* ObjectPooler::FirstIdle(const std::vector<eng::Ref<T>>& list, size_t& from) {
    // from is the caller's cursor and ends just past the copy returned, so a burst continues the
    // scan instead of restarting it. With copies 0 and 1 busy and 2 idle, the call returns copy 2
    // and leaves from at 3.
    for (; from < list.size(); ++from) {
        T* effect = list[from].Get();
        if (effect && !effect->gameObject()->activeInHierarchy()) return list[from++].Get();
    }
    return nullptr;
}

void ObjectPooler::Place(eng::Behaviour& effect, eng::Vector3 pos) const {
    eng::GameObject* go = effect.gameObject();
    go->SetActive(true);
    // Detaching lets the copy's own active flag decide activeInHierarchy; under a switched off
    // parent it would still look idle and could be handed out again. Position and rotation follow,
    // so the change of parent cannot disturb them.
    go->transform()->SetParent(nullptr);
    go->transform()->SetPosition(pos);
    go->transform()->SetRotation(transform()->rotation());
}

void ObjectPooler::SpawnImpactStars(eng::Vector3 pos, eng::Vector3, bool colorSwap) {
    size_t at = 0;
    // With the default pool of 10, two bursts of 5 fit at once; a further one gets whatever is
    // idle, possibly nothing.
    for (int i = 0; i < POOL_STAR_BURST; ++i) {
        ImpactStar* star = FirstIdle(impactStarList, at);
        if (!star) return;
        Place(*star, pos);
        // A reused star still carries the flag of its last use, so it is written each time, ahead
        // of Reset.
        star->isDamageStar = colorSwap;
        star->Reset();
    }
}

void ObjectPooler::SpawnImpactStar(eng::Vector3 pos, eng::Vector3 vel) {
    size_t at = 0;
    ImpactStar* star = FirstIdle(impactStarList, at);
    if (!star) return;
    Place(*star, pos);
    star->isDamageStar = false;
    star->Reset();
    // Turns vel about the z axis by a random whole number of degrees, then lengthens it by a
    // random factor. A vel of (10, 0) turned by 10 degrees is about (9.8, 1.7), and a factor of 3
    // makes it about (29.5, 5.2).
    const float turn = static_cast<float>(eng::Random::Range(-POOL_STAR_TURN, POOL_STAR_TURN)) * eng::DEG2RAD;
    const float c = std::cos(turn), s = std::sin(turn);
    eng::Vector3 turned{vel.x * c - vel.y * s, vel.x * s + vel.y * c, vel.z};
    // Written after Reset, so nothing Reset does to vel can replace the launch velocity.
    star->vel = turned * eng::Random::Range(POOL_STAR_SCALE_MIN, POOL_STAR_SCALE_MAX);
}

void ObjectPooler::SpawnImpactOrb(eng::Vector3 pos) {
    size_t at = 0;
    if (ImpactOrb* orb = FirstIdle(impactOrbList, at)) {
        Place(*orb, pos);
        orb->Reset();
    }
}

void ObjectPooler::SpawnNeutralImpactEffect(eng::Vector3 pos) {
    size_t at = 0;
    if (NeutralImpactEffect* flash = FirstIdle(neutralImpactEffectList, at)) {
        Place(*flash, pos);
        flash->Reset();
    }
}

void ObjectPooler::SpawnEnemyHitSpark(eng::Vector3 pos, eng::Vector3 vel) {
    // A hit without a direction gives no spark and takes no copy from the pool.
    if (vel == eng::Vector3::zero()) return;
    size_t at = 0;
    if (ImpactStar* spark = FirstIdle(enemyHitSparkList, at)) {
        Place(*spark, pos);
        spark->Reset();
        spark->vel = vel * POOL_SPARK_SCALE;
    }
}

void ObjectPooler::SpawnLeafBomb(eng::Vector3 pos, int howMany) {
    size_t at = 0;
    // howMany is an upper limit: asking for 80 with 50 idle copies gives 50 leaves, and zero or
    // less gives none.
    for (int i = 0; i < howMany; ++i) {
        Leaf* leaf = FirstIdle(leafList, at);
        if (!leaf) return;
        Place(*leaf, pos);
        // The x scale is -1 or 1 at random, which mirrors some of the leaves.
        leaf->transform()->SetLocalScale({eng::Random::Range(0, 2) == 0 ? -1.0f : 1.0f, 1, 0});
        leaf->Reset();
    }
}

void ObjectPooler::SpawnColossusRubble(eng::Vector3 pos, int howMany) {
    size_t at = 0;
    for (int i = 0; i < howMany; ++i) {
        ColossusRubble* rubble = FirstIdle(colossusRubbleList, at);
        if (!rubble) return;
        Place(*rubble, pos);
        // Shifts the piece sideways from the spot Place gave it, while Reset still receives the
        // unshifted pos.
        rubble->transform()->Translate(
            {static_cast<float>(eng::Random::Range(-POOL_RUBBLE_SPREAD + 1, POOL_RUBBLE_SPREAD + 1)), 0, 0});
        rubble->Reset(pos);
    }
}

void ObjectPooler::SpawnBubble(eng::Vector3 pos, eng::Vector3 addVel) {
    size_t at = 0;
    if (Bubble* bubble = FirstIdle(bubbleList, at)) {
        Place(*bubble, pos);
        // Unlike for stars and sparks, the velocity goes in before Reset, so Reset runs with
        // addVel in place.
        bubble->vel = addVel;
        bubble->Reset();
    }
}

void ObjectPooler::SpawnSplash(eng::Vector3 pos, float pitch) {
    size_t at = 0;
    if (Splash* splash = FirstIdle(splashList, at)) {
        Place(*splash, pos);
        splash->Reset(pitch);
    }
}

// Shares the Splash type with SpawnSplash but draws on its own pool, so small splashes cannot use
// up the large ones.
void ObjectPooler::SpawnSplashSmall(eng::Vector3 pos, float pitch) {
    size_t at = 0;
    if (Splash* splash = FirstIdle(splashSmallList, at)) {
        Place(*splash, pos);
        splash->Reset(pitch);
    }
}

void ObjectPooler::SpawnAirPuff(eng::Vector3 pos, eng::Vector3 facing, eng::Color c) {
    size_t at = 0;
    if (AirPuff* puff = FirstIdle(airPuffList, at)) {
        Place(*puff, pos);
        // facing serves as a scale, not a direction: (-1, 1, 1) mirrors the puff.
        puff->transform()->SetLocalScale(facing);
        puff->SetColor(c);
        puff->Reset();
    }
}
