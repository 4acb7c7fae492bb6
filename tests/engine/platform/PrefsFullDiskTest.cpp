// The data folder's disk full at launch and during play, on a real small tmpfs: the store reads
// what it can, keeps every change in memory, says so once, and writes it all when space returns.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "support/RunProcess.h"

using eng::Prefs;

namespace {

namespace fs = std::filesystem;

int CountLines(const eng::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const std::string& line : log.Lines()) n += line.find(fragment) != std::string::npos;
    return n;
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::Close();
        mountPoint = MakeTempDir("fulldisk");
        if (mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); needs root";
        mounted = true;
        data = mountPoint + "/data";
    }
    void TearDown() override {
        Prefs::Close();
        if (mounted) umount2(mountPoint.c_str(), MNT_DETACH);
    }

    // Takes every free block of the tmpfs.
    void Fill() {
        std::ofstream out(mountPoint + "/filler", std::ios::binary);
        std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
    }
    void Free() { fs::remove(mountPoint + "/filler"); }

    std::string mountPoint, data;
    bool mounted = false;
};

TEST_F(FullDisk, AtLaunchTheStoredValuesPlayOnAndEverythingIsWrittenOnceSpaceReturns) {
    ASSERT_TRUE(Prefs::Open(data));
    Prefs::SetInt("musicLevel", 1);
    Prefs::SetString("name", "kept");
    Prefs::Close();

    Fill();
    {
        eng::LogCapture log;
        Prefs::Open(data);
        // Each save point while full: the change is kept, the disk is tried again, nothing said twice.
        for (int i = 0; i < 3; ++i) {
            Prefs::SetInt("level" + std::to_string(i), i + 10);
            Prefs::Commit();
        }
        // Whether the open or the first commit meets the full disk, it is said once.
        EXPECT_EQ(CountLines(log, "not being saved") + CountLines(log, "failed ("), 1);
    }
    EXPECT_EQ(Prefs::GetInt("musicLevel"), 1) << "the stored value was not read";
    EXPECT_EQ(Prefs::GetString("name"), "kept");
    EXPECT_FALSE(Prefs::Saving());

    Free();
    Prefs::SetInt("musicLevel", 2);
    Prefs::Commit();
    EXPECT_TRUE(Prefs::Saving());
    EXPECT_FALSE(Prefs::Dirty());
    Prefs::Close();

    ASSERT_TRUE(Prefs::Open(data));
    EXPECT_EQ(Prefs::GetInt("musicLevel"), 2);
    EXPECT_EQ(Prefs::GetString("name"), "kept");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Prefs::GetInt("level" + std::to_string(i)), i + 10) << i;
}

TEST_F(FullDisk, AFirstLaunchOnAFullDiskPlaysWithDefaultsAndSavesLater) {
    Fill();
    {
        eng::LogCapture log;
        EXPECT_FALSE(Prefs::Open(data));
        EXPECT_EQ(CountLines(log, "progress is not being saved"), 1);
        Prefs::SetInt("musicLevel", 3);
        Prefs::Commit();
        EXPECT_EQ(CountLines(log, "progress is not being saved"), 1) << "a retry with the same cause was logged again";
    }
    EXPECT_FALSE(Prefs::Saving());
    EXPECT_EQ(Prefs::GetInt("musicLevel"), 3);

    Free();
    Prefs::SetInt("effectsLevel", 2);
    Prefs::Commit();
    EXPECT_TRUE(Prefs::Saving());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(data));
    EXPECT_EQ(Prefs::GetInt("musicLevel"), 3);
    EXPECT_EQ(Prefs::GetInt("effectsLevel"), 2);
}

TEST_F(FullDisk, DuringPlayTheChangesWaitForSpace) {
    ASSERT_TRUE(Prefs::Open(data));
    Prefs::SetInt("a", 1);
    Prefs::Commit();
    Fill();
    std::string big(64 * 1024, 'g');  // a ghost's worth of text does not fit
    Prefs::SetString("ghost", big);
    Prefs::Commit();
    EXPECT_TRUE(Prefs::Dirty());
    EXPECT_FALSE(Prefs::Saving());
    Free();
    Prefs::Commit();
    EXPECT_FALSE(Prefs::Dirty());
    EXPECT_TRUE(Prefs::Saving());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(data));
    EXPECT_EQ(Prefs::GetString("ghost"), big);
}

// The real game on a full disk: it plays, says so once, and exits cleanly.
TEST_F(FullDisk, TheGamePlaysOnAFullDataFolder) {
    Fill();
    ProcessResult r = RunProcess({GLANCE_BINARY, "--headless", "--frames", "30", "--data-dir", data, "--dump-prefs"});
    EXPECT_EQ(r.status, 0) << r.err;
    size_t first = r.err.find("progress is not being saved");
    EXPECT_NE(first, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("progress is not being saved", first + 1), std::string::npos) << r.err;
    EXPECT_FALSE(r.out.empty()) << "the defaults were not kept in memory";
}

}  // namespace
