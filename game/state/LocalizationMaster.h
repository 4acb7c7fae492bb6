#pragma once
// The current language of the game's texts. The dictionaries and per-language sprites are
// loaded by SetLanguage once they exist; for now it holds the language and picks it from the
// system on the first launch.
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/System.h"

class LocalizationMaster : public eng::Behaviour {
public:
    static constexpr int LAN_EN = 0;
    static constexpr int LAN_FR = 1;
    static constexpr int LAN_GE = 2;
    static constexpr int LAN_SP = 3;
    static constexpr int LAN_PTBR = 4;
    static constexpr int LAN_IT = 5;
    static constexpr int LAN_RU = 6;
    static constexpr int LAN_TU = 7;
    static constexpr int LAN_AR = 8;
    static constexpr int LAN_DU = 9;
    static constexpr int LAN_FRCA = 10;
    static constexpr int LAN_SCH = 11;
    static constexpr int LAN_TCH = 12;
    static constexpr int LAN_JA = 13;
    static constexpr int LAN_KO = 14;
    static constexpr int COUNT_LAN = 15;

    int curLang = LAN_EN;
    // The dictionary code of each language.
    std::array<std::string, COUNT_LAN> dictPath = {"EN", "FR", "GE",   "SP",  "PTBR", "IT", "RU", "TU",
                                                   "AR", "DU", "FRCA", "SCH", "TCH",  "JA", "KO"};

    static bool IsLanguage(int which) { return which >= 0 && which < COUNT_LAN; }

    int GetLanguage() const { return curLang; }
    std::string GetLanguagePrefix() const { return dictPath[IsLanguage(curLang) ? curLang : LAN_EN]; }
    // A number that is no language is refused with a log line.
    void SetLanguage(int which);
    // curLang from the system's language and region.
    void DetectLanguage();
    // region is the device's, upper case ("CA").
    static int LanguageForSystem(eng::SystemLanguage language, const std::string& region);
};
