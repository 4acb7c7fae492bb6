#include "engine/platform/Prefs.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Open waits longer for another process's lock than a frame-end commit may stall the game.
constexpr int PREFS_OPEN_BUSY_MS = 1000;
constexpr int PREFS_COMMIT_BUSY_MS = 100;
constexpr int PREFS_MAX_ASIDE_SUFFIX = 1000;
const char* const PREFS_FILE_NAME = "prefs.sqlite";

enum class Kind { Int, Float, String };

const char* KindName(Kind k) {
    switch (k) {
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::String: return "string";
    }
    return "string";
}

struct Value {
    Kind kind = Kind::Int;
    int i = 0;
    float f = 0;
    std::string s;
};

bool SameValue(const Value& a, const Value& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case Kind::Int: return a.i == b.i;
        // Bitwise, so a NaN written again is not a change and -0 is not +0.
        case Kind::Float: return std::memcmp(&a.f, &b.f, sizeof a.f) == 0;
        case Kind::String: return a.s == b.s;
    }
    return false;
}

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

std::string FloatText(float f) {
    // The sign of a NaN depends on how it was made (0/0 is negative on x86), so it is not printed.
    if (std::isnan(f)) return "nan";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::general, 9);
    return std::string(buf, res.ptr);
}

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* st) const { sqlite3_finalize(st); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// An open file with its statements; members are finalized before the connection closes.
struct Connection {
    DbPtr db;
    std::string path;
    StmtPtr begin, commit, rollback, upsert, remove, removeAll;
};

struct State {
    std::mutex mutex;
    std::map<std::string, Value> values;
    std::unique_ptr<Connection> conn;
    std::set<std::string> pending;     // keys whose row must be written or deleted
    bool pendingClear = false;         // DELETE FROM prefs goes first
    std::set<std::string> unreadable;  // rows skipped on load; still on disk
    int failedCommits = 0;
    std::string lastFailure;
    // Set when the store could not be opened for a reason that may pass (a full disk): changes
    // are kept as pending and the folder is tried again at the next save point.
    std::string retryDir;
    bool retryDue = false;
    bool reopened = false;  // opened by a retry; the next good commit says so
    std::string lastOpenFailure;

    ~State();
};

State& S() {
    static State state;
    return state;
}

enum class OpenStatus { Ok, Unusable, Failed };

struct OpenResult {
    OpenStatus status = OpenStatus::Failed;
    std::string message;
    std::unique_ptr<Connection> conn;
    std::map<std::string, Value> values;
    std::set<std::string> unreadable;
};

// Content faults mean the file is not ours to use; anything else (locked, I/O, memory) may pass.
OpenStatus Classify(int rc) {
    int primary = rc & 0xFF;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenStatus::Unusable;
    return OpenStatus::Failed;
}

std::string DbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs a fixed statement to its end; the first column of the first row lands in *first.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    StmtPtr st(raw);
    if (rc != SQLITE_OK) return rc;
    bool firstRow = true;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (firstRow && first) {
            const unsigned char* t = sqlite3_column_text(st.get(), 0);
            *first = t ? reinterpret_cast<const char*>(t) : "";
        }
        firstRow = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Prepare(sqlite3* db, const char* sql, StmtPtr& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

enum class Layout { Missing, Ours, Foreign };

// The table's columns as PRAGMA table_info lists them: key (the primary key), kind, value.
int ReadLayout(sqlite3* db, Layout& layout) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &raw, nullptr);
    StmtPtr st(raw);
    if (rc != SQLITE_OK) return rc;
    const char* expected[] = {"key", "kind", "value"};
    int n = 0;
    bool ok = true;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st.get(), 1);
        int pk = sqlite3_column_int(st.get(), 5);
        if (n >= 3 || !name || std::string(reinterpret_cast<const char*>(name)) != expected[n] ||
            (pk != 0) != (n == 0))
            ok = false;
        ++n;
    }
    if (rc != SQLITE_DONE) return rc;
    layout = n == 0 ? Layout::Missing : ok && n == 3 ? Layout::Ours : Layout::Foreign;
    return SQLITE_OK;
}

std::string ColumnString(sqlite3_stmt* st, int col) {
    const unsigned char* t = sqlite3_column_text(st, col);
    int n = sqlite3_column_bytes(st, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
}

// Reads one row into *out; returns why it is skipped, or an empty string.
std::string ReadRow(sqlite3_stmt* st, Value* out) {
    if (sqlite3_column_type(st, 1) != SQLITE_TEXT) return "kind is not text";
    std::string kind = ColumnString(st, 1);
    int type = sqlite3_column_type(st, 2);
    if (kind == "int") {
        if (type != SQLITE_INTEGER) return "int value of another type";
        sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return "int value out of range";
        out->kind = Kind::Int;
        out->i = static_cast<int>(v);
        return {};
    }
    if (kind == "float") {
        out->kind = Kind::Float;
        if (type == SQLITE_TEXT) {
            // SQLite keeps no NaN in a REAL, so it is written as text.
            std::string t = ColumnString(st, 2);
            if (t == "nan") out->f = std::numeric_limits<float>::quiet_NaN();
            else if (t == "-nan") out->f = -std::numeric_limits<float>::quiet_NaN();
            else return "float value of another type";
            return {};
        }
        if (type != SQLITE_FLOAT) return "float value of another type";
        double d = sqlite3_column_double(st, 2);
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
            return "float value out of range";
        out->f = static_cast<float>(d);
        return {};
    }
    if (kind == "string") {
        if (type != SQLITE_TEXT) return "string value of another type";
        out->kind = Kind::String;
        out->s = ColumnString(st, 2);
        return {};
    }
    return "unknown kind '" + Escape(kind) + "'";
}

int Load(sqlite3* db, const std::string& path, OpenResult& result) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &raw, nullptr);
    StmtPtr st(raw);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(st.get(), 0) != SQLITE_TEXT) {
            Log::Warning("Prefs: " + path + ": skipped a row whose key is not text");
            continue;
        }
        std::string key = ColumnString(st.get(), 0);
        Value v;
        std::string why = ReadRow(st.get(), &v);
        if (!why.empty()) {
            Log::Warning("Prefs: " + path + ": skipped '" + Escape(key) + "' (" + why + ")");
            result.unreadable.insert(key);
            continue;
        }
        result.values[key] = std::move(v);
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenResult TryOpen(const std::string& path) {
    OpenResult r;
    std::error_code ec;
    bool existed = fs::symlink_status(path, ec).type() != fs::file_type::not_found;

    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    DbPtr db(raw);
    if (rc != SQLITE_OK) {
        r.message = DbError(raw);
        // A file that is there but cannot be opened is as good as unreadable; a missing one is not.
        r.status = existed && (rc & 0xFF) == SQLITE_CANTOPEN ? OpenStatus::Unusable : OpenStatus::Failed;
        return r;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), PREFS_OPEN_BUSY_MS);
    if (sqlite3_db_readonly(db.get(), "main") == 1) {
        r.message = "file is read-only";
        r.status = existed ? OpenStatus::Unusable : OpenStatus::Failed;
        return r;
    }

    // Until the file has passed every check nothing may be written, and closing must not
    // checkpoint or delete the journal: a rejected file is moved aside exactly as found.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto fail = [&](int code) {
        r.message = DbError(db.get());
        r.status = Classify(code);
        // A file that read but cannot be written (a full disk) still lends its values.
        if (r.status == OpenStatus::Unusable) {
            r.values.clear();
            r.unreadable.clear();
        }
        return std::move(r);
    };
    auto unusable = [&](std::string why) {
        r.message = std::move(why);
        r.status = OpenStatus::Unusable;
        return std::move(r);
    };

    std::string check;
    if ((rc = Run(db.get(), "PRAGMA quick_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") return unusable("integrity check failed: " + check);
    Layout layout = Layout::Missing;
    if ((rc = ReadLayout(db.get(), layout)) != SQLITE_OK) return fail(rc);
    if (layout == Layout::Foreign) return unusable("table prefs has another layout");
    if (layout == Layout::Ours && (rc = Load(db.get(), path, r)) != SQLITE_OK) return fail(rc);

    std::string mode;
    if ((rc = Run(db.get(), "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if (mode != "wal") Log::Warning("Prefs: " + path + ": WAL not available, journal mode is " + mode);
    if ((rc = Run(db.get(), "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    rc = Run(db.get(), "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
    if (rc != SQLITE_OK) return fail(rc);

    auto conn = std::make_unique<Connection>();
    sqlite3* d = db.get();
    if ((rc = Prepare(d, "BEGIN IMMEDIATE", conn->begin)) != SQLITE_OK ||
        (rc = Prepare(d, "COMMIT", conn->commit)) != SQLITE_OK ||
        (rc = Prepare(d, "ROLLBACK", conn->rollback)) != SQLITE_OK ||
        (rc = Prepare(d, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", conn->upsert)) != SQLITE_OK ||
        (rc = Prepare(d, "DELETE FROM prefs WHERE key = ?1", conn->remove)) != SQLITE_OK ||
        (rc = Prepare(d, "DELETE FROM prefs", conn->removeAll)) != SQLITE_OK)
        return fail(rc);

    sqlite3_db_config(d, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(d, PREFS_COMMIT_BUSY_MS);
    conn->db = std::move(db);
    conn->path = path;
    r.conn = std::move(conn);
    r.status = OpenStatus::Ok;
    return r;
}

bool Occupied(const std::string& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Moves the file and its companions to a name no file has yet; nothing is ever overwritten.
// The companions keep their suffix so the moved file still opens with its journal.
bool MoveAside(const std::string& path, std::string* target, std::string* error) {
    static const char* const companions[] = {"-wal", "-shm", "-journal"};
    std::string stamp = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string base;
    for (int n = 0; n < PREFS_MAX_ASIDE_SUFFIX && base.empty(); ++n) {
        std::string candidate = n == 0 ? stamp : stamp + "-" + std::to_string(n);
        bool vacant = !Occupied(candidate);
        for (const char* suffix : companions) vacant = vacant && !Occupied(candidate + suffix);
        if (vacant) base = candidate;
    }
    if (base.empty()) {
        *error = "no free name for " + stamp;
        return false;
    }
    // Companions first: a fresh file must never start next to the old file's journal.
    std::vector<std::pair<std::string, std::string>> done;
    auto undo = [&] {
        std::error_code ignored;
        for (auto& [from, to] : done) fs::rename(to, from, ignored);
    };
    for (const char* suffix : companions) {
        if (!Occupied(path + suffix)) continue;
        std::error_code ec;
        fs::rename(path + suffix, base + suffix, ec);
        if (ec) {
            *error = "cannot move " + path + suffix + ": " + ec.message();
            undo();
            return false;
        }
        done.emplace_back(path + suffix, base + suffix);
    }
    std::error_code ec;
    fs::rename(path, base, ec);
    if (ec) {
        *error = "cannot move " + path + ": " + ec.message();
        undo();
        return false;
    }
    *target = base;
    return true;
}

int BindValue(sqlite3_stmt* st, const std::string& key, const Value& v) {
    int rc = sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, 2, KindName(v.kind), -1, SQLITE_STATIC);
    if (rc != SQLITE_OK) return rc;
    switch (v.kind) {
        case Kind::Int: return sqlite3_bind_int(st, 3, v.i);
        case Kind::Float:
            if (std::isnan(v.f)) return sqlite3_bind_text(st, 3, std::signbit(v.f) ? "-nan" : "nan", -1, SQLITE_STATIC);
            return sqlite3_bind_double(st, 3, static_cast<double>(v.f));
        case Kind::String:
            return sqlite3_bind_text64(st, 3, v.s.data(), v.s.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    return SQLITE_MISUSE;
}

int StepOnce(sqlite3_stmt* st) {
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

bool CommitLocked(State& s) {
    if (!s.conn || (s.pending.empty() && !s.pendingClear)) return true;
    Connection& c = *s.conn;
    int rc = StepOnce(c.begin.get());
    if (rc == SQLITE_OK && s.pendingClear) rc = StepOnce(c.removeAll.get());
    for (auto it = s.pending.begin(); rc == SQLITE_OK && it != s.pending.end(); ++it) {
        auto found = s.values.find(*it);
        if (found != s.values.end()) {
            rc = BindValue(c.upsert.get(), *it, found->second);
            rc = rc == SQLITE_OK ? StepOnce(c.upsert.get()) : rc;
            if (rc != SQLITE_OK) sqlite3_clear_bindings(c.upsert.get());
        } else {
            rc = sqlite3_bind_text64(c.remove.get(), 1, it->data(), it->size(), SQLITE_STATIC, SQLITE_UTF8);
            rc = rc == SQLITE_OK ? StepOnce(c.remove.get()) : rc;
        }
    }
    if (rc == SQLITE_OK) rc = StepOnce(c.commit.get());
    if (rc != SQLITE_OK) {
        std::string why = sqlite3_errstr(rc);
        std::string detail = sqlite3_errmsg(c.db.get());
        if (detail != why) why += ": " + detail;
        if (!sqlite3_get_autocommit(c.db.get())) StepOnce(c.rollback.get());
        ++s.failedCommits;
        // Once per cause, not once per frame.
        if (why != s.lastFailure) {
            Log::Error("Prefs: commit to " + c.path + " failed (" + why + "); " +
                       std::to_string(s.pending.size() + (s.pendingClear ? 1 : 0)) +
                       " changes kept for the next commit");
            s.lastFailure = why;
        }
        return false;
    }
    // "saved" is said only here, once the changes are on disk.
    if (s.failedCommits > 0 || s.reopened)
        Log::Info("Prefs: saved " + std::to_string(s.pending.size() + (s.pendingClear ? 1 : 0)) + " changes to " +
                  c.path + (s.failedCommits > 0 ? " after " + std::to_string(s.failedCommits) + " failed attempts" : ""));
    s.reopened = false;
    if (s.pendingClear) s.unreadable.clear();
    for (auto& k : s.pending) s.unreadable.erase(k);
    s.pending.clear();
    s.pendingClear = false;
    s.failedCommits = 0;
    s.lastFailure.clear();
    return true;
}

std::string UriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// A disk too full to open the store for writing may still be read (a WAL store wants its -shm
// file, which a full disk cannot give, so the last try reads the file as it stands).
void ReadWhatRemains(const std::string& path, OpenResult& r) {
    for (const char* query : {"", "?immutable=1"}) {
        sqlite3* raw = nullptr;
        std::string uri = "file:" + UriPath(path) + query;
        int rc = sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        DbPtr db(raw);
        if (rc != SQLITE_OK) continue;
        Layout layout = Layout::Missing;
        OpenResult read;
        if (ReadLayout(db.get(), layout) == SQLITE_OK && layout == Layout::Ours &&
            Load(db.get(), path, read) == SQLITE_OK) {
            r.values = std::move(read.values);
            r.unreadable = std::move(read.unreadable);
            return;
        }
    }
}

// Opens DIR's store with its file moved aside when unreadable; the result says whether it is usable.
OpenResult OpenFolder(const std::string& dataDir, std::string& why) {
    OpenResult r;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!fs::is_directory(dataDir, ec)) {
        why = "cannot create data folder " + dataDir;
        return r;
    }
    std::string path = (fs::path(dataDir) / PREFS_FILE_NAME).string();
    r = TryOpen(path);
    if (r.status == OpenStatus::Unusable) {
        std::string target, moveError;
        if (!MoveAside(path, &target, &moveError)) {
            why = path + " is unreadable (" + r.message + ") and could not be moved aside (" + moveError + ")";
            r.status = OpenStatus::Failed;
            return r;
        }
        Log::Error("Prefs: " + path + " is unreadable (" + r.message + "); moved aside to " + target +
                   "; starting a fresh store");
        r = TryOpen(path);
    }
    if (r.status != OpenStatus::Ok) {
        why = "cannot open " + path + " (" + r.message + ")";
        if (r.values.empty() && Occupied(path)) ReadWhatRemains(path, r);
    }
    return r;
}

// At a save point while the store could not be opened: tries again, and on success adopts the
// file and leaves every change made in the meantime pending for the commit that follows.
void RetryOpenLocked(State& s) {
    if (s.conn || s.retryDir.empty() || !s.retryDue) return;
    s.retryDue = false;
    std::string why;
    OpenResult r = OpenFolder(s.retryDir, why);
    if (r.status != OpenStatus::Ok) {
        if (why != s.lastOpenFailure) {
            Log::Error("Prefs: " + why + "; progress is still not being saved");
            s.lastOpenFailure = why;
        }
        return;
    }
    // Rows the game never saw this run stay as they are; what it changed wins.
    for (auto& [key, v] : r.values)
        if (!s.pendingClear && !s.pending.count(key) && !s.values.count(key)) s.values[key] = std::move(v);
    for (auto& key : r.unreadable)
        if (!s.pendingClear && !s.pending.count(key) && !s.values.count(key)) s.unreadable.insert(key);
    s.conn = std::move(r.conn);
    s.retryDir.clear();
    s.lastOpenFailure.clear();
    s.reopened = true;
    Log::Info("Prefs: opened " + s.conn->path + " at last; writing the changes kept in memory");
}

void CloseLocked(State& s) {
    RetryOpenLocked(s);
    if (!s.retryDir.empty() && (!s.pending.empty() || s.pendingClear))
        Log::Error("Prefs: closing with " + std::to_string(s.pending.size() + (s.pendingClear ? 1 : 0)) +
                   " changes unsaved; " + s.retryDir + " could not be written");
    if (s.conn && !CommitLocked(s)) {
        Log::Error("Prefs: closing " + s.conn->path + " with " +
                   std::to_string(s.pending.size() + (s.pendingClear ? 1 : 0)) + " changes unsaved");
    }
    s.conn.reset();
    s.values.clear();
    s.pending.clear();
    s.pendingClear = false;
    s.unreadable.clear();
    s.failedCommits = 0;
    s.lastFailure.clear();
    s.retryDir.clear();
    s.retryDue = false;
    s.reopened = false;
    s.lastOpenFailure.clear();
}

State::~State() {
    // The engine commits on exit; this catches an exit path that did not.
    CloseLocked(*this);
}

void Put(const std::string& key, Value v) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it != s.values.end() && SameValue(it->second, v) && !s.unreadable.count(key)) return;
    s.values[key] = std::move(v);
    if (s.conn || !s.retryDir.empty()) s.pending.insert(key);
    s.retryDue = true;
}

const Value* Find(State& s, const std::string& key, Kind kind) {
    auto it = s.values.find(key);
    return it != s.values.end() && it->second.kind == kind ? &it->second : nullptr;
}

}  // namespace

bool Prefs::Open(const std::string& dataDir, std::string* error) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
    if (dataDir.empty()) {
        Log::Error("Prefs: no data folder given; preferences kept in memory only");
        if (error) *error = "no data folder given";
        return false;
    }
    std::string why;
    OpenResult r = OpenFolder(dataDir, why);
    // What could be read is kept either way, so the game plays on with the player's own values.
    s.values = std::move(r.values);
    s.unreadable = std::move(r.unreadable);
    if (r.status != OpenStatus::Ok) {
        Log::Error("Prefs: " + why + "; progress is not being saved (preferences kept in memory, tried again at each save)");
        s.retryDir = dataDir;
        s.lastOpenFailure = why;
        if (error) *error = why;
        return false;
    }
    s.conn = std::move(r.conn);
    return true;
}

void Prefs::Close() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    CloseLocked(s);
}

bool Prefs::IsOpen() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.conn != nullptr;
}

std::string Prefs::FilePath() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.conn ? s.conn->path : std::string();
}

void Prefs::SetInt(const std::string& key, int value) {
    Value v;
    v.kind = Kind::Int;
    v.i = value;
    Put(key, std::move(v));
}

void Prefs::SetFloat(const std::string& key, float value) {
    Value v;
    v.kind = Kind::Float;
    v.f = value;
    Put(key, std::move(v));
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.kind = Kind::String;
    v.s = value;
    Put(key, std::move(v));
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    const Value* v = Find(s, key, Kind::Int);
    return v ? v->i : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    const Value* v = Find(s, key, Kind::Float);
    return v ? v->f : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    const Value* v = Find(s, key, Kind::String);
    return v ? v->s : defaultValue;
}

bool Prefs::HasKey(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.values.count(key) != 0;
}

void Prefs::DeleteKey(const std::string& key) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    bool had = s.values.erase(key) != 0;
    // A row skipped on load is deleted too: the caller wants the key gone.
    if ((s.conn || !s.retryDir.empty()) && (had || s.unreadable.count(key))) s.pending.insert(key);
    s.retryDue = true;
}

void Prefs::DeleteAll() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.pending.clear();
    if (s.conn || !s.retryDir.empty()) s.pendingClear = true;
    s.retryDue = true;
}

bool Prefs::Dirty() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return !s.pending.empty() || s.pendingClear;
}

void Prefs::Commit() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    RetryOpenLocked(s);
    CommitLocked(s);
}

bool Prefs::Saving() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return s.retryDir.empty() && s.failedCommits == 0;
}

std::vector<PrefEntry> Prefs::All() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::vector<PrefEntry> out;
    out.reserve(s.values.size());
    for (auto& [key, v] : s.values) {
        PrefEntry e;
        e.key = key;
        e.kind = KindName(v.kind);
        if (v.kind == Kind::Int) e.intValue = v.i;
        else if (v.kind == Kind::Float) e.floatValue = v.f;
        else e.stringValue = v.s;
        out.push_back(std::move(e));
    }
    return out;
}

std::string Prefs::Dump() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    std::string out;
    // std::map orders std::string keys by unsigned byte, the order asked for.
    for (auto& [key, v] : s.values) {
        out += Escape(key);
        out += '\t';
        out += KindName(v.kind);
        out += '\t';
        if (v.kind == Kind::Int) out += std::to_string(v.i);
        else if (v.kind == Kind::Float) out += FloatText(v.f);
        else out += Escape(v.s);
        out += '\n';
    }
    return out;
}

}  // namespace eng
