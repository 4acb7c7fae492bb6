// The real executable, headless: what a first launch leaves in the store, the later launch,
// starting at a scene, and a process killed while it writes a new game.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "GameStateFixture.h"
#include "game/state/SaveKeys.h"
#include "support/RunProcess.h"

namespace {

// English, the stand-in signing out at once: the same run on every machine.
class Executable : public ::testing::Test {
protected:
    // The game service variables are cleared as well, so a value from the shell that started the
    // tests cannot change a run.
    Executable() {
        setenv("LANGUAGE", "en_US", 1);
        setenv("LC_ALL", "en_US.UTF-8", 1);
        unsetenv("GLANCE_GAME_SERVICE");
        unsetenv("GLANCE_GAME_SERVICE_DELAY");
    }
    ~Executable() override {
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        unsetenv("GLANCE_GAME_SERVICE");
    }
    // The store's contents come back in out and the log in err, so the tests read the two
    // separately. Extra arguments go after the fixed ones.
    ProcessResult Run(const std::string& dataDir, int frames, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {GLANCE_BINARY, "--headless", "--frames",    std::to_string(frames),
                                         "--data-dir",  dataDir,      "--dump-prefs"};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunProcess(args);
    }
};

TEST_F(Executable, AFirstLaunchStoresExactlyTheDefaultOptions) {
    std::string dir = MakeTempDir("first-launch");
    ProcessResult r = Run(dir, 400);
    ASSERT_EQ(r.status, 0) << r.err;
    // Compared as a whole text, so one key too many fails just like a missing one, and a first
    // launch may not create a save slot.
    EXPECT_EQ(r.out,
              "Options-BGMLevel\tint\t3\n"
              "Options-DisableShoulderStop\tint\t0\n"
              "Options-Ghost\tint\t0\n"
              "Options-Language\tint\t0\n"
              "Options-MouseFX\tint\t0\n"
              "Options-Rumble\tint\t0\n"
              "Options-SFXLevel\tint\t3\n"
              "Options-SaveExists\tint\t1\n"
              "Options-Timer\tint\t0\n");
    EXPECT_NE(r.err.find("scene loaded: 0"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("scene loaded: 67"), std::string::npos) << r.err;
}

TEST_F(Executable, ALaterLaunchGoesToTheTitle) {
    std::string dir = MakeTempDir("later-launch");
    // Ten frames are enough here: this run only has to leave a store behind, in which the test
    // then sets the flag by hand.
    ASSERT_EQ(Run(dir, 10).status, 0);
    ASSERT_TRUE(eng::Prefs::Open(dir));
    eng::Prefs::SetInt(SaveKeys::SEEN_TITLE, 1);
    // Closed before the next run, so the executable opens a store that this process has finished
    // with.
    eng::Prefs::Close();
    ProcessResult r = Run(dir, 400);
    ASSERT_EQ(r.status, 0) << r.err;
    // The line break belongs to the pattern; without it, scene 15 or another number starting with
    // 1 would match as well.
    EXPECT_NE(r.err.find("scene loaded: 1\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("scene loaded: 67"), std::string::npos) << r.err;
}

TEST_F(Executable, StartingAtALevelSkipsTheLogosOnANewGame) {
    std::string dir = MakeTempDir("start-scene");
    ProcessResult r = Run(dir, 400, {"--scene", "15"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("scene loaded: 15"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("scene loaded: 67"), std::string::npos) << r.err;
    // Starting at a level also writes a new game into slot 0, so its marker and level records must
    // show up in the dump.
    EXPECT_NE(r.out.find("Save-0-PlayerInfo-SaveExists\tint\t1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Save-0-LevelState-52-CutsceneAttached\tint\t6\n"), std::string::npos) << r.out;
}

TEST_F(Executable, ABadGameServiceSettingStopsTheRunInOneLine) {
    setenv("GLANCE_GAME_SERVICE", "sometimes", 1);
    ProcessResult r = Run(MakeTempDir("bad-service"), 5);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("GLANCE_GAME_SERVICE"), std::string::npos) << r.err;
    // Exactly one line break in the error output: the message stands alone, with no log lines
    // around it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

// A killed process: the store holds the old slot or the whole new one, never a mix.
class CrashSafety : public GameStateTest {
protected:
    // Tells a complete new game from a mixed one, judged by the SaveExists marker. Without the
    // marker the slot counts as empty and passes; with it, each level needs its full set of fields
    // and the fresh values, and why receives the first thing that is wrong.
    static bool SlotIsWhole(int slot, std::string& why) {
        if (!eng::Prefs::HasKey(SaveKeys::PlayerInfo(slot, "SaveExists"))) return true;
        for (int n = 0; n < OverMaster::NUM_LEVELS; ++n) {
            for (const std::string& f : SaveKeys::LEVEL_FIELDS) {
                if (!eng::Prefs::HasKey(SaveKeys::Level(slot, n, f))) {
                    why = "missing " + SaveKeys::Level(slot, n, f);
                    return false;
                }
            }
            // The default of -1 differs from the expected 0, so a value that is absent cannot pass
            // for a fresh one.
            if (eng::Prefs::GetInt(SaveKeys::Level(slot, n, "DeathCount"), -1) != 0 ||
                eng::Prefs::GetInt(SaveKeys::Level(slot, n, "HaveVisited"), -1) != 0) {
                why = "old record under the new marker at level " + std::to_string(n);
                return false;
            }
        }
        if (eng::Prefs::GetInt(SaveKeys::Slot(slot, "StartedNewGame"), -1) != 0) {
            why = "no StartedNewGame";
            return false;
        }
        return true;
    }
    // Runs in the forked child only. Failures leave through _exit, which skips the destructors and
    // exit handlers copied from the parent; the separate codes appear in the parent's message and
    // tell which stage failed.
    OverMaster& StartInChild(const std::string& dir) {
        alarm(30);  // never outlive the test
        if (!eng::Prefs::Open(dir)) _exit(3);
        std::string error;
        if (!game::StartGame(world, -1, error)) _exit(4);
        return *OverMaster::Instance();
    }
};

TEST_F(CrashSafety, ANewGameIsOnDiskWhenTheCallReturns) {
    std::string dir = MakeTempDir("newgame-durable");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        OverMaster& o = StartInChild(dir);
        o.currentSaveSlot = 2;
        o.InitNewGame();
        // SIGKILL cannot be caught, so no handler or destructor gets to write anything. What the
        // parent finds afterwards was stored by InitNewGame itself.
        raise(SIGKILL);  // before any frame ends
        _exit(5);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit means the child failed before reaching its kill, and the code shown tells
    // where.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
    ASSERT_TRUE(eng::Prefs::Open(dir));
    EXPECT_EQ(eng::Prefs::GetInt(SaveKeys::PlayerInfo(2, "SaveExists")), 1);
    std::string why;
    EXPECT_TRUE(SlotIsWhole(2, why)) << why;
    eng::Prefs::Close();
}

TEST_F(CrashSafety, AProcessKilledDuringNewGamesNeverLeavesAHalfWrittenSlot) {
    // Different delays let the kill land at different points of the child's loop, each time on a
    // new store.
    for (int delayMs : {0, 2, 5, 11, 23, 47}) {
        std::string dir = MakeTempDir("newgame-kill");
        // Through this pipe the child reports that it is up and writing, so the delay does not run
        // out during its start.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            OverMaster& o = StartInChild(dir);
            o.currentSaveSlot = 0;
            // This loop has no end of its own; the parent's kill stops it.
            for (int i = 0;; ++i) {
                // An old game whose slot was deleted, then a new game over it.
                o.levelStates.fill(OverMaster::LevelState(2, 2, 1, 3, 99, 99, 3, true, 9));
                o.SaveLevelStates();
                o.DeleteSave(0);
                DataMaster::Save();
                // Sent in the second round, when one full new game has been written and the old
                // one is deleted again. A delay of 0 therefore strikes close to the start of the
                // next InitNewGame.
                if (i == 1) {
                    char c = 'r';
                    if (write(ready[1], &c, 1) != 1) _exit(6);
                }
                o.InitNewGame();
            }
        }
        // The parent gives up its write end, so if the child dies early the read below returns 0
        // and fails, where it would otherwise wait forever.
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        kill(pid, SIGKILL);
        int status = 0;
        // The child must be gone before its store is opened, or the check could read a slot that
        // is still being written.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
        ASSERT_TRUE(eng::Prefs::Open(dir));
        std::string why;
        EXPECT_TRUE(SlotIsWhole(0, why)) << "killed after " << delayMs << " ms: " << why;
        eng::Prefs::Close();
    }
}

}  // namespace
