#pragma once
// One caption row of a story scene: a translated text with a shadow row behind it, brightened in
// from black and dimmed out again. The text sits on an object of its own (the row's child), which
// the row shows while the caption is up and hides once it has faded out.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {
class TextMesh;
}
class LocalizationMaster;

class PreIntroText : public eng::Behaviour {
public:
    static constexpr float FADERATE = 2.0f;  // colour change per second

    eng::Ref<eng::TextMesh> txt;
    eng::Ref<eng::TextMesh> txtShadow;  // a child of the text's object, so it shows and hides with it
    eng::Ref<LocalizationMaster> lm;

    void Awake() override;
    void Start() override;

    // The translation of key, on the text and its shadow, in the story font of the language at
    // that font's size (FontReplacer), against the size the scene gives the base story font.
    void SetText(const std::string& key);
    eng::Routine FadeIn();
    eng::Routine FadeOut();
    // Left edge of the text as drawn, in world x.
    float LeftBound();
    bool Showing() const;

private:
    void ApplyFont(eng::TextMesh* tm);
    float baseCharacterSize = -1;
    std::string baseFont;  // the scene's story font, whose size the scene's layout is for
    float baseShadowCharacterSize = -1;
};
