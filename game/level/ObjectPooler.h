#pragma once
// The level's shared effect pools: a fixed number of copies of each effect, made inactive at
// set-up and handed out while idle. A pool never grows: a request it cannot serve is dropped.
// An effect is idle again once it has switched itself off.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class AirPuff;
class Bubble;
class ColossusRubble;
class GameMaster;
class ImpactOrb;
class ImpactStar;
class Leaf;
class NeutralImpactEffect;
class Splash;

class ObjectPooler : public eng::Behaviour {
public:
    static constexpr int POOL_STAR_BURST = 5;
    static constexpr int POOL_STAR_TURN = 20;  // degrees either way
    static constexpr float POOL_STAR_SCALE_MIN = 3;
    static constexpr float POOL_STAR_SCALE_MAX = 6;
    static constexpr float POOL_SPARK_SCALE = 5;
    static constexpr int POOL_RUBBLE_SPREAD = 24;
    static constexpr eng::Color POOL_AIR_PUFF_COLOR{1, 1, 1, 0.5f};

    int maxImpactStarCount = 10;
    std::vector<eng::Ref<ImpactStar>> impactStarList;
    int maxBubbleCount = 50;
    std::vector<eng::Ref<Bubble>> bubbleList;
    int maxSplashCount = 10;
    std::vector<eng::Ref<Splash>> splashList;
    int maxSplashSmallCount = 10;
    std::vector<eng::Ref<Splash>> splashSmallList;
    int maxLeafCount = 50;
    std::vector<eng::Ref<Leaf>> leafList;
    int maxAirPuffCount = 4;
    std::vector<eng::Ref<AirPuff>> airPuffList;
    int maxEnemyHitSparkCount = 6;
    std::vector<eng::Ref<ImpactStar>> enemyHitSparkList;
    int maxImpactOrbCount = 5;
    std::vector<eng::Ref<ImpactOrb>> impactOrbList;
    int maxColossusRubbleCount = 30;
    std::vector<eng::Ref<ColossusRubble>> colossusRubbleList;
    int maxNeutralImpactEffectCount = 20;
    std::vector<eng::Ref<NeutralImpactEffect>> neutralImpactEffectList;

    // The effect templates: prefab files from the assets folder.
    std::string impactStarTemplate = "prefabs/effects/ImpactStar.json";
    std::string bubbleTemplate = "prefabs/effects/Bubble.json";
    std::string splashTemplate = "prefabs/effects/Splash.json";
    std::string splashSmallTemplate = "prefabs/effects/SplashSmall.json";
    std::string leafTemplate = "prefabs/effects/Leaf.json";
    std::string airPuffTemplate = "prefabs/effects/AirPuff.json";
    std::string enemyHitSparkTemplate = "prefabs/effects/EnemyHitSpark.json";
    std::string impactOrbTemplate = "prefabs/effects/ImpactOrb.json";
    std::string colossusRubbleTemplate = "prefabs/effects/ColossusRubble.json";
    std::string neutralImpactEffectTemplate = "prefabs/effects/NeutralImpactEffect.json";

    eng::Ref<GameMaster> gm;

    // Builds the pools; runs before the level controller's set-up, which already spawns leaves.
    void Start() override;
    // (Re)builds the bubble and splash pools; copies made before are no longer handed out.
    void GenerateWaterStuff();

    void SpawnImpactStars(eng::Vector3 pos, eng::Vector3 vec, bool colorSwap);
    void SpawnImpactStar(eng::Vector3 pos, eng::Vector3 vel);
    void SpawnImpactOrb(eng::Vector3 pos);
    void SpawnNeutralImpactEffect(eng::Vector3 pos);
    void SpawnEnemyHitSpark(eng::Vector3 pos, eng::Vector3 vel);
    void SpawnLeafBomb(eng::Vector3 pos, int howMany);
    void SpawnColossusRubble(eng::Vector3 pos, int howMany);
    void SpawnBubble(eng::Vector3 pos, eng::Vector3 addVel);
    void SpawnSplash(eng::Vector3 pos, float pitch);
    void SpawnSplashSmall(eng::Vector3 pos, float pitch);
    void SpawnAirPuff(eng::Vector3 pos, eng::Vector3 facing, eng::Color c = POOL_AIR_PUFF_COLOR);

private:
    // count inactive copies of a template, each holding a T.
    template <class T>
    void Fill(std::vector<eng::Ref<T>>& list, const std::string& templatePath, int count);
    // The first idle effect of a list, or null when all are busy.
    template <class T>
    static T* FirstIdle(const std::vector<eng::Ref<T>>& list, size_t& from);
    // Switches an effect on, detached, at pos, turned like the pooler.
    void Place(eng::Behaviour& effect, eng::Vector3 pos) const;
    // A template read and checked once per level.
    const nlohmann::json* Prepared(const std::string& templatePath);

    std::vector<std::pair<std::string, nlohmann::json>> prepared;
};
