/*
 * Keeps one process-wide map from controller name to either a loaded controller or the error that
 * stopped it. Get fills an entry on the first request and answers from the map afterwards, while
 * SetRoot and Clear empty it. Controllers are shared pointers, so one that an animator still holds
 * outlives its entry.
 */
#include "engine/anim/AnimationLibrary.h"

#include <map>

#include "engine/platform/DataDirs.h"

namespace eng {
namespace {

struct Entry {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
};

struct Library {
    std::string root = DataDirs::Assets() + "/anim";
    std::map<std::string, Entry> entries;
};

Library& Instance() {
    static Library lib;
    return lib;
}

}  // namespace

void AnimationLibrary::SetRoot(const std::string& dir) {
    Instance().root = dir;
    // Entries are keyed by name without the root, so those loaded from the old directory would
    // otherwise still be returned.
    Instance().entries.clear();
}

const std::string& AnimationLibrary::Root() { return Instance().root; }

void AnimationLibrary::Clear() { Instance().entries.clear(); }

bool AnimationLibrary::ValidName(const std::string& n) {
    if (n.empty() || n.front() == '/' || n.back() == '/') return false;
    for (char c : n) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  c == '.' || c == '/';
        if (!ok) return false;
    }
    // Looks at each part between slashes, so "a/../b" and "a//b" are refused while "a..b" passes.
    size_t start = 0;
    while (start <= n.size()) {
        size_t slash = n.find('/', start);
        std::string part = n.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Get(const std::string& controllerName, std::string* error) {
    Library& lib = Instance();
    auto found = lib.entries.find(controllerName);
    if (found == lib.entries.end()) {
        Entry entry;
        std::string relative = controllerName;
        // "Waddler" and "Waddler.json" lead to the same file but are stored as two entries, as the
        // key is the name as given.
        if (relative.size() < 5 || relative.compare(relative.size() - 5, 5, ".json") != 0) relative += ".json";
        if (!ValidName(controllerName)) {
            entry.error = "animator controller name \"" + controllerName + "\" is not a relative resource name";
        } else {
            auto c = std::make_shared<AnimatorController>();
            if (AnimatorController::LoadFile(lib.root + "/" + relative, "anim/" + relative, *c, entry.error)) {
                c->name = controllerName;
                entry.controller = std::move(c);
            }
        }
        // Failures are stored as well, with a null controller, so asking again doesn't touch the
        // disk.
        found = lib.entries.emplace(controllerName, std::move(entry)).first;
    }
    if (error) *error = found->second.error;
    return found->second.controller;
}

}  // namespace eng
