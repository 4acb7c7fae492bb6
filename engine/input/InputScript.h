#pragma once
// A scripted input session for --input: timed key, pointer, touch, pad and window events,
// read from plain text so headless runs and tests can replay play exactly.
//
//   <frame> key down|up <key name>           SDL key names; may hold spaces ("Left Shift")
//   <frame> pointer down|move|up <x> <y>
//   <frame> touch down|move|up <finger> <x> <y>
//   <frame> pad add|remove <id> [xbox|dualshock|generic]
//   <frame> pad button down|up <id> <button>  SDL game-controller names
//   <frame> pad axis <id> <axis> <value>      value in -1..1
//   <frame> focus lost|gained
//   <frame> quit
//   after scene <n>                           later frames count from scene n's next load
//   include <path>                            another script's lines, here (path from this file)
//
// A script that plays through several scenes is split into chapters by "after scene" lines: a
// chapter's frames count from the first frame of the scene that opened it, as if that scene had
// been started with --scene, so a level's own script can be included as it stands. A chapter
// waits for its scene; when it loads, what is left of the chapter before it is dropped.
// '#' starts a comment anywhere on a line, so the keys "#" and "Keypad #" cannot be named.
#include <cstddef>
#include <string>
#include <vector>

namespace eng {

enum class InputEventKind {
    KeyDown,
    KeyUp,
    PointerDown,
    PointerMove,
    PointerUp,
    TouchDown,
    TouchMove,
    TouchUp,
    PadAdd,
    PadRemove,
    PadButtonDown,
    PadButtonUp,
    PadAxis,
    FocusLost,
    FocusGained,
    Quit
};

enum class PadFamily { Generic, Xbox, DualShock };

// Only the fields that belong to the event's kind are set; the rest keep their defaults.
struct InputEvent {
    long frame = 0;
    InputEventKind kind = InputEventKind::Quit;
    int keycode = 0;      // SDL_Keycode
    std::string keyName;  // as written, runs of blanks folded to one space
    float x = 0, y = 0;   // screen pixels, y down
    int finger = 0;
    int padId = 0;
    PadFamily family = PadFamily::Generic;
    int button = -1;  // SDL_GameControllerButton
    int axis = -1;    // SDL_GameControllerAxis
    float value = 0;  // axis value, -1..1, y up
    int line = 0;     // 1-based line in the script
    int chapter = 0;  // 0: frames count from the start of the run

    bool operator==(const InputEvent&) const = default;
};

class InputScript {
public:
    // On failure `out` is left untouched and `error` is one line: "PATH:LINE: message",
    // or "PATH: cannot open input script".
    static bool ParseFile(const std::string& path, InputScript& out, std::string& error);
    static bool ParseText(const std::string& text, const std::string& nameForErrors, InputScript& out,
                          std::string& error);

    // Every event, sorted by chapter and by frame within it; file order within a frame.
    const std::vector<InputEvent>& Events() const { return events; }

    // The events due by `frame` that were not taken yet, in order. Meant to be called once per
    // frame with rising frame numbers; if the caller skips frames, the skipped events arrive
    // late rather than being lost.
    std::vector<InputEvent> TakeFrame(long frame);
    // Scene `scene` finished loading; `firstFrame` is the first frame it runs. Opens the next
    // chapter when that chapter waits for this scene.
    void SceneLoaded(int scene, long firstFrame);
    bool Finished() const { return cursor >= events.size(); }
    // What the script still waits for, for a run that ends before the script does ("" if nothing).
    std::string Waiting() const;

    struct Chapter {
        int scene = -1;  // -1: the run's own start
        int line = 0;    // of its "after scene" line
        std::string file;
        bool open = false;
        long firstFrame = 0;
    };
    const std::vector<Chapter>& Chapters() const { return chapters; }

private:
    std::vector<InputEvent> events;
    std::vector<Chapter> chapters;
    std::size_t cursor = 0;
};

}  // namespace eng
