// The developer buttons: the hidden pair that switches developer mode on (only in a --dev run),
// the three that show only in developer mode, the touch-threshold readout, the level unlock that
// keeps what was played, and the game state's handle once its object is gone.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "engine/render/TextMesh.h"
#include "game/ui/DebugUnlockButton.h"
#include "game/ui/SetInvincibilityButton.h"
#include "game/ui/TouchThresholdReadout.h"
#include "game/ui/UnlockAllLevelsButton.h"

using eng::GameObject;

// Adds a full tap to the button world, for tests that care about the result of a press and not
// about its timing.
class DeveloperButtonTest : public ButtonWorldTest {
protected:
    // The release arrives in the first of the last three frames. The other two cover the 0.02 s
    // tail at 1/60 s, so a button that acts on release has acted as well by the time Tap returns.
    void Tap(float x, float y) {
        PointerDown(x, y);
        Step();
        PointerUp(x, y);
        Step(3);
    }
};

// Taps the two buttons in turn, with two wrong taps mixed in, and checks the mode after each
// round. Without the dev switch the same taps must leave both counts at 0.
TEST_F(DeveloperButtonTest, ThePairSwitchesDeveloperModeOnAfterAlternatePressesInADevRunOnly) {
    for (bool dev : {true, false}) {
        SCOPED_TRACE(dev ? "--dev" : "player's run");
        DevMode::Set(dev);
        Build();
        GameObject* soundObj = GameObject::Create("UnlockSound");
        eng::AudioSource* sound = soundObj->AddComponent<eng::AudioSource>();
        sound->SetClip("SFX/ButtonClick");
        // The button with polarity 0 has to be pressed first, the one with polarity 1 second, and
        // so on in turn.
        DebugUnlockButton* a = Make<DebugUnlockButton>("A", -50, 0, [&](DebugUnlockButton& x) {
            x.polarity = 0;
            x.sound = sound;
        });
        DebugUnlockButton* b = Make<DebugUnlockButton>("B", 50, 0, [](DebugUnlockButton& x) { x.polarity = 1; });
        // The partners can be linked only once both exist, and still before their first frame.
        a->partner = b;
        b->partner = a;
        Step(2);
        // B first, and A twice in a row: neither counts.
        Tap(50, 0);
        EXPECT_EQ(a->count, 0);
        // Even rounds tap A at -50, odd rounds B at 50, so the first counted press is A's.
        for (int i = 0; i < DebugUnlockButton::DEBUG_UNLOCK_PRESSES; ++i) {
            float x = i % 2 == 0 ? -50.0f : 50.0f;
            Tap(x, 0);
            // A second tap on A where B is due. If it counted, the total would be reached a round
            // early and the check below would fail.
            if (i == 0) Tap(-50, 0);
            // Checked after each press, so switching on too early fails as well as not switching
            // on at all.
            EXPECT_EQ(om->debugMode, dev && i == DebugUnlockButton::DEBUG_UNLOCK_PRESSES - 1) << "press " << i;
        }
        EXPECT_EQ(a->count, dev ? DebugUnlockButton::DEBUG_UNLOCK_PRESSES : 0);
        // Both buttons hold the same count, although each tap lands on only one of them.
        EXPECT_EQ(b->count, a->count);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

// The buttons decide for themselves during set-up whether to stay active. One frame after being
// made, each must be on or off just as debugMode says.
TEST_F(DeveloperButtonTest, TheDeveloperButtonsShowOnlyInDeveloperMode) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        Build();
        // Has to be set before the buttons are made, because they look at it when set up.
        om->debugMode = debug;
        std::vector<Button*> made = {
            Make<SetInvincibilityButton>("Invinc"),
            Make<UnlockAllLevelsButton>("Unlock"),
            Make<TouchThresholdReadout>("Touch"),
        };
        Step();
        for (Button* b : made) EXPECT_EQ(b->gameObject()->activeSelf(), debug) << b->gameObject()->name;
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(DeveloperButtonTest, InvincibilityFlipsAndShowsItsState) {
    Build();
    om->debugMode = true;
    GameObject* text = GameObject::Create("Display");
    eng::TextMesh* display = text->AddComponent<eng::TextMesh>();
    Make<SetInvincibilityButton>("Invinc", 0, 0, [&](SetInvincibilityButton& x) { x.display = display; });
    Step(2);
    // The text is filled in before any press, so the set-up shows the state too.
    EXPECT_EQ(display->text, "OFF");
    // Flag and text are stored in pairs, so a label lagging one press behind its flag would be
    // caught.
    std::vector<std::pair<bool, std::string>> seen;
    for (int i = 0; i < 2; ++i) {
        Tap(0, 0);
        seen.emplace_back(om->debugInvinc, display->text);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<bool, std::string>>{{true, "ON"}, {false, "OFF"}}));
}

// Each press raises the base once, whatever look or trigger the data gives the readout: its own
// step never runs the press timer or the release.
TEST_F(DeveloperButtonTest, TheTouchReadoutActsOncePerPressInEveryMode) {
    struct Case {
        const char* what;
        bool animate, release;
    };
    for (const Case& c : {Case{"plain", false, false}, Case{"animated", true, false}, Case{"on release", true, true}}) {
        SCOPED_TRACE(c.what);
        Build();
        om->debugMode = true;
        GameObject* text = GameObject::Create("Display");
        eng::TextMesh* display = text->AddComponent<eng::TextMesh>();
        Make<TouchThresholdReadout>("Touch", 0, 0, [&](TouchThresholdReadout& x) {
            x.display = display;
            x.animateOnClick = c.animate;
            x.triggerOnRelease = c.release;
        });
        Step(2);
        std::vector<float> bases;
        // Seven presses take the base through its wrap: it rises by 5 up to 50, then goes to 0 and
        // climbs again.
        for (int i = 0; i < 7; ++i) {
            Tap(0, 0);
            bases.push_back(om->baseTouchThreshold);
        }
        // A press that acted twice would skip values, giving 35 and 45 where 30 and 35 are due.
        EXPECT_EQ(bases, (std::vector<float>{30, 35, 40, 45, 50, 0, 5}));
        // Written through a stream because std::to_string would add six decimals to the number.
        // The readout shows the result of GetTouchThreshold, not the raw base collected above.
        std::ostringstream shown;
        shown << om->GetTouchThreshold();
        EXPECT_EQ(display->text, shown.str());
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

// Calls the unlock on three kinds of level, cleared, open and untouched, plus a boss level, once
// for the levels alone and once with gems and treasures.
TEST_F(DeveloperButtonTest, UnlockingAllLevelsKeepsWhatWasPlayed) {
    for (bool hundo : {false, true}) {
        SCOPED_TRACE(hundo ? "with gems" : "levels only");
        Build();
        const OverMaster::LevelState cleared(2, 2, 1, 3, 61.5f, 70.25f, -1, true, 4);
        const OverMaster::LevelState played(1, 1, 0, 2, 80, 0, -1, true, 1);
        om->levelStates[0] = cleared;
        om->levelStates[1] = played;
        const int bossLevel = 7;
        // Makes sure that the gem check on this level further down really looks at a boss.
        ASSERT_TRUE(om->isBoss[bossLevel]);
        om->UnlockAllLevels(hundo);

        OverMaster::LevelState wantCleared = cleared;
        // Compares the whole record, so its times and gems must be unchanged too, in both passes.
        EXPECT_EQ(om->levelStates[0], wantCleared) << "a cleared level is never lowered";

        // An open level is opened again by the map's cascade, its records kept.
        OverMaster::LevelState wantPlayed = played;
        // The level goes back to state 0 with its target in gotoState: 1 for open, or 2 when gems
        // are given too. Whatever is not changed here must equal the played record.
        wantPlayed.state = 0;
        wantPlayed.gotoState = hundo ? 2 : 1;
        // Gems are filled up only in this pass; otherwise the level keeps the counts it was played
        // with.
        if (hundo) {
            wantPlayed.bGemCount = 1;
            wantPlayed.gGemCount = 3;
        }
        EXPECT_EQ(om->levelStates[1], wantPlayed);

        // Level 2 was never set above, so it shows what the unlock does to a level without
        // records.
        const OverMaster::LevelState& locked = om->levelStates[2];
        EXPECT_EQ(locked.state, 0) << "the map's cascade opens it";
        EXPECT_EQ(locked.gotoState, hundo ? 2 : 1);
        EXPECT_EQ(locked.gGemCount, hundo ? 3 : 0);
        EXPECT_EQ(om->levelStates[bossLevel].gGemCount, 0) << "bosses hold no gems";
        EXPECT_EQ(om->treasureCollection[0], hundo);
        // The last treasure stays missing in both passes, so the gem unlock does not hand out the
        // full collection.
        EXPECT_FALSE(om->treasureCollection[OverMaster::NUM_TREASURES - 1]);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(DeveloperButtonTest, TheGameStateHandleIsClearedWithItsObjectAndANewOneTakesOver) {
    Build();
    ASSERT_EQ(OverMaster::Instance(), om.Get());
    // No step follows before the checks, so the handle must be cleared by the destroy itself and
    // not a frame later.
    GameObject::Destroy(om->gameObject());
    EXPECT_EQ(OverMaster::instance.Raw(), nullptr) << "no handle to a dead object";
    EXPECT_EQ(OverMaster::Instance(), nullptr);
    Step();
    // The new object has the same name and the same two state components as the one just
    // destroyed.
    GameObject* again = GameObject::Create("OverMaster");
    again->AddComponent<LocalizationMaster>();
    OverMaster* fresh = again->AddComponent<OverMaster>();
    // The new game state takes over the handle in its set-up. Were the old one still registered,
    // the new object could be taken for a second copy and removed.
    Step();
    EXPECT_EQ(OverMaster::Instance(), fresh);
    EXPECT_FALSE(again->IsDestroyed()) << "not taken for a duplicate";
}
