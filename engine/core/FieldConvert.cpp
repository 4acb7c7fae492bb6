/*
 * Validates JSON values and converts them into component fields. Each converter works in two
 * steps: Check tells whether a value fits and words the complaint, and Read then assigns it
 * without repeating the test, so Read must be given only values that Check accepted. The explicit
 * instantiations let the template bodies stay here while other sources link to them. The detail
 * helpers serve the list and reference templates, which see the JSON type only as a forward
 * declaration.
 */
#include "engine/core/FieldConvert.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace eng {

bool FieldConvert<bool>::Check(const nlohmann::json& j, std::string& e) {
    if (j.is_boolean()) return true;
    e = "expects true or false";
    return false;
}
void FieldConvert<bool>::Read(const nlohmann::json& j, bool& v, RefResolver&, Component&) { v = j.get<bool>(); }

template <class T>
bool FieldConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::Check(
    const nlohmann::json& j, std::string& e) {
    // Checked against the field's own type: a value it cannot hold would wrap or, from a float, be undefined.
    using Limits = std::numeric_limits<T>;
    const auto top = static_cast<unsigned long long>(Limits::max());
    const auto bottom = static_cast<long long>(Limits::min());
    bool ok = false;
    // Unsigned is tested first because is_number_integer() is true for unsigned values too. For an
    // unsigned char field, 300 fails here against 255, and -1 fails in the next branch against 0.
    if (j.is_number_unsigned()) {
        ok = j.get<unsigned long long>() <= top;
    } else if (j.is_number_integer()) {
        ok = j.get<long long>() >= bottom;  // the library keeps only negative numbers here
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        // A float is accepted when it has no fraction: 3.0 passes and 3.5 doesn't. The range has
        // to be settled here because Read casts the value, which is undefined when the type can't
        // hold it.
        ok = std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483647.0 &&
             d >= static_cast<double>(bottom) && d <= static_cast<double>(top);
    }
    if (ok) return true;
    e = "expects a whole number from " + std::to_string(bottom) + " to " + std::to_string(top);
    return false;
}
template <class T>
void FieldConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>::Read(
    const nlohmann::json& j, T& v, RefResolver&, Component&) {
    v = j.is_number_float() ? static_cast<T>(j.get<double>()) : j.get<T>();
}

template <class T>
bool FieldConvert<T, std::enable_if_t<std::is_floating_point_v<T>>>::Check(const nlohmann::json& j,
                                                                           std::string& e) {
    // The cap is float range even for double and long double fields, so 1e39 is refused for them
    // as well.
    if (j.is_number() && std::fabs(j.get<double>()) <= static_cast<double>(std::numeric_limits<float>::max()))
        return true;
    e = "expects a number";
    return false;
}
template <class T>
void FieldConvert<T, std::enable_if_t<std::is_floating_point_v<T>>>::Read(const nlohmann::json& j, T& v,
                                                                          RefResolver&, Component&) {
    v = j.get<T>();
}

// Every arithmetic type a field may have.
template struct FieldConvert<char>;
// Plain char, signed char and unsigned char are three distinct types, so each needs its own line.
// Enum fields with an integer underlying type use these converters too.
template struct FieldConvert<signed char>;
template struct FieldConvert<unsigned char>;
template struct FieldConvert<short>;
template struct FieldConvert<unsigned short>;
template struct FieldConvert<int>;
template struct FieldConvert<unsigned>;
template struct FieldConvert<long>;
template struct FieldConvert<unsigned long>;
template struct FieldConvert<long long>;
template struct FieldConvert<unsigned long long>;
template struct FieldConvert<float>;
template struct FieldConvert<double>;
template struct FieldConvert<long double>;

bool FieldConvert<std::string>::Check(const nlohmann::json& j, std::string& e) {
    if (j.is_string()) return true;
    e = "expects a string";
    return false;
}
void FieldConvert<std::string>::Read(const nlohmann::json& j, std::string& v, RefResolver&, Component&) {
    v = j.get<std::string>();
}

namespace detail {
// Vectors and colours are floats: a number past float range would not convert.
bool NumberArray(const nlohmann::json& j, size_t minN, size_t maxN) {
    // Both limits are inclusive. The readers below index without a size test, so a list that is
    // too short has to be stopped here.
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    for (auto& x : j)
        if (!x.is_number() || std::fabs(x.get<double>()) > static_cast<double>(std::numeric_limits<float>::max()))
            return false;
    return true;
}
bool IsArray(const nlohmann::json& j) { return j.is_array(); }
bool IsNull(const nlohmann::json& j) { return j.is_null(); }
size_t Size(const nlohmann::json& j) { return j.size(); }
const nlohmann::json& Item(const nlohmann::json& j, size_t i) { return j[i]; }
// Returns a reference into j, so j must outlive it, and throws when j isn't a string; null has to
// be sorted out beforehand.
const std::string& StringOf(const nlohmann::json& j) { return j.get_ref<const std::string&>(); }
// Only the kind of value is checked. Whether the path leads to an object isn't known until the
// resolver runs the deferred assignment.
bool CheckRefPath(const nlohmann::json& j, std::string& e) {
    if (j.is_string() || j.is_null()) return true;
    e = "expects an object path or null";
    return false;
}
}  // namespace detail

bool FieldConvert<Vector2>::Check(const nlohmann::json& j, std::string& e) {
    if (detail::NumberArray(j, 2, 2)) return true;
    e = "expects [x, y]";
    return false;
}
void FieldConvert<Vector2>::Read(const nlohmann::json& j, Vector2& v, RefResolver&, Component&) {
    v = {j[0].get<float>(), j[1].get<float>()};
}

bool FieldConvert<Vector3>::Check(const nlohmann::json& j, std::string& e) {
    if (detail::NumberArray(j, 2, 3)) return true;
    e = "expects [x, y] or [x, y, z]";
    return false;
}
void FieldConvert<Vector3>::Read(const nlohmann::json& j, Vector3& v, RefResolver&, Component&) {
    // With two numbers z is 0, so [4, 5] becomes (4, 5, 0).
    v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
}

bool FieldConvert<Color>::Check(const nlohmann::json& j, std::string& e) {
    Color c;
    // Array parts aren't held to 0..1, so [2, 0, 0] passes. The local colour only receives the
    // trial parse of a string.
    if (detail::NumberArray(j, 3, 4)) return true;
    if (j.is_string() && detail::ParseHexColor(j.get<std::string>(), c)) return true;
    e = "expects [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
    return false;
}
void FieldConvert<Color>::Read(const nlohmann::json& j, Color& v, RefResolver&, Component&) {
    if (j.is_string()) {
        detail::ParseHexColor(j.get<std::string>(), v);
        return;
    }
    // Without a fourth number alpha is 1, which matches the 255 that a six-digit hex colour gets.
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
}

}  // namespace eng
