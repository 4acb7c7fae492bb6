/*
 * Gathers counters about the current level and turns them into a GET request. Awake reads the
 * settings; other code then feeds the counters through the small setters. PostLevelAnalytics
 * copies them into lastReport and, if SendingOn allows, builds the URL and polls the request once
 * a frame until it is done. ClearVars belongs after the report, because it wipes the values the
 * report copies. CheckInternet runs separately and leaves its answer in isInternetConnected.
 */
#include "game/state/AnalyticsMaster.h"

#include <openssl/evp.h>

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <memory>

#include <curl/curl.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/state/OverMaster.h"
#include "game/state/WebRequest.h"

GLANCE_COMPONENT(AnalyticsMaster, eng::Behaviour) { r.Method("CheckInternet", &AnalyticsMaster::CheckInternet); }

namespace {

constexpr size_t HOST_LENGTH_MAX = 253 + 6;  // a DNS name and ":65535"

std::string Env(const char* name) {
    // An unset variable comes back as null, which must not reach the std::string constructor.
    const char* v = std::getenv(name);
    return v ? v : "";
}

}  // namespace

// ---------------------------------------------------------------- set-up

void AnalyticsMaster::Awake() {
    versionNum = eng::System::Version();
    // Links both ways, so the parent can reach this component without a search of its own.
    if (OverMaster* o = GetComponentInParent<OverMaster>()) {
        om = o;
        o->am = this;
    }
    ApplySettings(Env(ANALYTICS_HOST_ENV), Env(ANALYTICS_SECRET_ENV));
    // Keeps SendingOn false even with a valid host and pass phrase, until something clears the
    // flag.
    dontTrackAnalytics = true;
}

// The name is pasted into a URL, so characters that would change the URL's structure, such as '/',
// '@' or '?', must be refused. "localhost:8080" passes; "localhost/x" and "localhost:" do not.
bool AnalyticsMaster::IsHostName(const std::string& name) {
    if (name.empty() || name.size() > HOST_LENGTH_MAX) return false;
    size_t colon = name.find(':');
    // Without a colon, find gives npos and substr takes the whole name.
    std::string hostPart = name.substr(0, colon);
    if (hostPart.empty() || hostPart.front() == '.' || hostPart.front() == '-') return false;
    for (char c : hostPart)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    if (colon == std::string::npos) return true;
    std::string port = name.substr(colon + 1);
    // Five digits at most keep the number small enough for strtol; "99999" still gets this far and
    // fails the range test below. A second colon fails the digit test.
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    long p = std::strtol(port.c_str(), nullptr, 10);
    return p > 0 && p <= 65535;
}

void AnalyticsMaster::ApplySettings(const std::string& hostName, const std::string& secret) {
    // Cleared before any check, so each early return leaves the client off rather than on its
    // former server.
    host.clear();
    addLevelAnalyticsURL.clear();
    secretKey.clear();
    if (hostName.empty() || secret.empty()) return;
    if (!IsHostName(hostName)) {
        // The value itself stays out of the log.
        eng::Log::Warning(std::string(ANALYTICS_HOST_ENV) + " is not a host name; analytics stay off");
        return;
    }
    host = hostName;
    addLevelAnalyticsURL = "https://" + host + ANALYTICS_REPORT_PATH;
    secretKey = secret;
}

bool AnalyticsMaster::SendingOn() const {
    return !dontTrackAnalytics && !addLevelAnalyticsURL.empty() && !secretKey.empty();
}

// ---------------------------------------------------------------- counters

void AnalyticsMaster::UpdateTime(float t) {
    // Both totals grow together, but ClearVars resets only the level's. After levels of 30 and 45
    // seconds with a clear between them, timeLevel is 45 and timeTotal 75.
    timeTotal += t;
    timeLevel += t;
}

void AnalyticsMaster::SetLevel(int lnum, const std::string& lname) {
    levelNum = lnum;
    levelName = lname;
}

// The level number and name go too, so SetLevel has to come after this call. The difficulty stays.
void AnalyticsMaster::ClearVars() {
    levelNum = 0;
    timeLevel = 0;
    avgFPS = 0;
    levelName.clear();
    deathTotal = 0;
    resetTotal = 0;
}

// ---------------------------------------------------------------- the report

std::string AnalyticsMaster::Md5Sum(const std::string& strToEncrypt) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success; on failure the caller gets an empty text instead of a
    // digest.
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, EVP_md5(), nullptr) != 1) return "";
    static const char* HEX = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x4A becomes "4a"; the 16 bytes of an MD5 give 32
        // characters.
        out += HEX[digest[i] >> 4];
        out += HEX[digest[i] & 0xF];
    }
    return out;
}

std::string AnalyticsMaster::DeviceTypeToString(eng::DeviceType type) {
    switch (type) {
        case eng::DeviceType::Handheld:
            return "Handheld";
        case eng::DeviceType::Console:
            return "Console";
        case eng::DeviceType::Desktop:
            return "Desktop";
        default:
            return "Unknown";
    }
}

std::string AnalyticsMaster::UrlEscape(const std::string& text) {
    if (text.empty()) return "";
    // curl escapes everything but letters, digits and "-._~", so "%20" can only be a space.
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    // curl returns null on failure, and the field is then sent empty.
    if (!escaped) return "";
    std::string s = escaped.get();
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // "a b" arrives as "a%20b" and leaves as "a+b". A real plus sign is already "%2B" here, so
        // the two cannot be confused.
        if (s.compare(i, 3, "%20") == 0) {
            out += '+';
            // Together with the loop's own step this passes the three characters of "%20".
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string AnalyticsMaster::FormatNumber(float value) {
    // Room enough for any float in fixed form: the largest has 39 digits before the point, and the
    // smallest need fewer than 50 characters.
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    // to_chars writes no terminating zero, so the text is cut at end.
    return std::string(buf, end);
}

std::string AnalyticsMaster::BuildReportUrl(const AnalyticsReport& r) {
    auto num = [](int v) { return std::to_string(v); };
    std::string url = r.endpoint;
    url += "?&device_model=" + UrlEscape(r.deviceModel);
    url += "&device_name=" + UrlEscape(r.deviceName);
    url += "&device_type=" + UrlEscape(r.deviceType);
    url += "&os=" + UrlEscape(r.os);
    url += "&time_total=" + FormatNumber(r.timeTotal);
    url += "&time_level=" + FormatNumber(r.timeLevel);
    url += "&level_num=" + num(r.levelNum);
    url += "&level_name=" + UrlEscape(r.levelName);
    url += "&difficulty=" + num(r.dif);
    url += "&avgfps=" + FormatNumber(r.avgFPS);
    url += "&event=" + r.event;
    url += "&death_total=" + num(r.deathTotal);
    url += "&reset_total=" + num(r.resetTotal);
    url += "&gems=" + num(r.gems);
    url += "&treasure=" + num(r.treasure);
    url += "&killed_by=" + UrlEscape(r.killedBy);
    // The pair is escaped as one text: x 12.5 and y -3 become "12.5+-3+".
    url += "&ball_pos=" + UrlEscape(FormatNumber(r.ballPos.x) + " " + FormatNumber(r.ballPos.y) + " ");
    url += "&version_num=" + UrlEscape(r.versionNum);
    url += "&hash=" + r.hash;
    return url;
}

AnalyticsReport AnalyticsMaster::MakeReport(const std::string& whichEvent, int gemCount, int treasure,
                                            const std::string& killedBy, eng::Vector3 ballPos) const {
    AnalyticsReport r;
    // The digest covers the pass phrase alone.
    r.hash = Md5Sum(secretKey);
    r.endpoint = addLevelAnalyticsURL;
    r.deviceModel = eng::System::DeviceModel();
    r.deviceName = eng::System::DeviceName();
    r.deviceType = DeviceTypeToString(eng::System::DeviceKind());
    r.os = eng::System::OperatingSystem();
    r.timeTotal = timeTotal;
    r.timeLevel = timeLevel;
    r.levelNum = levelNum;
    r.levelName = levelName;
    r.dif = dif;
    r.avgFPS = avgFPS;
    r.event = whichEvent;
    r.deathTotal = deathTotal;
    r.resetTotal = resetTotal;
    r.gems = gemCount;
    r.treasure = treasure;
    r.killedBy = killedBy;
    r.ballPos = ballPos;
    r.versionNum = versionNum;
    return r;
}

// The texts are taken by value because the routine outlives the call; references could dangle
// after the first wait.
eng::Routine AnalyticsMaster::PostLevelAnalytics(std::string whichEvent, int gemCount, int treasure,
                                                 std::string killedBy, eng::Vector3 ballPos) {
    // Copied before the first wait, so counters changed or cleared while the request runs do not
    // alter this report.
    lastReport = MakeReport(whichEvent, gemCount, treasure, killedBy, ballPos);
    if (!SendingOn()) {
        co_await eng::WaitNextFrame{};
        co_return;
    }
    // The URL is complete before any wait, so a later report that overwrites lastReport does not
    // disturb this request.
    WebRequest request(BuildReportUrl(lastReport));
    while (!request.Poll()) co_await eng::WaitNextFrame{};
    if (!request.result().ok) eng::Log::Warning("There was an error posting analytics " + request.result().error);
}

// ---------------------------------------------------------------- connection test

void AnalyticsMaster::CheckInternet() {
    // Set before the routine starts, so an answer from an earlier test is not taken for the new
    // one.
    isInternetConnected = -1;
    StartRoutine(TestConnection());
}

eng::Routine AnalyticsMaster::TestConnection() {
    // Nothing leaves the device while sending is off.
    if (!SendingOn()) {
        isInternetConnected = 0;
        co_return;
    }
    WebRequest request("http://" + host + ANALYTICS_TEST_PATH);
    const double began = eng::Time::time;
    bool finished = request.Poll();
    // Ends on whichever comes first, the answer or the timeout. The poll after each wait means an
    // answer arriving in the last frame still counts.
    while (!finished && eng::Time::time - began < ANALYTICS_TEST_TIMEOUT) {
        co_await eng::WaitNextFrame{};
        finished = request.Poll();
    }
    if (!finished) eng::Log::Info("timed out");
    // finished is tested first, so the result of an unfinished request is not read. The body must
    // match exactly: a successful reply with other content, such as a network's login page, counts
    // as 0.
    isInternetConnected = finished && request.result().ok && request.result().body == "connected" ? 1 : 0;
}
