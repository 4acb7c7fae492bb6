// The level's title card: its timeline (drop, hold with the white flash, fly-out, finished) at
// both fixed steps, and its layout for short, two-line, marked, long, German and Arabic titles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/level/RecolorRenderer.h"
#include "game/ui/LevelIntroAnim.h"

using eng::GameObject;
using eng::Vector3;

namespace {

// Plays the level's title card and checks the frames on which it lands, finishes and switches off,
// then where it puts the ball and the text for different titles and languages. Open builds the
// world and the card without stepping; the first Step does the card's set-up and starts the drop.
// Show replaces a title in the static dictionary and lays the card out again at once, so positions
// can be compared without another step. Many expected positions are worked out from the measured
// text width, so they follow the font in use.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Looks at everything played since the last ClearHistory, so the caller has to clear before the
// step it asks about.
bool Played(const std::string& clip) {
    for (const auto& e : eng::AudioDevice::History())
        if (e.clip == clip) return true;
    return false;
}

}  // namespace

class LevelIntroAnimTest : public BoxTest {
protected:
    LevelIntroAnim& Open(float dt = 1.0f / 60.0f, int lang = LocalizationMaster::LAN_EN) {
        Build(dt);
        // Set before the card is made, so that the set-up in its first step already uses this
        // language.
        lm->curLang = lang;
        go = Make("prefabs/LevelIntroAnim.json");
        card = go->GetComponent<LevelIntroAnim>();
        go->SetActive(true);
        return *card;
    }
    // Lays the card out for level which with text as its dictionary entry.
    void Show(int which, const std::string& text) {
        // The key table must be filled before the next line looks up a title's key in it.
        card->InitLevelNames();
        LocalizationMaster::localizedDict[card->levelNames[which]] = text;
        card->SetLevelNameDisplay(which);
    }
    eng::TextMesh& Line(int i) { return *card->levelName[i]; }
    Vector3 Cam() const { return {CAM_X, CAM_Y, -10}; }
    // The card's measure of its text: the wider of the two lines.
    float Width() {
        // Measures the text and font the lines have now, so call it after the layout it is
        // compared with. An empty second line is left out.
        float w = Line(0).GetBounds().width;
        if (!Line(1).text.empty()) w = std::max(w, Line(1).GetBounds().width);
        return w;
    }

    GameObject* go = nullptr;
    LevelIntroAnim* card = nullptr;
};

TEST_F(LevelIntroAnimTest, DropsHoldsFinishesThenSwitchesOff) {
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        SCOPED_TRACE(dt);
        LevelIntroAnim& c = Open(dt);
        eng::Transform& ball = *c.ballRend->transform();
        Step();  // the set-up and the first step of the drop
        Vector3 start = c.startPos;
        ExpectNear(start, c.offsetPos + Vector3{0, 88, 0});
        // One step has already run, hence frame 1. The value -1 marks an event that hasn't been
        // seen yet.
        int frame = 1, landed = -1, finishedAt = -1, off = -1;
        float restX = c.offsetPos.x - 40;
        bool sawWhite = false, sawFade = false;
        // Drop, hold and fly-out take about 1/3 + 1.5 + 1 = 2.83 s together. The cap of 5 s ends
        // the loop if the card never switches off.
        while (off < 0 && frame < static_cast<int>(5 / dt)) {
            eng::AudioDevice::ClearHistory();
            Step();
            ++frame;
            if (!go->activeSelf()) {
                off = frame;
                break;
            }
            if (landed < 0 && c.ballRend->sprite == "HUD/IntroBall_Land") {
                landed = frame;
                EXPECT_TRUE(Played("SFX/IntroLand"));
                EXPECT_EQ(c.ballOverlayRend->sprite, "HUD/IntroBall_Land");
                EXPECT_FLOAT_EQ(ball.position().y, -32) << "lands at a world height";
                EXPECT_EQ(ball.localScale(), (Vector3{1, 1, 0}));
            } else if (landed < 0) {
                EXPECT_LT(ball.position().x, start.x + 1e-3) << "drops toward the left";
                EXPECT_FALSE(c.finished);
            }
            if (landed > 0 && finishedAt < 0) {
                if (c.finished) {
                    finishedAt = frame;
                    ExpectNear(ball.position(), {restX, CAM_Y, 0});
                    ExpectNear(c.textObj->transform()->position(), c.textDest);
                }
                eng::Color black = c.rRend[0]->GetRecolorGradient().cBlack;
                float held = (frame - landed) * dt;  // seconds into the hold
                // Full white is checked from one frame after 0.1 s until just short of 0.15 s.
                // Frame 8 of the hold (0.133 s) falls inside at 1/60 s and frame 7 (0.14 s) at
                // 0.02 s, so both steps get a sample.
                if (held > 0.1f + dt && held < 0.15f - 1e-4f) {
                    EXPECT_EQ(black, (eng::Color{1, 1, 1, 1}));
                    sawWhite = true;
                }
                if (held > 0.2f && held < 0.3f) {
                    // The tint fades in a straight line, from alpha 1 at posTimer 1.5 to 0 at 3.5.
                    // Beyond that the formula goes below zero, which is why the check after 0.4 s
                    // accepts negative values.
                    EXPECT_NEAR(black.a, 1.75f - 0.5f * c.posTimer, 1e-4);
                    EXPECT_EQ(c.rRend[1]->GetRecolorGradient().cWhite, black);
                    sawFade = true;
                }
                if (held > 0.4f) {
                    EXPECT_LE(black.a, 0) << "no tint once faded";
                }
            }
        }
        ASSERT_GT(landed, 0);
        ASSERT_GT(finishedAt, 0);
        ASSERT_GT(off, 0);
        // Each part ends on the first frame past its time.
        EXPECT_GT(landed * dt, 1 / 3.0f - 1e-4);
        // The two bounds leave room for rounding when a part's time is a whole number of frames.
        // At 1/60 s the drop may take 20 or 21 frames; at 0.02 s only 17 fits, since 16 frames are
        // 0.32 s and 17 are 0.34 s.
        EXPECT_LE((landed - 1) * dt, 1 / 3.0f + 1e-4);
        EXPECT_GT((finishedAt - landed) * dt, 1.5f - 1e-4);
        EXPECT_LE((finishedAt - landed - 1) * dt, 1.5f + 1e-4);
        EXPECT_GT((off - finishedAt) * dt, 1.0f - 1e-4);
        EXPECT_LE((off - finishedAt - 1) * dt, 1.0f + 1e-4);
        // The tint checks run only inside narrow time windows, so this makes sure that neither was
        // skipped.
        EXPECT_TRUE(sawWhite && sawFade);
        EXPECT_TRUE(c.finished);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(LevelIntroAnimTest, HeldForALookWhileDebugChecking) {
    LevelIntroAnim& c = Open();
    c.debugChecking = true;
    // Three seconds outlast the whole 2.83 s timeline, so the card would have switched itself off
    // by now without debugChecking.
    Step(static_cast<int>(3 * 60));
    EXPECT_TRUE(c.finished);
    EXPECT_EQ(c.state, LevelIntroAnim::LIA_STATE_FLYOUT);
    // The fly-out has been entered but its timer hasn't moved, which keeps the card at its resting
    // place.
    EXPECT_EQ(c.posTimer, 0);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(LevelIntroAnimTest, LaysOutShortTwoLineAndMarkedTitles) {
    struct Case {
        const char* what;
        int level;
        std::string text;
        std::string line1, line2;
        float lineGap;  // line 2's y below line 1
        float textDy;   // the text group below the card's centre
        float numberRaise;
        float sideShift;
    };
    const std::vector<Case> cases = {
        {"one name line", 4, "1-5*Rockslide", "Rockslide", "", 21, 44.5f, 0, 0},
        {"two lines, one @", 0, "1-1*Waddler's*Way@", "Waddler's", "Way", 20, 34.5f, 0, 0},
        {"# lowers, + raises the number, | shifts", 9, "2-2*Leafy*Glade##++|", "Leafy", "Glade", 23, 34.5f, 8, 10},
        {"the English glyph stand-ins", 25, "4-2*Han0in0*Gardens", "Hanging", "Gardens", 21, 34.5f, 0, 0},
    };
    LevelIntroAnim& c = Open();
    Step();
    // Read once, after the set-up and before the first Show. Every case is measured against the
    // same bases, so an offset left over from the title before would fail.
    const Vector3 numberBase = c.levelNumBasePos;
    const Vector3 line1Base = Line(0).transform()->localPosition();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Show(k.level, k.text);
        EXPECT_EQ(c.levelNum->text, k.text.substr(0, k.text.find('*')));
        EXPECT_EQ(c.levelNumOverlay->text, c.levelNum->text);
        EXPECT_EQ(Line(0).text, k.line1);
        EXPECT_EQ(Line(1).text, k.line2);
        EXPECT_EQ(c.levelNameOverlay[1]->text, k.line2);
        EXPECT_EQ(c.alignment, 1);
        ExpectNear(c.levelNum->transform()->localPosition(), numberBase + Vector3{0, k.numberRaise, 0});
        ExpectNear(Line(0).transform()->localPosition(), line1Base);
        EXPECT_NEAR(Line(1).transform()->localPosition().y, line1Base.y - k.lineGap, 1e-4);

        float w = Width();
        ASSERT_LT(w, c.forceCenteredBallThreshold);
        // The space that the text leaves out of 100 is halved and cut toward zero: a width of 61
        // gives 19.5 and so 19. Rounding instead of cutting would put the whole card one unit off.
        float g = std::trunc((100 - w) / 2);
        ExpectNear(c.offsetPos, Cam() + Vector3{g, 0, 10});
        ExpectNear(c.startPos, c.offsetPos + Vector3{0, 88, 0});
        ExpectNear(c.ballRend->transform()->position(), c.startPos);
        ExpectNear(c.textDest, c.offsetPos + Vector3{-27.5f - k.sideShift, -k.textDy, 0});
        ExpectNear(c.textStart, c.textDest + Vector3{256, 0, 0});
        ExpectNear(c.textObj->transform()->position(), c.textStart);
    }
}

TEST_F(LevelIntroAnimTest, AWideTitleCentresTheTextAndParksTheBall) {
    LevelIntroAnim& c = Open();
    Step();
    Show(38, "5-7*Under the Burning Mountain*of Everlasting Fire");
    float w = Width();
    ASSERT_GT(w, c.forceCenteredBallThreshold) << "the title must be wide for this test";
    // The lines are anchored at their left edge, so centring puts that edge half the width left of
    // the camera. The ball no longer follows the text width and drops at a fixed 43 to the left.
    EXPECT_NEAR(c.textDest.x, CAM_X - w / 2, 1e-3);
    EXPECT_NEAR(c.textDest.y, CAM_Y - 34.5f, 1e-3);
    ExpectNear(c.ballRend->transform()->position(), Cam() + Vector3{-43, 88, 10});
    ExpectNear(c.startPos, c.ballRend->transform()->position());
    ExpectNear(c.offsetPos, Cam() + Vector3{0, 0, 10});
    ExpectNear(c.textStart, c.textDest + Vector3{256, 0, 0});

    // A short title afterwards is laid out afresh.
    Show(4, "1-5*Rockslide");
    EXPECT_LT(Width(), c.forceCenteredBallThreshold);
    EXPECT_NEAR(c.offsetPos.x, CAM_X + std::trunc((100 - Width()) / 2), 1e-3);
}

TEST_F(LevelIntroAnimTest, GermanTitlesTooWideGetTheCondensedFont) {
    LevelIntroAnim& c = Open(1.0f / 60, LocalizationMaster::LAN_GE);
    Step();
    const std::string normal = Line(0).font;
    Show(3, "1-4*Grotte");
    EXPECT_EQ(Line(0).font, normal);
    // Tief would fit by itself, but the font changes on both lines and on their overlays together,
    // so that they still cover each other.
    Show(3, "1-4*Überflutete Unterwassergrottenhöhle*Tief");
    for (auto* lines : {&c.levelName, &c.levelNameOverlay})
        for (auto& t : *lines) EXPECT_EQ(t->font, LevelIntroAnim::LIA_FONT_CONDENSED);
}

TEST_F(LevelIntroAnimTest, ArabicRunsRightToLeft) {
    // Set up in English, so the lines stand where the scene put them.
    LevelIntroAnim& c = Open();
    Step();
    const float line1Y = Line(0).transform()->localPosition().y;
    // Setting curLang directly leaves the dictionary as it is; Show then puts in the Arabic title
    // itself.
    lm->curLang = LocalizationMaster::LAN_AR;
    Show(0, "1-1*طريق*المشاة");
    EXPECT_EQ(c.alignment, -1);
    for (eng::TextMesh* t : {c.levelNum.Get(), c.levelNumOverlay.Get(), c.levelName[0].Get(), c.levelName[1].Get(),
                             c.levelNameOverlay[0].Get(), c.levelNameOverlay[1].Get()})
        EXPECT_EQ(t->anchor, eng::TextAnchor::UpperRight);
    EXPECT_EQ(Line(0).font, LevelIntroAnim::LIA_FONT_ARABIC);
    EXPECT_FALSE(Line(0).text.empty());
    EXPECT_FALSE(Line(1).text.empty());
    EXPECT_NE(Line(0).text, "طريق") << "shaped for display";
    // The lines move up by the Arabic offset; the second sits 8 lower than elsewhere.
    EXPECT_NEAR(Line(0).transform()->localPosition().y, line1Y + 38, 1e-4);
    // The 29 is the plain gap of 21 plus the extra 8.
    EXPECT_NEAR(Line(1).transform()->localPosition().y - Line(0).transform()->localPosition().y, -29, 1e-4);
    // The same centring with its sign turned, so a width of 61 gives -19. The text offset of 27.5
    // and the 256 of the slide change sides as well.
    float g = std::trunc((100 - Width()) / 2 * -1);
    ExpectNear(c.offsetPos, Cam() + Vector3{g, 0, 10});
    ExpectNear(c.textDest, c.offsetPos + Vector3{27.5f, -34.5f, 0});
    ExpectNear(c.textStart, c.textDest - Vector3{256, 0, 0});

    // The ball drops toward the right and lands mirrored.
    float x0 = c.ballRend->transform()->position().x;
    Step(5);
    EXPECT_GT(c.ballRend->transform()->position().x, x0);
    // Together with the set-up step this makes 26 frames, past the 20 or 21 that the drop takes,
    // so the ball has landed.
    Step(20);
    EXPECT_EQ(c.ballRend->transform()->localScale(), (Vector3{-1, 1, 0}));
}

TEST_F(LevelIntroAnimTest, EveryLevelsTitleKeyIsInEveryDictionary) {
    LevelIntroAnim& c = Open();
    // No step has run here, so the key table is filled by hand.
    c.InitLevelNames();
    for (int lang = 0; lang < LocalizationMaster::COUNT_LAN; ++lang) {
        lm->SetLanguage(lang);
        SCOPED_TRACE(lm->GetLanguagePrefix());
        for (const std::string& key : c.levelNames) EXPECT_EQ(LocalizationMaster::localizedDict.count(key), 1u) << key;
    }
    // Shown in English, a title reads as its key without the marks and stand-ins.
    lm->SetLanguage(LocalizationMaster::LAN_EN);
    // The titles used here count from 0 with eight to a world: 15 = 8 + 7 is 2-8, just as 38 = 4 *
    // 8 + 6 is 5-7 in the wide title test.
    c.SetLevelNameDisplay(15);
    EXPECT_EQ(c.levelNum->text, "2-8");
    EXPECT_EQ(Line(0).text, "Mystery");
    EXPECT_EQ(Line(1).text, "Grove");
}
