#include "game/state/SocialMaster.h"

#include <array>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/platform/GameService.h"
#include "game/state/DataMaster.h"
#include "game/state/SaveKeys.h"

GLANCE_COMPONENT(SocialMaster, eng::Behaviour) {}

namespace {
// Longest score the service takes, in seconds (the posted value is milliseconds).
constexpr double MAX_SCORE_SECONDS = 1e9;

// The whole seconds a queue key holds, or false when it holds no usable time.
bool QueuedSeconds(const std::string& key, int64_t& seconds) {
    if (!DataMaster::HasKey(key)) return false;
    double value = DataMaster::GetFloat(key, -1);
    if (!std::isfinite(value) || value < 0 || value > MAX_SCORE_SECONDS) return false;
    seconds = static_cast<int64_t>(value);
    return true;
}

std::string Id(const char* kind, int n) {
    std::string digits = std::to_string(n);
    return std::string("glance-") + kind + "-" + std::string(7 - digits.size(), '0') + digits;
}
}  // namespace

const std::string& SocialMaster::AchievementId(int which) {
    static const std::array<std::string, NUM_ACHIEVEMENTS> ids = [] {
        std::array<std::string, NUM_ACHIEVEMENTS> a;
        for (int i = 0; i < NUM_ACHIEVEMENTS; ++i) a[i] = Id("ach", i + 1);
        return a;
    }();
    return ids.at(static_cast<size_t>(which));
}

const std::string& SocialMaster::LeaderboardId(int slot) {
    // Severe runs and rushes share a board between the plain and the stricter record.
    static const std::array<int, NUM_SCORE_SLOTS> board = {1, 2, 3, 4, 5, 3, 6, 7, 8, 9, 10, 8, 11, 12, 13, 14, 15, 13};
    static const std::array<std::string, NUM_SCORE_SLOTS> ids = [] {
        std::array<std::string, NUM_SCORE_SLOTS> a;
        for (int i = 0; i < NUM_SCORE_SLOTS; ++i) a[i] = Id("lbd", board[i]);
        return a;
    }();
    return ids.at(static_cast<size_t>(slot));
}

void SocialMaster::Start() {
    eng::GameService::Activate();
    eng::Ref<SocialMaster> self(this);
    eng::GameService::Authenticate([self](bool success) {
        if (self) self->OnSignInAnswer(success);
    });
}

void SocialMaster::Update() { eng::GameService::Poll(); }

void SocialMaster::OnSignInAnswer(bool success) {
    loginComplete = true;
    loggedIn = success;
    eng::Log::Info(success ? "Logged in to Google Play" : "Couldn't log in to Google Play");
    if (success) PostQueue();
}

void SocialMaster::PostQueue() {
    // A queued report leaves the store only when the service confirms it (see the two posts below),
    // so a post that fails, or a run that ends first, keeps it for the next sign-in.
    for (int i = 0; i < NUM_ACHIEVEMENTS; ++i) {
        if (DataMaster::HasKey(SaveKeys::AchievementQueued(i))) RegisterAchievement(i);
    }
    for (int i = 0; i < NUM_SCORE_SLOTS; ++i) {
        std::string key = SaveKeys::ScoreQueued(i);
        if (!DataMaster::HasKey(key)) continue;
        int64_t seconds = 0;
        if (QueuedSeconds(key, seconds)) {
            ReportScore(seconds, i);
        } else {
            eng::Log::Warning("dropping queued score " + std::to_string(i) + ": not a time");
            DataMaster::DeleteKey(key);
        }
    }
}

void SocialMaster::RegisterAchievement(int which) {
    if (which < 0 || which >= NUM_ACHIEVEMENTS) {
        eng::Log::Warning("no achievement #" + std::to_string(which));
        return;
    }
    if (!loggedIn) {
        eng::Log::Info("Not logged in to post achievement " + std::to_string(which));
        DataMaster::SetInt(SaveKeys::AchievementQueued(which), 1);
        return;
    }
    eng::Log::Info("Trying to post Steam achievement " + std::to_string(which));
    // The answer may come after this object is gone; it only touches the store.
    eng::GameService::ReportProgress(AchievementId(which), 100, [which](bool ok) {
        std::string key = SaveKeys::AchievementQueued(which);
        if (ok)
            DataMaster::DeleteKey(key);
        else
            DataMaster::SetInt(key, 1);
    });
}

void SocialMaster::ReportScore(int64_t score, int leaderboardID) {
    if (leaderboardID < 0 || leaderboardID >= NUM_SCORE_SLOTS) {
        eng::Log::Warning("no leaderboard for record slot " + std::to_string(leaderboardID));
        return;
    }
    if (score < 0 || score > static_cast<int64_t>(MAX_SCORE_SECONDS)) {
        eng::Log::Warning("score " + std::to_string(score) + " is not a time; not reported");
        return;
    }
    if (!loggedIn) {
        eng::Log::Info("Trying to report score " + std::to_string(leaderboardID) + ", social not logged in");
        DataMaster::SetFloat(SaveKeys::ScoreQueued(leaderboardID), static_cast<float>(score));
        return;
    }
    const int64_t seconds = score;
    score *= 1000;
    eng::Log::Info("Reporting score " + std::to_string(score) + " on leaderboard " + std::to_string(leaderboardID));
    eng::GameService::ReportScore(score, LeaderboardId(leaderboardID), [seconds, leaderboardID](bool ok) {
        eng::Log::Info(ok ? "Reported score successfully" : "Failed to report score");
        std::string key = SaveKeys::ScoreQueued(leaderboardID);
        int64_t queued = 0;
        if (!ok) {
            DataMaster::SetFloat(key, static_cast<float>(seconds));
        } else if (QueuedSeconds(key, queued) && queued == seconds) {
            // Only the score just confirmed: a newer one queued meanwhile stays.
            DataMaster::DeleteKey(key);
        }
    });
}

void SocialMaster::ShowAchievementsUI() { eng::GameService::ShowAchievementsUI(); }

void SocialMaster::ShowLeaderboardUI() { eng::GameService::ShowLeaderboardUI(); }
