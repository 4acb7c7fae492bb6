#pragma once
// Whole-token, locale-free number parsing for command lines and data files.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace eng {

// from_chars refuses blanks, '+' and trailing junk such as "10s".
template <typename T>
bool ParseWhole(std::string_view s, T& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// As ParseWhole, and finite: "1,5", "nan" and "1e99" are refused.
inline bool ParseFinite(std::string_view s, float& out) {
    return ParseWhole(s, out) && std::isfinite(out);
}

// Error lines quote what they were given; a long token is cut so the line stays readable.
inline constexpr size_t QUOTE_MAX_BYTES = 60;

// s cut to at most max bytes on a UTF-8 character boundary, with "..." and the full size after it.
inline std::string Shortened(std::string_view s, size_t max = QUOTE_MAX_BYTES) {
    if (s.size() <= max) return std::string(s);
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return std::string(s.substr(0, cut)) + "... (" + std::to_string(s.size()) + " bytes)";
}

inline std::string Quoted(std::string_view s) { return "'" + Shortened(s) + "'"; }

}  // namespace eng
