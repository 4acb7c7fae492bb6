#pragma once
// Player preferences: small int, float and string values by key, kept in SQLite in the data folder.
// Reads are served from memory; writes wait for Commit, which the engine calls at the end of every
// frame that wrote, on focus loss and on exit, so a killed process loses at most the current frame.
// Without Open the store works in memory only.
#include <string>
#include <vector>

namespace eng {

struct PrefEntry {
    std::string key;
    std::string kind;  // "int", "float" or "string"
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class Prefs {
public:
    // Opens or creates DIR/prefs.sqlite (creating DIR if needed) and loads it; what the store held
    // in memory before is dropped. A corrupt or unreadable file is logged and moved aside to
    // prefs.sqlite.corrupt-<unix time>[-n] with its -wal/-shm companions, then a fresh store starts.
    // Returns false (with *error) only if no usable store can be made; the store then works in memory
    // with the values it could still read, keeps every change pending and tries the folder again at
    // each Commit that follows a change (a full disk may free up), writing them all once it opens.
    static bool Open(const std::string& dataDir, std::string* error = nullptr);
    // False while changes cannot reach the disk: the store could not be opened, or commits fail.
    static bool Saving();
    // Commits pending writes and closes; the store returns to empty in-memory mode.
    static void Close();
    static bool IsOpen();
    static std::string FilePath();  // empty when not open

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);  // NaN and infinities are kept as given
    static void SetString(const std::string& key, const std::string& value);
    // A key of another kind reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);  // whatever the kind
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // True while the open file lacks writes made in memory.
    static bool Dirty();
    // Writes every pending change in one transaction. A failure (disk full, file locked) is logged
    // and the changes stay pending for the next call.
    static void Commit();

    static std::vector<PrefEntry> All();  // sorted by key, byte order
    // One line per entry, "key\tkind\tvalue\n", sorted by key; floats as %.9g with NaN always "nan";
    // tab, newline and backslash in keys and strings written as \t, \n and \\.
    static std::string Dump();
};

}  // namespace eng
