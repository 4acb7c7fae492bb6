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

inline std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace eng
