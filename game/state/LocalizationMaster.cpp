#include "game/state/LocalizationMaster.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

GLANCE_COMPONENT(LocalizationMaster, eng::Behaviour) {}

void LocalizationMaster::SetLanguage(int which) {
    if (!IsLanguage(which)) {
        eng::Log::Warning("no language number " + std::to_string(which) + "; keeping " + GetLanguagePrefix());
        return;
    }
    curLang = which;
}

void LocalizationMaster::DetectLanguage() {
    curLang = LanguageForSystem(eng::System::Language(), eng::System::RegionCode());
}

int LocalizationMaster::LanguageForSystem(eng::SystemLanguage language, const std::string& region) {
    using L = eng::SystemLanguage;
    switch (language) {
        case L::Arabic:
            return LAN_AR;
        case L::ChineseSimplified:
            return LAN_SCH;
        case L::ChineseTraditional:
            return LAN_TCH;
        case L::Dutch:
            return LAN_DU;
        case L::French:
            return region == "CA" ? LAN_FRCA : LAN_FR;
        case L::German:
            return LAN_GE;
        case L::Italian:
            return LAN_IT;
        case L::Japanese:
            return LAN_JA;
        case L::Korean:
            return LAN_KO;
        case L::Portuguese:
            return LAN_PTBR;
        case L::Russian:
            return LAN_RU;
        case L::Spanish:
            return LAN_SP;
        case L::Turkish:
            return LAN_TU;
        default:
            return LAN_EN;
    }
}
