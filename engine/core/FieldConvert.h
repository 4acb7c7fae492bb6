#pragma once
// Reading component fields from scene data: one converter per field type.
// Every component includes this through ComponentRegistry.h, so it names the JSON type only: the
// converters that look inside a value live in FieldConvert.cpp.
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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
    static bool Check(const nlohmann::json& j, std::string& e);
    static void Read(const nlohmann::json& j, bool& v, RefResolver&, Component&);
    static void Remap(bool&, const RefRemap&) {}
};

// Defined in FieldConvert.cpp for every integral and floating-point type.
template <class T>
struct FieldConvert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Check(const nlohmann::json& j, std::string& e);
    static void Read(const nlohmann::json& j, T& v, RefResolver&, Component&);
    static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldConvert<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static bool Check(const nlohmann::json& j, std::string& e) { return FieldConvert<U>::Check(j, e); }
    static void Read(const nlohmann::json& j, T& v, RefResolver& r, Component& self) {
        U u{};
        FieldConvert<U>::Read(j, u, r, self);
        v = static_cast<T>(u);
    }
    static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldConvert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Check(const nlohmann::json& j, std::string& e);
    static void Read(const nlohmann::json& j, T& v, RefResolver&, Component&);
    static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldConvert<std::string> {
    static bool Check(const nlohmann::json& j, std::string& e);
    static void Read(const nlohmann::json& j, std::string& v, RefResolver&, Component&);
    static void Remap(std::string&, const RefRemap&) {}
};

namespace detail {
bool NumberArray(const nlohmann::json& j, size_t minN, size_t maxN);
bool ParseHexColor(const std::string& s, Color& out);
// The few questions the list and reference converters ask of a value.
bool IsArray(const nlohmann::json& j);
bool IsNull(const nlohmann::json& j);
size_t Size(const nlohmann::json& j);
const nlohmann::json& Item(const nlohmann::json& j, size_t i);
const std::string& StringOf(const nlohmann::json& j);
bool CheckRefPath(const nlohmann::json& j, std::string& e);
}  // namespace detail

template <>
struct FieldConvert<Vector2> {
    static bool Check(const nlohmann::json& j, std::string& e);
    static void Read(const nlohmann::json& j, Vector2& v, RefResolver&, Component&);
    static void Remap(Vector2&, const RefRemap&) {}
};

template <>
struct FieldConvert<Vector3> {
    static bool Check(const nlohmann::json& j, std::string& e);
    static void Read(const nlohmann::json& j, Vector3& v, RefResolver&, Component&);
    static void Remap(Vector3&, const RefRemap&) {}
};

template <>
struct FieldConvert<Color> {
    static bool Check(const nlohmann::json& j, std::string& e);
    static void Read(const nlohmann::json& j, Color& v, RefResolver&, Component&);
    static void Remap(Color&, const RefRemap&) {}
};

template <class T>
struct FieldConvert<std::vector<T>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (!detail::IsArray(j)) {
            e = "expects a list";
            return false;
        }
        const size_t n = detail::Size(j);
        for (size_t i = 0; i < n; ++i) {
            if (!FieldConvert<T>::Check(detail::Item(j, i), e)) {
                e = "item " + std::to_string(i) + " " + e;
                return false;
            }
        }
        return true;
    }
    static void Read(const nlohmann::json& j, std::vector<T>& v, RefResolver& r, Component& self) {
        const size_t n = detail::Size(j);
        v.clear();
        v.resize(n);
        for (size_t i = 0; i < n; ++i) FieldConvert<T>::Read(detail::Item(j, i), v[i], r, self);
    }
    static void Remap(std::vector<T>& v, const RefRemap& m) {
        for (auto& x : v) FieldConvert<T>::Remap(x, m);
    }
};

template <class T, size_t N>
struct FieldConvert<std::array<T, N>> {
    static bool Check(const nlohmann::json& j, std::string& e) {
        if (!detail::IsArray(j) || detail::Size(j) != N) {
            e = "expects a list of " + std::to_string(N);
            return false;
        }
        for (size_t i = 0; i < N; ++i)
            if (!FieldConvert<T>::Check(detail::Item(j, i), e)) return false;
        return true;
    }
    static void Read(const nlohmann::json& j, std::array<T, N>& v, RefResolver& r, Component& self) {
        for (size_t i = 0; i < N; ++i) FieldConvert<T>::Read(detail::Item(j, i), v[i], r, self);
    }
    static void Remap(std::array<T, N>& v, const RefRemap& m) {
        for (auto& x : v) FieldConvert<T>::Remap(x, m);
    }
};

// References: a path string ("Name", "Parent/Child", "./Child" from the component's own object,
// "." for the object itself) or null.
template <class T>
struct FieldConvert<Ref<T>> {
    static bool Check(const nlohmann::json& j, std::string& e) { return detail::CheckRefPath(j, e); }
    static void Read(const nlohmann::json& j, Ref<T>& v, RefResolver& r, Component& self) {
        v = nullptr;
        if (detail::IsNull(j)) return;
        r.Defer(self, detail::StringOf(j), [&v](GameObject* go) {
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
