// The language picked at the first launch from the system's language and region.
#include <gtest/gtest.h>

#include "GameStateFixture.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/SaveKeys.h"

namespace {

using Language = GameStateTest;

// Every table row starts a world of its own on an emptied store under one locale, then compares
// three views of the choice: the index, the prefix and the stored option. The second test changes
// the language through OverMaster and shows that the store follows an accepted value and keeps the
// old one when a value is refused.
TEST_F(Language, TheFirstLaunchPicksTheSystemsLanguageAndStoresIt) {
    struct Case {
        const char* locale;
        int language;
        const char* code;
    };
    // The region counts for some languages and not for others: fr_CA gives 10 where fr_FR gives 1,
    // but pt_PT and pt_BR both give 4. Unlisted sv_SE and C end at 0.
    const Case cases[] = {
        {"en_US", 0, "EN"},     {"sv_SE", 0, "EN"},   {"fr_FR", 1, "FR"},   {"fr_CA.UTF-8", 10, "FRCA"},
        {"de_AT", 2, "GE"},     {"es_MX", 3, "SP"},   {"pt_BR", 4, "PTBR"}, {"pt_PT", 4, "PTBR"},
        {"it_IT", 5, "IT"},     {"ru_RU", 6, "RU"},   {"tr_TR", 7, "TU"},   {"ar_EG", 8, "AR"},
        {"nl_BE", 9, "DU"},     {"zh_CN", 11, "SCH"}, {"zh", 11, "SCH"},    {"zh_TW", 12, "TCH"},
        {"zh-Hant", 12, "TCH"}, {"ja_JP", 13, "JA"},  {"ko_KR", 14, "KO"},  {"C", 0, "EN"},
    };
    for (const Case& c : cases) {
        eng::World w;
        game::InstallGame(w);
        // A language left in the store by the row before would win over the locale, so it has to
        // go before StartGame.
        eng::Prefs::DeleteAll();
        eng::System::SetLocaleOverride(c.locale);
        std::string error;
        ASSERT_TRUE(game::StartGame(w, -1, error)) << error;
        LocalizationMaster* lm = OverMaster::Instance()->lm;
        ASSERT_NE(lm, nullptr);
        EXPECT_EQ(lm->GetLanguage(), c.language) << c.locale;
        EXPECT_EQ(lm->GetLanguagePrefix(), c.code) << c.locale;
        EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_LANGUAGE, -1), c.language) << c.locale;
    }
}

TEST_F(Language, AChosenLanguageIsStored) {
    BootAndSetUp();
    om().SetLanguage(LocalizationMaster::LAN_JA);
    EXPECT_EQ(om().lm->GetLanguage(), LocalizationMaster::LAN_JA);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_LANGUAGE), LocalizationMaster::LAN_JA);
    // COUNT_LAN is no language itself, so the call must leave both memory and store at LAN_JA.
    om().SetLanguage(LocalizationMaster::COUNT_LAN);
    EXPECT_EQ(om().lm->GetLanguage(), LocalizationMaster::LAN_JA);
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::OPTIONS_LANGUAGE), LocalizationMaster::LAN_JA);
}

}  // namespace
