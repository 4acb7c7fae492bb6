#pragma once
// Storm lighting. Keeps the level's foreground, hazards, blocks and locks dimmed to dark grey and,
// every THUNDER_DELAY seconds (with its sound) and whenever an electric attack calls Thunder
// (silently), strobes them between white and dark for half a second, then fades them back.
// Electric attacks find it by its object name "ForegroundThunder".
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

class ForegroundThunder : public eng::Behaviour {
public:
    static constexpr float THUNDER_DELAY = 10.0f;
    static constexpr float THUNDER_FLASH_TIME = 0.5f;
    static constexpr float THUNDER_FADE_RATE = 10.0f;  // per second, toward dark

    std::vector<eng::Ref<eng::RendererComponent>> fgMesh;
    eng::Ref<eng::RendererComponent> dgMesh;
    eng::Ref<eng::RendererComponent> bgMesh;
    eng::Ref<eng::RendererComponent> abovefgMesh;
    std::vector<eng::Ref<eng::GameObject>> objs;
    std::vector<eng::Ref<eng::SpriteRenderer>> blockRend;
    std::vector<eng::Ref<eng::SpriteRenderer>> lockRend;
    eng::Ref<eng::AudioSource> sound;
    float tTime = 0;
    float longTime = THUNDER_DELAY;
    eng::Color curCol;
    eng::Color DARK_COL{0.2f, 0.2f, 0.2f, 1};
    bool initialized = false;

    void Start() override;
    void Update() override;

    void SetColors(eng::Color c);
    // A half-second flash from the next frame, without the sound.
    void Thunder();
    // The level's storm lighting on the object "ForegroundThunder", or null in a level without.
    // Electric attacks look it up once at their set-up.
    static ForegroundThunder* Find();

    // What the lighting controllers share: the tint of a tile layer or sprite (a missing
    // renderer is skipped), and the renderers they light.
    static void SetMaterialColor(eng::RendererComponent* r, eng::Color c);
    static eng::RendererComponent* FirstRendererUnder(const char* objectName, bool includeInactive = false);
    static std::vector<eng::Ref<eng::RendererComponent>> RenderersUnder(const char* objectName);
    // The sprites of every breakable block and every lock among objs.
    static void GatherBlocksAndLocks(const std::vector<eng::Ref<eng::GameObject>>& objs,
                                     std::vector<eng::Ref<eng::SpriteRenderer>>& blockRend,
                                     std::vector<eng::Ref<eng::SpriteRenderer>>& lockRend);
    static std::vector<eng::Ref<eng::GameObject>> GatherAllObjects();

private:
    eng::Routine Initialize();
};
