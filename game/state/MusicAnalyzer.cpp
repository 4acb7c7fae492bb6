/*
 * Measures music clips and appends their lengths to a text file as the object is created. Awake
 * switches the component off unless developer mode is on; otherwise it picks the path with
 * OutputFile, and AppendTo writes what Lines builds from the two clip lists.
 */
#include "game/state/MusicAnalyzer.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "game/state/DevMode.h"

GLANCE_COMPONENT(MusicAnalyzer, eng::Behaviour) {
    r.Field("intros", &MusicAnalyzer::intros)
        .Field("fullLoop", &MusicAnalyzer::fullLoop)
        .Field("outputPath", &MusicAnalyzer::outputPath);
}

namespace {

// The shortest text that reads back as the same float, whatever the locale.
std::string Number(float v) {
    // The shortest form of a float needs far fewer than 32 characters, so the conversion cannot
    // run out of room.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

void MusicAnalyzer::Awake() {
    if (!DevMode::On()) {
        eng::Log::Once(eng::LogLevel::Info, "dev-tool:MusicAnalyzer", "MusicAnalyzer runs only with --dev");
        SetEnabled(false);
        return;
    }
    AppendTo(OutputFile());
}

std::string MusicAnalyzer::OutputFile() const {
    if (!outputPath.empty()) return outputPath;
    std::string prefs = eng::Prefs::FilePath();
    std::filesystem::path dir = prefs.empty() ? std::filesystem::path(".") : std::filesystem::path(prefs).parent_path();
    return (dir / "test.txt").string();
}

std::string MusicAnalyzer::Lines() const {
    std::string out;
    for (size_t i = 0; i < fullLoop.size(); ++i) {
        // An empty name gives no line, yet its index still counts, so later intros stay matched to
        // their loops.
        if (fullLoop[i].empty()) continue;
        float full = eng::AudioClip::Load(fullLoop[i], eng::AudioClipKind::MusicLoop)->length();
        std::string intro = "0";
        if (i < intros.size() && !intros[i].empty())
            intro = Number(eng::AudioClip::Load(intros[i], eng::AudioClipKind::MusicIntro)->length());
        out += fullLoop[i] + "\t" + intro + "\t" + Number(full) + "\n";
    }
    return out;
}

bool MusicAnalyzer::AppendTo(const std::string& path) const {
    // Append mode keeps the lines of earlier runs. A file that did not open skips the write and
    // ends in the same error branch as a failed write.
    std::ofstream file(path, std::ios::app | std::ios::binary);
    if (file) file << Lines();
    if (!file) {
        eng::Log::Error("MusicAnalyzer: cannot write " + path);
        return false;
    }
    eng::Log::Info("MusicAnalyzer: wrote " + std::to_string(fullLoop.size()) + " tracks to " + path);
    return true;
}
