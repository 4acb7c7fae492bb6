/*
 * Checks that SpriteNameDigit reads one character of a sprite name as a digit: index 15 of
 * "Shieldwing_Fly_3" gives 3. An index at or past the length, an empty name or a character outside
 * '0' to '9' gives no value.
 */
#include <gtest/gtest.h>

#include "game/enemies/SpriteNameDigit.h"

TEST(SpriteNameDigit, ReadsOnlyADigitInsideTheName) {
    struct Case {
        const char* name;
        std::size_t index;
        std::optional<int> digit;
    } cases[] = {
        {"Shieldwing_Fly_3", 15, 3},
        {"Shieldwing_Fly_0", 15, 0},
        {"Shieldwing_Fly_9", 15, 9},
        {"Shieldwing_Fly_3", 16, std::nullopt},  // one past the end
        {"Shieldwing_Fly_3", 400, std::nullopt},
        {"", 0, std::nullopt},
        {"Shieldwing_Fly_A", 15, std::nullopt},  // a letter is no frame
        {"Shieldwing_Fly_/", 15, std::nullopt},  // just below '0'
        {"Shieldwing_Fly_:", 15, std::nullopt},  // just above '9'
    };
    for (const Case& c : cases) EXPECT_EQ(SpriteNameDigit(c.name, c.index), c.digit) << c.name << " @" << c.index;
}
