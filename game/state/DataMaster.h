#pragma once
// The one gateway between the game and the preferences store: every read and write of saved
// data goes through here.
#include <string>

#include "game/state/SaveData.h"

class DataMaster {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int setValue);
    static void SetFloat(const std::string& key, float setValue);
    static void SetString(const std::string& key, const std::string& setValue);
    static void DeleteKey(const std::string& keyToDel);
    static void DeleteAll();

    // Checked reads: a stored value is never trusted to index anything.
    // The stored int when it lies in [lo, hi]; otherwise (missing, other kind, out of range) fallback.
    static int GetIntInRange(const std::string& key, int lo, int hi, int fallback);
    // The stored int (0 when missing) limited to [lo, hi].
    static int GetIntClamped(const std::string& key, int lo, int hi);
    // A time in seconds: 0 ("none") for a missing, negative or non-finite value.
    static float GetTime(const std::string& key);

    // Hooks of a file-based store. The preferences store needs no mounting or loading.
    static void Initialize() {}
    static void Unmount() {}
    static bool LoadData() { return true; }
    // Asks for a Save at the next scene load.
    static void CueSave() { saveCued = true; }
    // Commits every pending write to disk at once, in one transaction.
    static void Save();

    static inline bool saveCued = false;
    static inline int loadBufferSize = 32768;
    static inline bool loadedData = false;
    static inline bool initialized = false;
    static inline SaveData data;
};
