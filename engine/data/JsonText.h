#pragma once
// One way to read JSON from outside the program: every failure becomes one short line, never an
// exception, and nesting is bounded so the readers that walk it recursively cannot overflow the stack.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/TextParse.h"

namespace eng {

// Far deeper than any scene, map or dictionary needs; shallow enough for recursive readers.
inline constexpr int JSON_MAX_DEPTH = 200;

// Parses text into out. On failure error is "LINE:COL: why" (or "why" when there is no place).
template <class J>
bool ParseJsonText(std::string_view text, J& out, std::string& error, bool ignoreComments = true) {
    bool tooDeep = false;
    typename J::parser_callback_t limit = [&tooDeep](int depth, typename J::parse_event_t, J&) {
        if (depth > JSON_MAX_DEPTH) tooDeep = true;
        return !tooDeep;
    };
    try {
        out = J::parse(text.begin(), text.end(), limit, true, ignoreComments);
    } catch (const typename J::parse_error& e) {
        size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        size_t line = 1, col = 1;
        for (size_t i = 0; i < byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        std::string what = e.what();
        size_t cut = what.find("; ");
        if (cut != std::string::npos) what = what.substr(cut + 2);
        for (char& ch : what)
            if (static_cast<unsigned char>(ch) < 0x20) ch = '?';
        error = std::to_string(line) + ":" + std::to_string(col) + ": " + Shortened(what, 160);
        out = J();
        return false;
    } catch (const typename J::exception& e) {
        // Range errors (a number too large for a double) are not parse errors to the library.
        std::string what = e.what();
        size_t cut = what.find("] ");
        error = Shortened(cut == std::string::npos ? what : what.substr(cut + 2), 160);
        out = J();
        return false;
    }
    if (tooDeep) {
        error = "nested deeper than " + std::to_string(JSON_MAX_DEPTH) + " levels";
        out = J();
        return false;
    }
    return true;
}

}  // namespace eng
