#pragma once
// A developers' viewer for the stick and mouse tutorial prompts: the right arrow shows the next
// prompt (after the last one, in the next language), the down arrow the same prompt in the next
// language. Languages change for the viewer only; nothing is stored. Runs only with the
// developer aids on.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"

class FontReplacer;
class LocalizationMaster;

class TutorialTextTest : public eng::Behaviour {
public:
    static constexpr int TUTORIAL_PROMPTS = 10;

    std::vector<std::string> testText;
    // The message text (scene data); the font replacer sits on its object.
    eng::Ref<eng::TextMesh> mt;
    eng::Ref<LocalizationMaster> lm;
    eng::Ref<FontReplacer> fr;
    int count = 0;

    void Start() override;
    void Update() override;

    // Shows testText[count] in the current language.
    void ShowPrompt();
    void NextLanguage();
};
