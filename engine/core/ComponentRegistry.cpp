/*
 * Keeps the table of component classes, reachable by name and by C++ type. Insert fills both
 * indexes as classes register; Create then builds a component from a name and stamps it with its
 * ClassInfo. The member lookups climb from a class to its registered bases, so the nearest
 * definition wins. A hex colour parser used by the field converters sits at the end.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/core/Component.h"

namespace eng {
namespace {
struct Tables {
    // Owns the entries. The unique_ptr keeps each ClassInfo at a fixed address, so the raw
    // pointers in byType and in components stay valid as the map grows.
    std::map<std::string, std::unique_ptr<ClassInfo>> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
};
// Built on first use: registrations run during static initialisation in any order.
Tables& TablesInstance() {
    static Tables t;
    return t;
}
}  // namespace

ClassInfo& ComponentRegistry::Insert(const char* name, std::type_index type) {
    Tables& t = TablesInstance();
    auto& slot = t.byName[name];
    // A new name has just created an empty slot, so a filled one means that two registrations
    // share the name.
    if (slot) {
        std::fprintf(stderr, "component class registered twice: %s\n", name);
        std::abort();
    }
    slot = std::make_unique<ClassInfo>();
    slot->name = name;
    slot->type = type;
    t.byType[type] = slot.get();
    return *slot;
}

const ClassInfo* ComponentRegistry::Find(const std::string& name) {
    Tables& t = TablesInstance();
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ComponentRegistry::Find(std::type_index type) {
    Tables& t = TablesInstance();
    auto it = t.byType.find(type);
    return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ComponentRegistry::All() {
    std::vector<const ClassInfo*> out;
    for (auto& [n, info] : TablesInstance().byName) out.push_back(info.get());
    return out;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    const ClassInfo* info = Find(name);
    if (!info || !info->create) return nullptr;
    auto c = info->create();
    c->info = info;
    return c;
}

void ComponentRegistry::AttachInfo(Component& c, const ClassInfo* info) { c.info = info; }

const ClassInfo* ClassInfo::Base() const {
    // A base of void means none was given, and a class naming itself as its base would make the
    // walks below endless.
    if (baseType == typeid(void) || baseType == type) return nullptr;
    // Looked up on demand, so a base may register after its derived class. An unregistered base
    // gives null and ends the chain there, even if a class above it is registered.
    return ComponentRegistry::Find(baseType);
}

const FieldInfo* ClassInfo::FindField(const std::string& field) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        for (auto& f : c->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const std::function<void(Component&)>* ClassInfo::FindMethod(const std::string& method) const {
    for (const ClassInfo* c = this; c; c = c->Base()) {
        auto it = c->methods.find(method);
        if (it != c->methods.end()) return &it->second;
    }
    return nullptr;
}

const std::function<Routine(Component&)>* ClassInfo::FindRoutine(const std::string& routine) const {
    for (const ClassInfo* c = this; c; c = c->Base()) {
        auto it = c->routines.find(routine);
        if (it != c->routines.end()) return &it->second;
    }
    return nullptr;
}

bool ClassInfo::IsA(const std::string& className) const {
    for (const ClassInfo* c = this; c; c = c->Base())
        if (c->name == className) return true;
    return false;
}

namespace detail {
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Alpha starts at 255, so the six-digit form is opaque: #FF8000 gives 255, 128, 0, 255, which
    // becomes 1, about 0.502, 0 and 1.
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned byte = 0;
        for (size_t k = 0; k < 2; ++k) {
            char ch = s[1 + i * 2 + k];
            unsigned d;
            if (ch >= '0' && ch <= '9') d = static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') d = static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') d = static_cast<unsigned>(ch - 'A' + 10);
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    // The output is written only here, so a failed parse leaves the caller's colour as it was.
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}
}  // namespace detail

}  // namespace eng
