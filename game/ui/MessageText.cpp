/*
 * Keeps a text mesh and its shadow in step with the current language by polling: OnEnable and
 * Update compare the language with curLang and rewrite both meshes only when it differs.
 * SetBaseText, and Awake if asked, force the rewrite because a new key doesn't show in that
 * comparison.
 */
#include "game/ui/MessageText.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextUtil.h"
#include "game/state/LocalizationMaster.h"
#include "game/ui/FontReplacer.h"

GLANCE_COMPONENT(MessageText, eng::Behaviour) {
    r.Field("baseText", &MessageText::baseText)
        .Field("textMesh", &MessageText::textMesh)
        .Field("shadowTextMesh", &MessageText::shadowTextMesh)
        .Field("forceUpperCase", &MessageText::forceUpperCase)
        .Field("forceUpdateOnStart", &MessageText::forceUpdateOnStart);
}

LocalizationMaster* MessageText::FindLocalization() {
    // The search by name is repeated on later calls for as long as it finds nothing.
    if (!lm) {
        if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) lm = go->GetComponent<LocalizationMaster>();
    }
    return lm.Get();
}

void MessageText::Awake() {
    if (!textMesh) textMesh = GetComponent<eng::TextMesh>();
    FindLocalization();
    if (forceUpdateOnStart) CheckAndUpdate(true);
}

void MessageText::OnEnable() { CheckAndUpdate(false); }

void MessageText::Update() { CheckAndUpdate(false); }

void MessageText::Apply(eng::TextMesh* tm, const std::string& text) {
    if (!tm) return;
    tm->text = text;
    if (FontReplacer* fr = tm->gameObject()->GetComponent<FontReplacer>()) fr->ReplaceFont();
}

void MessageText::CheckAndUpdate(bool forceUpdate) {
    LocalizationMaster* l = FindLocalization();
    // Leaving before curLang is stored lets a later Update still notice the language difference.
    if (!l) return;
    int lang = l->GetLanguage();
    if (curLang == lang && !forceUpdate) return;
    std::string text = l->GetLocalizedText(baseText);
    // Upper-casing gets the language prefix because case rules differ between languages.
    if (forceUpperCase) text = eng::TextUtil::ToUpper(text, l->GetLanguagePrefix());
    Apply(textMesh.Get(), text);
    Apply(shadowTextMesh.Get(), text);
    curLang = lang;
}

void MessageText::SetBaseText(const std::string& s) {
    baseText = s;
    CheckAndUpdate(true);
}
