/*
 * Answers questions about a component from its owner and its registered class, with fallbacks for
 * one that has no owner or no ClassInfo.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace eng {

Transform* Component::transform() const { return owner ? owner->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string empty;
    return owner ? owner->name : empty;
}

const std::string& Component::tag() const {
    static const std::string empty;
    return owner ? owner->tag : empty;
}

bool Component::CompareTag(const std::string& t) const { return owner && owner->tag == t; }

std::string Component::ClassName() const {
    if (info) return info->name;
    int status = 0;
    // The demangler returns a malloc'd buffer, so the text is copied into result before the free;
    // eng::Waddler ends up as Waddler.
    char* demangled = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && demangled) ? demangled : typeid(*this).name();
    std::free(demangled);
    size_t colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}

// Copies the own class's fields first, then those of its registered bases. The other component
// must be of this class or derived from it, since the copiers cast without a test.
void Component::CopyFrom(const Component& other) {
    for (const ClassInfo* c = info; c; c = c->Base())
        for (auto& f : c->fields) f.copy(*this, other);
}

}  // namespace eng
