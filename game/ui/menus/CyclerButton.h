#pragma once
// An option button: each press steps its option and the face shows the new value. The face is a
// per-language button picture picked by the value, counted from the picture of value 0.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/Button.h"

class FontReplacer;

class CyclerButton : public Button {
public:
    static constexpr float UPDATE_SPRITE_DELAY = 0.01f;

    int baseFaceSpriteID = 0;  // the face of value 0
    std::vector<eng::Ref<FontReplacer>> frs;

    void Awake() override;
    void Start() override;
    void CheckAndUpdateSprites() override;

    // The option's current value, which picks the face.
    virtual int FaceValue() { return 0; }
    virtual void UpdateSprite();
    virtual void UpdateSprite(int value);
};
