#pragma once
// Records the ball's path through a level as (x, y, time) samples and saves it as the ghost;
// at the next attempt it loads the best path back for the ghost to fly.
//
// A saved ghost is one text value: "x y t x y t ... x y t", x and y whole units (halves to the
// even neighbour), t seconds with two decimals. The text is always written and read with '.' as
// the decimal point, whatever the process locale, so a save made on one device reads on another.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class GameObject;
}

class GameMaster;

class InputRecorder : public eng::Behaviour {
public:
    // Recording stops at this many samples; a path that reached it is never saved.
    static constexpr int MAX_DATA_POINTS = 1000;
    static constexpr int MAX_SAMPLES = MAX_DATA_POINTS;
    // The most samples a saved ghost holds, written or read.
    static constexpr int MAX_SAVED_SAMPLES = MAX_DATA_POINTS - 1;
    // A stored text longer than this cannot be a ghost we wrote (999 samples of short tokens).
    static constexpr size_t MAX_GHOST_TEXT = static_cast<size_t>(MAX_SAVED_SAMPLES) * 3 * 16;

    // Which run a ghost belongs to: a level, or one of the two rushes. The rushes get keys of
    // their own because they are not levels: the level index there is whatever was played last.
    static constexpr int RUSH_NONE = 0;
    static constexpr int RUSH_BOSS = 1;
    static constexpr int RUSH_MINIBOSS = 2;

    std::vector<eng::Vector2> recPosList;  // the path being recorded
    std::vector<float> recTimeList;
    std::vector<eng::Vector2> savedPosList;  // the loaded path
    std::vector<float> savedTimeList;
    eng::Ref<eng::GameObject> ghostObject;  // scene data: shown once a path has loaded
    eng::Ref<GameMaster> gm;                // "GameMaster", found on first need

    // One sample of the ball's path; z is dropped. Ignored once MAX_DATA_POINTS are stored,
    // and for a position or time that is not a finite number.
    void StoreDataPoint(eng::Vector3 pos, float time);
    // The key of this run's ghost: the current ghost slot, or the other one.
    std::string SaveString(bool tryOtherSlot);
    bool GhostExists();
    // Loads this run's ghost, or the other slot's when this one has none, and shows the ghost.
    // A text that is not a well-formed ghost leaves the level without one.
    void LoadSavedGhost();
    // Saves the recorded path under this run's key, unless it reached the sample limit.
    void SaveGhost();

    int RecordedCount() const { return static_cast<int>(recTimeList.size()); }
    int SavedCount() const { return static_cast<int>(savedTimeList.size()); }
    // RUSH_NONE outside a rush, else which rush the level controller runs.
    int RushKind();

    // The store's key for a ghost. A level uses its index; a rush uses its own scene number with
    // the rush flag, so the two rushes never share a key, nor a rush and a level.
    static std::string GhostKey(int saveSlot, int difficulty, int level, int ghostSlot, int rushKind);
    // The text of a path (both lists the same length, at most MAX_SAVED_SAMPLES).
    static std::string EncodeGhost(const std::vector<eng::Vector2>& pos, const std::vector<float>& times);
    // Reads a ghost text into the lists; false, with both lists empty, when it is not one: a
    // piece count that is not a multiple of three, an empty or non-numeric piece, a non-finite
    // number, times that run backwards, no samples, or more than MAX_SAVED_SAMPLES.
    static bool DecodeGhost(const std::string& text, std::vector<eng::Vector2>& pos, std::vector<float>& times);
    // Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
    static int RoundHalfEven(float v);

private:
    GameMaster* Master();
};
