#pragma once
// Steps the level's four animated tile layers (objects tagged "AnimLayer1" .. "AnimLayer4"): one
// is shown at a time, each for TimePerLayer seconds, 1 -> 2 -> 3 -> 4 -> 1. The lava glow pulses
// the brightness of everything tagged "Lava" once per four-layer cycle, in step with the tiles,
// and publishes lavaAreaBrightness for the lava darkness. Lives on the main camera.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class GameObject;
class RendererComponent;
}  // namespace eng

class LayerAnimator : public eng::Behaviour {
public:
    static constexpr int LAYER_COUNT = 4;
    static constexpr float LAVA_GLOW_DEPTH = 0.125f;
    static constexpr float LAVA_AREA_BRIGHTNESS_START = 0.8f;
    static inline const std::string LAYER_TAG_PREFIX = "AnimLayer";
    static inline const std::string LAVA_TAG = "Lava";

    // Seconds each tile layer stays visible (level data). Zero or less holds the current layer.
    float TimePerLayer = 0.5f;
    std::vector<eng::Ref<eng::GameObject>> layer1Objs, layer2Objs, layer3Objs, layer4Objs;
    std::vector<eng::Ref<eng::GameObject>> scrollObjs;
    std::vector<eng::Ref<eng::GameObject>> lavaObjs;
    std::vector<eng::Ref<eng::RendererComponent>> lavaRend;
    int i = 0;
    int activeLayer = 1;
    float layerTimer = 0;
    float lavaGlowVal = 1;
    float lavaAreaBrightness = LAVA_AREA_BRIGHTNESS_START;

    void Start() override;

    // Shows the objects of activeLayer and hides the other three layers.
    void UpdateLayers();
    eng::Routine AnimateRoutine();
    eng::Routine LavaGlow();

    // One frame of each routine's work; the routines call these once per unpaused frame.
    void StepLayers(float dt);
    void StepGlow();
    // The glow sine for a layer and its timer: one period per four layers.
    static float GlowSine(int activeLayer, float layerTimer, float timePerLayer);

private:
    std::vector<eng::Ref<eng::GameObject>>& LayerObjs(int n);
    void GatherLava();
};
