/*
 * Replaces a text mesh's content with its dictionary entry, normally once from Start. Other code
 * can call Translate again with a key of its choice.
 */
#include "game/ui/TextTranslator.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "game/state/LocalizationMaster.h"

GLANCE_COMPONENT(TextTranslator, eng::Behaviour) { r.Field("translateOnStart", &TextTranslator::translateOnStart); }

void TextTranslator::Start() {
    if (eng::GameObject* om = eng::GameObject::Find("OverMaster")) lm = om->GetComponent<LocalizationMaster>();
    tm = GetComponent<eng::TextMesh>();
    // Taken before Translate overwrites the mesh, so the original key outlives the translation.
    if (tm) startText = tm->text;
    if (translateOnStart) Translate(startText);
}

void TextTranslator::Translate(const std::string& key) {
    if (!tm) tm = GetComponent<eng::TextMesh>();
    if (!tm) return;
    // Without the dictionary the text keeps its current words.
    if (!lm) {
        eng::Log::Once(eng::LogLevel::Warning, "translator:" + gameObject()->name,
                       "no LocalizationMaster for the text of '" + gameObject()->name + "'; left untranslated");
        return;
    }
    tm->text = lm->GetLocalizedText(key, true);
}
