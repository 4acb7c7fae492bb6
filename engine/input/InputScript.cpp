/*
 * Turns the text of an input script into sorted events and chapters, then hands the events out
 * frame by frame. ParseFile reads the file and passes it to ParseText, where a ScriptReader walks
 * the lines, calls itself for includes and sends event lines through ParseEvent to the parser for
 * their device. The device parsers pull their words from a shared Fields cursor and stop at the
 * first error. During play TakeFrame moves a cursor along the sorted events, and SceneLoaded opens
 * the next chapter, whose frames count from the frame given there.
 */
#include "engine/input/InputScript.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/TextParse.h"

namespace eng {
namespace {

// The tokens are views into `line`, so the text behind it must outlive them. A run of blanks is
// one separator and no token is empty: "5  key down A" gives four tokens, a blank line gives none.
std::vector<std::string_view> SplitBlanks(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// Walks the fields after the frame number; every failure becomes one message.
class Fields {
public:
    explicit Fields(std::vector<std::string_view> t) : tokens(std::move(t)) {}

    // `what` names the event so far ("pad axis"), for messages about what follows it.
    void Describe(std::string_view part) {
        if (!what.empty()) what += ' ';
        what += part;
    }
    const std::string& What() const { return what; }
    bool AtEnd() const { return next >= tokens.size(); }

    // When no token is left, `out` keeps its old value and the error names both the missing field
    // and the words before it.
    bool Take(std::string_view fieldName, std::string_view& out, std::string& error) {
        if (AtEnd()) {
            error = "missing " + std::string(fieldName) + " after " + Quoted(what);
            return false;
        }
        out = tokens[next++];
        return true;
    }
    // The rest of the line as one space-separated string (multi-word key names).
    std::string TakeRest() {
        std::string rest;
        for (; next < tokens.size(); ++next) {
            if (!rest.empty()) rest += ' ';
            rest += tokens[next];
        }
        return rest;
    }
    // Parsers with a fixed number of fields call this last, so a surplus word fails the line
    // instead of being ignored: "3 quit now" is rejected at "now".
    bool End(std::string& error) const {
        if (AtEnd()) return true;
        error = "unexpected " + Quoted(tokens[next]) + " after " + Quoted(what);
        return false;
    }

    // Take has already set the error when the field is missing; only a word that is present but
    // malformed gets the message written here.
    bool TakeNumber(std::string_view fieldName, float& out, std::string& error) {
        std::string_view s;
        if (!Take(fieldName, s, error)) return false;
        if (ParseFinite(s, out)) return true;
        error = std::string(fieldName) + " must be a finite number, got " + Quoted(s);
        return false;
    }
    bool TakeIndex(std::string_view fieldName, int& out, std::string& error) {
        std::string_view s;
        if (!Take(fieldName, s, error)) return false;
        if (ParseWhole(s, out) && out >= 0) return true;
        error = std::string(fieldName) + " must be a non-negative whole number, got " + Quoted(s);
        return false;
    }

private:
    // Views into the script text, which the reader keeps alive while a line is parsed.
    std::vector<std::string_view> tokens;
    std::size_t next = 0;
    std::string what;
};

// Reads "down|up" (or another closed set) and names the choices when it fails.
bool TakeChoice(Fields& f, std::initializer_list<std::string_view> choices, std::string_view& out, std::string& error) {
    // The joined names serve twice: as the field name when the word is missing ("missing down|up
    // after ...") and as the list of expected words when it is wrong.
    std::string names;
    for (std::string_view c : choices) {
        if (!names.empty()) names += '|';
        names += c;
    }
    if (!f.Take(names, out, error)) return false;
    // Only an accepted word joins the description, so a failure message shows the words understood
    // so far apart from the bad one.
    if (std::find(choices.begin(), choices.end(), out) != choices.end()) {
        f.Describe(out);
        return true;
    }
    error = "unknown " + Quoted(f.What()) + " action " + Quoted(out) + ", expected " + names;
    return false;
}

// The key name comes last and may hold blanks, so it takes all remaining words: "10 key down Left
// Shift" looks up "Left Shift". That leaves nothing over, so there is no End() check.
bool ParseKey(Fields& f, InputEvent& ev, std::string& error) {
    std::string_view action;
    if (!TakeChoice(f, {"down", "up"}, action, error)) return false;
    ev.kind = action == "down" ? InputEventKind::KeyDown : InputEventKind::KeyUp;
    ev.keyName = f.TakeRest();
    if (ev.keyName.empty()) {
        error = "missing key name after " + Quoted(f.What());
        return false;
    }
    // SDL answers SDLK_UNKNOWN for a name it does not know; the script then fails while it is
    // parsed, not in the middle of a run.
    ev.keycode = SDL_GetKeyFromName(ev.keyName.c_str());
    if (ev.keycode == SDLK_UNKNOWN) {
        error = "unknown key name " + Quoted(ev.keyName);
        return false;
    }
    return true;
}

// The && chain reads the fields in order and stops at the first failure, so `error` describes the
// leftmost bad field. Any finite coordinate is accepted, on screen or off.
bool ParsePointer(Fields& f, InputEvent& ev, std::string& error) {
    std::string_view action;
    if (!TakeChoice(f, {"down", "move", "up"}, action, error)) return false;
    ev.kind = action == "down"   ? InputEventKind::PointerDown
              : action == "move" ? InputEventKind::PointerMove
                                 : InputEventKind::PointerUp;
    return f.TakeNumber("x", ev.x, error) && f.TakeNumber("y", ev.y, error) && f.End(error);
}

// Works like ParsePointer with a finger number in front. Whether that finger is down at the time
// is not checked here.
bool ParseTouch(Fields& f, InputEvent& ev, std::string& error) {
    std::string_view action;
    if (!TakeChoice(f, {"down", "move", "up"}, action, error)) return false;
    ev.kind = action == "down"   ? InputEventKind::TouchDown
              : action == "move" ? InputEventKind::TouchMove
                                 : InputEventKind::TouchUp;
    return f.TakeIndex("finger", ev.finger, error) && f.TakeNumber("x", ev.x, error) &&
           f.TakeNumber("y", ev.y, error) && f.End(error);
}

// SDL's own lookups also take mapping syntax such as "+leftx"; a script names plain inputs.
bool IsPlainName(std::string_view s) { return !s.empty() && s[0] != '+' && s[0] != '-'; }

// The field order depends on the action: add and remove go straight to the id, button wants down
// or up before the id ("40 pad button down 0 a"), and axis takes id, name and value. Names are
// checked here, but whether the pad is connected is checked only on delivery.
bool ParsePad(Fields& f, InputEvent& ev, std::string& error) {
    std::string_view action;
    if (!TakeChoice(f, {"add", "remove", "button", "axis"}, action, error)) return false;
    if (action == "add" || action == "remove") {
        ev.kind = action == "add" ? InputEventKind::PadAdd : InputEventKind::PadRemove;
        if (!f.TakeIndex("pad id", ev.padId, error)) return false;
        // The family may be left out; the event then keeps its default, Generic.
        if (f.AtEnd()) return true;
        std::string_view family;
        if (!f.Take("pad family", family, error)) return false;
        if (family == "xbox")
            ev.family = PadFamily::Xbox;
        else if (family == "dualshock")
            ev.family = PadFamily::DualShock;
        else if (family == "generic")
            ev.family = PadFamily::Generic;
        else {
            error = "unknown pad family " + Quoted(family) + ", expected xbox|dualshock|generic";
            return false;
        }
        f.Describe(family);
        return f.End(error);
    }
    if (action == "button") {
        std::string_view dir;
        if (!TakeChoice(f, {"down", "up"}, dir, error)) return false;
        ev.kind = dir == "down" ? InputEventKind::PadButtonDown : InputEventKind::PadButtonUp;
        std::string_view name;
        if (!f.TakeIndex("pad id", ev.padId, error) || !f.Take("button name", name, error)) return false;
        // SDL needs a NUL-terminated name, while `name` is a slice of the script with more text
        // behind it, hence the copy.
        std::string nameZ(name);
        ev.button =
            IsPlainName(name) ? SDL_GameControllerGetButtonFromString(nameZ.c_str()) : SDL_CONTROLLER_BUTTON_INVALID;
        if (ev.button == SDL_CONTROLLER_BUTTON_INVALID) {
            error = "unknown pad button " + Quoted(name);
            return false;
        }
        return f.End(error);
    }
    // Only "axis" can get here: TakeChoice lets four words through and the other three have
    // returned above.
    ev.kind = InputEventKind::PadAxis;
    std::string_view name;
    if (!f.TakeIndex("pad id", ev.padId, error) || !f.Take("axis name", name, error)) return false;
    std::string nameZ(name);
    ev.axis = IsPlainName(name) ? SDL_GameControllerGetAxisFromString(nameZ.c_str()) : SDL_CONTROLLER_AXIS_INVALID;
    if (ev.axis == SDL_CONTROLLER_AXIS_INVALID) {
        error = "unknown pad axis " + Quoted(name);
        return false;
    }
    std::string_view value;
    if (!f.Take("axis value", value, error)) return false;
    // Both ends of the range are allowed: -1 and 1 pass, 1.01 fails. The range is looked at only
    // once the parse has worked.
    if (!ParseFinite(value, ev.value) || ev.value < -1.0f || ev.value > 1.0f) {
        error = "axis value must be a number from -1 to 1, got " + Quoted(value);
        return false;
    }
    return f.End(error);
}

bool ParseFocus(Fields& f, InputEvent& ev, std::string& error) {
    std::string_view action;
    if (!TakeChoice(f, {"lost", "gained"}, action, error)) return false;
    ev.kind = action == "lost" ? InputEventKind::FocusLost : InputEventKind::FocusGained;
    return f.End(error);
}

bool ParseFrame(std::string_view s, long& frame, std::string& error) {
    if (ParseWhole(s, frame) && frame >= 0) return true;
    // This second parse only picks the message: "-3" is a number with the wrong sign, while "-x"
    // or "abc" is no number at all.
    long ignored = 0;
    if (!s.empty() && s[0] == '-' && ParseWhole(s, ignored))
        error = "frame must not be negative, got " + Quoted(s);
    else
        error = "expected a frame number, got " + Quoted(s);
    return false;
}

// Parses one non-blank line (comment already cut off).
bool ParseEvent(std::vector<std::string_view> tokens, InputEvent& ev, std::string& error) {
    // tokens[0] is read without a check, so the list must not be empty; Read skips blank lines
    // before it calls this.
    if (!ParseFrame(tokens[0], ev.frame, error)) return false;
    if (tokens.size() < 2) {
        error = "missing event after frame number";
        return false;
    }
    std::string_view device = tokens[1];
    // Two tokens are known to exist by now, so the range is valid, though it may be empty, as for
    // "quit".
    Fields f(std::vector<std::string_view>(tokens.begin() + 2, tokens.end()));
    f.Describe(device);
    if (device == "key") return ParseKey(f, ev, error);
    if (device == "pointer") return ParsePointer(f, ev, error);
    if (device == "touch") return ParseTouch(f, ev, error);
    if (device == "pad") return ParsePad(f, ev, error);
    if (device == "focus") return ParseFocus(f, ev, error);
    if (device == "quit") {
        ev.kind = InputEventKind::Quit;
        return f.End(error);
    }
    error = "unknown event " + Quoted(device) + ", expected key, pointer, touch, pad, focus or quit";
    return false;
}

// Control bytes would slip past the name lookups (SDL reads a NUL as the end of a name).
bool HasControlByte(std::string_view line) {
    // The cast matters where char is signed: the bytes of non-ASCII UTF-8 text would be negative
    // there and count as below 0x20. Tab is let through because it separates words.
    return std::any_of(line.begin(), line.end(),
                       [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f; });
}

// The main script has depth 0 and an include is refused once depth + 1 reaches 8, so a chain holds
// at most eight files, the main script among them. This also stops a script that includes itself.
constexpr int MAX_INCLUDE_DEPTH = 8;

// Reads a script's lines into `events` and `chapters`, following includes.
class ScriptReader {
public:
    std::vector<InputEvent> events;
    // Starts with the chapter for the run's own start, so chapters.size() - 1 is a valid index
    // before any "after scene" line.
    std::vector<InputScript::Chapter> chapters{InputScript::Chapter{}};

    // Included files append to the same two lists, so an "after scene" line inside one also
    // governs the lines that follow the include. Returns false at the first bad line, with `error`
    // complete.
    bool Read(const std::string& text, const std::string& name, int depth, std::string& error) {
        std::string_view rest(text);
        if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // editors' byte-order mark
        int lineNumber = 0;
        while (!rest.empty()) {
            ++lineNumber;
            std::size_t newline = rest.find('\n');
            std::string_view line = rest.substr(0, newline);
            // A last line without a newline gives npos: substr has then taken all that is left,
            // and emptying `rest` ends the loop.
            rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

            // The comment is cut before the control check, so odd bytes inside it are not refused.
            // The '\r' of a CRLF line ending must be gone by now, or it would be reported as a
            // control character.
            line = line.substr(0, line.find('#'));
            std::vector<std::string_view> tokens = SplitBlanks(line);
            std::string message;
            if (HasControlByte(line)) {
                message = "unexpected control character";
            } else if (tokens.empty()) {
                continue;
            } else if (tokens[0] == "after") {
                if (ParseAfter(tokens, name, lineNumber, message)) continue;
            } else if (tokens[0] == "include") {
                // The path starts from the folder of the including file: in "levels/a.txt",
                // "include b.txt" opens "levels/b.txt". An absolute path replaces that folder.
                if (tokens.size() != 2) {
                    message = "include takes one path (no blanks), got " + std::to_string(tokens.size() - 1) + " words";
                } else if (depth + 1 >= MAX_INCLUDE_DEPTH) {
                    message = "includes nested deeper than " + std::to_string(MAX_INCLUDE_DEPTH);
                } else {
                    // An error inside the included file names that file and its line.
                    const std::string path = (std::filesystem::path(name).parent_path() / tokens[1]).string();
                    std::string included;
                    if (!ReadWhole(path, included, error)) {
                        // ReadWhole names only the file it failed on, so the place of the include
                        // line is put in front.
                        error = name + ":" + std::to_string(lineNumber) + ": " + error;
                        return false;
                    }
                    if (!Read(included, path, depth + 1, error)) return false;
                    continue;
                }
            } else {
                InputEvent ev;
                ev.line = lineNumber;
                // The chapter opened last, whichever file its "after scene" line was in.
                ev.chapter = static_cast<int>(chapters.size()) - 1;
                if (ParseEvent(std::move(tokens), ev, message)) {
                    events.push_back(std::move(ev));
                    continue;
                }
            }
            // Reached only with a message set; lines that were handled have already gone on to the
            // next one.
            error = name + ":" + std::to_string(lineNumber) + ": " + message;
            return false;
        }
        return true;
    }

    static bool ReadWhole(const std::string& path, std::string& text, std::string& error) {
        std::error_code ec;
        std::ifstream in;
        // On some platforms a directory can be opened as a stream, so directories are turned away
        // first. Binary mode keeps the bytes as they are, line endings included.
        if (!std::filesystem::is_directory(path, ec)) in.open(path, std::ios::binary);
        if (!in.is_open()) {
            error = path + ": cannot open input script";
            return false;
        }
        std::ostringstream whole;
        whole << in.rdbuf();
        if (in.bad()) {
            error = path + ": cannot read input script";
            return false;
        }
        // An empty file gives an empty text and counts as success; it parses to a script without
        // events.
        text = whole.str();
        return true;
    }

private:
    // Adds the chapter only after the whole line has been checked. The chapter starts closed, and
    // its first frame stays unset until SceneLoaded opens it.
    bool ParseAfter(const std::vector<std::string_view>& tokens, const std::string& name, int lineNumber,
                    std::string& message) {
        InputScript::Chapter chapter;
        if (tokens.size() != 3 || tokens[1] != "scene" || !ParseWhole(tokens[2], chapter.scene) || chapter.scene < 0) {
            message = "expected 'after scene <number>'";
            return false;
        }
        chapter.line = lineNumber;
        chapter.file = name;
        chapters.push_back(std::move(chapter));
        return true;
    }
};

}  // namespace

// A local reader does the work and its lists move into `out` only at the end, which is how a
// failed parse leaves `out` alone.
bool InputScript::ParseText(const std::string& text, const std::string& nameForErrors, InputScript& out,
                            std::string& error) {
    ScriptReader reader;
    if (!reader.Read(text, nameForErrors, 0, error)) return false;
    // Lines may be written out of frame order, but TakeFrame relies on sorted events. Chapters are
    // compared first, so frame 900 of chapter 0 comes before frame 2 of chapter 1. The sort must
    // be stable, or a press and release on one frame could swap.
    std::stable_sort(reader.events.begin(), reader.events.end(), [](const InputEvent& a, const InputEvent& b) {
        return a.chapter != b.chapter ? a.chapter < b.chapter : a.frame < b.frame;
    });
    // Chapter 0 waits for no scene, and its firstFrame of 0 makes its frames those of the run
    // itself.
    reader.chapters[0].open = true;
    out.events = std::move(reader.events);
    out.chapters = std::move(reader.chapters);
    out.cursor = 0;
    return true;
}

// The path serves both as the name in error messages and as the starting point for includes.
bool InputScript::ParseFile(const std::string& path, InputScript& out, std::string& error) {
    std::string text;
    if (!ScriptReader::ReadWhole(path, text, error)) return false;
    return ParseText(text, path, out, error);
}

std::vector<InputEvent> InputScript::TakeFrame(long frame) {
    std::vector<InputEvent> due;
    while (cursor < events.size()) {
        const InputEvent& ev = events[cursor];
        const Chapter& chapter = chapters[static_cast<std::size_t>(ev.chapter)];
        // Stopping at the first event that is not due is enough, because events are sorted and
        // chapters open in order. In a chapter with firstFrame 300, an event written for frame 10
        // is due at frame 310.
        if (!chapter.open || chapter.firstFrame + ev.frame > frame) break;
        due.push_back(ev);
        ++cursor;
    }
    return due;
}

void InputScript::SceneLoaded(int scene, long firstFrame) {
    // Only the first closed chapter can open, so chapters open strictly in order and loading a
    // scene it does not wait for changes nothing. If two chapters in a row wait for the same
    // scene, each load opens one.
    auto next = std::find_if(chapters.begin(), chapters.end(), [](const Chapter& c) { return !c.open; });
    if (next == chapters.end() || next->scene != scene) return;
    next->open = true;
    next->firstFrame = firstFrame;
    const int opened = static_cast<int>(next - chapters.begin());
    std::size_t dropped = 0;
    // What is left of earlier chapters sits right at the cursor. Those chapters are still open, so
    // without this skip their events would go on playing in the new scene.
    for (; cursor < events.size() && events[cursor].chapter < opened; ++cursor) ++dropped;
    if (dropped > 0)
        Log::Info("input script: " + std::to_string(dropped) + " events before " + next->file + ":" +
                  std::to_string(next->line) + " dropped, scene " + std::to_string(scene) + " loaded first");
}

std::string InputScript::Waiting() const {
    // Has to come first, since past the end there is no events[cursor] to read. Closed chapters
    // without events do not keep a script unfinished.
    if (Finished()) return "";
    const Chapter& chapter = chapters[static_cast<std::size_t>(events[cursor].chapter)];
    std::string left = std::to_string(events.size() - cursor) + " events not played";
    if (chapter.open) return left;
    return left + ", waiting for scene " + std::to_string(chapter.scene) + " (" + chapter.file + ":" +
           std::to_string(chapter.line) + ")";
}

}  // namespace eng
