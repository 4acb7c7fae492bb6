#pragma once
// Reading component fields from scene data: one converter per field type.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {

class Component;
class GameObject;
class Object;
class Transform;

// Object references in scene data are paths; they are resolved once the whole scene exists.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    // Calls assign with the object found at path (relative to self's object for "./..."), or null.
    virtual void Defer(Component& self, const std::string& path, std::function<void(GameObject*)> assign) = 0;
};

// Maps an original object or component to its copy (or itself when it was not copied).
using RefRemap = std::function<Object*(Object*)>;

// Implemented in GameObject.cpp, to keep this header free of the object model.
Transform* TransformOf(GameObject* go);
Component* FindComponentOfType(GameObject* go, const std::type_info& type,
                               const std::function<Component*(Component*)>& cast);

template <class T, class Enable = void>
struct FieldConvert;

template <>
struct FieldConvert<bool> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_boolean()) return true;
        e = "expects true or false";
        return false;
    }
    static void Read(const nlohmann::json& j, bool& v, RefResolver&, Component&) { v = j.get<bool>(); }
    static void Remap(bool&, const RefRemap&) {}
};

template <class T>
struct FieldConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_number_integer() || j.is_number_unsigned()) return true;
        if (j.is_number_float()) {
            double d = j.get<double>();
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483647.0) return true;
        }
        e = "expects a whole number";
        return false;
    }
    static void Read(const nlohmann::json& j, T& v, RefResolver&, Component&) {
        v = j.is_number_float() ? static_cast<T>(j.get<double>()) : j.get<T>();
    }
    static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldConvert<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static bool Check(const nlohmann::json& j, std::string& e) { return FieldConvert<U>::Check(j, e); }
    static void Read(const nlohmann::json& j, T& v, RefResolver&, Component&) { v = static_cast<T>(j.get<U>()); }
    static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldConvert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_number()) return true;
        e = "expects a number";
        return false;
    }
    static void Read(const nlohmann::json& j, T& v, RefResolver&, Component&) { v = j.get<T>(); }
    static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldConvert<std::string> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_string()) return true;
        e = "expects a string";
        return false;
    }
    static void Read(const nlohmann::json& j, std::string& v, RefResolver&, Component&) { v = j.get<std::string>(); }
    static void Remap(std::string&, const RefRemap&) {}
};

namespace detail {
inline bool NumberArray(const nlohmann::json& j, size_t minN, size_t maxN) {
    if (!j.is_array() || j.size() < minN || j.size() > maxN) return false;
    for (auto& x : j)
        if (!x.is_number()) return false;
    return true;
}
bool ParseHexColor(const std::string& s, Color& out);
}  // namespace detail

template <>
struct FieldConvert<Vector2> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (detail::NumberArray(j, 2, 2)) return true;
        e = "expects [x, y]";
        return false;
    }
    static void Read(const nlohmann::json& j, Vector2& v, RefResolver&, Component&) {
        v = {j[0].get<float>(), j[1].get<float>()};
    }
    static void Remap(Vector2&, const RefRemap&) {}
};

template <>
struct FieldConvert<Vector3> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (detail::NumberArray(j, 2, 3)) return true;
        e = "expects [x, y] or [x, y, z]";
        return false;
    }
    static void Read(const nlohmann::json& j, Vector3& v, RefResolver&, Component&) {
        v = {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : 0.0f};
    }
    static void Remap(Vector3&, const RefRemap&) {}
};

template <>
struct FieldConvert<Color> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        Color c;
        if (detail::NumberArray(j, 3, 4)) return true;
        if (j.is_string() && detail::ParseHexColor(j.get<std::string>(), c)) return true;
        e = "expects [r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"";
        return false;
    }
    static void Read(const nlohmann::json& j, Color& v, RefResolver&, Component&) {
        if (j.is_string()) {
            detail::ParseHexColor(j.get<std::string>(), v);
            return;
        }
        v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
    }
    static void Remap(Color&, const RefRemap&) {}
};

template <class T>
struct FieldConvert<std::vector<T>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (!j.is_array()) {
            e = "expects a list";
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i) {
            if (!FieldConvert<T>::Check(j[i], e)) {
                e = "item " + std::to_string(i) + " " + e;
                return false;
            }
        }
        return true;
    }
    static void Read(const nlohmann::json& j, std::vector<T>& v, RefResolver& r, Component& self) {
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldConvert<T>::Read(j[i], v[i], r, self);
    }
    static void Remap(std::vector<T>& v, const RefRemap& m) {
        for (auto& x : v) FieldConvert<T>::Remap(x, m);
    }
};

template <class T, size_t N>
struct FieldConvert<std::array<T, N>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (!j.is_array() || j.size() != N) {
            e = "expects a list of " + std::to_string(N);
            return false;
        }
        for (auto& x : j)
            if (!FieldConvert<T>::Check(x, e)) return false;
        return true;
    }
    static void Read(const nlohmann::json& j, std::array<T, N>& v, RefResolver& r, Component& self) {
        for (size_t i = 0; i < N; ++i) FieldConvert<T>::Read(j[i], v[i], r, self);
    }
    static void Remap(std::array<T, N>& v, const RefRemap& m) {
        for (auto& x : v) FieldConvert<T>::Remap(x, m);
    }
};

// References: a path string ("Name", "Parent/Child", "./Child" from the component's own object,
// "." for the object itself) or null.
template <class T>
struct FieldConvert<Ref<T>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (j.is_string() || j.is_null()) return true;
        e = "expects an object path or null";
        return false;
    }
    static void Read(const nlohmann::json& j, Ref<T>& v, RefResolver& r, Component& self) {
        v = nullptr;
        if (j.is_null()) return;
        r.Defer(self, j.get<std::string>(), [&v](GameObject* go) {
            if (!go) {
                v = nullptr;
            } else if constexpr (std::is_same_v<T, GameObject>) {
                v = go;
            } else if constexpr (std::is_same_v<T, Transform>) {
                v = TransformOf(go);
            } else {
                v = static_cast<T*>(FindComponentOfType(go, typeid(T), [](Component* c) -> Component* {
                    return dynamic_cast<T*>(c);
                }));
            }
        });
    }
    static void Remap(Ref<T>& v, const RefRemap& m) {
        if (T* p = v.Get()) v = static_cast<T*>(m(p));
    }
};

}  // namespace eng
