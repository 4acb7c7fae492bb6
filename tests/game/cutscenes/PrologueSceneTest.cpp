// The prologue as it plays: the panels and the caption rows at their moments, the captions of each
// language in its story font with the tall scripts spread apart, the end in the intro scene, and a
// skip that goes to the title instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorySceneFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/cutscenes/CutscenePreIntro.h"
#include "game/cutscenes/prologue/PreIntroText.h"
#include "game/ui/FontReplacer.h"

namespace {

using L = LocalizationMaster;
// The quotation marks belong to the localization keys themselves, so a key without them would be a
// different key.
const std::string Q = "\"";

struct RowShown {
    int row;
    // In CAPTIONS this is the localization key, but in the list the test records it holds the text
    // the row really shows. The two are compared only after the key has been translated.
    std::string key;
    float at;
};

// Every caption row's fade-in, by the scene's clock.
const std::vector<RowShown> CAPTIONS = {
    {0, "In the tower of", 3},
    {1, "the wise wizard", 4},
    {2, "Senexis...", 5},
    {0, "A brave adventurer", 11.5f},
    {1, "seeks his destiny...", 12.25f},
    {2, "INTRO-EXTRA-1", 13},
    {0, Q + "Across fields of fire,", 21.5f},
    {1, "through the ruins", 22.25f},
    {2, "of the sky city...", 23},
    {3, "INTRO-EXTRA-2", 23.75f},
    {0, "Over deepest ocean,", 27.05f},
    {1, "within a dark forest", 27.8f},
    {2, "lies the cave of", 28.55f},
    {3, "the witch Vuvez." + Q, 29.3f},
    {4, "INTRO-EXTRA-3", 30.05f},
    {0, Q + "Bring me the", 41.3f},
    {1, "treasures of", 42.05f},
    {2, "the crone...", 42.8f},
    {3, "INTRO-EXTRA-4", 43.55f},
    {0, "and I will grant you", 47.15f},
    {1, "great power!" + Q, 47.9f},
    {2, "INTRO-EXTRA-5", 48.65f},
    {0, "And so", 55},
    {1, "the knight", 55.2f},
    {2, "sets out", 55.4f},
    {0, "on his", 58.95f},
    {1, "dangerous", 59.15f},
    {2, "quest...", 59.35f},
};

// Which panel shows at a moment (-1: none, the picture is black between two).
struct PanelAt {
    float at;
    int panel;
};
// The moments must ascend, because the test works through them with a single index. Most lie a
// little to either side of a change: panel 0 is still up at 9.4 s, nothing shows at 9.7 s and
// panel 1 is up at 10.2 s. Panel 1 returns at 40.2 s, after panel 2.
const std::vector<PanelAt> PANELS = {{1, 0},      {9.4f, 0},   {9.7f, -1}, {10.2f, 1},  {19.4f, 1},
                                     {19.7f, -1}, {20.2f, 2},  {39.4f, 2}, {39.7f, -1}, {40.2f, 1},
                                     {53.4f, 1},  {53.7f, -1}, {54.2f, 3}, {66, 3}};

class PrologueTest : public StorySceneTest {
protected:
    CutscenePreIntro* OpenPrologue(int lang = L::LAN_EN) {
        cs = Open<CutscenePreIntro>(67, "CutscenePreIntro", lang);
        return cs;
    }
    // Gives the index of the one active panel, or -1 when none is. Two or more active panels give
    // 99, which matches no entry in PANELS, so an overlap fails the test.
    int PanelShown() const {
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (cs->panels[static_cast<size_t>(i)]->activeSelf()) shown = shown == -1 ? i : 99;
        return shown;
    }
    CutscenePreIntro* cs = nullptr;
};

TEST_F(PrologueTest, CaptionRowsComeUpAtTheirMomentsWithTheirKeys) {
    ASSERT_NE(OpenPrologue(), nullptr);
    ASSERT_EQ(cs->textLine.size(), 5u);
    std::vector<RowShown> seen;
    std::vector<bool> was(5, false);
    size_t nextPanel = 0;
    // The last caption comes up at 59.35 s, so stopping at 62.5 s leaves it time to fade out while
    // the prologue, which ends at 66.5 s, is still running.
    while (Now() < 62.5f) {
        Step();
        for (int i = 0; i < 5; ++i) {
            PreIntroText* row = cs->textLine[static_cast<size_t>(i)].Get();
            const bool shown = row->Showing();
            // Only the change from hidden to showing is recorded, so a row that is reused gives
            // one entry per appearance; row 0 gives eight. The text is read in that same frame, so
            // the row must already hold its new caption when it appears. Rows are visited in index
            // order, which fixes the order of entries within a frame.
            if (shown && !was[static_cast<size_t>(i)]) seen.push_back({i, row->txt->text, Now()});
            was[static_cast<size_t>(i)] = shown;
        }
        // Each moment is checked once, in the first frame that reaches it, and at most one is
        // taken per frame.
        if (nextPanel < PANELS.size() && Now() >= PANELS[nextPanel].at) {
            EXPECT_EQ(PanelShown(), PANELS[nextPanel].panel) << "at " << Now();
            ++nextPanel;
        }
    }
    // The last entry, at 66 s, lies beyond the end of the loop, so one entry is left over.
    EXPECT_EQ(nextPanel, PANELS.size() - 1);
    // The sizes must agree before the loop uses one index for both lists. A missing or extra
    // appearance stops the test here.
    ASSERT_EQ(seen.size(), CAPTIONS.size());
    for (size_t n = 0; n < CAPTIONS.size(); ++n) {
        const RowShown& want = CAPTIONS[n];
        EXPECT_EQ(seen[n].row, want.row) << want.key;
        EXPECT_EQ(seen[n].key, om().lm->GetLocalizedText(want.key)) << want.key;
        EXPECT_NEAR(seen[n].at, want.at, FRAME_SLACK) << want.key;
    }
    // All rows are down again once the last caption has gone.
    for (auto& row : cs->textLine) EXPECT_FALSE(row->Showing());
}

TEST_F(PrologueTest, TheWindSwellsToItsLevelAndDiesWithTheFirstPanel) {
    ASSERT_NE(OpenPrologue(), nullptr);
    eng::AudioSource* wind = cs->Sound(CutscenePreIntro::SOUND_WIND);
    ASSERT_NE(wind, nullptr);
    RunTo(1.5f);
    EXPECT_EQ(Played("SFX/PrologueWind"), 1);
    // 1.5 s at 0.1 per second gives 0.15.
    EXPECT_NEAR(wind->volume(), 0.15f, 0.01f) << "a tenth of full volume per second";
    RunTo(7.5f);
    EXPECT_NEAR(wind->volume(), CutscenePreIntro::WIND_VOLUME, 0.01f) << "and no further";
    RunTo(9.5f);
    EXPECT_NEAR(wind->volume(), CutscenePreIntro::WIND_VOLUME - 0.15f, 0.01f);
    RunTo(12);
    // At most zero, not exactly zero, so a final step that goes below it passes too.
    EXPECT_LE(wind->volume(), 0.0f);
}

TEST_F(PrologueTest, TheWitchComesUpAfterTheLastRowOfTheThirdPanel) {
    ASSERT_NE(OpenPrologue(), nullptr);
    ASSERT_TRUE(cs->witchRend && cs->faceAnim && cs->handAnim);
    RunTo(24.9f);
    EXPECT_FALSE(cs->handAnim->enabled());
    RunTo(25.1f);
    EXPECT_TRUE(cs->handAnim->enabled()) << "the hand moves from 25 s";
    EXPECT_FLOAT_EQ(cs->witchRend->color.a, 0);
    RunTo(32.0f);
    EXPECT_FLOAT_EQ(cs->witchRend->color.a, 0) << "the witch waits for the last row to go";
    // That makes 32.05 s. At 32.6 s her alpha should be about 0.55, and the 0.05 allowed is three
    // frames of a one-second fade.
    const float witchStart = 31.85f + 0.2f;  // the last row's fade-out, then 0.2 s
    RunTo(32.6f);
    EXPECT_NEAR(cs->witchRend->color.a, Now() - witchStart, 0.05f) << "she comes up over one second";
    EXPECT_FALSE(cs->handAnim->enabled());
    EXPECT_TRUE(cs->faceAnim->GetCurrentAnimatorStateInfo(0).IsName("WizardHead-Wait"));
    // The sound belongs to the end of her fade: it has not played at 32.6 s, while she is half
    // visible, and has played once by 33.1 s, just after the fade ends at 33.05 s.
    EXPECT_EQ(Played("SFX/PrologueWitch"), 0);
    RunTo(33.1f);
    EXPECT_FLOAT_EQ(cs->witchRend->color.a, 1);
    EXPECT_EQ(Played("SFX/PrologueWitch"), 1);
}

TEST_F(PrologueTest, TheEndAsksForTheIntroSceneAt66AndAHalfSeconds) {
    ASSERT_NE(OpenPrologue(), nullptr);
    RunTo(66.4f);
    EXPECT_FALSE(om().loading);
    // StepUntil gives a negative result when the condition is not met within its limit, so this
    // also fails if the load is never asked for.
    ASSERT_GE(StepUntil([&] { return om().loading; }, 30), 0);
    EXPECT_NEAR(Now(), 66.5f, FRAME_SLACK);
    ASSERT_TRUE(ReachScene(68, 600));
    EXPECT_TRUE(log.Contains("scene loaded: 68"));
}

TEST_F(PrologueTest, ASkipDuringTheThirdPanelGoesToTheTitleNotTheIntro) {
    ASSERT_NE(OpenPrologue(), nullptr);
    RunTo(30);
    ConfirmSkip(cs);
    // Read after ConfirmSkip returns, when skippedCutscene is already set, so the time spent
    // opening and answering the dialog is not counted in the delay.
    const float confirmed = Now();
    ASSERT_GE(StepUntil([&] { return om().loading; }, 60), 0);
    EXPECT_NEAR(Now() - confirmed, Cutscene::SKIP_LOAD_DELAY, FRAME_SLACK);
    ASSERT_TRUE(ReachScene(1, 600));
    EXPECT_FALSE(log.Contains("scene loaded: 68"));
}

// The captions of each language: its translation, its story font, and in the tall scripts rows
// spread 8 units further apart per row.
class PrologueLanguageTest : public PrologueTest, public ::testing::WithParamInterface<int> {};

TEST_P(PrologueLanguageTest, FirstCaptionInTheLanguageWithItsFontAndRowSpacing) {
    const int lang = GetParam();
    std::vector<float> sceneY;
    float sceneSize = 0;
    // This must be assigned before OpenPrologue, since Open calls it once, between finding the
    // cutscene and the step that runs its set-up. Afterwards the scene's own row heights and text
    // size can no longer be read, because the set-up applies the language's spacing and font scale
    // to them. It captures locals by reference, so it is good only while this test runs.
    onLoad = [&] {
        for (int i = 0; i < 5; ++i)
            sceneY.push_back(eng::GameObject::Find(("Row" + std::to_string(i)).c_str())->transform()->position().y);
        sceneSize = eng::GameObject::Find("Row0")->GetComponent<PreIntroText>()->txt->characterSize;
    };
    ASSERT_NE(OpenPrologue(lang), nullptr);
    ASSERT_EQ(om().lm->GetLanguage(), lang);
    const bool tall = om().lm->LargeGothic();
    // The shift grows with the row: in a tall script row 0 stays where it was, while row 3 stands
    // 24 units lower.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(cs->textLine[static_cast<size_t>(i)]->transform()->position().y,
                        sceneY[static_cast<size_t>(i)] - (tall ? 8.0f * i : 0.0f))
            << "row " << i;
    // The third row comes up at 5 s, so by now the first three captions are all showing.
    RunTo(5.6f);
    const char* keys[] = {"In the tower of", "the wise wizard", "Senexis..."};
    for (int i = 0; i < 3; ++i) {
        PreIntroText* row = cs->textLine[static_cast<size_t>(i)].Get();
        ASSERT_TRUE(row->Showing()) << i;
        EXPECT_EQ(row->txt->text, om().lm->GetLocalizedText(keys[i]));
        EXPECT_EQ(row->txtShadow->text, row->txt->text);
        EXPECT_EQ(row->txt->font, FontReplacer::ChoiceFor(lang, FontReplacer::FONT_GOTH).font);
        // The third key is only a name, so it is not required to differ from its translation.
        if (lang != L::LAN_EN && i < 2) {
            EXPECT_NE(row->txt->text, keys[i]) << "translated";
        }
    }
    // Rows stand at least a glyph apart, the tall scripts too.
    for (int i = 0; i + 1 < 5; ++i) {
        // Row i stands above row i + 1 and y grows upwards, so the difference is positive. It is
        // measured against the upper row's glyph height.
        PreIntroText* a = cs->textLine[static_cast<size_t>(i)].Get();
        PreIntroText* b = cs->textLine[static_cast<size_t>(i) + 1].Get();
        EXPECT_GE(a->transform()->position().y - b->transform()->position().y, a->txt->glyphHeight()) << i;
    }
    // Each story font draws at its own size from the font table, against the scene's layout for
    // the base font; none of them at the table's raw tenths.
    EXPECT_FLOAT_EQ(cs->textLine[0]->txt->characterSize,
                    sceneSize * FontReplacer::GlyphScale(lang, FontReplacer::FONT_GOTH));
    // The height of the base font at the scene's own size. Twice this leaves room for story fonts
    // that draw taller, yet a size wrong by a factor of ten still fails.
    const float baseHeight =
        sceneSize * static_cast<float>(eng::FontLibrary::Instance().Face("Fonts/Alagard-extended").pixelSize);
    EXPECT_LT(cs->textLine[0]->txt->glyphHeight(), 2 * baseHeight) << "no glyphs ten times too tall";
}

// Each language boots the scene afresh as a test of its own. The test's name comes from dictPath,
// indexed by the language number, so those entries must be unique and made of characters that
// GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Languages, PrologueLanguageTest,
                         ::testing::Values(L::LAN_EN, L::LAN_GE, L::LAN_RU, L::LAN_AR, L::LAN_JA, L::LAN_KO),
                         [](const auto& info) { return LocalizationMaster().dictPath[info.param]; });

}  // namespace
