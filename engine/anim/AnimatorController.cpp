/*
 * Builds a controller from JSON and finds its states and parameters by name hash. LoadFile reads
 * the file and hands the text to one Parse, which decodes the JSON and passes the result to the
 * other, where the content is checked. Parameters are read first because clips and speed
 * parameters refer to them by index, then the states, then the default, which must name one of
 * those states. The first problem ends the work with false and a message in `error`.
 */
#include "engine/anim/AnimatorController.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimHash.h"
#include "engine/data/JsonText.h"

namespace eng {
namespace {

// Tests the value as a double before anyone reads it as a float: 1e39 is a valid JSON number but
// exceeds the float range, so it is refused here.
bool FloatNumber(const Json& j) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Returns false so a check can report and leave in one statement. An empty `where` drops the place
// from the message, as for an error about the whole document.
bool Fail(std::string& error, const std::string& file, const std::string& where, const std::string& what) {
    error = file + ": " + (where.empty() ? "" : Shortened(where) + ": ") + Shortened(what, 160);
    return false;
}

}  // namespace

// Compares the short name's hash only, not fullPathHash. Parse refuses two states with equal
// hashes, so a parsed controller has at most one match.
int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindState(const std::string& stateName) const { return FindState(AnimHash(stateName)); }

int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}
int AnimatorController::FindParameter(const std::string& parameterName) const {
    return FindParameter(AnimHash(parameterName));
}

bool AnimatorController::Parse(const std::string& text, const std::string& file, AnimatorController& out,
                               std::string& error) {
    Json j;
    std::string why;
    if (!ParseJsonText(text, j, why, /*ignoreComments=*/false)) {
        // The parser quotes what it read; keep the report to one printable line.
        for (char& ch : why)
            if (static_cast<unsigned char>(ch) >= 0x7f) ch = '?';
        error = file + ":" + why;
        // A message starting with a digit is taken to open with its position and joins the file
        // name without a space, as in "anim/Waddler.json:3:14: ...". The cast matters because
        // isdigit is undefined for negative char values.
        if (!why.empty() && !std::isdigit(static_cast<unsigned char>(why[0]))) error = file + ": " + why;
        return false;
    }
    // Turns a JSON exception thrown while reading the content into an ordinary error. The overload
    // taking Json has no such guard, so its direct callers can see the exception.
    try {
        return Parse(j, file, out, error);
    } catch (const Json::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
}

bool AnimatorController::Parse(const Json& j, const std::string& file, AnimatorController& out, std::string& error) {
    // Clears whatever a reused object held. After a failure `out` keeps the part read so far, so
    // it is usable only when the result is true. `name` stays empty here.
    out = AnimatorController{};
    out.file = file;
    if (!j.is_object()) return Fail(error, file, "", "expects an object with \"states\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "parameters" && it.key() != "default" && it.key() != "states")
            return Fail(error, file, it.key(), "unknown key");

    if (auto params = j.find("parameters"); params != j.end()) {
        if (!params->is_object()) return Fail(error, file, "parameters", "expects {\"Name\": value}");
        for (auto it = params->begin(); it != params->end(); ++it) {
            if (!FloatNumber(*it)) return Fail(error, file, "parameters." + it.key(), "expects a number");
            Parameter p{it.key(), AnimHash(it.key()), it->get<float>()};
            // Lookups see only the hash, so of two names sharing one the second could never be
            // found.
            int clash = out.FindParameter(p.hash);
            if (clash >= 0)
                return Fail(error, file, "parameters." + it.key(), "same hash as " + out.parameters[clash].name);
            out.parameters.push_back(std::move(p));
        }
    }
    // Runs after the parameter list is complete, so the indices it gives to clips stay valid; -1
    // means an unknown name.
    auto lookup = [&out](const std::string& n) { return out.FindParameter(n); };

    auto states = j.find("states");
    if (states == j.end() || !states->is_object() || states->empty())
        return Fail(error, file, "states", "expects {\"StateName\": {...}} with at least one state");
    for (auto it = states->begin(); it != states->end(); ++it) {
        std::string where = "states." + it.key();
        if (it.key().empty()) return Fail(error, file, where, "a state needs a name");
        State s;
        s.name = it.key();
        s.hash = AnimHash(s.name);
        s.fullPathHash = AnimHash("Base Layer." + s.name);
        if (int clash = out.FindState(s.hash); clash >= 0)
            return Fail(error, file, where, "same hash as " + out.states[clash].name);
        std::string clipError;
        if (!AnimationClip::FromJson(*it, s.name, where, lookup, s.clip, clipError)) {
            // The clip reader was given `where` for its messages, so only the file name is put in
            // front.
            error = file + ": " + clipError;
            return false;
        }
        // Zero and negative speeds are accepted here; without the key the speed stays 1.
        if (auto sp = it->find("speed"); sp != it->end()) {
            if (!FloatNumber(*sp)) return Fail(error, file, where + ".speed", "expects a number");
            s.speed = sp->get<float>();
        }
        if (auto sp = it->find("speedParameter"); sp != it->end()) {
            if (!sp->is_string()) return Fail(error, file, where + ".speedParameter", "expects a parameter name");
            // Kept as an index, so the parameters must not be reordered afterwards. Without the
            // key it stays -1, meaning no parameter scales the speed.
            s.speedParameter = out.FindParameter(sp->get<std::string>());
            if (s.speedParameter < 0)
                return Fail(error, file, where + ".speedParameter", "unknown parameter " + sp->get<std::string>());
        }
        out.states.push_back(std::move(s));
    }

    // Optional: without it defaultState stays -1 and the controller still loads.
    if (auto def = j.find("default"); def != j.end()) {
        if (!def->is_string()) return Fail(error, file, "default", "expects a state name");
        out.defaultState = out.FindState(def->get<std::string>());
        if (out.defaultState < 0) return Fail(error, file, "default", "no state " + def->get<std::string>());
    }
    return true;
}

bool AnimatorController::LoadFile(const std::string& path, const std::string& shownName, AnimatorController& out,
                                  std::string& error) {
    // `path` is what gets opened, while `shownName` is what later messages and out.file carry.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = shownName + ": cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is not a read error: it sets a failure flag on `text`, not on `in`, and goes
    // on to Parse as an empty string.
    if (in.bad()) {
        error = shownName + ": read error";
        return false;
    }
    return Parse(text.str(), shownName, out, error);
}

}  // namespace eng
