#pragma once
// Careful readers of Tiled's JSON: every accessor checks the value's type first, so a damaged map
// gives an error line instead of an exception. Also Tiled's colours and custom properties.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {

// One custom property as Tiled saves it: {"name": ..., "type": "int", "value": 3}.
struct TiledProperty {
    std::string name;
    std::string type;  // bool, int, float, string, file, color, object
    nlohmann::json value;
    std::string fileDir;  // the folder a "file" value is relative to: its map's or its tileset's
};

class TiledJson {
public:
    using Json = nlohmann::json;

    // Each reads obj[key] into out when present and leaves out alone when absent; false (with
    // error naming the key) when the value has the wrong type, or when required and missing.
    static bool Int(const Json& obj, const char* key, int& out, std::string& error, bool required = false);
    static bool Number(const Json& obj, const char* key, double& out, std::string& error, bool required = false);
    static bool Bool(const Json& obj, const char* key, bool& out, std::string& error);
    static bool String(const Json& obj, const char* key, std::string& out, std::string& error, bool required = false);

    // Tiled writes "#RRGGBB" or "#AARRGGBB" (alpha first).
    static bool ParseColor(const std::string& text, Color& out);

    // Reads a "properties" list (absent: empty). Later entries of the same name replace earlier ones.
    // fileDir is the folder of the file that holds them, which Tiled's file values are relative to.
    static bool Properties(const Json& owner, std::vector<TiledProperty>& out, std::string& error,
                           const std::string& fileDir = "");
    // Merges over into base by name (over wins).
    static void MergeProperties(std::vector<TiledProperty>& base, const std::vector<TiledProperty>& over);
    static const TiledProperty* Find(const std::vector<TiledProperty>& props, const std::string& name);

    // The value as a component field takes it (colours become [r, g, b, a]); object properties
    // give their object id. False for the types fields cannot hold.
    static bool ToFieldValue(const TiledProperty& p, Json& out, std::string& error);
};

}  // namespace eng
