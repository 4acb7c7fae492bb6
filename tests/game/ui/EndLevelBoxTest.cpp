// The results box: its layout per kind of level and the order and timing of its reveals, frame
// by frame at both fixed steps the game runs at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/BackToMapButton.h"
#include "game/ui/Button.h"
#include "game/ui/ButtonSelector.h"
#include "game/ui/EndLevelBox.h"

using eng::GameObject;
using eng::Vector3;

namespace {

// Opens the results box from its prefab with chosen tallies and checks what it shows, frame by
// frame. Open writes the tallies into gm and only then switches the box on. Watch steps the world
// and turns each sprite change, together with that frame's sounds, into a Reveal, which the tests
// compare with lists built from the box's own timing constants. go and box hold the latest box and
// are shared by the helpers, so Open must come before Sprite or Watch. Tests that loop over cases
// build the world for each one and empty it afterwards.
struct Reveal {
    int frame;  // counted from the box's first frame, which is frame 1
    int icon;
    std::string sprite;
    std::string clip;  // the sound played with it
    bool operator==(const Reveal&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Reveal& r) {
    return os << "{frame " << r.frame << ", icon " << r.icon << ", " << r.sprite << ", " << r.clip << "}";
}

// Frames of step dt until seconds have passed.
int FramesFor(float seconds, float dt) { return static_cast<int>(std::ceil(seconds / dt - 1e-3)); }

const char* GREEN = "HUD/ResultGem_Green";
const char* BLUE = "HUD/ResultGem_Blue";
const char* HIDDEN = "HUD/ResultGem_Hidden";
const char* GREEN_MISSED = "HUD/ResultGem_GreenMissed";
const char* BLUE_MISSED = "HUD/ResultGem_BlueMissed";
const char* SND_GREEN = "SFX/ResultGemGreen";
const char* SND_BLUE = "SFX/ResultGemBlue";
const char* SND_TREASURE = "SFX/ResultTreasure";
const char* SND_MISSED = "SFX/ResultMissed";

}  // namespace

class EndLevelBoxTest : public BoxTest {
protected:
    struct Tally {
        int green = 0, blue = 0, treasure = -1;
        bool boss = false, rush = false, speedrunEnded = false;
    };

    // The level's tallies, then the box switched on as the level's end does.
    EndLevelBox& Open(const Tally& t) {
        gm->gemCountG = t.green;
        gm->gemCountB = t.blue;
        gm->gotTreasure = t.treasure;
        gm->isBossLevel = t.boss;
        gm->inBossRush = t.rush;
        gm->speedrunEnded = t.speedrunEnded;
        gm->levelEnded = true;
        go = Make("prefabs/EndLevelBox.json");
        box = go->GetComponent<EndLevelBox>();
        // Nothing steps in here, so after Open the icons still stand where the scene put them, and
        // the next Step is the box's frame 1.
        go->SetActive(true);
        return *box;
    }

    std::string Sprite(int icon) const {
        return box->collectionIcons[icon]->GetComponent<eng::SpriteRenderer>()->sprite;
    }

    // Every icon change over the next frames, with the sound of its frame.
    std::vector<Reveal> Watch(int frames) {
        std::vector<std::string> last(EndLevelBox::ELB_ICON_COUNT);
        std::vector<Reveal> out;
        for (int f = 1; f <= frames; ++f) {
            // Cleared before each step so that the history holds this frame's sounds alone.
            eng::AudioDevice::ClearHistory();
            Step();
            // last is filled after the first step, so the hidden sprites that the layout puts up
            // in frame 1 don't count as reveals.
            if (f == 1)
                for (int i = 0; i < EndLevelBox::ELB_ICON_COUNT; ++i) last[i] = Sprite(i);
            std::string clip;
            // Two sounds in one frame join as "A+B", which matches no expected clip, so a doubled
            // sound fails the comparison.
            for (const auto& e : eng::AudioDevice::History()) clip += (clip.empty() ? "" : "+") + e.clip;
            bool any = false;
            for (int i = 0; i < EndLevelBox::ELB_ICON_COUNT; ++i) {
                if (Sprite(i) == last[i]) continue;
                out.push_back({f, i, Sprite(i), clip});
                last[i] = Sprite(i);
                any = true;
            }
            // A sound with no visible change (a missed item shown as it already was) still counts.
            if (!any && !clip.empty()) out.push_back({f, -1, "", clip});
        }
        return out;
    }

    GameObject* go = nullptr;
    EndLevelBox* box = nullptr;
};

// Found gems fill the green icons from the left and the missed ones still take a turn each. On a
// boss level the gem icons are passed over without using up time, so the treasure comes right at
// the first delay.
TEST_F(EndLevelBoxTest, RevealsOneIconAtATimeInOrder) {
    struct Case {
        const char* what;
        Tally tally;
        // icon, sprite, clip in reveal order; the first comes 0.45 s in, each next 0.25 s later
        std::vector<std::tuple<int, std::string, std::string>> reveals;
    };
    const std::vector<Case> cases = {
        {"two green gems and the blue one, no treasure",
         {2, 1, -1},
         {{0, GREEN, SND_GREEN}, {1, GREEN, SND_GREEN}, {2, GREEN_MISSED, SND_MISSED}, {3, BLUE, SND_BLUE}}},
        {"everything, with treasure 7",
         {3, 1, 7},
         {{0, GREEN, SND_GREEN},
          {1, GREEN, SND_GREEN},
          {2, GREEN, SND_GREEN},
          {3, BLUE, SND_BLUE},
          {4, "HUD/Treasure_07", SND_TREASURE}}},
        {"nothing at all",
         {0, 0, -1},
         {{0, GREEN_MISSED, SND_MISSED},
          {1, GREEN_MISSED, SND_MISSED},
          {2, GREEN_MISSED, SND_MISSED},
          {3, BLUE_MISSED, SND_MISSED}}},
        {"a boss level with its treasure", {0, 0, 11, true}, {{4, "HUD/Treasure_11", SND_TREASURE}}},
        {"a boss level without it", {0, 0, -1, true}, {}},
    };
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at dt " + std::to_string(dt));
            Build(dt);
            Open(c.tally);
            std::vector<Reveal> expected;
            // A delay of 0.45 s is 27 frames at 1/60 s and, as 22.5 rounds up, 23 at 0.02 s.
            // FramesFor takes off 0.001 before rounding so that a quotient a hair above 27 doesn't
            // become 28.
            int frame = FramesFor(EndLevelBox::ELB_FIRST_REVEAL_DELAY, dt);
            for (auto& [icon, sprite, clip] : c.reveals) {
                expected.push_back({frame, icon, sprite, clip});
                // Each wait is rounded up by itself because no leftover time is carried into the
                // next. At 0.02 s an interval of 0.25 s takes 13 frames, so the reveals fall on
                // 23, 36 and 49, where rounding the total of 0.95 s would give 48.
                frame += FramesFor(EndLevelBox::ELB_REVEAL_INTERVAL, dt);
            }
            // The last of five reveals comes about 1.45 s in, so watching for 2.5 s also catches
            // any surplus reveal or sound.
            EXPECT_EQ(Watch(static_cast<int>(2.5f / dt)), expected);
            for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
            Step();
        }
    }
}

// A treasure moves the whole row, itself included, 10 to the left. On a boss level the gem icons
// are blank, nothing shifts, and the treasure stands 30 to the right of the first icon.
TEST_F(EndLevelBoxTest, TheLayoutBeforeTheFirstReveal) {
    struct Case {
        const char* what;
        Tally tally;
        std::vector<std::string> sprites;  // icons 0..4 on the box's first frame
        float shift;                       // every icon's move to the left
        bool treasureBesideFirst;          // the boss layout: treasure next to the first icon
    };
    const std::vector<Case> cases = {
        {"no treasure", {1, 0, -1}, {HIDDEN, HIDDEN, HIDDEN, HIDDEN, ""}, 0, false},
        {"a treasure", {1, 0, 3}, {HIDDEN, HIDDEN, HIDDEN, HIDDEN, "HUD/Treasure_03_Hidden"}, 10, false},
        {"a boss level's treasure", {0, 0, 5, true}, {"", "", "", "", "HUD/Treasure_05_Hidden"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        Open(c.tally);
        // Taken before the first step, which does the layout, so the differences checked below are
        // the box's own shift.
        std::vector<Vector3> before;
        for (auto& icon : box->collectionIcons) before.push_back(icon->transform()->localPosition());
        Step();
        std::vector<std::string> sprites;
        for (int i = 0; i < EndLevelBox::ELB_ICON_COUNT; ++i) sprites.push_back(Sprite(i));
        EXPECT_EQ(sprites, c.sprites);
        // Covers the three green icons and the blue one. The treasure is checked apart because the
        // boss layout puts it elsewhere.
        for (int i = 0; i < EndLevelBox::ELB_ICON_GREEN_FIRST + 4; ++i)
            EXPECT_FLOAT_EQ(box->collectionIcons[i]->transform()->localPosition().x, before[i].x - c.shift);
        Vector3 t = box->collectionIcons[EndLevelBox::ELB_ICON_TREASURE]->transform()->localPosition();
        if (c.treasureBesideFirst)
            EXPECT_EQ(t, (Vector3{before[0].x + 30, before[0].y, 0}));
        else
            EXPECT_FLOAT_EQ(t.x, before[4].x - c.shift);
        EXPECT_TRUE(box->gemMeterBG->activeSelf());
        for (auto& b : box->buttons) EXPECT_TRUE(b->activeSelf());
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

// The reduced layout hides the gem meter, skips the reveals and spreads the remaining buttons
// around the middle: two at -39 and 39, one alone at 0.
TEST_F(EndLevelBoxTest, RushesAndFinishedSpeedrunsGetTheReducedLayout) {
    struct Case {
        const char* what;
        Tally tally;
        std::vector<bool> shown;  // exit, restart, next
        std::vector<float> x;     // local x of the shown ones
    };
    const std::vector<Case> cases = {
        {"a rush", {3, 1, -1, false, true}, {true, true, false}, {-39, 39}},
        {"a finished speedrun", {3, 1, -1, false, false, true}, {true, false, false}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        Open(c.tally);
        Step();
        std::vector<bool> shown;
        std::vector<float> x;
        for (auto& b : box->buttons) {
            shown.push_back(b->activeSelf());
            if (b->activeSelf()) x.push_back(b->transform()->localPosition().x);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(x, c.x);
        EXPECT_FALSE(box->gemMeterBG->activeSelf());
        // Keys and pads land on the exit button.
        ButtonSelector* sel = go->GetComponent<ButtonSelector>();
        ASSERT_NE(sel, nullptr);
        EXPECT_EQ(sel->Selected(), box->buttons[EndLevelBox::ELB_BUTTON_EXIT]->GetComponent<Button>());
        // Watch also reports a sound that comes without a sprite change, so an empty list means
        // silence too.
        EXPECT_TRUE(Watch(120).empty()) << "no reveals";
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(EndLevelBoxTest, SlidesInOnRealTimeButRevealsWaitForGameTime) {
    Build();
    Open({3, 1, -1});
    eng::Time::timeScale = 0;
    Step();
    // The slide starts 256 to the right of the camera, so 5/6 of that, about 213.3, is left after
    // one frame even with game time stopped.
    EXPECT_NEAR(go->transform()->position().x, CAM_X + 256 * 5.0f / 6, 1e-3) << "the first frame eases a sixth in";
    EXPECT_EQ(go->transform()->position().z, 0);
    EXPECT_TRUE(Watch(90).empty());
    EXPECT_NEAR(go->transform()->position().x, CAM_X, 0.01);
    EXPECT_NEAR(go->transform()->position().y, CAM_Y, 0.01);
    // The 91 frames run so far have used up none of the wait, so the first reveal still needs its
    // full 27 frames from here.
    eng::Time::timeScale = 1;
    std::vector<Reveal> r = Watch(FramesFor(0.45f, 1.0f / 60));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].icon, 0);
    EXPECT_EQ(r[0].frame, FramesFor(0.45f, 1.0f / 60));
}

TEST_F(EndLevelBoxTest, HoldingAnyInputHurriesTheReveals) {
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        SCOPED_TRACE(dt);
        Build(dt);
        Open({3, 1, 2});
        // The key stays down all through Watch and is released afterwards, so that it isn't still
        // held when the loop goes on to the other step.
        Next("key down X");
        std::vector<Reveal> r = Watch(40);
        ASSERT_EQ(r.size(), 5u);
        // Cut to 0.05 s on the first frame, then one each 0.05 s after the frame that cuts the wait.
        int cut = FramesFor(EndLevelBox::ELB_HURRIED_INTERVAL, dt);
        // A wait of 0.05 s is 3 frames at both steps, as 2.5 rounds up at 0.02 s. The five reveals
        // therefore fall on frames 4, 8, 12, 16 and 20, well inside the 40 watched.
        EXPECT_EQ(r[0].frame, 1 + cut);
        for (size_t i = 1; i < r.size(); ++i) {
            EXPECT_EQ(r[i].icon, static_cast<int>(i));
            EXPECT_EQ(r[i].frame - r[i - 1].frame, 1 + cut);
        }
        Next("key up X");
        Step();
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(EndLevelBoxTest, ASecondResetLaysOutFromTheScenePositionsAgain) {
    Build();
    // The treasure matters here because it makes the row shift by 10. A Reset that started from
    // the current positions would leave the icons 20 to the left.
    Open({1, 0, 4});
    Step();
    std::vector<float> once;
    for (auto& icon : box->collectionIcons) once.push_back(icon->transform()->localPosition().x);
    box->Reset();
    std::vector<float> twice;
    for (auto& icon : box->collectionIcons) twice.push_back(icon->transform()->localPosition().x);
    EXPECT_EQ(twice, once);
    EXPECT_EQ(box->displayCounter, 0);
}

TEST_F(EndLevelBoxTest, TheExitButtonSaysLeaveInARushOrAfterASpeedrun) {
    struct Case {
        const char* what;
        Tally tally;
        int face;
    };
    const std::vector<Case> cases = {
        {"a plain level", {3, 1, -1}, 0},
        {"a rush", {0, 0, -1, false, true}, BackToMapButton::BACK_TO_MAP_FACE_LEAVE},
        {"a finished speedrun", {3, 1, -1, false, false, true}, BackToMapButton::BACK_TO_MAP_FACE_LEAVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        Open(c.tally);
        Step();
        auto* exit = box->buttons[EndLevelBox::ELB_BUTTON_EXIT]->GetComponent<BackToMapButton>();
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->faceSpriteID, c.face);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(EndLevelBoxTest, KeysChooseOnlyOnceEverythingIsRevealed) {
    Build();
    Open({3, 1, -1});
    ButtonSelector* sel = go->GetComponent<ButtonSelector>();
    ASSERT_NE(sel, nullptr);
    Button* next = box->buttons[EndLevelBox::ELB_BUTTON_NEXT]->GetComponent<Button>();
    // Confirm hurries the reveals but presses nothing yet.
    for (int i = 0; i < 3; ++i) {
        // Three taps of 4 frames make 12 frames. Even at the hurried pace the fourth gem can't
        // come before frame 16, so the box is still revealing at each of these checks.
        Next("key down Return");
        Step(2);
        Next("key up Return");
        Step(2);
        EXPECT_FALSE(next->animFrame);
        EXPECT_FALSE(sel->marker->activeSelf());
    }
    // The counter also passes the empty treasure place, so it reaches ELB_ICON_COUNT although only
    // four icons are revealed.
    ASSERT_GE(StepUntil(120, [&] { return box->displayCounter >= EndLevelBox::ELB_ICON_COUNT; }), 0);
    // One more step lets the selector take up the end of the reveals and show its marker.
    Step();
    EXPECT_EQ(sel->Selected(), next);
    EXPECT_TRUE(sel->marker->activeSelf());
    Next("key down Return");
    Step();
    EXPECT_TRUE(next->animFrame) << "pressed";
}
