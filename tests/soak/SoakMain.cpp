// glance_soak: plays every level with seeded random input under the build's sanitizers and
// reports the level and seed of any run that fails, with the command that replays it.
//
//   glance_soak --glance BUILD/glance [--frames N] [--seed S] [--jobs J] [--scene N]
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/DataDirs.h"
#include "soak/SoakScript.h"
#include "support/HeadlessChild.h"

namespace {

namespace fs = std::filesystem;

// One level's soak, played in segments: when the game quits by itself (random taps find the
// title's Quit), the next segment goes on with a seed of its own until the frames are played.
struct Run {
    soak::LevelScene level;
    uint64_t seed = 0;  // this segment's
    // Stays the same for all segments: their seeds are derived from it, and reports name the
    // level's run by it.
    uint64_t levelSeed = 0;
    int segment = 0;
    // The two always add up to the frames asked for per level; left is also the length given to
    // the next segment.
    long left = 0, played = 0;
    // Shared by the level's segments: input.txt and err.txt are rewritten for each, while the data
    // directory carries over.
    fs::path dir;
    pid_t pid = -1;
};

// A segment that quits at frame 0 leaves the remaining frames unchanged, so without a cap such a
// level would go on forever.
constexpr int MAX_SEGMENTS = 5000;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Used both to start a run and to print it after a failure, so the two cannot drift apart.
std::vector<std::string> Command(const std::string& glance, const Run& r, long frames) {
    return {glance,         "--headless", "--scene",    std::to_string(r.level.scene),
            "--frames",     std::to_string(frames),     "--seed",   std::to_string(r.seed),
            "--screen",     "1024x576",   "--input",    (r.dir / "input.txt").string(),
            "--data-dir",   (r.dir / "data").string(),  "--log-level", "info"};
}

// The child's stdout is dropped and its stderr goes to a file, which is where main looks for
// sanitizer reports and the quit message.
pid_t Start(const std::vector<std::string>& args, const fs::path& errFile) {
    pid_t pid = fork();
    if (pid == 0) {
        ExecHeadless(args, open("/dev/null", O_WRONLY), open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    }
    return pid;
}

std::string Joined(const std::vector<std::string>& args) {
    std::string s;
    for (auto& a : args) s += (s.empty() ? "" : " ") + a;
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::string glance;
    long frames = 100000;
    uint64_t seed = 1;
    // A negative scene number stands for all levels.
    int jobs = 4, only = -1;
    // Options are read as name and value pairs. The job count is raised to at least 1, because
    // with 0 the main loop would start nothing.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i], v = argv[i + 1];
        if (a == "--glance") glance = v;
        else if (a == "--frames") frames = std::atol(v.c_str());
        else if (a == "--seed") seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--jobs") jobs = std::max(1, std::atoi(v.c_str()));
        else if (a == "--scene") only = std::atoi(v.c_str());
        else {
            std::fprintf(stderr, "glance_soak: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (glance.empty() || frames <= 0) {
        std::fprintf(stderr, "usage: glance_soak --glance PATH [--frames N] [--seed S] [--jobs J] [--scene N]\n");
        return 2;
    }
    std::string error;
    std::vector<soak::LevelScene> levels = soak::LevelScenes(eng::DataDirs::Assets(), error);
    if (levels.empty()) {
        std::fprintf(stderr, "glance_soak: %s\n", error.empty() ? "no levels found" : error.c_str());
        return 2;
    }
    // The process id keeps soaks that run at the same time out of each other's files.
    fs::path work = fs::temp_directory_path() / ("glance-soak-" + std::to_string(getpid()));
    std::vector<Run> pending;
    for (auto& l : levels)
        if (only < 0 || l.scene == only) {
            Run r;
            r.level = l;
            // Segment 0 plays with the level's own seed. It depends only on the given seed and the
            // scene, so replaying a single scene repeats what it did in a full soak.
            r.levelSeed = r.seed = soak::LevelSeed(seed, l.scene);
            r.left = frames;
            r.dir = work / std::to_string(l.scene);
            pending.push_back(r);
        }
    // Taken now, because later segments are appended to pending and would inflate the total.
    const size_t levelCount = pending.size();

    std::map<pid_t, Run> running;
    int failed = 0, done = 0;
    long long totalFrames = 0;
    size_t next = 0;
    while (next < pending.size() || !running.empty()) {
        while (next < pending.size() && static_cast<int>(running.size()) < jobs) {
            Run r = pending[next++];
            fs::create_directories(r.dir / "data");
            soak::SoakSettings settings;
            settings.seed = r.seed;
            settings.frames = r.left;
            // The temporary stream is closed at the end of this statement, so the script is
            // complete on disk before the child starts.
            std::ofstream(r.dir / "input.txt") << soak::MakeScript(settings);
            r.pid = Start(Command(glance, r, r.left), r.dir / "err.txt");
            running[r.pid] = r;
        }
        int status = 0;
        // Returns whichever child ends first, hence the map from process id to run.
        pid_t pid = wait(&status);
        if (pid < 0) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        Run r = it->second;
        running.erase(it);
        ++done;
        std::string err = ReadAll(r.dir / "err.txt");
        // The exit code is not enough: the undefined behaviour sanitizer can report an error and
        // let the program finish with 0.
        bool sanitizer = err.find("runtime error:") != std::string::npos || err.find("ERROR: AddressSanitizer") != std::string::npos ||
                         err.find("ERROR: LeakSanitizer") != std::string::npos;
        bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !sanitizer;
        if (ok) {
            long ran = r.left;
            // The number starts 14 characters on, the length of the text searched for. Without
            // that text the run played all its frames.
            if (size_t q = err.find("quit at frame "); q != std::string::npos) ran = std::atol(err.c_str() + q + 14);
            r.played += ran;
            r.left -= ran;
            totalFrames += ran;
            if (r.left > 0 && r.segment + 1 < MAX_SEGMENTS) {
                // done counts finished levels, so the increment above is taken back. For example,
                // a quit at frame 30000 of 100000 queues another segment for the remaining 70000.
                --done;
                ++r.segment;
                // The cap of 5000 segments is below the factor of 10000, so neighbouring level
                // seeds get separate ranges: level seed 7 gives 70001, 70002 and so on.
                r.seed = r.levelSeed * 10000 + static_cast<uint64_t>(r.segment);
                pending.push_back(r);
                continue;
            }
            std::printf("soak: %s (scene %d) seed %llu: %ld frames in %d run%s, ok [%d/%zu]\n", r.level.file.c_str(),
                        r.level.scene, static_cast<unsigned long long>(r.levelSeed), r.played, r.segment + 1,
                        r.segment ? "s" : "", done, levelCount);
            fs::remove_all(r.dir);
        } else {
            // A failed level gets no further segment, and its directory is kept for the replay.
            ++failed;
            std::printf("soak: %s (scene %d) seed %llu, run %d (seed %llu) after %ld frames: FAILED (%s)\n"
                        "  replay the level: glance_soak --glance %s --frames %ld --seed %llu --scene %d\n"
                        "  kept: %s\n%s\n",
                        r.level.file.c_str(), r.level.scene, static_cast<unsigned long long>(r.levelSeed), r.segment + 1,
                        static_cast<unsigned long long>(r.seed), r.played,
                        WIFEXITED(status) ? ("exit " + std::to_string(WEXITSTATUS(status))).c_str() : "killed by a signal",
                        glance.c_str(), frames, static_cast<unsigned long long>(seed), r.level.scene, r.dir.c_str(),
                        err.substr(0, 4000).c_str());
            // left is not reduced on failure, so this is the exact command that failed, reading
            // the kept input.txt.
            std::printf("  this run alone: %s\n", Joined(Command(glance, r, r.left)).c_str());
        }
        // Shows progress at once even when the output goes to a pipe or file, where it would
        // otherwise be buffered.
        std::fflush(stdout);
    }
    std::printf("soak: %zu levels, %lld frames played, %d failed\n", levelCount, totalFrames, failed);
    if (failed == 0) fs::remove_all(work);
    return failed == 0 ? 0 : 1;
}
