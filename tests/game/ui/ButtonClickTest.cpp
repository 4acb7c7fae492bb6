// The click model every button shares: when each trigger mode acts, on real time, which button a
// press over several lands on, locks, faces per language, and the interface sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonFixture.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/ButtonSelector.h"

using eng::GameObject;

// The counting subclass comes from ButtonFixture.h, and Make adds it by type, so each test reads
// its result from actedFrames: how many entries there are and which frame each holds.
GLANCE_COMPONENT(CountingButton, Button) {}

class ButtonClickTest : public ButtonWorldTest {};

namespace {

// Touch goes through queued device events and is felt only in the next frame. Key calls
// ButtonSelector::Press directly between two frames.
enum class Start { Touch, Key };

// One row of the timing table. The expected wait is a function of dt and not a number, because the
// same row runs at two frame lengths and the waits are rounded up to whole frames.
struct Timeline {
    const char* what;
    Start start;
    bool triggerOnRelease, animateOnClick, ignoreAnimDelay;
    // Frames from the press (touch or key) or, in release mode, from the release to the action.
    int (*frames)(float dt);
};

// An offset of 0 means that the action runs in the anchor frame itself: during the press frame for
// a touch, inside the Press call for a key.
int Now(float) { return 0; }
// The press frame's own step is the first to count the 0.1 s down.
int AfterPressLook(float dt) { return FramesToCover(Button::BUTTON_PRESS_SECONDS, dt) - 1; }
// The release frame only starts the 0.02 s tail.
int AfterTail(float dt) { return FramesToCover(Button::BUTTON_RELEASE_SECONDS, dt); }
// A key confirm shows the pressed look for 0.1 s from the next frame, then the 0.02 s tail.
int AfterKeyLook(float dt) { return FramesToCover(Button::BUTTON_PRESS_SECONDS, dt); }
// Each wait is rounded up to whole frames on its own. At 1/60 s that gives 6 + 2 = 8 frames, at
// 0.02 s it gives 5 + 1 = 6.
int AfterKeyLookAndTail(float dt) {
    return AfterKeyLook(dt) + FramesToCover(Button::BUTTON_RELEASE_SECONDS, dt);
}

// The flags are triggerOnRelease, animateOnClick and ignoreAnimDelay, in that order. The last one
// does not shorten the 0.1 s look of a touch in press mode; it drops only the 0.02 s tail, so an
// animated release acts at once and an animated key confirm acts when its look ends.
const Timeline TIMELINES[] = {
    {"press, plain", Start::Touch, false, false, false, Now},
    {"press, plain, no delay", Start::Touch, false, false, true, Now},
    {"press, animated", Start::Touch, false, true, false, AfterPressLook},
    {"press, animated, no delay", Start::Touch, false, true, true, AfterPressLook},
    {"release", Start::Touch, true, false, false, AfterTail},
    {"release, animated", Start::Touch, true, true, false, AfterTail},
    {"release, animated, no delay", Start::Touch, true, true, true, Now},
    {"key, animated", Start::Key, false, true, false, AfterKeyLookAndTail},
    {"key, animated, no delay", Start::Key, false, true, true, AfterKeyLook},
    {"key, plain", Start::Key, false, false, false, Now},
};

// With the press frame this makes six frames inside the button, enough to cover the 0.1 s press
// time at both frame lengths, so a release-mode button wrongly running on the press timer would
// act while held.
constexpr int HOLD_FRAMES = 5;

}  // namespace

// Runs the ten rows at two frame lengths and two time scales, 40 small worlds in all. The expected
// frame counts never depend on the scale, which is what proves that the waits run on real time.
TEST_F(ButtonClickTest, EveryModeActsOnceAtItsTimeOnRealTime) {
    // At 1/60 s the tail is 1.2 frames and rounds up to 2. At 0.02 s both waits divide evenly,
    // into 5 frames and 1, and the small slack in FramesToCover keeps float error from adding one
    // more.
    for (float dt : {1.0f / 60.0f, 0.02f}) {
        for (float scale : {1.0f, 0.0f}) {
            for (const Timeline& t : TIMELINES) {
                SCOPED_TRACE(std::string(t.what) + " dt " + std::to_string(dt) + " scale " + std::to_string(scale));
                Build(dt);
                // At scale 0 the scaled clock stands still, so a countdown on it would never end
                // and the button would never act.
                eng::Time::timeScale = scale;
                CountingButton* b = Make("B", 0, 0, [&](CountingButton& c) {
                    c.triggerOnRelease = t.triggerOnRelease;
                    c.animateOnClick = t.animateOnClick;
                    c.ignoreAnimDelay = t.ignoreAnimDelay;
                });
                // Lets the button finish its set-up before the press.
                Step(2);
                long anchor;
                if (t.start == Start::Key) {
                    ButtonSelector::Press(b);
                    // No frame has run since the call, so this is still the number of the last
                    // finished frame. A plain key press must have acted already, under that same
                    // number.
                    anchor = eng::Time::frameCount;
                    if (t.animateOnClick) {
                        EXPECT_TRUE(b->animFrame) << "the pressed look at once";
                    }
                } else {
                    PointerDown(0, 0);
                    Step();
                    // The queued press was delivered in the step just run, so its frame is the
                    // current one.
                    anchor = eng::Time::frameCount;
                    if (!t.triggerOnRelease) PointerUp(0, 0);  // the release plays no part
                    if (t.triggerOnRelease) {
                        // The pressed look belongs to animateOnClick alone: a plain release-mode
                        // button is held without changing its picture.
                        EXPECT_EQ(b->animFrame, t.animateOnClick) << "held inside";
                        Step(HOLD_FRAMES);
                        EXPECT_TRUE(b->actedFrames.empty()) << "nothing while held";
                        PointerUp(0, 0);
                        Step();
                        // Moves the anchor from the press to the release, or the length of the
                        // hold would be counted into the wait.
                        anchor = eng::Time::frameCount;
                        EXPECT_FALSE(b->animFrame) << "the up look at the release";
                    }
                }
                // Far longer than the longest expected wait of 8 frames, so a second, unwanted
                // action would also be recorded. In press mode the queued release arrives in the
                // first of these frames.
                Step(30);
                // Stops the test here when nothing acted, since the next line reads the first
                // entry.
                ASSERT_EQ(b->actedFrames.size(), 1u);
                EXPECT_EQ(b->actedFrames[0] - anchor, t.frames(dt));
                EXPECT_FALSE(b->animFrame);
                EXPECT_EQ(b->animateTimer, 0) << "idle again";
                EXPECT_EQ(b->rend->sprite, UP_LOOK);
                // Each pass builds its own camera, OverMaster and button, so the old ones are
                // removed and one frame runs on the emptied world before the next Build.
                for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
                Step();
                // The next Build runs its first frame at normal speed. If an assertion leaves the
                // test early, the fixture's destructor restores the scale instead.
                eng::Time::timeScale = 1;
            }
        }
    }
}

// A press that falls between the first press and its action must neither act itself nor be kept
// for later, and it must not leave the button stuck.
TEST_F(ButtonClickTest, PressesDuringTheWindowAreIgnored) {
    struct Case {
        const char* what;
        bool release;
    };
    for (const Case& c : {Case{"press mode, 0.1 s window", false}, Case{"release mode, 0.02 s tail", true}}) {
        SCOPED_TRACE(c.what);
        Build();
        CountingButton* b = Make("B", 0, 0, [&](CountingButton& x) {
            x.animateOnClick = true;
            x.triggerOnRelease = c.release;
        });
        Step(2);
        PointerDown(0, 0);
        Step();
        if (c.release) {
            PointerUp(0, 0);
            Step();
        } else {
            PointerUp(0, 0);
            Step();
        }
        // Guards the test itself: with the timer already at 0 the second press would be a valid
        // new one. In press mode it lands in the third of the six frames. In release mode it lands
        // in the first of the two tail frames.
        ASSERT_GT(b->animateTimer, 0) << "inside the window";
        PointerDown(0, 0);
        Step();
        PointerUp(0, 0);
        // Long enough for the first press to act and for an ignored press to show up if it had
        // been stored.
        Step(30);
        EXPECT_EQ(b->actedFrames.size(), 1u);
        // Idle again, the next press counts.
        PointerDown(0, 0);
        Step();
        PointerUp(0, 0);
        // The second action proves that the ignored press left no hold or timer behind.
        Step(30);
        EXPECT_EQ(b->actedFrames.size(), 2u);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

// Walks one hold out of the button, back in and out again, then makes a second hold that ends
// inside. The box reaches 10 to each side and 5 up and down, so x = 40 is outside while (2, 1) and
// (3, 2) are inside.
TEST_F(ButtonClickTest, ReleaseModeFollowsTheFingerAndCancelsOutside) {
    Build();
    CountingButton* b = Make("B", 0, 0, [](CountingButton& x) {
        x.triggerOnRelease = true;
        x.animateOnClick = true;
    });
    Step(2);
    PointerDown(0, 0);
    Step();
    EXPECT_TRUE(b->animFrame);
    // The button is still held here; only the look follows the pointer.
    PointerMove(40, 0);
    Step();
    EXPECT_FALSE(b->animFrame) << "slid off";
    EXPECT_EQ(b->rend->sprite, UP_LOOK);
    PointerMove(2, 1);
    Step();
    EXPECT_TRUE(b->animFrame) << "slid back in";
    EXPECT_EQ(b->rend->sprite, DOWN_LOOK);
    PointerMove(40, 0);
    Step();
    PointerUp(40, 0);
    // The tail takes two frames at 1/60 s, so ten would show a late action too.
    Step(10);
    EXPECT_TRUE(b->actedFrames.empty()) << "released outside";
    // The hold has to end even though the release missed the box, or the next press would start
    // from a stale state.
    EXPECT_FALSE(b->heldDown);
    PointerDown(0, 0);
    Step();
    // The release is at another point than the press: being inside the box is what counts, not
    // staying still.
    PointerUp(3, 2);
    Step(10);
    EXPECT_EQ(b->actedFrames.size(), 1u) << "released inside";
}

TEST_F(ButtonClickTest, ADisabledButtonDropsItsPendingAction) {
    Build();
    CountingButton* b = Make("B", 0, 0, [](CountingButton& x) { x.animateOnClick = true; });
    Step(2);
    PointerDown(0, 0);
    // The action is due five frames after the press frame, so after two steps it is still pending.
    Step(2);
    b->SetEnabled(false);
    // The wait would have run out several times over in these frames. The 20 after the button is
    // switched on again show that the action was dropped and not merely paused.
    Step(20);
    b->SetEnabled(true);
    Step(20);
    EXPECT_TRUE(b->actedFrames.empty());
}

// Two overlapping buttons get one press and exactly one may act. The order of the tests is depth
// first, then sortingOrder, then which button was made last.
TEST_F(ButtonClickTest, APressGoesToTheFrontMostButton) {
    struct Case {
        const char* what;
        float zA, zB;
        int orderA, orderB;
        // False makes A last. In the first three rows the expected winner is the one made first,
        // so creation order alone cannot explain the result.
        bool bMadeLast;
        const char* expected;
    };
    // The camera stands at z = -10, so the lower z is the nearer one: -2 lies in front of -1.
    const Case cases[] = {
        {"nearer z wins", -1, -2, 0, 0, false, "B"},
        {"nearer z wins over a later one", -2, -1, 0, 0, true, "A"},
        {"same z: drawn on top", -1, -1, 5, 2, true, "A"},
        {"same z and order: shown last", -1, -1, 0, 0, true, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        // Builds the configure function for one button. The values are captured by copy because
        // the returned lambda runs after place has ended.
        auto place = [](float z, int order) {
            return [z, order](CountingButton& x) {
                x.overrideZSet = true;
                x.transform()->SetPosition({x.transform()->position().x, 0, z});
                x.rend->sortingOrder = order;
            };
        };
        CountingButton *a = nullptr, *b = nullptr;
        if (c.bMadeLast) {
            a = Make("A", 0, 0, place(c.zA, c.orderA));
            b = Make("B", 5, 0, place(c.zB, c.orderB));
        } else {
            b = Make("B", 5, 0, place(c.zB, c.orderB));
            a = Make("A", 0, 0, place(c.zA, c.orderA));
        }
        Step(2);
        // Set again after the set-up frames, so that the press meets the exact depths and centres
        // of the table.
        a->transform()->SetPosition({0, 0, c.zA});
        b->transform()->SetPosition({5, 0, c.zB});
        // A covers x from -10 to 10 and B from -5 to 15, so 3 is on both. The later press uses 12,
        // which only B covers, or -8, which only A covers, to reach the loser.
        PointerDown(3, 0);  // over both
        Step();
        PointerUp(3, 0);
        Step(5);
        CountingButton* winner = std::string(c.expected) == "A" ? a : b;
        CountingButton* loser = winner == a ? b : a;
        EXPECT_EQ(winner->actedFrames.size(), 1u);
        EXPECT_TRUE(loser->actedFrames.empty());
        // Where only one lies, it takes the press.
        PointerDown(c.expected[0] == 'A' ? 12 : -8, 0);
        Step();
        // The release point does not matter, because these plain buttons act on the press.
        PointerUp(0, 0);
        Step(5);
        EXPECT_EQ(loser->actedFrames.size(), 1u);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(ButtonClickTest, ALockedButtonInFrontStillTakesThePress) {
    Build();
    CountingButton* back = Make("Back", 0, 0);
    CountingButton* front = Make("Front", 0, 0, [](CountingButton& x) {
        x.locked = true;
        x.overrideZSet = true;
    });
    Step(2);
    // Both boxes cover the same area, so depth alone puts the locked one in front.
    front->transform()->SetPosition({0, 0, -2});
    PointerDown(0, 0);
    Step();
    PointerUp(0, 0);
    Step(5);
    // The locked button takes the press without acting on it, and the press does not fall through
    // to the open button behind.
    EXPECT_TRUE(front->actedFrames.empty());
    EXPECT_TRUE(back->actedFrames.empty());
}

// The lock is looked at once, a short delay after set-up. Only UL_UNLOCKED opens it; UL_TOUNLOCK
// still counts as locked. Debug mode leaves the lock and its padlock in place but lets the press
// act.
TEST_F(ButtonClickTest, LocksOpenOnlyForAnUnlockedStateAndDebugModePassesThem) {
    struct Case {
        int state;
        bool debug;
        bool lockedAfter, acts;
    };
    const Case cases[] = {
        {OverMaster::UL_LOCKED, false, true, false},
        {OverMaster::UL_TOUNLOCK, false, true, false},
        {OverMaster::UL_UNLOCKED, false, false, true},
        {OverMaster::UL_LOCKED, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state) + (c.debug ? " debug" : ""));
        Build();
        // Set before the button is made, so that its delayed check finds the state of this row.
        om->unlockableStates[OverMaster::UNLOCKABLE_SOUNDTEST] = c.state;
        om->debugMode = c.debug;
        GameObject* padlock = GameObject::Create("Padlock");
        // Starts hidden, so a padlock found showing afterwards was switched on by the button.
        padlock->SetActive(false);
        CountingButton* b = Make("B", 0, 0, [&](CountingButton& x) {
            x.locked = true;
            x.lockSprite = padlock;
            x.unlockableNum = OverMaster::UNLOCKABLE_SOUNDTEST;
        });
        Step();
        EXPECT_TRUE(b->locked) << "until 0.1 s after the set-up";
        // 0.1 s is 6 frames at 1/60 s; the one added makes sure that the check has run.
        Step(FramesToCover(Button::BUTTON_SETUP_DELAY, eng::Time::fixedStep) + 1);
        EXPECT_EQ(b->locked, c.lockedAfter);
        EXPECT_EQ(padlock->activeSelf(), c.lockedAfter);
        PointerDown(0, 0);
        Step();
        PointerUp(0, 0);
        Step(5);
        EXPECT_EQ(b->actedFrames.size(), c.acts ? 1u : 0u);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(ButtonClickTest, AButtonHiddenBeforeItsLockCheckChecksWhenShownAgain) {
    // The title hides its windows two frames after opening, before the delayed check runs.
    Build();
    om->unlockableStates[OverMaster::UNLOCKABLE_SOUNDTEST] = OverMaster::UL_UNLOCKED;
    CountingButton* b = Make("B", 0, 0, [&](CountingButton& x) {
        x.locked = true;
        x.unlockableNum = OverMaster::UNLOCKABLE_SOUNDTEST;
    });
    // Only two of the six frames of the delay have passed when the button is hidden.
    Step(2);
    b->gameObject()->SetActive(false);
    // Eight frames, more than the whole delay, and still locked: the check does not run while the
    // button is hidden.
    Step(FramesToCover(Button::BUTTON_SETUP_DELAY, eng::Time::fixedStep) + 2);
    EXPECT_TRUE(b->locked);
    // No frame runs before the next line, so the check has to happen within SetActive itself.
    b->gameObject()->SetActive(true);
    EXPECT_FALSE(b->locked);
}

TEST_F(ButtonClickTest, InterfaceDisabledRefusesPressesUnlessTheButtonOverridesIt) {
    for (bool overrides : {false, true}) {
        SCOPED_TRACE(overrides);
        Build();
        CountingButton* b = Make("B", 0, 0, [&](CountingButton& x) { x.overrideDisabledUI = overrides; });
        // Stands at x = 60 and covers 50 to 70, clear of the first button, so each press reaches
        // one of them only.
        CountingButton* other = Make("Other", 60, 0, [](CountingButton& x) { x.disableUIOnClick = true; });
        Step(2);
        PointerDown(60, 0);
        Step();
        PointerUp(60, 0);
        Step();
        // Without this click the interface would still be enabled and the rest of the pass would
        // prove nothing.
        ASSERT_EQ(other->actedFrames.size(), 1u);
        EXPECT_TRUE(om->uiDisabled) << "the click switched the interface off";
        PointerDown(0, 0);
        Step();
        PointerUp(0, 0);
        Step(5);
        EXPECT_EQ(b->actedFrames.size(), overrides ? 1u : 0u);
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}

TEST_F(ButtonClickTest, FacesFollowTheLanguageWithinAFrame) {
    Build();
    // Makes a configure function that gives the button a face renderer on a child object and the
    // number of the face to show.
    auto withFace = [](int id) {
        return [id](CountingButton& x) {
            GameObject* face = GameObject::Create("Face");
            face->transform()->SetParent(x.transform(), false);
            x.faceSprite = face->AddComponent<eng::SpriteRenderer>();
            x.faceSpriteID = id;
        };
    };
    CountingButton* shown = Make("Shown", 0, 0, withFace(3));
    CountingButton* later = Make("Later", 0, 30, withFace(5));
    // Hidden before its first frame, so it sees none of the language changes below while they
    // happen.
    later->gameObject()->SetActive(false);
    Step(10);
    // Gives an empty name when the language has no such sprite. The loop asserts that it is not
    // empty, or two missing faces would compare as equal.
    auto faceOf = [&](int id) {
        const eng::Sprite* s = lm->GetButtonSprite(id);
        return s ? s->name : std::string();
    };
    std::vector<std::string> seen;
    for (int lang : {LocalizationMaster::LAN_FR, LocalizationMaster::LAN_EN, LocalizationMaster::LAN_JA}) {
        SCOPED_TRACE(lang);
        lm->SetLanguage(lang);
        Step();
        ASSERT_FALSE(faceOf(3).empty());
        EXPECT_EQ(shown->faceSprite->sprite, faceOf(3));
        EXPECT_EQ(shown->curLang, lang);
        seen.push_back(shown->faceSprite->sprite);
    }
    EXPECT_NE(seen[0], seen[1]) << "each language its own face";
    // No step follows, so the face must be set as part of being shown, in Japanese, the last
    // language of the loop.
    later->gameObject()->SetActive(true);
    EXPECT_EQ(later->faceSprite->sprite, faceOf(5)) << "on being shown, in the language now set";
}

// The text's y is replaced by a fixed value for each look, while the face is shifted from its own
// faceOffset. Their x values, 4 and 2, must come through unchanged.
TEST_F(ButtonClickTest, ThePressedLookMovesTheTextAndTheFace) {
    Build();
    GameObject* text = GameObject::Create("Text");
    CountingButton* b = Make("B", 0, 0, [&](CountingButton& x) {
        text->transform()->SetParent(x.transform(), false);
        text->transform()->SetLocalPosition({4, 0, 0});
        GameObject* face = GameObject::Create("Face");
        face->transform()->SetParent(x.transform(), false);
        x.faceSprite = face->AddComponent<eng::SpriteRenderer>();
        x.faceOffset = {2, 3, 0};
        x.textOverlay = text;
    });
    Step();
    // Called directly, without a press, so that only the graphics change.
    b->SetButtonGraphics(true);
    EXPECT_EQ(text->transform()->localPosition(), (eng::Vector3{4, Button::BUTTON_TEXT_DOWN_Y, 0}));
    EXPECT_EQ(b->faceSprite->transform()->localPosition(), (eng::Vector3{2, 3 + Button::BUTTON_FACE_DOWN_SHIFT, 0}));
    EXPECT_EQ(b->rend->sprite, DOWN_LOOK);
    b->SetButtonGraphics(false);
    EXPECT_EQ(text->transform()->localPosition(), (eng::Vector3{4, Button::BUTTON_TEXT_UP_Y, 0}));
    EXPECT_EQ(b->faceSprite->transform()->localPosition(), (eng::Vector3{2, 3 + Button::BUTTON_FACE_UP_SHIFT, 0}));
    EXPECT_EQ(b->rend->sprite, UP_LOOK);
    // Make placed the button at z = 0 and overrideZSet was left alone, so this depth comes from
    // the set-up.
    EXPECT_FLOAT_EQ(b->transform()->position().z, Button::BUTTON_Z) << "pulled to the interface depth";
}

TEST_F(ButtonClickTest, KeyConfirmSoundsAClickAndALockedButtonItsRefusal) {
    struct Case {
        const char* what;
        bool locked;
        const char* clip;
    };
    for (const Case& c : {Case{"unlocked", false, "SFX/ButtonClick"}, Case{"locked", true, "SFX/ButtonLock"}}) {
        SCOPED_TRACE(c.what);
        Build();
        CountingButton* b = Make("B", 0, 0, [&](CountingButton& x) {
            x.animateOnClick = true;
            // Only three frames run in each pass, fewer than the six of the set-up delay, so the
            // lock still has this value at the confirm.
            x.locked = c.locked;
        });
        Step(2);
        // The history is shared by the passes, so earlier sounds are cleared to leave only those
        // of this confirm.
        eng::AudioDevice::ClearHistory();
        b->StartRoutine(b->OnKeyConfirm());
        Step();
        std::vector<std::string> played;
        for (const auto& e : eng::AudioDevice::History()) played.push_back(e.clip);
        // Compares the whole list: one clip and no other, so a locked button must not click as
        // well.
        EXPECT_EQ(played, std::vector<std::string>{c.clip});
        for (GameObject* root : world.RootObjects()) GameObject::Destroy(root);
        Step();
    }
}
