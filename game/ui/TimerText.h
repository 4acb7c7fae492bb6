#pragma once
// A HUD text with a drop shadow that can flash between two colours: the level timer, the split
// time and the severe countdown. It hangs under the camera (or the life meter) at a fixed place.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class SpriteRenderer;
class TextMesh;
}  // namespace eng

class TimerText : public eng::Behaviour {
public:
    static constexpr float FLASH_TIME = 0.15f;  // seconds between colour swaps
    // Two colours count as the same when their channels' squared differences sum below this.
    static constexpr float COLOR_TOLERANCE_SQR = 1e-10f;

    // The pairs the level frame flashes: faster than the record, slower than it (also the
    // severe countdown's warning).
    static constexpr eng::Color FLASH_GREEN{0, 1, 0, 1};
    static constexpr eng::Color FLASH_WHITE{1, 1, 1, 1};
    static constexpr eng::Color FLASH_RED{1, 0, 0, 1};
    static constexpr eng::Color FLASH_ORANGE{1, 0.5f, 0.25f, 1};

    // Scene data. The text meshes draw themselves, so they are also the renderers.
    eng::Ref<eng::TextMesh> textMesh;
    eng::Ref<eng::TextMesh> textMeshShadow;
    eng::Ref<eng::TextMesh> textMeshRend;
    eng::Ref<eng::TextMesh> textMeshShadowRend;
    eng::Vector3 cameraRelativePos;                    // local position under the camera (or the life meter)
    bool childToMeters = false;                        // hang under "LifeMeter"
    bool dontChildToCamera = false;                    // stay where the scene put it
    eng::Ref<eng::SpriteRenderer> attachedSpriteRend;  // may be absent: flashes with the text

    bool flashing = false;
    float flashTimer = 0;
    eng::Color baseColor = eng::Color::white();
    std::array<eng::Color, 2> flashColor{eng::Color::white(), eng::Color::white()};

    void Awake() override;
    void Start() override;
    void Update() override;

    // The same text on the text and its shadow.
    void SetText(const std::string& s);
    const std::string& GetText() const;
    // Shows or hides both renderers.
    void EnableText(bool enable);
    // Starts or stops flashing; stopping puts the base colour back at once.
    void SetFlash(bool setting);
    void SetFlashColors(eng::Color c0, eng::Color c1);

    static bool SameColor(const eng::Color& a, const eng::Color& b);

private:
    void SetColor(const eng::Color& c);
    bool baseColorTaken = false;
};
