/*
 * Shapes Arabic text line by line with FriBidi. Each line is decoded to code points, given
 * embedding levels, joined and shaped, reordered for display and encoded again, and the order
 * matters because the later steps read the types and levels of the earlier ones. A line whose
 * decoding, levels or reordering fails comes back unchanged.
 */
#include "engine/render/TextShaping.h"

#include <fribidi.h>

#include <vector>

namespace eng {
namespace {

std::string ShapeLine(const std::string& line) {
    if (line.empty()) return line;
    // UTF-8 never holds more code points than bytes, so the byte count is room enough.
    std::vector<FriBidiChar> logical(line.size() + 1);
    FriBidiStrIndex n = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                   static_cast<FriBidiStrIndex>(line.size()), logical.data());
    if (n <= 0) return line;
    std::vector<FriBidiChar> visual(n + 1);
    // Right to left unless the line starts with a left-to-right letter.
    FriBidiParType base = FRIBIDI_PAR_WRTL;
    std::vector<FriBidiLevel> levels(n);
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiArabicProp> joining(n);
    fribidi_get_bidi_types(logical.data(), n, types.data());
    fribidi_get_bracket_types(logical.data(), n, types.data(), brackets.data());
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data())) return line;
    fribidi_get_joining_types(logical.data(), n, joining.data());
    fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
    std::vector<FriBidiChar> shaped(logical.begin(), logical.begin() + n);
    fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, levels.data(), n, joining.data(), shaped.data());
    if (!fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, types.data(), n, 0, base, levels.data(),
                              shaped.data(), nullptr))
        return line;
    // Ligatures leave filler characters behind; drop them.
    std::vector<FriBidiChar> kept;
    kept.reserve(n);
    // Lam and alef become one ligature and one filler, so kept can be shorter than n; these two
    // characters go from the input as well.
    for (FriBidiStrIndex i = 0; i < n; ++i)
        if (shaped[i] != 0xFEFF && shaped[i] != 0x200B) kept.push_back(shaped[i]);
    // A code point takes at most four bytes in UTF-8; one more leaves room for a terminator.
    std::string out(kept.size() * 4 + 1, '\0');
    FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, kept.data(),
                                                       static_cast<FriBidiStrIndex>(kept.size()), out.data());
    out.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    return out;
}

}  // namespace

std::string ShapeArabicForDisplay(const std::string& utf8) {
    std::string out, line;
    // Splitting on bytes works because no multi-byte UTF-8 character contains a newline byte; the
    // last line gets no newline added.
    for (char c : utf8) {
        if (c == '\n') {
            out += ShapeLine(line);
            out += '\n';
            line.clear();
        } else {
            line += c;
        }
    }
    out += ShapeLine(line);
    return out;
}

}  // namespace eng
