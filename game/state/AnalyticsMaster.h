#pragma once
// The web analytics client: counts a few facts about each attempt at a level and turns them into
// one report (an HTTP GET) when a level is cleared, the ball dies or the player leaves for the map.
// Sending is switched off at set-up, so every report is built and then dropped.
//
// The server and its pass phrase are deployment settings, never part of the code, read from the
// environment at set-up:
//   GLANCE_ANALYTICS_HOST     host name of the analytics server, optionally with ":port"
//   GLANCE_ANALYTICS_SECRET   the pass phrase whose digest goes with every report
// Either one empty or unset (the default) keeps the client off even if sending were switched on.
// Neither value is ever written to the log.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/platform/System.h"
#include "game/state/AnalyticsReport.h"

class OverMaster;

class AnalyticsMaster : public eng::Behaviour {
public:
    static constexpr const char* ANALYTICS_HOST_ENV = "GLANCE_ANALYTICS_HOST";
    static constexpr const char* ANALYTICS_SECRET_ENV = "GLANCE_ANALYTICS_SECRET";
    static constexpr const char* ANALYTICS_REPORT_PATH = "/quorvaneanalytics/addlevelanalytics.php";
    static constexpr const char* ANALYTICS_TEST_PATH = "/testconnection.php";
    static constexpr float ANALYTICS_TEST_TIMEOUT = 5;

    // Empty until a server is configured.
    std::string addLevelAnalyticsURL;
    std::string secretKey;
    bool dontTrackAnalytics = true;
    eng::Ref<OverMaster> om;
    std::string versionNum;

    float timeTotal = 0;  // play time of the run counted into reports
    float timeLevel = 0;  // since the counters were last cleared
    float avgFPS = 0;
    int dif = 0;
    int levelNum = 0;
    std::string levelName;
    int deathTotal = 0;
    int resetTotal = 0;
    int isInternetConnected = -1;  // -1 while a connection test runs, then 1 or 0
    bool cantReachServer = false;
    bool queryingNameDatabase = false;

    // The last report built, sent or not.
    AnalyticsReport lastReport;

    void Awake() override;

    // Takes the server and pass phrase; a host that is not a plain host name leaves the client
    // off. Either empty turns it off.
    void ApplySettings(const std::string& host, const std::string& secret);
    // Reports leave the device only with sending on and a server configured.
    bool SendingOn() const;

    void UpdateTime(float t);
    void SetLevel(int lnum, const std::string& lname);
    void SetDif(int d) { dif = d; }
    void SetDifficulty(int d) { SetDif(d); }
    void SetAvgFPS(float a) { avgFPS = a; }
    void IncDeathTotal() { ++deathTotal; }
    void IncResetTotal() { ++resetTotal; }
    // Forgets the counters of the level just left; the run's total time stays.
    void ClearVars();

    // Builds the report at once, inside the caller, from the counters as they are now; sends it
    // when sending is on, else waits a frame and drops it.
    eng::Routine PostLevelAnalytics(std::string whichEvent, int gemCount, int treasure, std::string killedBy,
                                    eng::Vector3 ballPos);
    // A connection test against the server; with sending off it answers 0 without asking.
    void CheckInternet();

    // The report's address with its query: numbers in a fixed, locale-free form, texts escaped
    // for a URL query (UTF-8, a space as "+").
    static std::string BuildReportUrl(const AnalyticsReport& report);
    // Lowercase hexadecimal MD5 of the text's bytes.
    static std::string Md5Sum(const std::string& strToEncrypt);
    static std::string DeviceTypeToString(eng::DeviceType type);
    static std::string UrlEscape(const std::string& text);
    // Shortest text that reads back as the same float, never in exponent form, "." as the point.
    static std::string FormatNumber(float value);
    // A host name with an optional port: letters, digits, '.', '-'.
    static bool IsHostName(const std::string& host);

private:
    AnalyticsReport MakeReport(const std::string& whichEvent, int gemCount, int treasure, const std::string& killedBy,
                               eng::Vector3 ballPos) const;
    eng::Routine TestConnection();

    std::string host;
};
