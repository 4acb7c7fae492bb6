#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eng::Log::SetLevel(eng::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
