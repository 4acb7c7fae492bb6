#pragma once
// The names of every saved value. Keys are built from fixed words, the save slot in plain
// decimal and indices written either as two digits ("07") or in plain decimal ("7").
#include <array>
#include <string>

class SaveKeys {
public:
    static inline const std::string OPTIONS_SAVE_EXISTS = "Options-SaveExists";
    static inline const std::string OPTIONS_BGM_LEVEL = "Options-BGMLevel";
    static inline const std::string OPTIONS_SFX_LEVEL = "Options-SFXLevel";
    static inline const std::string OPTIONS_TIMER = "Options-Timer";
    static inline const std::string OPTIONS_GHOST = "Options-Ghost";
    static inline const std::string OPTIONS_MOUSE_FX = "Options-MouseFX";
    static inline const std::string OPTIONS_RUMBLE = "Options-Rumble";
    static inline const std::string OPTIONS_DISABLE_SHOULDER_STOP = "Options-DisableShoulderStop";
    static inline const std::string OPTIONS_LANGUAGE = "Options-Language";
    static inline const std::string MOST_RECENT_SAVE_SLOT = "PlayerInfo-MostRecentSaveSlot";
    static inline const std::string SEEN_TITLE = "PlayerInfo-SeenTitle";
    static inline const std::string BOSS_RUSH_TRACK = "Current-Boss-Rush-Track";
    static inline const std::string SPEEDRUN_SEVERE_DEATHS = "SpeedrunSevereDeaths";

    // The nine fields of a level record, in the order they are written.
    static inline const std::array<std::string, 9> LEVEL_FIELDS = {
        "State",     "GoToState",        "BlueGemCount", "GreenGemCount", "AnyTime",
        "HundoTime", "CutsceneAttached", "HaveVisited",  "DeathCount"};

    static std::string TwoDigits(int index);
    // "Save-" slot "-" rest
    static std::string Slot(int slot, const std::string& rest);
    // "Save-" slot "-PlayerInfo-" field
    static std::string PlayerInfo(int slot, const std::string& field);
    // "Save-" slot "-LevelState-" NN "-" field
    static std::string Level(int slot, int level, const std::string& field);
    static std::string Treasure(int slot, int which);
    static std::string Tutorial(int slot, int which);
    static std::string Unlockable(int which);
    static std::string SpeedrunTime(int mode);
    // "SpeedrunSplits-" mode "-" NN
    static std::string SpeedrunSplit(int mode, int level);
    static std::string AchievementQueued(int which);
    static std::string ScoreQueued(int leaderboardSlot);
    static std::string PlayerGhost(int slot, int difficulty, int level, int ghostSlot, bool rush);
};
