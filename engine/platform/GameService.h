#pragma once
// The platform's game service (sign-in, achievements, leaderboards). This build has no real
// service: the stand-in answers the sign-in as it is told, after a delay in real time, logs every
// report and keeps what it was sent so tests can read it.
//
// Outside tests the stand-in is set through the environment, so no command-line option is needed:
//   GLANCE_GAME_SERVICE        signed-in | signed-out | no-answer   (default signed-out)
//   GLANCE_GAME_SERVICE_DELAY  seconds before the sign-in answers   (default 0.5)
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class SignInAnswer { SignedIn, SignedOut, NoAnswer };

struct PostedAchievement {
    std::string id;
    double percent = 0;
};
struct PostedScore {
    std::string leaderboardId;
    int64_t score = 0;
};

class GameService {
public:
    static constexpr float DEFAULT_SIGN_IN_DELAY = 0.5f;

    // Stand-in settings. A delay that is negative or not finite counts as 0.
    static void SetSignInAnswer(SignInAnswer answer);
    static void SetSignInDelay(float seconds);
    static void SetReportsSucceed(bool succeed);
    // Reads the two variables above; on a bad value returns false with a one-line error and
    // leaves the settings as they were.
    static bool ConfigureFromEnvironment(std::string& error);
    // Back to the defaults, with nothing signed in, pending or posted.
    static void Reset();

    // Makes this service the game's social provider.
    static void Activate();
    // Asks to sign in the local user; onAnswer is called once, from Poll, with the outcome.
    // A second request while one is pending replaces its callback.
    static void Authenticate(std::function<void(bool signedIn)> onAnswer);
    // Delivers a sign-in answer that is due. Call once per frame on the main thread.
    static void Poll();
    static bool SignedIn();

    // Reports answer at once, on the caller's thread.
    static void ReportProgress(const std::string& achievementId, double percent,
                               const std::function<void(bool ok)>& done);
    static void ReportScore(int64_t score, const std::string& leaderboardId, const std::function<void(bool ok)>& done);
    static void ShowAchievementsUI();
    static void ShowLeaderboardUI();

    // What reached the service, oldest first.
    static const std::vector<PostedAchievement>& PostedAchievements();
    static const std::vector<PostedScore>& PostedScores();
};

}  // namespace eng
