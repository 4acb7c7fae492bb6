// Reports to the game service: posted when signed in, kept in the store while signed out and
// posted after the next sign-in.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "GameStateFixture.h"
#include "game/state/SaveKeys.h"
#include "game/state/SocialMaster.h"

namespace {

// Each test picks how the sign-in turns out, then works through OverMaster or SocialMaster and
// checks three places: the log, the queue keys in the store, and what the service received.
class Social : public GameStateTest {
protected:
    // Boots and lets the sign-in answer.
    SocialMaster& SignIn(eng::SignInAnswer answer) {
        // Answer and delay are set before Boot, because the sign-in starts with the game.
        eng::GameService::SetSignInAnswer(answer);
        eng::GameService::SetSignInDelay(0.1f);
        Boot(OverMaster::SCENE_TITLE);
        SocialMaster* sm = om().sm;
        EXPECT_NE(sm, nullptr);
        // loginComplete means that an answer came, whichever it was; loggedIn tells if it was a
        // yes. The delay of 0.1 s is about 6 frames at 60 per second, well inside the limit of 60.
        EXPECT_GE(StepUntil([&] { return sm->loginComplete; }, 60), 0);
        return *sm;
    }
};

// Reporting the same achievement twice logs twice but leaves a single key with the value 1, so it
// waits in the queue once. A time is cut to whole seconds before it is stored: 95.6 becomes 95.
TEST_F(Social, SignedOutReportsWaitInTheStore) {
    SocialMaster& sm = SignIn(eng::SignInAnswer::SignedOut);
    EXPECT_FALSE(sm.loggedIn);
    EXPECT_TRUE(log.Contains("Couldn't log in to Google Play"));
    om().RegisterAchievement(OverMaster::AC_GETSWORD);
    om().RegisterAchievement(OverMaster::AC_GETSWORD);
    om().SaveSpeedrunTime(OverMaster::SRMODE_SR_NORMAL_ANY, 95.6f);
    EXPECT_EQ(log.Count("Registering achievement #20"), 2);
    EXPECT_EQ(log.Count("Not logged in to post achievement 20"), 2);
    EXPECT_TRUE(log.Contains("Trying to report score 0, social not logged in"));
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::AchievementQueued(20)), 1);
    EXPECT_EQ(DataMaster::GetFloat(SaveKeys::ScoreQueued(0)), 95);
    EXPECT_TRUE(eng::GameService::PostedAchievements().empty());
}

// The queue is filled before the game starts, as if left by an earlier run. It is posted by rising
// index, so 3 comes before 20 although 20 was stored first. The NaN in slot 7 is not posted, and
// its key is removed too, so it cannot come back at every sign-in.
TEST_F(Social, TheQueueIsPostedAfterTheNextSignIn) {
    DataMaster::SetInt(SaveKeys::AchievementQueued(20), 1);
    DataMaster::SetInt(SaveKeys::AchievementQueued(3), 1);
    DataMaster::SetFloat(SaveKeys::ScoreQueued(0), 95);
    DataMaster::SetFloat(SaveKeys::ScoreQueued(7), std::numeric_limits<float>::quiet_NaN());
    SocialMaster& sm = SignIn(eng::SignInAnswer::SignedIn);
    EXPECT_TRUE(sm.loggedIn);
    EXPECT_TRUE(log.Contains("Logged in to Google Play"));
    const auto& posted = eng::GameService::PostedAchievements();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].id, SocialMaster::AchievementId(3));
    EXPECT_EQ(posted[1].id, SocialMaster::AchievementId(20));
    EXPECT_EQ(posted[0].percent, 100);
    const auto& scores = eng::GameService::PostedScores();
    ASSERT_EQ(scores.size(), 1u);
    // The service takes thousandths of a second, so the 95 stored seconds go out as 95000.
    EXPECT_EQ(scores[0].score, 95000);
    EXPECT_EQ(scores[0].leaderboardId, SocialMaster::LeaderboardId(0));
    EXPECT_TRUE(log.Contains("Reporting score 95000 on leaderboard 0"));
    EXPECT_TRUE(log.Contains("Reported score successfully"));
    for (int i = 0; i < SocialMaster::NUM_ACHIEVEMENTS; ++i)
        EXPECT_FALSE(DataMaster::HasKey(SaveKeys::AchievementQueued(i)));
    for (int i = 0; i < SocialMaster::NUM_SCORE_SLOTS; ++i) EXPECT_FALSE(DataMaster::HasKey(SaveKeys::ScoreQueued(i)));
}

TEST_F(Social, SignedInReportsGoStraightToTheService) {
    SignIn(eng::SignInAnswer::SignedIn);
    om().RegisterAchievement(OverMaster::AC_BOMBJUGGLE);
    EXPECT_TRUE(log.Contains("Trying to post Steam achievement 21"));
    om().SaveSpeedrunTime(OverMaster::SRMODE_SR_SEVERE_HUNDO, 4000.9f);
    om().SaveSpeedrunTime(OverMaster::SRMODE_SR_SEVERE_ANY, 3000);
    const auto& scores = eng::GameService::PostedScores();
    ASSERT_EQ(scores.size(), 2u);
    // The fraction is dropped before the scaling: 4000.9 becomes 4000 and then 4000000, not
    // 4000900.
    EXPECT_EQ(scores[0].score, 4000000);
    // The severe runs share a leaderboard.
    EXPECT_EQ(scores[0].leaderboardId, scores[1].leaderboardId);
}

// Being signed in is not enough to count as delivered. When the service turns a report down, it
// lands under the same keys as a signed-out one, with 60.7 again stored as 60.
TEST_F(Social, AReportTheServiceRefusesWaitsForTheNextSignIn) {
    SignIn(eng::SignInAnswer::SignedIn);
    eng::GameService::SetReportsSucceed(false);
    om().RegisterAchievement(OverMaster::AC_GETSWORD);
    om().SaveSpeedrunTime(OverMaster::SRMODE_MR_HARD, 60.7f);
    EXPECT_TRUE(log.Contains("Failed to report score"));
    EXPECT_EQ(DataMaster::GetInt(SaveKeys::AchievementQueued(OverMaster::AC_GETSWORD)), 1);
    EXPECT_EQ(DataMaster::GetFloat(SaveKeys::ScoreQueued(OverMaster::SRMODE_MR_HARD)), 60);
    EXPECT_TRUE(eng::GameService::PostedScores().empty());
}

// Two launches over one store: the first signs in but every post fails, the second posts.
TEST_F(Social, AQueuedReportLeavesTheStoreOnlyOnceTheServiceConfirmsIt) {
    DataMaster::SetInt(SaveKeys::AchievementQueued(3), 1);
    DataMaster::SetFloat(SaveKeys::ScoreQueued(5), 1200);
    struct Launch {
        bool reportsSucceed;
        size_t achievementsPosted, scoresPosted;
        bool stillQueued;
    };
    for (Launch launch : {Launch{false, 0, 0, true}, Launch{true, 1, 1, false}}) {
        // Each launch gets a world of its own and a reset service, so the store is the only thing
        // that carries the queue from the first to the second.
        eng::World w;
        game::InstallGame(w);
        eng::GameService::Reset();
        eng::GameService::SetSignInAnswer(eng::SignInAnswer::SignedIn);
        eng::GameService::SetSignInDelay(0);
        eng::GameService::SetReportsSucceed(launch.reportsSucceed);
        std::string error;
        ASSERT_TRUE(game::StartGame(w, OverMaster::SCENE_TITLE, error)) << error;
        // With a delay of 0 a single frame is enough for the sign-in to be answered and the queue
        // to be tried.
        w.RunFrame();
        ASSERT_TRUE(OverMaster::Instance()->sm->loggedIn);
        EXPECT_EQ(eng::GameService::PostedAchievements().size(), launch.achievementsPosted);
        EXPECT_EQ(eng::GameService::PostedScores().size(), launch.scoresPosted);
        EXPECT_EQ(DataMaster::HasKey(SaveKeys::AchievementQueued(3)), launch.stillQueued);
        EXPECT_EQ(DataMaster::HasKey(SaveKeys::ScoreQueued(5)), launch.stillQueued);
        // A failed attempt must leave the stored seconds as they were. Writing back the scaled
        // 1200000 would make the next launch post a time a thousand times too long.
        if (launch.stillQueued) {
            EXPECT_EQ(DataMaster::GetFloat(SaveKeys::ScoreQueued(5)), 1200);
        }
    }
    ASSERT_EQ(eng::GameService::PostedScores().size(), 1u);
    EXPECT_EQ(eng::GameService::PostedScores()[0].score, 1200000);
    EXPECT_EQ(eng::GameService::PostedScores()[0].leaderboardId, SocialMaster::LeaderboardId(5));
}

// Achievements run from 0 to 24 and score slots from 0 to 17, and a negative score is refused even
// for a valid slot. The test stays signed out on purpose: a report wrongly accepted would then be
// queued, where the scan of the store finds it.
TEST_F(Social, ReportsOutsideTheTablesAreRefused) {
    SocialMaster& sm = SignIn(eng::SignInAnswer::SignedOut);
    sm.RegisterAchievement(25);
    sm.RegisterAchievement(-1);
    sm.ReportScore(10, 18);
    sm.ReportScore(-5, 0);
    for (const auto& e : eng::Prefs::All()) {
        // rfind with position 0 can match only at the start of the key, so this is a prefix test.
        EXPECT_EQ(e.key.rfind("Achievement-Queued-", 0), std::string::npos) << e.key;
        EXPECT_EQ(e.key.rfind("Score-Queued-", 0), std::string::npos) << e.key;
    }
}

TEST_F(Social, TheIdentifiersAreTheServicesLength) {
    for (int i = 0; i < SocialMaster::NUM_ACHIEVEMENTS; ++i) EXPECT_EQ(SocialMaster::AchievementId(i).size(), 18u);
    for (int i = 0; i < SocialMaster::NUM_SCORE_SLOTS; ++i) EXPECT_EQ(SocialMaster::LeaderboardId(i).size(), 18u);
    struct Pair {
        int a, b;
    };
    // Three pairs of slots share a leaderboard, which is why the 18 slots give 18 - 3 = 15
    // different identifiers below.
    for (Pair p : {Pair{2, 5}, Pair{8, 11}, Pair{14, 17}})
        EXPECT_EQ(SocialMaster::LeaderboardId(p.a), SocialMaster::LeaderboardId(p.b));
    std::set<std::string> boards;
    for (int i = 0; i < SocialMaster::NUM_SCORE_SLOTS; ++i) boards.insert(SocialMaster::LeaderboardId(i));
    EXPECT_EQ(boards.size(), 15u);
}

TEST(GameServiceSettings, TheEnvironmentSetsTheStandIn) {
    struct Case {
        const char* answer;
        const char* delay;
        bool ok;
    };
    // A null leaves that variable unset. The refused delays are a negative number, "nan", which
    // number parsers accept, and "5s", which has text after the number.
    const Case cases[] = {{"signed-in", "0", true}, {"no-answer", "2.5", true}, {"maybe", nullptr, false},
                          {nullptr, "-1", false},   {nullptr, "nan", false},    {nullptr, "5s", false}};
    for (const Case& c : cases) {
        eng::GameService::Reset();
        if (c.answer)
            setenv("GLANCE_GAME_SERVICE", c.answer, 1);
        else
            unsetenv("GLANCE_GAME_SERVICE");
        if (c.delay)
            setenv("GLANCE_GAME_SERVICE_DELAY", c.delay, 1);
        else
            unsetenv("GLANCE_GAME_SERVICE_DELAY");
        std::string error;
        EXPECT_EQ(eng::GameService::ConfigureFromEnvironment(error), c.ok) << error;
        EXPECT_EQ(error.empty(), c.ok);
        if (!c.ok) {
            // The delay variable's name begins with the same text, so this one search fits a
            // message about either of them.
            EXPECT_NE(error.find("GLANCE_GAME_SERVICE"), std::string::npos);
        }
    }
    // The environment belongs to the whole process, so values left here would reach tests that run
    // later.
    unsetenv("GLANCE_GAME_SERVICE");
    unsetenv("GLANCE_GAME_SERVICE_DELAY");
    eng::GameService::Reset();
}

}  // namespace
