/*
 * Exercises the Prefs key-value store through its static calls and checks the results against the
 * SQLite file behind it. The fixture gives each test its own folder and closes the shared store
 * before and after it, so what is open never leaks from one test to the next. Most checks follow
 * one path: set values in memory, commit or close, then reopen the store or read the rows over a
 * separate raw connection. Other tests plant damaged files or odd rows before opening, hold a lock
 * during a commit, or kill a writing child process, and then check what is kept.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using eng::Prefs;

std::string ReadBytes(const fs::path& p) {
    // A file that can't be opened reads as an empty string, so callers that need it to exist must
    // check for emptiness themselves.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A second connection to the file, as another process would see it.
class RawDb {
public:
    // sqlite3_open creates a missing file, which is how some tests build a database before Prefs
    // sees it. The folder must exist already. EXPECT is used because ASSERT returns from the
    // function, which a constructor doesn't allow.
    explicit RawDb(const fs::path& p) {
        EXPECT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
    }
    ~RawDb() { sqlite3_close(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (err ? err : "");
        sqlite3_free(err);
    }
    // When the last connection to a WAL database closes, SQLite normally copies the journal into
    // the main file and deletes it. This turns that off, so rows written afterwards stay in the
    // -wal file. Call it before the writes that should remain there.
    void KeepJournalOnClose() {
        Exec("PRAGMA journal_mode=WAL");
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    // key -> "kind|type|value" as stored.
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> out;
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value), value FROM prefs", -1, &st, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            // sqlite3_column_text may convert the value, so it must run before
            // sqlite3_column_bytes for the length to fit the text. Passing the length keeps
            // embedded NULs. The type column comes from typeof in the query, so it shows the
            // stored type: an integer 42 of kind int gives "int|integer|42".
            auto text = [&](int c) {
                auto t = sqlite3_column_text(st, c);
                return std::string(t ? reinterpret_cast<const char*>(t) : "", sqlite3_column_bytes(st, c));
            };
            out[text(0)] = text(1) + "|" + text(2) + "|" + text(3);
        }
        // sqlite3_close refuses to close a connection that still has unfinalized statements.
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db = nullptr;
};

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is shared by the whole process, so whatever was left open has to be closed
        // before this test picks its folder.
        Prefs::Close();
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterized suites and tests have a slash in their names, which would otherwise turn
        // into extra folder levels.
        for (char& c : name)
            if (c == '/') c = '_';
        // The process id separates test processes running at the same time, and the counter
        // separates repeated runs of one test within a process.
        dir = fs::path(::testing::TempDir()) /
              ("prefs-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
        // Clears leftovers from an earlier process that had the same id. The folder is not created
        // here: tests that plant files before Prefs::Open must create it themselves.
        fs::remove_all(dir);
    }
    void TearDown() override {
        Prefs::Close();
        // The error_code overload reports a failed removal without throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path File() const { return dir / "prefs.sqlite"; }
    // Close also writes pending changes, so tests may call this without a Commit. A failing ASSERT
    // here returns from this helper only; the calling test runs on.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir.string()));
    }
    std::vector<fs::path> Listing() const {
        std::vector<fs::path> out;
        for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename());
        return out;
    }

    fs::path dir;
};

// Comparing with == would accept 0.0f for -0.0f, so a lost sign would go unnoticed. NaN values are
// checked with isnan instead, since their exact bits are not part of what is tested.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(PrefsTest, EveryKindSurvivesCloseAndOpen) {
    // Neither level exists yet, so Open has to create the whole path.
    const fs::path nested = dir / "nested" / "folder";
    ASSERT_TRUE(Prefs::Open(nested.string()));
    EXPECT_EQ(Prefs::FilePath(), (nested / "prefs.sqlite").string());

    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"neg", -1}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f}, {"negZero", -0.0f}, {"fmax", FLT_MAX}, {"denorm", std::numeric_limits<float>::denorm_min()},
        {"inf", INFINITY}, {"negInf", -INFINITY}};
    // The explicit lengths matter for strings with a NUL: without them the std::string constructor
    // would stop at the NUL, and "a\0b" would shrink to "a".
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""},
        {"utf8", "Grüße, 世界"},
        {"nul", std::string("a\0b", 3)},
        {"controls", "tab\there\nnew\\line"},
        {"long", std::string(10000, 'x')},
        {"'); DROP TABLE prefs; --", "keys are bound, not pasted"},
        {std::string("k\0ey", 4), "key with a NUL"}};
    for (auto& [k, v] : ints) Prefs::SetInt(k, v);
    for (auto& [k, v] : floats) Prefs::SetFloat(k, v);
    for (auto& [k, v] : strings) Prefs::SetString(k, v);
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetFloat("negNan", -std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(Prefs::Dirty());
    Prefs::Close();
    ASSERT_TRUE(Prefs::Open(nested.string()));

    // The fallbacks 7 and "?" match none of the stored values, so a lost key can't pass as a
    // stored one.
    for (auto& [k, v] : ints) EXPECT_EQ(Prefs::GetInt(k, 7), v) << k;
    for (auto& [k, v] : floats) EXPECT_TRUE(SameBits(Prefs::GetFloat(k, 7), v)) << k << " " << Prefs::GetFloat(k, 7);
    for (auto& [k, v] : strings) EXPECT_EQ(Prefs::GetString(k, "?"), v) << k;
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan")));
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("negNan")));
    // Four ints, six floats, seven strings and the two NaN keys make 19. A key cut short at its
    // NUL would still be counted, but the lookups above would miss it.
    EXPECT_EQ(Prefs::All().size(), ints.size() + floats.size() + strings.size() + 2);
    EXPECT_FALSE(Prefs::Dirty());
}

TEST_F(PrefsTest, KindDecidesWhatAGetterSees) {
    // Runs in memory: other modules' tests use the store without opening it.
    ASSERT_FALSE(Prefs::IsOpen());
    Prefs::SetInt("i", 3);
    Prefs::SetFloat("f", 2.5f);
    Prefs::SetString("s", "text");

    // There is no conversion between kinds: the int 3 read as a float gives the fallback -1, not
    // 3.
    EXPECT_EQ(Prefs::GetFloat("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    EXPECT_EQ(Prefs::GetString("f", "d"), "d");
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    EXPECT_EQ(Prefs::GetFloat("s", -1), -1);
    EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
    for (const char* k : {"i", "f", "s"}) EXPECT_TRUE(Prefs::HasKey(k)) << k;
    EXPECT_FALSE(Prefs::HasKey("missing"));

    // Writing another kind replaces the key.
    Prefs::SetString("i", "now text");
    EXPECT_EQ(Prefs::GetInt("i", -1), -1);
    EXPECT_EQ(Prefs::GetString("i"), "now text");
    EXPECT_FALSE(Prefs::Dirty());  // nothing to commit to
}

TEST_F(PrefsTest, DeletesReachTheFile) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Prefs::SetInt("c", 3);
    Prefs::Commit();
    // "b" is already committed, so its deletion must remove a stored row, not just cancel a
    // pending write.
    Prefs::DeleteKey("b");
    Prefs::DeleteKey("never there");
    EXPECT_FALSE(Prefs::HasKey("b"));
    Reopen();
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("b"));
    EXPECT_TRUE(Prefs::HasKey("c"));

    // A key written after DeleteAll in the same commit survives it.
    Prefs::DeleteAll();
    Prefs::SetInt("d", 4);
    EXPECT_TRUE(Prefs::Dirty());
    Reopen();
    ASSERT_EQ(Prefs::All().size(), 1u);
    EXPECT_EQ(Prefs::GetInt("d"), 4);
    // Counts rows in the file itself, so rows of "a" and "c" that survived DeleteAll on disk would
    // show up here.
    EXPECT_EQ(RawDb(File()).Rows().size(), 1u);
}

TEST_F(PrefsTest, DumpFormat) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"empty", [] {}, ""},
        {"kinds", [] {
             Prefs::SetInt("i", -42);
             // Floats print with nine significant digits, enough to tell any two floats apart.
             // That is why 0.1f shows as 0.100000001, while 3.0f stays a plain 3.
             Prefs::SetFloat("f", 0.1f);
             Prefs::SetString("s", "plain");
         },
         "f\tfloat\t0.100000001\ni\tint\t-42\ns\tstring\tplain\n"},
        {"byte order", [] {
             // Keys sort by unsigned bytes: the empty key, B (0x42), a (0x61), ab, b (0x62), then
             // 0xc3. A signed comparison would put the last one first.
             Prefs::SetInt("b", 1);
             Prefs::SetInt("B", 2);
             Prefs::SetInt("\xc3\xa9", 3);  // é sorts after every ASCII byte
             Prefs::SetInt("a", 4);
             Prefs::SetInt("", 5);
             Prefs::SetInt("ab", 6);
         },
         "\tint\t5\nB\tint\t2\na\tint\t4\nab\tint\t6\nb\tint\t1\n\xc3\xa9\tint\t3\n"},
        {"escapes", [] {
             // Holds a real tab and newline as well as a literal backslash followed by t. Doubling
             // the backslash keeps the two apart: the real tab dumps as \t, the literal pair as
             // \\t, and each entry stays on one line.
             Prefs::SetString("s", "a\tb\nc\\d\\t");
             Prefs::SetInt("key\twith\ntab", 1);
         },
         "key\\twith\\ntab\tint\t1\ns\tstring\ta\\tb\\nc\\\\d\\\\t\n"},
        {"floats", [] {
             Prefs::SetFloat("a", 3.0f);
             Prefs::SetFloat("b", -0.0f);
             Prefs::SetFloat("c", 1e10f);
             Prefs::SetFloat("d", INFINITY);
             Prefs::SetFloat("e", -INFINITY);
             Prefs::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
             // The sign of a NaN is dropped, so both NaN entries dump as nan, whereas negative
             // zero above keeps its sign.
             Prefs::SetFloat("g", -std::numeric_limits<float>::quiet_NaN());
             Prefs::SetFloat("h", 123456.789f);
         },
         "a\tfloat\t3\nb\tfloat\t-0\nc\tfloat\t1e+10\nd\tfloat\tinf\ne\tfloat\t-inf\n"
         "f\tfloat\tnan\ng\tfloat\tnan\nh\tfloat\t123456.789\n"},
    };
    for (const auto& c : cases) {
        // The cases share one in-memory store, so each must start by emptying it.
        Prefs::DeleteAll();
        c.fill();
        EXPECT_EQ(Prefs::Dump(), c.expected) << c.name;
    }
}

TEST_F(PrefsTest, WritesReachTheFileOnlyOnCommit) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetInt("a", 1);
    Prefs::Commit();
    EXPECT_FALSE(Prefs::Dirty());

    Prefs::SetInt("a", 1);  // same value: nothing to write
    EXPECT_FALSE(Prefs::Dirty());
    Prefs::SetInt("a", 5);
    Prefs::SetFloat("b", 2.5f);
    Prefs::SetString("c", "x");
    EXPECT_TRUE(Prefs::Dirty());
    EXPECT_EQ(Prefs::GetInt("a"), 5);  // reads see the write at once

    // This connection sees committed data only, so it must still find a as 1 while Prefs already
    // returns 5.
    RawDb other(File());
    EXPECT_EQ(other.Rows(), (std::map<std::string, std::string>{{"a", "int|integer|1"}}));
    Prefs::Commit();
    EXPECT_FALSE(Prefs::Dirty());
    EXPECT_EQ(other.Rows(), (std::map<std::string, std::string>{
                                {"a", "int|integer|5"}, {"b", "float|real|2.5"}, {"c", "string|text|x"}}));
}

TEST_F(PrefsTest, FailedCommitKeepsChangesForTheNextOne) {
    ASSERT_TRUE(Prefs::Open(dir.string()));
    Prefs::SetInt("kept", 1);
    Prefs::Commit();

    RawDb locker(File());
    // Holds the write lock without changing anything, so commits from Prefs fail until the
    // ROLLBACK.
    locker.Exec("BEGIN EXCLUSIVE");
    Prefs::SetInt("kept", 2);
    // The order of these pending changes matters: the delete discards the new value of "kept", and
    // "later" is set after it and must survive. The retry has to replay both effects.
    Prefs::DeleteAll();
    Prefs::SetString("later", "v");
    {
        eng::LogCapture log;
        Prefs::Commit();
        Prefs::Commit();
        EXPECT_TRUE(Prefs::Dirty());
        ASSERT_EQ(log.Lines().size(), 1u) << "one line per cause, not per frame";
        EXPECT_NE(log.Lines()[0].find("commit"), std::string::npos) << log.Lines()[0];
    }
    locker.Exec("ROLLBACK");
    // The failed commits must leave no partial result, so the row is still the one from before the
    // lock.
    EXPECT_EQ(locker.Rows(), (std::map<std::string, std::string>{{"kept", "int|integer|1"}}));

    Prefs::Commit();
    EXPECT_FALSE(Prefs::Dirty());
    EXPECT_EQ(locker.Rows(), (std::map<std::string, std::string>{{"later", "string|text|v"}}));
}

// A way to produce an unusable store. The name becomes the test's suffix, so it must be a valid
// test name. The function gets the database path and must leave a non-empty -wal file beside it,
// which the test asserts.
struct CorruptCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

class PrefsCorruptTest : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PrefsCorruptTest, FileIsMovedAsideAsFoundAndAFreshStoreWorks) {
    fs::create_directories(dir);
    GetParam().make(File());
    // Both files are read before Open touches them, so the moved copies can be compared byte for
    // byte.
    const std::string original = ReadBytes(File());
    const std::string journal = ReadBytes(dir / "prefs.sqlite-wal");
    ASSERT_FALSE(journal.empty());
    {
        eng::LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir.string()));
        int reports = 0;
        for (auto& l : log.Lines())
            if (l.find(File().string()) != std::string::npos && l.find("moved aside") != std::string::npos) ++reports;
        EXPECT_EQ(reports, 1);
    }
    EXPECT_TRUE(Prefs::All().empty());

    fs::path aside;
    for (auto& name : Listing()) {
        std::string n = name.string();
        // The prefix is 21 characters long, so the search for another dash starts right after it.
        // This picks "prefs.sqlite.corrupt-100" but skips its companion
        // "prefs.sqlite.corrupt-100-wal".
        if (n.rfind("prefs.sqlite.corrupt-", 0) == 0 && n.find_first_of("-", 21) == std::string::npos) aside = dir / n;
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(ReadBytes(aside), original);
    // The journal must take the copy's full name plus -wal, because SQLite finds a journal by that
    // name.
    EXPECT_EQ(ReadBytes(aside.string() + "-wal"), journal);

    Prefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("fresh"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsCorruptTest,
    ::testing::Values(
        CorruptCase{"Garbage",
                    [](const fs::path& p) {
                        WriteBytes(p, std::string(4096, '\x5a') + "not a database");
                        WriteBytes(p.string() + "-wal", "stale journal");
                    }},
        CorruptCase{"DamagedPages",
                    [](const fs::path& p) {
                        {
                            // The inner scope closes the connection before the bytes are read
                            // back, so the file is complete and no longer in use.
                            RawDb db(p);
                            db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
                            db.Exec("INSERT INTO prefs VALUES('a', 'int', 1)");
                        }
                        std::string bytes = ReadBytes(p);
                        ASSERT_GT(bytes.size(), 4096u);
                        // Keep the header, wreck the schema page and the table.
                        for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
                        // The first 100 bytes are SQLite's file header, so the file still looks
                        // like a database at its start, and the damage appears only when its pages
                        // are read.
                        WriteBytes(p, bytes);
                        WriteBytes(p.string() + "-wal", "stale journal");
                    }},
        CorruptCase{"ForeignTableWithLiveJournal",
                    [](const fs::path& p) {
                        // Its last rows exist only in the journal, which must travel with it.
                        RawDb db(p);
                        db.KeepJournalOnClose();
                        // This is a valid database whose prefs table has the wrong columns, so
                        // only a check of the table's shape can reject it.
                        db.Exec("CREATE TABLE prefs(name, number)");
                        db.Exec("INSERT INTO prefs VALUES('a', 1)");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    fs::create_directories(dir);
    // The copy's name carries the time in seconds. Occupying this second and the next five makes
    // the name Open wants already taken, even if the clock ticks on in between.
    const long long now = static_cast<long long>(std::time(nullptr));
    for (long long t = now; t <= now + 5; ++t)
        WriteBytes(dir / ("prefs.sqlite.corrupt-" + std::to_string(t)), "earlier " + std::to_string(t));
    WriteBytes(File(), "garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage garbage");
    {
        eng::LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir.string()));
    }
    for (long long t = now; t <= now + 5; ++t)
        EXPECT_EQ(ReadBytes(dir / ("prefs.sqlite.corrupt-" + std::to_string(t))), "earlier " + std::to_string(t));
    // With the plain name taken, the copy gets "-1" appended. The earlier files end in the digits
    // of a time, so only the new copy matches.
    int copies = 0;
    for (auto& name : Listing())
        if (name.string().size() > 2 && name.string().substr(name.string().size() - 2) == "-1") {
            ++copies;
            EXPECT_EQ(ReadBytes(dir / name).substr(0, 7), "garbage");
        }
    EXPECT_EQ(copies, 1);
}

TEST_F(PrefsTest, BadRowsAreSkippedButLeftOnDisk) {
    struct Row {
        const char* key;
        const char* kind;
        const char* valueSql;
        bool loads;
    };
    // One row per way a value can disagree with its kind. 4294967296 is 2^32, which SQLite stores
    // but a 32-bit int can't hold, and 1e300 exceeds the float range. NaN is stored as text
    // because SQLite turns a NaN into NULL, which the value column forbids.
    const std::vector<Row> rows = {
        {"int", "int", "42", true},
        {"float", "float", "1.5", true},
        {"string", "string", "'x'", true},
        {"nan", "float", "'nan'", true},
        {"unknownKind", "bool", "1", false},
        {"intAsText", "int", "'42'", false},
        {"intTooBig", "int", "4294967296", false},
        {"floatAsInt", "float", "2", false},
        {"floatTooBig", "float", "1e300", false},
        {"floatAsText", "float", "'1.5'", false},
        {"stringAsBlob", "string", "x'41'", false},
        {"stringAsInt", "string", "5", false},
    };
    fs::create_directories(dir);
    {
        RawDb db(File());
        // The value column has no declared type, so SQLite keeps each value as written: '42' stays
        // text and 2 stays an integer. A typed column could convert them and spoil the cases.
        db.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
        for (auto& r : rows)
            db.Exec(std::string("INSERT INTO prefs VALUES('") + r.key + "', '" + r.kind + "', " + r.valueSql + ")");
    }
    {
        eng::LogCapture log;
        ASSERT_TRUE(Prefs::Open(dir.string()));
        for (auto& r : rows) {
            EXPECT_EQ(Prefs::HasKey(r.key), r.loads) << r.key;
            // The quotes around the key in the search keep "int" from matching a message about
            // 'intAsText'.
            int mentions = 0;
            for (auto& l : log.Lines())
                if (l.find(std::string("'") + r.key + "'") != std::string::npos) ++mentions;
            EXPECT_EQ(mentions, r.loads ? 0 : 1) << r.key;
        }
    }
    EXPECT_EQ(Prefs::GetInt("int"), 42);
    EXPECT_EQ(Prefs::GetFloat("float"), 1.5f);
    EXPECT_EQ(Prefs::GetString("string"), "x");

    // Writing or deleting a skipped key replaces its row; the others stay as they were.
    Prefs::SetInt("intAsText", 7);
    // This key was never loaded, so HasKey is already false, yet the delete must still reach its
    // row on disk.
    Prefs::DeleteKey("unknownKind");
    EXPECT_TRUE(Prefs::Dirty());
    Prefs::Close();
    auto stored = RawDb(File()).Rows();
    // Of the 12 planted rows one is deleted and one replaced in place, leaving 11.
    EXPECT_EQ(stored.size(), rows.size() - 1);
    EXPECT_EQ(stored.count("unknownKind"), 0u);
    EXPECT_EQ(stored["intAsText"], "int|integer|7");
    EXPECT_EQ(stored["stringAsBlob"], "string|blob|A");
}

TEST_F(PrefsTest, UnusableFolderFallsBackToMemory) {
    fs::create_directories(dir);
    WriteBytes(dir / "file", "a file, not a folder");
    std::string error;
    {
        eng::LogCapture log;
        // A folder can't be created where a regular file already stands, so Open has to fail.
        EXPECT_FALSE(Prefs::Open((dir / "file").string(), &error));
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::FilePath(), "");
    Prefs::SetInt("a", 3);
    Prefs::Commit();
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    EXPECT_EQ(ReadBytes(dir / "file"), "a file, not a folder");
}

// Values are computed from frame and slot alone, so the parent can work out what the child must
// have stored. Keys differ for each frame, so rows of earlier frames are never overwritten.
std::string FrameValue(int frame, int slot) { return "frame " + std::to_string(frame) + " slot " + std::to_string(slot); }
std::string FrameKey(int frame, int slot) { return "k" + std::to_string(frame) + "-" + std::to_string(slot); }
constexpr int FRAME_SLOTS = 4;

// The child writes frames until killed; it reports a frame on the pipe only after committing it.
[[noreturn]] void WriteFramesForever(const std::string& dataDir, int reportFd) {
    // _exit ends the forked child without running the exit handlers or flushing the buffers it
    // inherited from the test process. Each code tells which step failed: 2 for opening, 3 for
    // committing, 4 for reporting.
    if (!Prefs::Open(dataDir)) _exit(2);
    for (int i = 0; i < 1000000; ++i) {
        Prefs::SetInt("frame", i);
        for (int j = 0; j < FRAME_SLOTS; ++j) Prefs::SetString(FrameKey(i, j), FrameValue(i, j));
        Prefs::SetString("last", std::to_string(i));
        Prefs::Commit();
        if (Prefs::Dirty()) _exit(3);
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(4);
    }
    _exit(0);
}

// A pipe read may return fewer bytes than asked for, so this loops until a whole int has arrived.
// It returns false at end of file or on an error, and the frame may then be partly overwritten.
bool ReadFrame(int fd, int* frame) {
    size_t got = 0;
    char* p = reinterpret_cast<char*>(frame);
    while (got < sizeof *frame) {
        ssize_t n = read(fd, p + got, sizeof *frame - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST_F(PrefsTest, KilledProcessKeepsEveryCommittedFrame) {
    // Different run lengths let the kill land on stores of different sizes.
    for (int killAfter : {5, 40, 150}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " frames");
        const fs::path runDir = dir / std::to_string(killAfter);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // The store must be closed at this point, because an SQLite connection must not be carried
        // across a fork. SetUp and the Close ending each round see to that.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteFramesForever(runDir.string(), fds[1]);
        }
        // While the parent holds its own write end, the pipe never reaches end of file, and the
        // draining loop after the kill would hang.
        close(fds[1]);
        int last = -1, frame = 0, received = 0;
        while (received < killAfter && ReadFrame(fds[0], &frame)) {
            last = frame;
            ++received;
        }
        kill(child, SIGKILL);
        while (ReadFrame(fds[0], &frame)) last = frame;  // reported before it died
        close(fds[0]);
        int status = 0;
        // Waits until the child is gone, so its file locks are released before the parent opens
        // the store.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited early with " << WEXITSTATUS(status);
        ASSERT_EQ(received, killAfter);

        ASSERT_TRUE(Prefs::Open(runDir.string()));
        const int stored = Prefs::GetInt("frame", -1);
        // The child may die after committing a frame but before reporting it, so the store can be
        // ahead of the last report but never behind it.
        EXPECT_GE(stored, last);
        EXPECT_EQ(Prefs::GetString("last"), std::to_string(stored));
        for (int i = 0; i <= stored; ++i)
            for (int j = 0; j < FRAME_SLOTS; ++j) ASSERT_EQ(Prefs::GetString(FrameKey(i, j)), FrameValue(i, j));
        // No slot of the next frame may exist, which would mean that part of an unfinished commit
        // got through.
        for (int j = 0; j < FRAME_SLOTS; ++j) EXPECT_FALSE(Prefs::HasKey(FrameKey(stored + 1, j)));
        // Four slots per frame plus the keys "frame" and "last": if the last stored frame is 4,
        // that is 5 * 4 + 2 = 22.
        EXPECT_EQ(Prefs::All().size(), static_cast<size_t>((stored + 1) * FRAME_SLOTS + 2));
        Prefs::Close();
    }
}

}  // namespace
