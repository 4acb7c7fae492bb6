/*
 * Reads typed values and custom properties out of Tiled's JSON, reporting problems through a bool
 * and an error text. The value readers share one contract: a missing optional key succeeds and
 * leaves out as it was, so callers can preset defaults, while a present value of the wrong type
 * fails. Properties checks each value against its declared type, and ToFieldValue relies on that
 * check when it later converts a property for a component field.
 */
#include "engine/data/TiledJson.h"

#include <cmath>

#include "engine/core/TextParse.h"

namespace eng {
using Json = nlohmann::json;

namespace {
constexpr double TILED_NUMBER_LIMIT = 1e6;

// Must be asked before obj[key], since indexing a const Json with an absent key is not allowed. A
// non-object counts as having no keys, whereas a key holding null is present and fails the type
// check.
bool Missing(const Json& obj, const char* key) { return !obj.is_object() || !obj.contains(key); }

// Reads two hex digits, high one first: "8f" is 8 * 16 + 15 = 143. The caller guarantees that both
// characters exist; ParseColor does so by its length check.
bool HexByte(const std::string& s, size_t at, unsigned& out) {
    out = 0;
    for (size_t k = 0; k < 2; ++k) {
        char ch = s[at + k];
        unsigned d;
        if (ch >= '0' && ch <= '9')
            d = static_cast<unsigned>(ch - '0');
        else if (ch >= 'a' && ch <= 'f')
            d = static_cast<unsigned>(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F')
            d = static_cast<unsigned>(ch - 'A' + 10);
        else
            return false;
        out = out * 16 + d;
    }
    return true;
}
}  // namespace

bool TiledJson::Int(const Json& obj, const char* key, int& out, std::string& error, bool required) {
    if (Missing(obj, key)) {
        if (required) error = std::string("missing '") + key + "'";
        return !required;
    }
    const Json& v = obj[key];
    if (v.is_number_integer() && v.get<long long>() >= -2147483647LL && v.get<long long>() <= 2147483647LL) {
        out = v.get<int>();
        return true;
    }
    // Whole numbers written as floats are accepted: 3.0 reads as 3, while 3.5 is refused. The
    // range test comes before the cast because converting a double outside int's range is
    // undefined.
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 2147483647.0) {
            out = static_cast<int>(d);
            return true;
        }
    }
    error = std::string("'") + key + "' expects a whole number";
    return false;
}

bool TiledJson::Number(const Json& obj, const char* key, double& out, std::string& error, bool required) {
    if (Missing(obj, key)) {
        if (required) error = std::string("missing '") + key + "'";
        return !required;
    }
    const Json& v = obj[key];
    // Every number Tiled stores here is a coordinate, size, angle or opacity that ends up a float;
    // one far past any map (3.5e38 would even become infinity) is refused here.
    if (v.is_number() && std::fabs(v.get<double>()) <= TILED_NUMBER_LIMIT) {
        out = v.get<double>();
        return true;
    }
    error = std::string("'") + key + "' expects a number from -1e6 to 1e6";
    return false;
}

bool TiledJson::Bool(const Json& obj, const char* key, bool& out, std::string& error) {
    if (Missing(obj, key)) return true;
    const Json& v = obj[key];
    if (v.is_boolean()) {
        out = v.get<bool>();
        return true;
    }
    error = std::string("'") + key + "' expects true or false";
    return false;
}

bool TiledJson::String(const Json& obj, const char* key, std::string& out, std::string& error, bool required) {
    if (Missing(obj, key)) {
        if (required) error = std::string("missing '") + key + "'";
        return !required;
    }
    const Json& v = obj[key];
    if (v.is_string()) {
        out = v.get<std::string>();
        return true;
    }
    error = std::string("'") + key + "' expects a string";
    return false;
}

// Accepts #RRGGBB, which is opaque, or #AARRGGBB with alpha first. "#80ff0000" gives alpha 128 /
// 255, about 0.5, and full red. out is written only on success.
bool TiledJson::ParseColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned a = 255, r, g, b;
    size_t at = 1;
    if (s.size() == 9) {
        if (!HexByte(s, 1, a)) return false;
        at = 3;
    }
    if (!HexByte(s, at, r) || !HexByte(s, at + 2, g) || !HexByte(s, at + 4, b)) return false;
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
}

bool TiledJson::Properties(const Json& owner, std::vector<TiledProperty>& out, std::string& error,
                           const std::string& fileDir) {
    // Cleared first, so an owner without properties yields an empty list, not the caller's old
    // one.
    out.clear();
    if (Missing(owner, "properties")) return true;
    const Json& list = owner["properties"];
    if (!list.is_array()) {
        error = "'properties' expects a list (save with Tiled 1.2 or later)";
        return false;
    }
    for (const Json& p : list) {
        TiledProperty prop;
        // Stands when the entry names no type.
        prop.type = "string";
        prop.fileDir = fileDir;
        if (!p.is_object() || !String(p, "name", prop.name, error, true) || !String(p, "type", prop.type, error)) {
            // String leaves its own message; an entry that is not an object fails before any
            // reader has run and needs this one.
            if (error.empty()) error = "a property is an object with a name";
            error = "properties: " + error;
            return false;
        }
        if (!p.contains("value")) {
            error = "property '" + prop.name + "' has no value";
            return false;
        }
        prop.value = p["value"];
        const Json& v = prop.value;
        // A type not listed below passes unchecked and is kept; ToFieldValue refuses it if it is
        // used to set a field.
        bool ok = true;
        if (prop.type == "bool")
            ok = v.is_boolean();
        else if (prop.type == "int" || prop.type == "object")
            ok = v.is_number_integer();
        else if (prop.type == "float")
            ok = v.is_number();
        else if (prop.type == "string" || prop.type == "file" || prop.type == "color")
            ok = v.is_string();
        if (!ok) {
            error = "property " + Quoted(prop.name) + " of type " + Shortened(prop.type) + " holds " + Shortened(v.dump());
            return false;
        }
        // Merging one at a time keeps names unique: a repeated name replaces the earlier entry.
        MergeProperties(out, {prop});
    }
    return true;
}

// Replaces the whole property, type and fileDir included, in its old position, and appends new
// names. Base a=1, b=2 with over b=3, c=4 gives a=1, b=3, c=4.
void TiledJson::MergeProperties(std::vector<TiledProperty>& base, const std::vector<TiledProperty>& over) {
    for (const TiledProperty& p : over) {
        bool replaced = false;
        for (TiledProperty& b : base)
            if (b.name == p.name) {
                b = p;
                replaced = true;
                break;
            }
        if (!replaced) base.push_back(p);
    }
}

// The pointer refers into props and is valid only while that list is unchanged.
const TiledProperty* TiledJson::Find(const std::vector<TiledProperty>& props, const std::string& name) {
    for (const TiledProperty& p : props)
        if (p.name == name) return &p;
    return nullptr;
}

bool TiledJson::ToFieldValue(const TiledProperty& p, Json& out, std::string& error) {
    if (p.type == "bool" || p.type == "int" || p.type == "float" || p.type == "string" || p.type == "file" ||
        p.type == "object") {
        // The value passes through as stored; a file path is not joined with fileDir here.
        out = p.value;
        return true;
    }
    if (p.type == "color") {
        Color c;
        // get throws on a value that is not a string, so a colour property must have passed the
        // type check in Properties.
        if (!ParseColor(p.value.get<std::string>(), c)) {
            error = "colour " + Shortened(p.value.dump()) + " is not set or not #AARRGGBB";
            return false;
        }
        // Colour fields receive four numbers from 0 to 1 in the order r, g, b, a, although the
        // text puts alpha first.
        out = Json::array({c.r, c.g, c.b, c.a});
        return true;
    }
    error = "properties of type '" + p.type + "' cannot set a field";
    return false;
}

}  // namespace eng
