#pragma once
// Text helpers that need Unicode's rules.
#include <string>

namespace eng {

class TextUtil {
public:
    // Upper case by the language's rules (Turkish "i" becomes a dotted capital). The locale is an
    // ICU code ("tr", "pt_BR") or one of the game's language codes ("TU", "PTBR", "GE", ...);
    // empty means the root rules.
    static std::string ToUpper(const std::string& utf8, const std::string& localeCode = "");
    static std::string ToLower(const std::string& utf8, const std::string& localeCode = "");
    // The ICU locale for a game language code; other codes pass through.
    static std::string IcuLocale(const std::string& code);
};

}  // namespace eng
