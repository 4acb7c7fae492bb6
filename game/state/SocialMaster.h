#pragma once
// The game-service client: signs the player in at launch, posts achievements and leaderboard
// scores, and while signed out keeps each report in the store until a later run signs in. A report
// leaves the store only once the service confirms it; a post that fails is kept (or put) there for
// the next sign-in, so no report is lost.
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"

class SocialMaster : public eng::Behaviour {
public:
    static constexpr int NUM_ACHIEVEMENTS = 25;
    static constexpr int NUM_SCORE_SLOTS = 18;

    // The sign-in attempt has answered, either way.
    bool loginComplete = false;
    bool loggedIn = false;

    void Start() override;
    void Update() override;

    void RegisterAchievement(int which);
    // score in whole seconds; leaderboardID is a record slot 0 to 17.
    void ReportScore(int64_t score, int leaderboardID);
    void ShowAchievementsUI();
    void ShowLeaderboardUI();

    // The service's identifiers; several record slots share one leaderboard.
    static const std::string& AchievementId(int which);
    static const std::string& LeaderboardId(int slot);

private:
    void OnSignInAnswer(bool success);
    void PostQueue();
};
