/*
 * Starts the test run with the temp-folder cleaner attached, which gtest then owns and deletes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "support/RunProcess.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(NewTempDirCleaner());
    eng::Log::SetLevel(eng::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
