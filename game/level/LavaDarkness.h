#pragma once
// Volcano lighting: tints the level's foreground, hazards, blocks, locks and the fire-cave
// background with a warm red that pulses with the layer animator's lava glow. Blocks ease toward
// the tint (they fade in and out as they break and return); everything else takes it at once.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class AudioSource;
class GameObject;
class RendererComponent;
class SpriteRenderer;
}  // namespace eng

class LayerAnimator;

class LavaDarkness : public eng::Behaviour {
public:
    static constexpr float THUNDER_DELAY = 10.0f;
    static constexpr float LAVADARKNESS_TIME_PER_LAYER = 1.5f;
    static constexpr float LAVADARKNESS_BLOCK_RATE = 10.0f;  // per second, toward the tint
    static constexpr int LAVADARKNESS_ANIM_LAYERS = 4;

    std::vector<eng::Ref<eng::RendererComponent>> fgMesh;
    std::vector<eng::Ref<eng::RendererComponent>> fgEasyMesh;
    std::array<eng::Ref<eng::RendererComponent>, LAVADARKNESS_ANIM_LAYERS> animMesh;
    eng::Ref<eng::RendererComponent> dgMesh;
    eng::Ref<eng::RendererComponent> bgMesh;
    eng::Ref<eng::RendererComponent> abovefgMesh;
    std::vector<eng::Ref<eng::GameObject>> objs;
    std::vector<eng::Ref<eng::SpriteRenderer>> blockRend;
    std::vector<eng::Ref<eng::SpriteRenderer>> lockRend;
    std::vector<eng::Ref<eng::GameObject>> bgObjs;
    std::vector<eng::Ref<eng::SpriteRenderer>> bgRend;
    eng::Ref<LayerAnimator> layerAnimator;
    eng::Ref<eng::AudioSource> sound;
    bool initialized = false;
    // Kept alike with the storm lighting; nothing here reads them.
    float tTime = 0;
    float longTime = THUNDER_DELAY;
    eng::Color curCol;
    eng::Color DARK_COL{0.2f, 0.2f, 0.2f, 1};

    void Start() override;
    void Update() override;

    void SetColors(eng::Color c);
    // The tint for a lava brightness b (0..2; channels above 1 brighten).
    static eng::Color TintFor(float brightness);

private:
    eng::Routine Initialize();
};
