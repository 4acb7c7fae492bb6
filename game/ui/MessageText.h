#pragma once
// A translated text and its drop shadow, re-read whenever the language changes. The text starts
// as the scene wrote it: in English (language 0) it stays so until something forces a refresh.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class TextMesh;
}
class LocalizationMaster;

class MessageText : public eng::Behaviour {
public:
    std::string baseText;  // the translation key
    int curLang = 0;
    eng::Ref<eng::TextMesh> textMesh;        // own text when the scene names none
    eng::Ref<eng::TextMesh> shadowTextMesh;  // optional
    eng::Ref<LocalizationMaster> lm;
    bool forceUpperCase = true;
    bool forceUpdateOnStart = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void CheckAndUpdate(bool forceUpdate);
    void SetBaseText(const std::string& s);

private:
    LocalizationMaster* FindLocalization();
    void Apply(eng::TextMesh* tm, const std::string& text);
};
