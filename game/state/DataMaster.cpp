/*
 * Passes reads and writes on to the preferences store, and adds checked reads for values that must
 * lie in a range or be a usable time. Setters leave committing to Save.
 */
#include "game/state/DataMaster.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Prefs.h"

namespace {
// Whether the key holds an int; a key of another kind reads as missing.
bool HoldsInt(const std::string& key, int& value) {
    if (!eng::Prefs::HasKey(key)) return false;
    // Two reads with different defaults expose a missing int: a stored 7 gives 7 and 7, while a
    // text gives 0 and 1.
    int a = eng::Prefs::GetInt(key, 0);
    int b = eng::Prefs::GetInt(key, 1);
    if (a != b) return false;  // the store answered with the default: not an int
    value = a;
    return true;
}
}  // namespace

bool DataMaster::HasKey(const std::string& key) { return eng::Prefs::HasKey(key); }
int DataMaster::GetInt(const std::string& key, int defaultValue) { return eng::Prefs::GetInt(key, defaultValue); }
float DataMaster::GetFloat(const std::string& key, float defaultValue) {
    return eng::Prefs::GetFloat(key, defaultValue);
}
std::string DataMaster::GetString(const std::string& key, const std::string& defaultValue) {
    return eng::Prefs::GetString(key, defaultValue);
}
void DataMaster::SetInt(const std::string& key, int setValue) { eng::Prefs::SetInt(key, setValue); }
void DataMaster::SetFloat(const std::string& key, float setValue) { eng::Prefs::SetFloat(key, setValue); }
void DataMaster::SetString(const std::string& key, const std::string& setValue) {
    eng::Prefs::SetString(key, setValue);
}
void DataMaster::DeleteKey(const std::string& keyToDel) { eng::Prefs::DeleteKey(keyToDel); }
void DataMaster::DeleteAll() { eng::Prefs::DeleteAll(); }

int DataMaster::GetIntInRange(const std::string& key, int lo, int hi, int fallback) {
    int v = 0;
    // With a range of 0 to 9, a stored 12 gives the fallback, where GetIntClamped would give 9.
    if (!HoldsInt(key, v) || v < lo || v > hi) return fallback;
    return v;
}

int DataMaster::GetIntClamped(const std::string& key, int lo, int hi) {
    // std::clamp needs lo <= hi. A missing key reads as 0 and is then limited too, so lo 1 gives
    // 1.
    return std::clamp(eng::Prefs::GetInt(key, 0), lo, hi);
}

float DataMaster::GetTime(const std::string& key) {
    float t = eng::Prefs::GetFloat(key, 0);
    return std::isfinite(t) && t > 0 ? t : 0;
}

void DataMaster::Save() {
    // Any Save also settles a cued one.
    saveCued = false;
    eng::Prefs::Commit();
}
