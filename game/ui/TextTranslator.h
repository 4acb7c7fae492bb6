#pragma once
// Translates its text object's own text at set-up, using that text as the dictionary key. It does
// not follow later language changes by itself.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class TextMesh;
}
class LocalizationMaster;

class TextTranslator : public eng::Behaviour {
public:
    eng::Ref<eng::TextMesh> tm;
    eng::Ref<LocalizationMaster> lm;
    std::string startText;  // the key
    bool translateOnStart = true;

    void Start() override;
    // The text becomes key's translation in the current language.
    void Translate(const std::string& key);
};
