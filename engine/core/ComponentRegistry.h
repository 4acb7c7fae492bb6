#pragma once
// Component classes by name: how to build them, their data fields and the methods that data
// or code call by name (Invoke, animation events, routines started by name).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldConvert.h"
#include "engine/core/Routine.h"

namespace eng {

class Component;
class Object;
using Json = nlohmann::json;

struct FieldInfo {
    std::string name;
    // Checks a value without a component; error says what was expected.
    std::function<bool(const Json&, std::string& error)> check;
    // Sets the value; object references are resolved through the context.
    std::function<void(Component&, const Json&, RefResolver&)> apply;
    std::function<void(Component& dst, const Component& src)> copy;
    // Points references at the copies made by Instantiate.
    std::function<void(Component&, const RefRemap&)> remap;
};

class ClassInfo {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
    std::vector<FieldInfo> fields;
    std::map<std::string, std::function<void(Component&)>> methods;
    std::map<std::string, std::function<Routine(Component&)>> routines;

    const ClassInfo* Base() const;
    const FieldInfo* FindField(const std::string& field) const;
    const std::function<void(Component&)>* FindMethod(const std::string& method) const;
    const std::function<Routine(Component&)>* FindRoutine(const std::string& routine) const;
    // True when this class or one of its registered bases has that name.
    bool IsA(const std::string& className) const;
};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& i) : info(i) {}

    template <class C, class V>
    ClassBuilder& Field(const std::string& name, V C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.check = [](const Json& j, std::string& err) { return FieldConvert<V>::Check(j, err); };
        f.apply = [member](Component& c, const Json& j, RefResolver& r) {
            FieldConvert<V>::Read(j, static_cast<T&>(c).*member, r, c);
        };
        f.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        f.remap = [member](Component& c, const RefRemap& m) { FieldConvert<V>::Remap(static_cast<T&>(c).*member, m); };
        info.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    ClassBuilder& Method(const std::string& name, void (C::*method)()) {
        info.methods[name] = [method](Component& c) { (static_cast<T&>(c).*method)(); };
        return *this;
    }

    template <class C>
    ClassBuilder& RoutineMethod(const std::string& name, Routine (C::*method)()) {
        info.routines[name] = [method](Component& c) { return (static_cast<T&>(c).*method)(); };
        return *this;
    }

private:
    ClassInfo& info;
};

class ComponentRegistry {
public:
    static const ClassInfo* Find(const std::string& name);
    static const ClassInfo* Find(std::type_index type);
    static std::vector<const ClassInfo*> All();

    template <class T, class Base>
    static bool Add(const char* name, void (*describe)(ClassBuilder<T>&)) {
        ClassInfo& info = Insert(name, typeid(T));
        info.baseType = typeid(Base);
        if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::unique_ptr<Component>(new T()); };
        ClassBuilder<T> b(info);
        if (describe) describe(b);
        return true;
    }

    // Builds a registered component (nullptr for unknown or abstract classes).
    static std::unique_ptr<Component> Create(const std::string& name);
    static void AttachInfo(Component& c, const ClassInfo* info);

private:
    static ClassInfo& Insert(const char* name, std::type_index type);
};

}  // namespace eng

// Registers a component class, its base and its fields and methods:
//   GLANCE_COMPONENT(Waddler, Enemy) { r.Field("speed", &Waddler::speed).Method("Fire", &Waddler::Fire); }
#define GLANCE_COMPONENT_NAMED(Type, Base, Name)                                                             \
    static void GlanceDescribe_##Type(::eng::ClassBuilder<Type>& r);                                        \
    [[maybe_unused]] static const bool glanceRegistered_##Type =                                             \
        ::eng::ComponentRegistry::Add<Type, Base>(Name, &GlanceDescribe_##Type);                              \
    static void GlanceDescribe_##Type([[maybe_unused]] ::eng::ClassBuilder<Type>& r)
#define GLANCE_COMPONENT(Type, Base) GLANCE_COMPONENT_NAMED(Type, Base, #Type)
