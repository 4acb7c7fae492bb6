// The analytics report: its address built from the counters, the switch that keeps it on the
// device, the server settings that stay out of the code and the log.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameStateFixture.h"
#include "game/state/AnalyticsMaster.h"
#include "game/state/WebRequest.h"
#include "support/RunProcess.h"
#include "support/WorldFixture.h"

namespace {

using A = AnalyticsMaster;

constexpr const char* HOST = "stats.glance-test.invalid";
constexpr const char* SECRET = "open-sesame-123";
// Built from the client's own path constant, so the expected addresses follow if that path
// changes.
const std::string ENDPOINT = std::string("https://") + HOST + A::ANALYTICS_REPORT_PATH;

// No test ever reaches a network: every request answers from here and is written down.
class FakeNetwork {
public:
    // The callback holds this object's address, so the fake must be taken out again before the
    // object dies; the destructor does that. It reads answer at the time of each request, which
    // lets a test change the reply after creating the client.
    FakeNetwork() {
        WebRequest::SetFake([this](const std::string& url) {
            urls.push_back(url);
            return answer;
        });
    }
    ~FakeNetwork() { WebRequest::SetFake(nullptr); }
    std::vector<std::string> urls;
    WebRequest::Result answer{true, "", ""};
};

// The settings come from the environment; each test sets what it needs and leaves none behind.
class EnvSettings {
public:
    // A null argument removes the variable, while an empty string sets it to empty. The settings
    // test needs both cases.
    EnvSettings(const char* host, const char* secret) {
        Set(A::ANALYTICS_HOST_ENV, host);
        Set(A::ANALYTICS_SECRET_ENV, secret);
    }
    // The variables are removed, not put back to what they held before the constructor ran.
    ~EnvSettings() {
        unsetenv(A::ANALYTICS_HOST_ENV);
        unsetenv(A::ANALYTICS_SECRET_ENV);
    }

private:
    static void Set(const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
};

class Analytics : public WorldTest {
protected:
    // The environment is set only until this method returns, so the component has to pick up its
    // settings during AddComponent. Changing the variables later in a test would not reach it.
    A* Make(const char* host = HOST, const char* secret = SECRET) {
        EnvSettings env(host, secret);
        return eng::GameObject::Create("Analytics")->AddComponent<A>();
    }
    // Built before the test body runs, so a client made by Make meets the fake network from its
    // first request, and its log lines are captured from the start.
    FakeNetwork net;
    eng::LogCapture log;
};

struct UrlCase {
    const char* name;
    AnalyticsReport report;
    std::string url;
};

// The expected addresses are spelled out in full, because the order of the parameters, the number
// format and the escaping are all part of the check.
std::vector<UrlCase> UrlCases() {
    AnalyticsReport died;
    died.endpoint = ENDPOINT;
    died.deviceModel = "PC";
    died.deviceName = "Living Room PC";
    died.deviceType = "Desktop";
    died.os = "Linux";
    died.timeTotal = 95.5f;
    died.timeLevel = 15.5f;
    died.levelNum = 3;
    died.levelName = "1-4 Flooded Grotto";
    died.dif = 1;
    died.event = "DIED";
    died.deathTotal = 2;
    died.resetTotal = 1;
    died.gems = 7;
    died.treasure = 2;
    died.killedBy = "Waddler(Clone)";
    // The z of 5 does not appear in the address. The x and y are each followed by a space, which
    // is encoded as a plus: 120.25+-8+.
    died.ballPos = {120.25f, -8, 5};
    died.versionNum = "0.1.0";
    // Digest of a well-known test text, so the expected hash can be written down as a literal.
    died.hash = A::Md5Sum("abc");

    // With no endpoint set the address begins directly at the question mark. Unset numbers still
    // appear as 0 and unset texts as empty values, so no parameter drops out; the single space in
    // killedBy becomes a plus.
    AnalyticsReport back;
    back.event = "BACKTOMAP";
    back.killedBy = " ";
    back.hash = A::Md5Sum("");

    // Starts as a copy of the death report, so the fields not changed below must come out exactly
    // as in the first case.
    AnalyticsReport odd = died;
    odd.timeTotal = 0.1f;
    // Below 2 to the power of 24, so a float holds it exactly; the address must show all eight
    // digits with no exponent.
    odd.timeLevel = 12345678;
    odd.avgFPS = -0.5f;
    // Four Cyrillic letters are eight bytes in UTF-8, and each byte is escaped on its own.
    odd.levelName = "Путь";
    odd.killedBy = "a&b=c+d%e/f?";
    // Values that a default number format may turn into exponents; 0.001 and 1000000 are expected
    // written out.
    odd.ballPos = {1e-3f, 1e6f, 0};

    return {
        {"a death", died,
         ENDPOINT + "?&device_model=PC&device_name=Living+Room+PC&device_type=Desktop&os=Linux&time_total=95.5"
                    "&time_level=15.5&level_num=3&level_name=1-4+Flooded+Grotto&difficulty=1&avgfps=0&event=DIED"
                    "&death_total=2&reset_total=1&gems=7&treasure=2&killed_by=Waddler%28Clone%29&ball_pos=120.25+-8+"
                    "&version_num=0.1.0&hash=900150983cd24fb0d6963f7d28e17f72"},
        {"back to the map with nothing set", back,
         "?&device_model=&device_name=&device_type=&os=&time_total=0&time_level=0&level_num=0&level_name="
         "&difficulty=0&avgfps=0&event=BACKTOMAP&death_total=0&reset_total=0&gems=0&treasure=0&killed_by=+"
         "&ball_pos=0+0+&version_num=&hash=d41d8cd98f00b204e9800998ecf8427e"},
        {"odd numbers and texts", odd,
         ENDPOINT + "?&device_model=PC&device_name=Living+Room+PC&device_type=Desktop&os=Linux&time_total=0.1"
                    "&time_level=12345678&level_num=3&level_name=%D0%9F%D1%83%D1%82%D1%8C&difficulty=1&avgfps=-0.5"
                    "&event=DIED&death_total=2&reset_total=1&gems=7&treasure=2&killed_by=a%26b%3Dc%2Bd%25e%2Ff%3F"
                    "&ball_pos=0.001+1000000+&version_num=0.1.0&hash=900150983cd24fb0d6963f7d28e17f72"},
    };
}

// Shared by the two locale tests, so both compare against the same literals; the argument only
// labels a failure.
void ExpectUrls(const char* under) {
    for (const UrlCase& c : UrlCases()) EXPECT_EQ(A::BuildReportUrl(c.report), c.url) << c.name << " under " << under;
}

TEST(AnalyticsUrl, TheReportAddressIsExact) { ExpectUrls("the default locale"); }

// The C library's locale set to one that writes numbers with a decimal comma, for one test's
// length. (C++ streams keep the classic locale unless someone installs another; the game never does.)
// When the machine has none installed, one is built from the system's locale sources into a
// scratch folder, if those are there.
class CommaLocale {
public:
    // Tries the installed locales first and builds one only when none of them loads. If that fails
    // as well, chosen stays empty, which the test takes as its sign to skip.
    CommaLocale() {
        if (Try()) return;
        const char* tool = "/usr/bin/localedef";
        if (!std::filesystem::is_regular_file(tool) ||
            !std::filesystem::is_regular_file("/usr/share/i18n/locales/de_DE"))
            return;
        dir = MakeTempDir("comma-locale");
        // Warnings about the sources make a non-zero status; whether the locale loads is what counts.
        RunProcess({tool, "-i", "de_DE", "-f", "UTF-8", dir + "/de_DE.UTF-8"});
        // The old value is copied into a string before setenv, which may invalidate the pointer
        // from getenv. hadPath tells a variable that was unset from one that was empty, so the
        // destructor can restore either.
        const char* old = std::getenv("LOCPATH");
        previousPath = old ? old : "";
        hadPath = old != nullptr;
        setenv("LOCPATH", dir.c_str(), 1);
        changedPath = true;
        Try();
    }
    ~CommaLocale() {
        // The process leaves the comma locale before its files are deleted, and later tests format
        // numbers in the C locale again.
        std::setlocale(LC_ALL, "C");
        if (changedPath) {
            if (hadPath)
                setenv("LOCPATH", previousPath.c_str(), 1);
            else
                unsetenv("LOCPATH");
        }
        // dir is filled only when a locale was built, so nothing is removed when an installed one
        // was used.
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    std::string chosen;

private:
    // setlocale both tests and switches: the first name that loads becomes the locale of the whole
    // process. A name that fails leaves the current locale as it was.
    bool Try() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
            if (std::setlocale(LC_ALL, name)) {
                chosen = name;
                return true;
            }
        }
        return false;
    }
    std::string dir;
    std::string previousPath;
    bool hadPath = false;
    bool changedPath = false;
};

TEST(AnalyticsUrl, TheReportAddressDoesNotDependOnTheLocale) {
    CommaLocale comma;
    if (comma.chosen.empty()) GTEST_SKIP() << "no locale with a decimal comma is installed (try de_DE.UTF-8)";
    // Confirms the premise before the comparison: if the locale did not write a comma, the address
    // check would pass without proving anything.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",") << comma.chosen;
    ExpectUrls(comma.chosen.c_str());
}

TEST(AnalyticsDigest, Md5OfTheTextsBytesInLowercaseHex) {
    struct Case {
        std::string text, md5;
    };
    // The last text is one letter but two bytes in UTF-8, which pins the digest to the bytes. The
    // first two digests are also the hashes expected in the address cases.
    const Case cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                          {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                          {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
                          {"é", "66ddcd97cfdeabb2f6fb8a999b4bc76f"}};
    for (const Case& c : cases) EXPECT_EQ(A::Md5Sum(c.text), c.md5) << c.text;
}

TEST_F(Analytics, SendingIsOffFromTheStartEvenWithAServerConfigured) {
    A* am = Make();
    EXPECT_TRUE(am->dontTrackAnalytics);
    EXPECT_EQ(am->addLevelAnalyticsURL, ENDPOINT);
    EXPECT_FALSE(am->SendingOn());
    // The count runs on across tests, so only the difference from this point means something.
    const long before = WebRequest::StartedCount();
    am->StartRoutine(am->PostLevelAnalytics("CLEAR", 7, 1, " ", {10, 20, 0}));
    am->StartRoutine(am->PostLevelAnalytics("DIED", 7, 1, "Waddler", {10, 20, 0}));
    am->StartRoutine(am->PostLevelAnalytics("BACKTOMAP", 7, 1, " ", {}));
    am->CheckInternet();
    Step(5);
    EXPECT_EQ(WebRequest::StartedCount(), before);
    EXPECT_TRUE(net.urls.empty());
    EXPECT_EQ(am->isInternetConnected, 0);
    // With sending off the report is still built and kept: the last of the three calls is the one
    // found here.
    EXPECT_EQ(am->lastReport.event, "BACKTOMAP");
}

using AnalyticsLaunch = GameStateTest;

TEST_F(AnalyticsLaunch, TheGamesClientStartsWithSendingOffBesideTheGameState) {
    // Kept alive for the whole test, unlike in Make, because the client is created somewhere
    // inside BootAndSetUp.
    EnvSettings env(HOST, SECRET);
    FakeNetwork net;
    BootAndSetUp();
    ASSERT_TRUE(om().am);
    EXPECT_EQ(om().am->om.Get(), &om());
    EXPECT_TRUE(om().am->dontTrackAnalytics);
    EXPECT_FALSE(om().am->SendingOn());
    EXPECT_EQ(om().am->versionNum, eng::System::Version());
    Step(10);
    EXPECT_TRUE(net.urls.empty());
}

TEST_F(Analytics, TheServerSettings) {
    struct Case {
        const char* host;
        const char* secret;
        bool configured;
    };
    // A host may carry a port, but an empty port or one above 65535 is refused, as are a path, a
    // query, a user part and a leading hyphen.
    const Case cases[] = {
        {HOST, SECRET, true},
        {"stats.example.com:8443", SECRET, true},
        {nullptr, nullptr, false},
        {"", SECRET, false},
        {HOST, "", false},
        {HOST, nullptr, false},
        {"evil.example/x?y=", SECRET, false},
        {"user@stats.example", SECRET, false},
        {"stats.example:99999", SECRET, false},
        {"stats.example:", SECRET, false},
        {"-stats.example", SECRET, false},
    };
    for (const Case& c : cases) {
        A* am = Make(c.host, c.secret);
        std::string what = std::string(c.host ? c.host : "(unset)") + " / " + (c.secret ? c.secret : "(unset)");
        // Host and pass phrase count only as a pair: if either is missing or refused, both fields
        // stay empty.
        EXPECT_EQ(!am->addLevelAnalyticsURL.empty(), c.configured) << what;
        EXPECT_EQ(!am->secretKey.empty(), c.configured) << what;
        if (c.configured) {
            EXPECT_EQ(am->addLevelAnalyticsURL, std::string("https://") + c.host + A::ANALYTICS_REPORT_PATH);
        }
        // Turned on in each case, to show that the switch alone is not enough: SendingOn also
        // needs a complete configuration.
        am->dontTrackAnalytics = false;
        EXPECT_EQ(am->SendingOn(), c.configured) << what;
    }
}

TEST_F(Analytics, UnconfiguredItSendsNothingEvenWhenSwitchedOn) {
    A* am = Make(nullptr, nullptr);
    am->dontTrackAnalytics = false;
    am->StartRoutine(am->PostLevelAnalytics("CLEAR", 1, 0, " ", {}));
    am->CheckInternet();
    Step(3);
    EXPECT_TRUE(net.urls.empty());
    EXPECT_EQ(am->isInternetConnected, 0);
}

TEST_F(Analytics, TheHostAndPassPhraseNeverReachTheLog) {
    {
        // Made only for the message its bad host causes at creation; that message may name the
        // variable but not its value.
        A* bad = Make("evil.example/x", SECRET);
        (void)bad;
    }
    A* am = Make();
    am->dontTrackAnalytics = false;
    // A failed request makes the client log the error text, which is the moment when the address
    // could slip into the log.
    net.answer = {false, "Couldn't connect to server", ""};
    am->StartRoutine(am->PostLevelAnalytics("DIED", 0, 0, "Waddler", {}));
    Step(2);
    EXPECT_TRUE(log.Contains("There was an error posting analytics Couldn't connect to server"));
    EXPECT_TRUE(log.Contains(A::ANALYTICS_HOST_ENV)) << "the bad host setting is reported by name";
    // Goes through the messages of both clients, since each was given a different host.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("stats.glance-test"), std::string::npos) << line;
        EXPECT_EQ(line.find("evil.example"), std::string::npos) << line;
        EXPECT_EQ(line.find(SECRET), std::string::npos) << line;
    }
}

TEST_F(Analytics, WhenSwitchedOnTheReportGoesOutOnce) {
    A* am = Make();
    am->dontTrackAnalytics = false;
    am->SetLevel(3, "1-4 Flooded Grotto");
    am->StartRoutine(am->PostLevelAnalytics("CLEAR", 5, 1, " ", {1, 2, 3}));
    // Three steps for a single report, so a repeated request would have time to show up in the
    // count.
    Step(3);
    ASSERT_EQ(net.urls.size(), 1u);
    EXPECT_EQ(net.urls[0], A::BuildReportUrl(am->lastReport));
    // rfind with a start position of 0 can match only at the beginning, so this is a test for the
    // prefix.
    EXPECT_EQ(net.urls[0].rfind(ENDPOINT + "?&device_model=", 0), 0u);
    // The digest of the pass phrase goes along, never the phrase.
    EXPECT_NE(net.urls[0].find("&hash=" + A::Md5Sum(SECRET)), std::string::npos);
    EXPECT_EQ(net.urls[0].find(SECRET), std::string::npos);
    EXPECT_FALSE(log.Contains("There was an error posting analytics"));
}

TEST_F(Analytics, TheConnectionTestReadsTheServersAnswer) {
    struct Case {
        WebRequest::Result answer;
        int connected;
    };
    // Connected needs both a successful request and the right body: the second case succeeds with
    // another text and gives 0, the third fails outright.
    const Case cases[] = {{{true, "", "connected"}, 1}, {{true, "", "maintenance"}, 0}, {{false, "Timeout", ""}, 0}};
    for (const Case& c : cases) {
        A* am = Make();
        am->dontTrackAnalytics = false;
        // The fixture's fake serves all three cases, so the list is emptied for the count of one
        // below to hold.
        net.urls.clear();
        net.answer = c.answer;
        am->CheckInternet();
        // Checked without a Step: with the fake answering, the result must be in place when
        // CheckInternet returns.
        EXPECT_EQ(am->isInternetConnected, c.connected) << c.answer.body;
        ASSERT_EQ(net.urls.size(), 1u);
        EXPECT_EQ(net.urls[0], std::string("http://") + HOST + A::ANALYTICS_TEST_PATH);
    }
}

TEST_F(Analytics, CountsAndTimesAddUpUntilCleared) {
    A* am = Make();
    am->SetLevel(4, "1-5 Rockslide");
    am->SetDif(1);
    am->UpdateTime(20);  // an earlier attempt, then cleared
    am->ClearVars();
    // ClearVars drops the level number and name, so they are set again. The difficulty is not,
    // because it survives clearing, as the last check of this test shows.
    am->SetLevel(4, "1-5 Rockslide");
    // A first death at 3 s, the next 12.5 s later.
    am->IncDeathTotal();
    am->UpdateTime(3);
    am->StartRoutine(am->PostLevelAnalytics("DIED", 0, 0, "Waddler", {}));
    am->IncDeathTotal();
    // UpdateTime adds to both clocks. The level clock restarted at the clearing and holds 3 + 12.5
    // = 15.5, while the total keeps the earlier attempt: 20 + 3 + 12.5 = 35.5.
    am->UpdateTime(12.5f);
    am->StartRoutine(am->PostLevelAnalytics("DIED", 3, 0, "Mummy", {40.5f, 100, 0}));
    std::string url = A::BuildReportUrl(am->lastReport);
    EXPECT_NE(url.find("&time_level=15.5&level_num=4&level_name=1-5+Rockslide&difficulty=1&"), std::string::npos);
    EXPECT_NE(url.find("&time_total=35.5&"), std::string::npos);
    EXPECT_NE(url.find("&death_total=2&"), std::string::npos);
    EXPECT_NE(url.find("&killed_by=Mummy&ball_pos=40.5+100+&"), std::string::npos);
    am->IncResetTotal();
    am->ClearVars();
    EXPECT_EQ(am->timeTotal, 35.5f);
    EXPECT_EQ(am->timeLevel, 0);
    EXPECT_EQ(am->levelNum, 0);
    EXPECT_EQ(am->levelName, "");
    EXPECT_EQ(am->deathTotal, 0);
    EXPECT_EQ(am->resetTotal, 0);
    EXPECT_EQ(am->dif, 1);
}

TEST_F(Analytics, TheReportIsBuiltBeforeTheCallerMovesOn) {
    A* am = Make();
    am->SetLevel(9, "2-2 Leafy Glade");
    am->UpdateTime(42);
    // No Step follows before the counters are cleared, so the report has to be filled while
    // StartRoutine runs. If it were filled a frame later, level 9 and its 42 s would already read
    // as zero.
    am->StartRoutine(am->PostLevelAnalytics("BACKTOMAP", 4, 0, " ", {}));
    am->ClearVars();
    std::string url = A::BuildReportUrl(am->lastReport);
    EXPECT_NE(url.find("&time_level=42&level_num=9&level_name=2-2+Leafy+Glade&"), std::string::npos);
    EXPECT_NE(url.find("&killed_by=+&ball_pos=0+0+&"), std::string::npos);
}

TEST(WebRequestClient, OnlyWebAddressesAreFetched) {
    // libcurl itself, with no network involved: a local file is refused before anything is read.
    WebRequest::SetFake(nullptr);
    WebRequest request("file:///etc/passwd");
    // Bounded to 100 polls, so a request that never finishes fails at the assertion below and does
    // not hang the test.
    for (int i = 0; i < 100 && !request.Poll(); ++i) {
    }
    ASSERT_TRUE(request.Done());
    EXPECT_FALSE(request.result().ok);
    EXPECT_FALSE(request.result().error.empty());
    EXPECT_TRUE(request.result().body.empty());
}

}  // namespace
