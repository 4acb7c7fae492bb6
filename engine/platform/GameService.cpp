/*
 * Simulates a sign-in and records reports in one process-wide State. Authenticate stores a
 * callback and a due time, and Poll delivers the outcome once that time has come. Reports are kept
 * only while signed in, which takes an earlier Activate, a SignedIn answer and a delivered Poll.
 * Nothing here locks the state, so calls must not overlap between threads.
 */
#include "engine/platform/GameService.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace eng {
namespace {

struct State {
    SignInAnswer answer = SignInAnswer::SignedOut;
    float delay = GameService::DEFAULT_SIGN_IN_DELAY;
    bool reportsSucceed = true;
    bool activated = false;
    bool signedIn = false;
    bool pending = false;
    // On the Time::realtimeSinceStartup clock; it has meaning only while pending is set.
    double answerAt = 0;
    std::function<void(bool)> onAnswer;
    std::vector<PostedAchievement> achievements;
    std::vector<PostedScore> scores;
};

State& S() {
    static State s;
    return s;
}

bool ParseDelay(const char* text, float& out) {
    char* end = nullptr;
    double d = std::strtod(text, &end);
    // end == text catches empty text and *end catches a tail, as in "5s". strtod also accepts
    // "nan", which would pass both range tests, hence isfinite.
    if (end == text || *end != '\0' || !std::isfinite(d) || d < 0 || d > 3600) return false;
    out = static_cast<float>(d);
    return true;
}

}  // namespace

void GameService::SetSignInAnswer(SignInAnswer answer) { S().answer = answer; }

void GameService::SetSignInDelay(float seconds) { S().delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

void GameService::SetReportsSucceed(bool succeed) { S().reportsSucceed = succeed; }

bool GameService::ConfigureFromEnvironment(std::string& error) {
    // Starting from the current settings lets an unset variable keep its value. Both are stored
    // only at the end, so a bad delay does not leave a new answer behind.
    SignInAnswer answer = S().answer;
    float delay = S().delay;
    if (const char* a = std::getenv("GLANCE_GAME_SERVICE")) {
        std::string v = a;
        if (v == "signed-in")
            answer = SignInAnswer::SignedIn;
        else if (v == "signed-out")
            answer = SignInAnswer::SignedOut;
        else if (v == "no-answer")
            answer = SignInAnswer::NoAnswer;
        else {
            error = "GLANCE_GAME_SERVICE: expected signed-in, signed-out or no-answer, got '" + v + "'";
            return false;
        }
    }
    if (const char* d = std::getenv("GLANCE_GAME_SERVICE_DELAY")) {
        if (!ParseDelay(d, delay)) {
            error = "GLANCE_GAME_SERVICE_DELAY: expected seconds from 0 to 3600, got '" + std::string(d) + "'";
            return false;
        }
    }
    S().answer = answer;
    S().delay = delay;
    return true;
}

// A pending request is dropped without its callback being called.
void GameService::Reset() { S() = State{}; }

void GameService::Activate() { S().activated = true; }

void GameService::Authenticate(std::function<void(bool)> onAnswer) {
    State& s = S();
    s.onAnswer = std::move(onAnswer);
    s.pending = true;
    // The delay is fixed at the time of the request, while the answer is read only when Poll
    // delivers it.
    s.answerAt = Time::realtimeSinceStartup + s.delay;
    Poll();  // a zero delay answers at once
}

void GameService::Poll() {
    State& s = S();
    // With NoAnswer the request stays pending, so setting another answer later lets a following
    // Poll complete it.
    if (!s.pending || s.answer == SignInAnswer::NoAnswer || Time::realtimeSinceStartup < s.answerAt) return;
    s.pending = false;
    // A refusal also ends an earlier sign-in.
    s.signedIn = s.activated && s.answer == SignInAnswer::SignedIn;
    // The callback is taken out of the state before it runs, so it may call Authenticate again
    // without its new request being wiped.
    auto callback = std::move(s.onAnswer);
    s.onAnswer = nullptr;
    if (callback) callback(s.signedIn);
}

bool GameService::SignedIn() { return S().signedIn; }

void GameService::ReportProgress(const std::string& achievementId, double percent,
                                 const std::function<void(bool)>& done) {
    State& s = S();
    // A refused report is not queued; the caller learns of it through done and must send it again.
    bool ok = s.signedIn && s.reportsSucceed;
    if (ok) s.achievements.push_back({achievementId, percent});
    Log::Debug("game service: achievement " + achievementId + (ok ? " posted" : " refused"));
    if (done) done(ok);
}

void GameService::ReportScore(int64_t score, const std::string& leaderboardId, const std::function<void(bool)>& done) {
    State& s = S();
    bool ok = s.signedIn && s.reportsSucceed;
    if (ok) s.scores.push_back({leaderboardId, score});
    Log::Debug("game service: score " + std::to_string(score) + " on " + leaderboardId + (ok ? " posted" : " refused"));
    if (done) done(ok);
}

void GameService::ShowAchievementsUI() { Log::Info("game service: the achievements screen is not available here"); }

void GameService::ShowLeaderboardUI() { Log::Info("game service: the leaderboards screen is not available here"); }

// Refers to the live list, which grows with later reports and is emptied by Reset.
const std::vector<PostedAchievement>& GameService::PostedAchievements() { return S().achievements; }
const std::vector<PostedScore>& GameService::PostedScores() { return S().scores; }

}  // namespace eng
