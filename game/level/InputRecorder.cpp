/*
 * Turns a recorded flight path into text in the save store and back again. StoreDataPoint fills
 * two parallel lists, which SaveGhost encodes and stores; LoadSavedGhost decodes into a separate
 * pair, so loading never touches the path being recorded. Both build the key through SaveString
 * from the state of OverMaster and GameMaster at the moment of the call. The save slot,
 * difficulty, level and lastGhostSaveSlot must therefore be right before either one runs.
 */
#include "game/level/InputRecorder.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/GameMaster.h"
#include "game/state/DataMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/SaveKeys.h"

GLANCE_COMPONENT(InputRecorder, eng::Behaviour) {
    r.Field("ghostObject", &InputRecorder::ghostObject)
        .Method("LoadSavedGhost", &InputRecorder::LoadSavedGhost)
        .Method("SaveGhost", &InputRecorder::SaveGhost);
}

namespace {

// No level is anywhere near this wide or long; larger numbers are not a path we recorded.
constexpr float MAX_COORD = 1e6f;
constexpr float MAX_TIME = 1e6f;

// A whole piece as a number, '.' as the decimal point whatever the locale. A ',' is taken as
// the point too, so ghosts written by builds that used the device's number format still load.
bool ParseNumber(std::string_view piece, float& out) {
    // The length limit keeps the copy below inside buf.
    if (piece.empty() || piece.size() > 32) return false;
    char buf[33];
    size_t n = 0;
    for (char c : piece) buf[n++] = c == ',' ? '.' : c;
    auto res = std::from_chars(buf, buf + n, out, std::chars_format::fixed);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the
    // end-pointer test rejects it. It also accepts "inf" and "nan", which is why the finite test
    // is needed.
    return res.ec == std::errc{} && res.ptr == buf + n && std::isfinite(out);
}

}  // namespace

// The lookup is repeated on each call until it succeeds, and the result can still be null.
GameMaster* InputRecorder::Master() {
    if (!gm)
        if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    return gm.Get();
}

// Without a GameMaster the run counts as an ordinary level. In a rush, any scene other than the
// mini-boss one counts as the boss rush.
int InputRecorder::RushKind() {
    GameMaster* m = Master();
    if (!m || !m->inBossRush) return RUSH_NONE;
    if (eng::World::Exists() && eng::World::Current().ActiveScene() == OverMaster::SCENE_MINIBOSSRUSH)
        return RUSH_MINIBOSS;
    return RUSH_BOSS;
}

// ---------------------------------------------------------------- recording

void InputRecorder::StoreDataPoint(eng::Vector3 pos, float time) {
    if (RecordedCount() >= MAX_DATA_POINTS) return;
    // A NaN time would leave EncodeGhost's clamp as MAX_TIME, and the smaller times after it would
    // make DecodeGhost reject the whole path. Returning before either push also keeps the two
    // lists the same length.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(time)) return;
    recPosList.push_back({pos.x, pos.y});
    recTimeList.push_back(time);
}

// ---------------------------------------------------------------- keys

std::string InputRecorder::GhostKey(int saveSlot, int difficulty, int level, int ghostSlot, int rushKind) {
    ghostSlot = ghostSlot != 0 ? 1 : 0;
    if (rushKind == RUSH_NONE) return SaveKeys::PlayerGhost(saveSlot, difficulty, level, ghostSlot, false);
    int rushScene = rushKind == RUSH_MINIBOSS ? OverMaster::SCENE_MINIBOSSRUSH : OverMaster::SCENE_BOSSRUSH;
    return SaveKeys::PlayerGhost(saveSlot, difficulty, rushScene, ghostSlot, true);
}

std::string InputRecorder::SaveString(bool tryOtherSlot) {
    OverMaster* om = OverMaster::Instance();
    int slot = om ? om->currentSaveSlot : 0;
    int difficulty = om ? om->currentDifficulty : OverMaster::DIF_NORMAL;
    int level = om ? om->currentLevel : 0;
    int ghostSlot = (om && om->lastGhostSaveSlot != 0) ? 1 : 0;
    // Swaps 0 and 1, which LoadSavedGhost uses for its fallback.
    if (tryOtherSlot) ghostSlot = 1 - ghostSlot;
    return GhostKey(slot, difficulty, level, ghostSlot, RushKind());
}

bool InputRecorder::GhostExists() { return DataMaster::HasKey(SaveString(false)); }

// ---------------------------------------------------------------- the text

int InputRecorder::RoundHalfEven(float v) {
    if (!std::isfinite(v)) return 0;
    // Clamped before the cast, since converting a float outside int's range is undefined.
    v = std::fmax(-MAX_COORD, std::fmin(MAX_COORD, v));
    float lower = std::floor(v);
    float frac = v - lower;
    int n = static_cast<int>(lower);
    // The parity test is != 0 because an odd negative number leaves -1: -2.5 has floor -3 and
    // fraction 0.5, so it steps up to -2, while -1.5 stays at its floor, -2.
    if (frac > 0.5f || (frac == 0.5f && n % 2 != 0)) ++n;
    return n;
}

// A sample at (12.5, -3.5) and time 1.234 becomes "12 -4 1.23". Samples are joined by one blank
// with none at the end, as DecodeGhost requires.
std::string InputRecorder::EncodeGhost(const std::vector<eng::Vector2>& pos, const std::vector<float>& times) {
    std::string out;
    size_t n = std::min(pos.size(), times.size());
    out.reserve(n * 16);
    char buf[48];
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) out += ' ';
        out += std::to_string(RoundHalfEven(pos[i].x));
        out += ' ';
        out += std::to_string(RoundHalfEven(pos[i].y));
        out += ' ';
        // The clamp matches the limit DecodeGhost accepts and keeps the digits well within buf.
        float t = std::fmax(-MAX_TIME, std::fmin(MAX_TIME, times[i]));
        auto res = std::to_chars(buf, buf + sizeof buf, t, std::chars_format::fixed, 2);
        out.append(buf, res.ec == std::errc{} ? res.ptr : buf);
    }
    return out;
}

bool InputRecorder::DecodeGhost(const std::string& text, std::vector<eng::Vector2>& pos, std::vector<float>& times) {
    pos.clear();
    times.clear();
    // Checked before splitting, so an oversized text costs no work.
    if (text.size() > MAX_GHOST_TEXT) return false;

    // Every single blank separates two pieces; an empty piece is a fault, not a gap to skip.
    std::vector<std::string_view> pieces;
    std::string_view rest(text);
    for (;;) {
        size_t blank = rest.find(' ');
        pieces.push_back(rest.substr(0, blank));
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
    }
    // An empty text yields one empty piece and fails the multiple-of-three test. "1  2" yields
    // three pieces and passes it, but its empty middle piece then fails in ParseNumber.
    size_t samples = pieces.size() / 3;
    if (pieces.size() % 3 != 0 || samples == 0 || samples > static_cast<size_t>(MAX_SAVED_SAMPLES)) return false;

    pos.reserve(samples);
    times.reserve(samples);
    for (size_t i = 0; i < samples; ++i) {
        float x, y, t;
        // Equal neighbouring times must pass: 1.001 and 1.004 are both written as 1.00.
        bool ok = ParseNumber(pieces[3 * i], x) && ParseNumber(pieces[3 * i + 1], y) &&
                  ParseNumber(pieces[3 * i + 2], t) && std::fabs(x) <= MAX_COORD && std::fabs(y) <= MAX_COORD &&
                  std::fabs(t) <= MAX_TIME && (times.empty() || t >= times.back());
        // Samples before the bad one are already in the lists, so they are dropped; a path is
        // loaded whole or not at all.
        if (!ok) {
            pos.clear();
            times.clear();
            return false;
        }
        pos.push_back({x, y});
        times.push_back(t);
    }
    return true;
}

// ---------------------------------------------------------------- save and load

void InputRecorder::SaveGhost() {
    // StoreDataPoint stops at 1000 samples and the limit here is 999, so a full list, whose end
    // may be cut off, is refused.
    if (RecordedCount() > MAX_SAVED_SAMPLES) {
        eng::Log::Info("Ghost exceeded sample limit");
        return;
    }
    // An empty path would only replace a good ghost with one that never loads.
    if (RecordedCount() == 0 || recPosList.size() != recTimeList.size()) {
        eng::Log::Info("No ghost data to save");
        return;
    }
    std::string value = EncodeGhost(recPosList, recTimeList);
    DataMaster::SetString(SaveString(false), value);
    // The store says "saved" once the write reaches the disk; this only hands the text over.
    eng::Log::Info("Kept " + std::to_string(2 * value.size()) + " bytes of ghost data for saving");
}

void InputRecorder::LoadSavedGhost() {
    // Emptied first, so every early return below leaves no path from an earlier load.
    savedPosList.clear();
    savedTimeList.clear();

    std::string key = SaveString(false);
    if (!DataMaster::HasKey(key)) {
        key = SaveString(true);
        if (!DataMaster::HasKey(key)) return;
    }
    std::string text = DataMaster::GetString(key);
    // This count serves only the log line: five blanks mean six pieces, or two samples.
    size_t pieces =
        text.size() > MAX_GHOST_TEXT ? 0 : static_cast<size_t>(std::count(text.begin(), text.end(), ' ')) + 1;
    eng::Log::Debug("Ghost data pieces: " + std::to_string(pieces));

    if (!DecodeGhost(text, savedPosList, savedTimeList)) {
        eng::Log::Info("Ghost data fuckulated");
        return;
    }
    if (!ghostObject) {
        for (eng::GameObject* go : eng::GameObject::FindAll("PlayerGhost", true)) {
            ghostObject = go;
            break;
        }
    }
    // Reached only after a successful decode, so the ghost is not switched on without a path.
    if (ghostObject) ghostObject->SetActive(true);
}
