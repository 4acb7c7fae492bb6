// The road from the logos: the sign-in wait, then the prologue on the first run, else the
// unlock show or the title.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "GameStateFixture.h"
#include "game/state/SaveKeys.h"
#include "game/state/SocialMaster.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/LogoFader.h"

namespace {

// Boots the game from scene 0 and steps frames until the logo sequence hands over to another
// scene, with the store, the locale and the sign-in answer prepared before Boot so that the launch
// meets them. The tests follow three things: which scene comes next, how long the cover stays down
// for the sign-in, and what each logo shows on a given frame. Logo() finds the fader in the
// running scene, so it is called only after Boot. The last test looks at the store and the mixer
// after one frame instead.
class Launch : public GameStateTest {
protected:
    LogoFader* Logo() { return eng::GameObject::FindObjectOfType<LogoFader>(); }
};

// ReachScene compares scene numbers, so the cutscene number needs its offset added first.
constexpr int PROLOGUE = OverMaster::CUTSCENE_PREINTRO + OverMaster::OFFSET_FIRST_CUTSCENE;

TEST_F(Launch, FirstRunGoesToThePrologue) {
    Boot();
    ASSERT_TRUE(ReachScene(PROLOGUE));
    EXPECT_TRUE(log.Contains("Couldn't log in to Google Play"));
    // LaterLaunch sets this key to get past the prologue, so it must still be absent while the
    // prologue is the current scene.
    EXPECT_FALSE(DataMaster::HasKey(SaveKeys::SEEN_TITLE));
}

struct LaterRun {
    const char* name;
    int waitingUnlockable;  // -1: none
    int scene;
};
void PrintTo(const LaterRun& c, std::ostream* os) { *os << c.name; }
class LaterLaunch : public Launch, public ::testing::WithParamInterface<LaterRun> {};

TEST_P(LaterLaunch, GoesToTheTitleOrFirstToTheUnlockShow) {
    const LaterRun& c = GetParam();
    DataMaster::SetInt(SaveKeys::SEEN_TITLE, 1);
    DataMaster::SetInt(SaveKeys::OPTIONS_SAVE_EXISTS, 1);
    // UL_TOUNLOCK means earned but not yet shown, the state that sends the launch to the unlock
    // show. With -1 nothing is written and the title comes at once.
    if (c.waitingUnlockable >= 0)
        DataMaster::SetInt(SaveKeys::Unlockable(c.waitingUnlockable), OverMaster::UL_TOUNLOCK);
    Boot();
    ASSERT_TRUE(ReachScene(c.scene));
    if (c.scene == OverMaster::SCENE_UNLOCKING) {
        // The unlock show hands over to the title when it ends.
        EXPECT_EQ(om().goToSceneAfterUnlocking, OverMaster::SCENE_TITLE);
        // Called by hand in place of the show's own ending.
        om().GoToSceneAfterUnlocking();
        EXPECT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
    }
}
INSTANTIATE_TEST_SUITE_P(
    Cases, LaterLaunch,
    ::testing::Values(LaterRun{"NothingWaiting", -1, OverMaster::SCENE_TITLE},
                      LaterRun{"SoundTestWaiting", OverMaster::UNLOCKABLE_SOUNDTEST, OverMaster::SCENE_UNLOCKING},
                      LaterRun{"CreditsWaiting", OverMaster::UNLOCKABLE_CREDITS, OverMaster::SCENE_UNLOCKING}),
    [](const auto& info) { return std::string(info.param.name); });

// waitsFullTime is true both when no answer comes and when it comes after the limit, as with a
// delay of 30 seconds.
struct SignIn {
    const char* name;
    eng::SignInAnswer answer;
    float delay;
    bool waitsFullTime;
};
void PrintTo(const SignIn& c, std::ostream* os) { *os << c.name; }
class SignInWait : public Launch, public ::testing::WithParamInterface<SignIn> {};

// An answer ends the wait whether it is yes or no: SignedOut after 1 second lifts the cover just
// after 1 second, not at the limit.
TEST_P(SignInWait, TheLogosWaitForTheSignInAtMostFiveSeconds) {
    const SignIn& c = GetParam();
    eng::GameService::SetSignInAnswer(c.answer);
    eng::GameService::SetSignInDelay(c.delay);
    Boot();
    LogoFader* logo = Logo();
    ASSERT_NE(logo, nullptr);
    // The cover, opaque from the first frame, starts lifting once the wait is over.
    ASSERT_GT(StepUntil([&] { return logo->started() && logo->coverAlpha < 1; }, 1000), 0);
    // The clock starts with the launch, so the time now is the length of the wait. The 0.1 of
    // slack below covers the frames between the end of the wait and the first visible change.
    double waited = eng::Time::time;
    if (c.waitsFullTime) {
        EXPECT_GE(waited, LogoFader::SIGN_IN_WAIT);
        EXPECT_LT(waited, LogoFader::SIGN_IN_WAIT + 0.1);
    } else {
        EXPECT_GE(waited, c.delay);
        EXPECT_LT(waited, c.delay + 0.1);
    }
    // loginComplete tells that an answer came, loggedIn that it was yes. A timeout leaves both
    // false, and SignedOut sets only the first.
    EXPECT_EQ(om().sm->loginComplete, !c.waitsFullTime);
    EXPECT_EQ(om().sm->loggedIn, !c.waitsFullTime && c.answer == eng::SignInAnswer::SignedIn);
}
INSTANTIATE_TEST_SUITE_P(Cases, SignInWait,
                         ::testing::Values(SignIn{"SignedInAtOnce", eng::SignInAnswer::SignedIn, 0.0f, false},
                                           SignIn{"SignedOutAfterASecond", eng::SignInAnswer::SignedOut, 1.0f, false},
                                           SignIn{"NoAnswer", eng::SignInAnswer::NoAnswer, 0.0f, true},
                                           SignIn{"SignedInTooLate", eng::SignInAnswer::SignedIn, 30.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Launch, TheSequenceShowsEachLogoInTurnThenTheLoadingPicture) {
    // With no wait for the sign-in, the frames counted below belong to the fades alone.
    eng::GameService::SetSignInDelay(0);
    Boot();
    LogoFader* logo = Logo();
    // The scene's sprites show what the sequence says, on the frame it says it.
    auto shows = [](eng::SpriteRenderer* r) { return r->enabled() && r->color.a > 0; };
    Step();
    EXPECT_GT(logo->coverAlpha, 0.9f);  // the first frame is black, or nearly
    // StepUntil gives -1 on a timeout and 0 when the condition already holds, so 0 is a pass here.
    ASSERT_GE(StepUntil([&] { return logo->coverAlpha == 0; }), 0);
    ASSERT_TRUE(logo->rend && logo->brindlowLogo && logo->secondLogo);
    EXPECT_TRUE(logo->brindlowShown);
    EXPECT_FALSE(logo->secondLogoShown);
    EXPECT_FALSE(shows(logo->rend.Get()));
    EXPECT_TRUE(shows(logo->brindlowLogo.Get()));
    EXPECT_FALSE(shows(logo->secondLogo.Get()));
    // Waiting for more than half opacity, and not just for the flag, makes sure the comparison of
    // the two alphas below is not between two zeros.
    ASSERT_GE(StepUntil([&] { return logo->secondLogoShown && logo->secondLogoAlpha > 0.5f; }), 0);
    EXPECT_FALSE(logo->brindlowShown);
    EXPECT_FALSE(shows(logo->brindlowLogo.Get()));
    EXPECT_EQ(logo->secondLogo->color.a, logo->secondLogoAlpha);
    ASSERT_GE(StepUntil([&] { return logo->finished; }), 0);
    // The sequence ends with the cover opaque again, which hides the change of scene.
    EXPECT_EQ(logo->coverAlpha, 1);
    EXPECT_EQ(logo->secondLogoAlpha, 1);
    EXPECT_TRUE(logo->knightShown);
    EXPECT_TRUE(om().loading);  // on its way to the prologue
}

TEST_F(Launch, FirstRunStoresTheDefaultOptionsAndTheSystemLanguage) {
    eng::System::SetLocaleOverride("fr_CA.UTF-8");
    BootAndSetUp();
    struct Key {
        const std::string& key;
        int value;
    };
    const Key expected[] = {
        {SaveKeys::OPTIONS_SAVE_EXISTS, 1}, {SaveKeys::OPTIONS_BGM_LEVEL, 3},
        {SaveKeys::OPTIONS_SFX_LEVEL, 3},   {SaveKeys::OPTIONS_TIMER, 0},
        {SaveKeys::OPTIONS_GHOST, 0},       {SaveKeys::OPTIONS_MOUSE_FX, 0},
        {SaveKeys::OPTIONS_RUMBLE, 0},      {SaveKeys::OPTIONS_DISABLE_SHOULDER_STOP, 0},
        {SaveKeys::OPTIONS_LANGUAGE, 10},
    };
    auto all = eng::Prefs::All();
    // The equal count, together with the key checks below, proves that a first run stores nothing
    // beyond these nine keys.
    ASSERT_EQ(all.size(), std::size(expected));
    for (const Key& k : expected) {
        EXPECT_TRUE(DataMaster::HasKey(k.key)) << k.key;
        // The full int range accepts whatever is stored, and -99 is none of the expected values,
        // so a failed read cannot pass for one of the zeros.
        EXPECT_EQ(DataMaster::GetIntInRange(k.key, INT_MIN, INT_MAX, -99), k.value) << k.key;
    }
    // Both options default to level 3, which is -6 dB for music but 0 dB for effects, since the
    // two use different tables.
    float db = 0;
    eng::AudioMixer::Main().GetFloat("BGMVolume", db);
    EXPECT_EQ(db, -6);
    eng::AudioMixer::Main().GetFloat("SFXVolume", db);
    EXPECT_EQ(db, 0);
}

}  // namespace
