/*
 * Changes case through ICU: UTF-8 is turned into a UnicodeString, mapped in place under the locale
 * IcuLocale finds, and turned back.
 */
#include "engine/render/TextUtil.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <map>

namespace eng {

std::string TextUtil::IcuLocale(const std::string& code) {
    static const std::map<std::string, std::string> game = {
        {"EN", "en"},      {"FR", "fr"},       {"GE", "de"},       {"SP", "es"}, {"PTBR", "pt_BR"},
        {"IT", "it"},      {"RU", "ru"},       {"TU", "tr"},       {"AR", "ar"}, {"DU", "nl"},
        {"FRCA", "fr_CA"}, {"SCH", "zh_Hans"}, {"TCH", "zh_Hant"}, {"JA", "ja"}, {"KO", "ko"},
    };
    // The match is exact and case-sensitive: "PTBR" gives "pt_BR", while "tr" passes through as it
    // is.
    auto it = game.find(code);
    return it == game.end() ? code : it->second;
}

std::string TextUtil::ToUpper(const std::string& utf8, const std::string& localeCode) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
    // Full case mapping can change the length: German "ß" becomes "SS".
    s.toUpper(icu::Locale(IcuLocale(localeCode).c_str()));
    std::string out;
    s.toUTF8String(out);
    return out;
}

std::string TextUtil::ToLower(const std::string& utf8, const std::string& localeCode) {
    icu::UnicodeString s = icu::UnicodeString::fromUTF8(utf8);
    // Under Turkish rules a plain "I" becomes a dotless "ı", so the locale matters here too.
    s.toLower(icu::Locale(IcuLocale(localeCode).c_str()));
    std::string out;
    s.toUTF8String(out);
    return out;
}

}  // namespace eng
