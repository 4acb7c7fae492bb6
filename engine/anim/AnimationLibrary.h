#pragma once
// Loaded animator controllers by resource name: "Waddler" is <root>/Waddler.json, with the root
// assets/anim/ unless told otherwise. Each file is read once; a file that failed stays failed
// (with its error) until Clear, so a bad file costs one read and one log line, not one per frame.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"

namespace eng {

class AnimationLibrary {
public:
    static void SetRoot(const std::string& dir);
    static const std::string& Root();

    // Null with the error when the name is bad or the file is missing or malformed.
    static std::shared_ptr<const AnimatorController> Get(const std::string& controllerName,
                                                         std::string* error = nullptr);
    // Forgets every loaded controller (after SetRoot, or to re-read changed files).
    static void Clear();

    // Resource names are relative paths of letters, digits and "_-./", without "..".
    static bool ValidName(const std::string& controllerName);
};

}  // namespace eng
