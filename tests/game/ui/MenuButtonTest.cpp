// Menu buttons and keys for any window of buttons: the save-dependent menu button, the maker's
// button with the game service's pair, and the selector that gives a window's first button the
// focus, moves it with the arrows, confirms with Submit and goes back with Cancel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "game/state/DataMaster.h"
#include "game/state/SocialMaster.h"
#include "game/ui/ButtonSelector.h"
#include "game/ui/menus/BrindlowButton.h"
#include "game/ui/menus/GoToMenuButton.h"

using eng::GameObject;
using eng::Vector3;

class MenuButtonTest : public ButtonWorldTest {
protected:
    // Press and release each get a frame of their own, so the key is seen going down and is up
    // again before the next one. One call therefore takes two frames.
    void Key(const std::string& key) {
        Queue("key down " + key);
        Step();
        Queue("key up " + key);
        Step();
    }
};

TEST_F(MenuButtonTest, TheSaveDependentButtonHidesOnAFreshInstallationOnly) {
    struct Case {
        bool saved;
        int hardMode;
        bool shown;
    };
    // Hard mode counts as a sign of earlier play as soon as it is no longer locked, even if it is
    // still waiting to be unlocked. The button hides only when both signs are missing.
    const Case cases[] = {
        {false, OverMaster::UL_LOCKED, false},
        {true, OverMaster::UL_LOCKED, true},
        {false, OverMaster::UL_TOUNLOCK, true},
        {false, OverMaster::UL_UNLOCKED, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.saved) + " " + std::to_string(c.hardMode));
        Build();
        if (c.saved) DataMaster::SetInt("Save-0-PlayerInfo-SaveExists", 1);
        om->unlockableStates[OverMaster::UNLOCKABLE_HARDMODE] = c.hardMode;
        GoToMenuButton* b = Make<GoToMenuButton>("Continue", 0, 0, [](GoToMenuButton& x) { x.hideIfNoSave = true; });
        GoToMenuButton* plain = Make<GoToMenuButton>("Options", 0, 30);
        Step();
        EXPECT_EQ(b->gameObject()->activeSelf(), c.shown);
        EXPECT_TRUE(plain->gameObject()->activeSelf());
        // Every object is destroyed and a frame is run so that the destruction takes effect before
        // the next case builds its world.
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
        // The save flag written in the second case has to go, or the later cases would show the
        // button because of the save and prove nothing about hard mode.
        eng::Prefs::DeleteAll();
    }
}

TEST_F(MenuButtonTest, SigningInMovesTheMakersButtonDownAndShowsTheServiceButtons) {
    Build();
    SocialMaster* sm = om->gameObject()->AddComponent<SocialMaster>();
    om->sm = sm;
    GameObject* holder = GameObject::Create("Holder");
    // The holder stands away from the origin, so a button placed by world position instead of
    // local position would miss the values checked below.
    holder->transform()->SetPosition({10, 20, 0});
    GameObject* ach = GameObject::Create("Achievements");
    GameObject* lead = GameObject::Create("Leaderboards");
    BrindlowButton* b = Make<BrindlowButton>("Maker", 0, 0, [&](BrindlowButton& x) {
        x.transform()->SetParent(holder->transform(), false);
        ach->transform()->SetParent(holder->transform(), false);
        lead->transform()->SetParent(holder->transform(), false);
        x.achievementsButton = ach;
        x.leaderboardButton = lead;
    });
    // Signing out again at the end shows that the layout follows the login state both ways and is
    // not just changed once.
    for (bool signedIn : {false, true, false}) {
        SCOPED_TRACE(signedIn);
        sm->loggedIn = signedIn;
        Step();
        EXPECT_FLOAT_EQ(b->transform()->localPosition().y, signedIn ? BrindlowButton::SIGNED_IN_Y : 0);
        EXPECT_EQ(ach->activeSelf(), signedIn);
        EXPECT_EQ(lead->activeSelf(), signedIn);
        if (signedIn) {
            EXPECT_FLOAT_EQ(ach->transform()->localPosition().x, -BrindlowButton::SERVICE_BUTTON_X);
            EXPECT_FLOAT_EQ(lead->transform()->localPosition().x, BrindlowButton::SERVICE_BUTTON_X);
            EXPECT_FLOAT_EQ(lead->transform()->localPosition().y, BrindlowButton::SERVICE_BUTTON_Y);
        }
    }
}

// A window of three buttons under one object with a selector that lists none: it takes its
// children, in order.
class WindowTest : public MenuButtonTest {
protected:
    // The window is built while inactive and the selector is added after the buttons, so the
    // children are all in place when the window first opens.
    void MakeWindow(bool withBack) {
        window = GameObject::Create("Window");
        window->SetActive(false);
        const char* names[] = {"First", "Second", "Third"};
        for (int i = 0; i < 3; ++i) {
            CountingButton* b = Make(names[i], 0, 40.0f - 30.0f * i, [&](CountingButton& x) {
                x.transform()->SetParent(window->transform(), true);
                x.animateOnClick = true;
            });
            buttons.push_back(b);
        }
        // Back is a child like the others and comes last, so the arrows reach it after Third
        // whether or not it is the cancel button.
        back = Make("Back", -100, -60, [&](CountingButton& x) { x.transform()->SetParent(window->transform(), true); });
        sel = window->AddComponent<ButtonSelector>();
        if (withBack) sel->cancelButton = back;
    }
    std::string Focused() const { return sel->Selected() ? sel->Selected()->gameObject()->name : "none"; }

    GameObject* window = nullptr;
    std::vector<CountingButton*> buttons;
    CountingButton* back = nullptr;
    ButtonSelector* sel = nullptr;
};

TEST_F(WindowTest, AWindowOpensOnItsFirstButtonAndTheArrowsMoveTheFocus) {
    Build();
    MakeWindow(false);
    window->SetActive(true);
    Step();
    EXPECT_EQ(Focused(), "First");
    std::vector<std::string> seen;
    // Down and Right both step forward through the list and Up steps back; going on from Back
    // wraps round to First. The layout on screen plays no part: Right moves along a column.
    for (const char* key : {"Down", "Down", "Up", "Right", "Right", "Right"}) {
        Key(key);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Second", "Third", "Second", "Third", "Back", "First"}));
    // Closed and opened again: the first button again.
    Key("Down");
    window->SetActive(false);
    Step();
    window->SetActive(true);
    Step();
    EXPECT_EQ(Focused(), "First");
}

TEST_F(WindowTest, SubmitClicksTheFocusedButtonAndCancelTheBackButton) {
    for (bool withBack : {true, false}) {
        SCOPED_TRACE(withBack);
        Build();
        MakeWindow(withBack);
        window->SetActive(true);
        Step();
        Key("Down");
        Key("Return");
        // These buttons animate their click before they act, so the action is counted only after
        // 20 frames.
        Step(20);
        EXPECT_EQ(buttons[1]->actedFrames.size(), 1u);
        EXPECT_TRUE(buttons[0]->actedFrames.empty());
        Key("Backspace");
        Step(20);
        // Without a cancel button set, Backspace presses nothing, even though a button named Back
        // is among the children.
        EXPECT_EQ(back->actedFrames.size(), withBack ? 1u : 0u);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
        // MakeWindow appends to this list. Without the clear, the first three entries in the
        // second round would still point at destroyed buttons.
        buttons.clear();
    }
}

TEST_F(WindowTest, HiddenButtonsAreSkippedAndSetButtonsOpensAnotherWindow) {
    Build();
    MakeWindow(false);
    buttons[0]->gameObject()->SetActive(false);
    window->SetActive(true);
    Step();
    EXPECT_EQ(Focused(), "Second") << "the first shown one";
    // From Second the focus goes to Third and then Back, and the next Down wraps to Second,
    // passing over the hidden First.
    Key("Down");
    Key("Down");
    EXPECT_EQ(Focused(), "Back");
    Key("Down");
    EXPECT_EQ(Focused(), "Second");

    // The first argument is the new list in focus order, the second its cancel button. The focus
    // moves within the call, so no frame is run before the check.
    sel->SetButtons({back, buttons[2]}, buttons[2]);
    EXPECT_EQ(Focused(), "Back");
    Key("Backspace");
    Step(20);
    EXPECT_EQ(buttons[2]->actedFrames.size(), 1u) << "its cancel button";
}
