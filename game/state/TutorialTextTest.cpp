/*
 * Steps through a fixed list of prompts and shows them in the current language. Start fills the
 * list and finds the FontReplacer beside the message text; Update reads the arrow keys, moves
 * count or the language, and calls ShowPrompt, which sets the text and then has the font replaced.
 */
#include "game/state/TutorialTextTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/state/DevMode.h"
#include "game/state/LocalizationMaster.h"
#include "game/ui/FontReplacer.h"

GLANCE_COMPONENT(TutorialTextTest, eng::Behaviour) {
    r.Field("mt", &TutorialTextTest::mt).Field("lm", &TutorialTextTest::lm);
}

void TutorialTextTest::Start() {
    if (!DevMode::On()) {
        eng::Log::Once(eng::LogLevel::Info, "dev-tool:TutorialTextTest", "TutorialTextTest runs only with --dev");
        // Keeps Update from running, which matters because testText is still empty and Update
        // indexes it.
        SetEnabled(false);
        return;
    }
    testText = {"Flick the stick any direction to launch",
                "Hit any button to stop",
                "Center the stick before launching again",
                "Flick to launch again",
                "Flick the stick any direction to launch",
                "Click anywhere and drag to launch",
                "Click anywhere to stop",
                "Release before launching again",
                "Click and drag to move again",
                "Drag to launch"};
    if (mt) {
        fr = mt->GetComponent<FontReplacer>();
        if (fr) fr->ReadBaseFont();
    }
    if (!mt) eng::Log::Warning("TutorialTextTest: no message text");
}

void TutorialTextTest::NextLanguage() {
    if (lm) lm->SetLanguage((lm->GetLanguage() + 1) % LocalizationMaster::COUNT_LAN);
}

void TutorialTextTest::ShowPrompt() {
    if (count < 0 || count >= static_cast<int>(testText.size())) return;
    const std::string& key = testText[count];
    // Each prompt's English text is also its lookup key, so it can be shown as it is when lm is
    // null.
    if (mt) mt->text = lm ? lm->GetLocalizedText(key) : key;
    if (fr) fr->ReplaceFont();
}

void TutorialTextTest::Update() {
    if (eng::Input::GetKeyDown(SDLK_RIGHT)) {
        // The language changes before count wraps, so at count 9 the press shows prompt 0 already
        // in the next language.
        if (count == TUTORIAL_PROMPTS - 1) NextLanguage();
        count = (count + 1) % TUTORIAL_PROMPTS;
        ShowPrompt();
        eng::Log::Info(testText[count]);
    }
    if (eng::Input::GetKeyDown(SDLK_DOWN)) {
        NextLanguage();
        ShowPrompt();
    }
}
