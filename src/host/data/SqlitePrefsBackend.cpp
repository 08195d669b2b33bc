/*
 * Keeps a map of typed preference values in one SQLite table and replaces the table's whole
 * contents in one transaction at each save. Open makes the connection, checks the file and probes
 * whether it can be written; LoadAll and WriteAll work on that connection and fail while there is
 * none. SQLite errors go through Fail, which records the message and marks damage, and that mark
 * decides whether Open answers Unreadable or Unavailable. Salvage and MoveAside are static: they
 * take a path and need no open store.
 */
#include "host/data/SqlitePrefsBackend.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "host/object/Log.h"

namespace host {

namespace {

// These codes are stored in the type column, so renumbering them would make rows in existing files
// read as another type or be skipped.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT. Busy, permission and I/O errors are not damage.
bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

// Finalizes on every path out of a function.
class Statement {
public:
    // A failed prepare leaves m_stmt null, which sqlite3_finalize accepts, so the destructor needs
    // no check.
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_stmt; }
    int prepareResult() const { return m_rc; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

// The text is fetched before its length because sqlite3_column_text may convert the value, and the
// byte count must describe the converted form. Using the count keeps zero bytes inside a text;
// NULL gives an empty string.
std::string ColumnText(sqlite3_stmt* stmt, int col) {
    const unsigned char* text = sqlite3_column_text(stmt, col);
    int n = sqlite3_column_bytes(stmt, col);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(n)) : std::string();
}

// Reads rows of (key, type, value) into `out`; a row that is not a value this store writes is
// skipped and its key noted. Returns the last step result (SQLITE_DONE when every row was read).
int ReadRows(sqlite3_stmt* s, std::map<std::string, PrefsBackend::Value>& out,
             std::vector<std::string>& skipped) {
    using Value = PrefsBackend::Value;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // The type is asked before the text is fetched, since a conversion by sqlite3_column_text
        // would make the answer meaningless.
        bool textKey = sqlite3_column_type(s, 0) == SQLITE_TEXT;
        std::string key = textKey ? ColumnText(s, 0) : "(a key that is not text)";
        if (!textKey || sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
            skipped.push_back(std::move(key));
            continue;
        }
        sqlite3_int64 type = sqlite3_column_int64(s, 1);
        int valueType = sqlite3_column_type(s, 2);
        Value v;
        if (type == kTypeInt && valueType == SQLITE_INTEGER) {
            sqlite3_int64 i = sqlite3_column_int64(s, 2);
            // SQLite integers have 64 bits but an Int preference must fit an int: 2147483648 is
            // skipped, not cut down.
            if (i < INT_MIN || i > INT_MAX) {
                skipped.push_back(std::move(key));
                continue;
            }
            v.type = Value::Type::Int;
            v.i = i;
        } else if (type == kTypeFloat && (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)) {
            // A whole number under the float code is accepted too, so a stored 3 reads as 3.0.
            v.type = Value::Type::Float;
            v.f = sqlite3_column_double(s, 2);
        } else if (type == kTypeFloat && valueType == SQLITE_NULL) {
            // SQLite stores NaN as NULL.
            v.type = Value::Type::Float;
            v.f = std::numeric_limits<double>::quiet_NaN();
        } else if (type == kTypeString && valueType == SQLITE_TEXT) {
            v.type = Value::Type::String;
            v.s = ColumnText(s, 2);
        } else {
            skipped.push_back(std::move(key));
            continue;
        }
        // Should a damaged table yield the same key twice, the later row wins.
        out[std::move(key)] = std::move(v);
    }
    return rc;
}

}  // namespace

// Ten keys give the first eight in quotes, then " and 2 more".
std::string KeyList(const std::vector<std::string>& keys) {
    constexpr size_t kNamed = 8;
    std::string out;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i) out += (i ? ", '" : "'") + keys[i] + "'";
    if (keys.size() > kNamed) out += " and " + std::to_string(keys.size() - kNamed) + " more";
    return out;
}

SqlitePrefsBackend::SqlitePrefsBackend(std::string path) : m_path(std::move(path)) {}

SqlitePrefsBackend::~SqlitePrefsBackend() { Close(); }

// The kept statements go first: sqlite3_close_v2 would otherwise keep the connection alive until
// the last of them was finalized. With nothing open this does nothing, so Open and the destructor
// call it unconditionally.
void SqlitePrefsBackend::Close() {
    FinalizeWrites();
    if (m_db) sqlite3_close_v2(m_db);
    m_db = nullptr;
}

// Null entries are accepted, so this also clears a half-prepared set. The nulls it leaves make
// PrepareWrites start again on the next connection.
void SqlitePrefsBackend::FinalizeWrites() {
    for (sqlite3_stmt** st : {&m_writes.begin, &m_writes.clear, &m_writes.insert, &m_writes.commit,
                              &m_writes.rollback}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
}

namespace {
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kClear = "DELETE FROM prefs";
// The parameter numbers must match the bind calls in WriteAll.
constexpr const char* kInsert = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";
}  // namespace

bool SqlitePrefsBackend::PrepareWrites() {
    // The rollback is prepared last, so when it is there the other four are too. Reordering the
    // entries below must keep it last.
    if (m_writes.rollback) return true;
    struct Entry {
        const char* sql;
        sqlite3_stmt** st;
    };
    // The insert first: its failure is the one a save has always reported as such.
    const Entry entries[] = {{kInsert, &m_writes.insert}, {kBegin, &m_writes.begin},
                             {kClear, &m_writes.clear},   {kCommit, &m_writes.commit},
                             {kRollback, &m_writes.rollback}};
    for (const Entry& e : entries) {
        int rc = sqlite3_prepare_v2(m_db, e.sql, -1, e.st, nullptr);
        if (rc != SQLITE_OK) {
            // The message is taken before FinalizeWrites drops the partial set; the next save then
            // prepares all five again.
            Fail(rc, e.st == &m_writes.insert ? std::string("preparing the write") : std::string(e.sql));
            FinalizeWrites();
            return false;
        }
    }
    return true;
}

// The statement is reset on success and on failure, so it can be stepped again at the next save.
// On failure the message is recorded before the reset.
bool SqlitePrefsBackend::Run(sqlite3_stmt* st, const char* sql) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        sqlite3_reset(st);
        return true;
    }
    Fail(rc, sql);
    sqlite3_reset(st);
    return false;
}

// sqlite3_errmsg describes the connection's latest call, so this must run before any other call on
// it. The damage mark is only ever set here; Open and LoadAll clear it when they start.
void SqlitePrefsBackend::Fail(int rc, const std::string& what) {
    m_lastError = what + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    if (IsDamage(rc)) m_damaged = true;
}

bool SqlitePrefsBackend::Exec(const char* sql) {
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc, sql);
        return false;
    }
    return true;
}

SqlitePrefsBackend::OpenResult SqlitePrefsBackend::Open() {
    Close();
    m_lastError.clear();
    m_damaged = false;

    std::filesystem::path parent = std::filesystem::path(m_path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        // The error is not looked at here: a folder that could not be made shows up as a failed
        // open below.
        std::filesystem::create_directories(parent, ec);
    }
    std::error_code ec;
    if (std::filesystem::is_directory(m_path, ec)) {
        m_lastError = "is a folder";
        return OpenResult::Unavailable;
    }

    // SQLite usually hands out a connection even when opening fails. Fail reads its message, and
    // Close must still release it.
    int rc = sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc, "open");
        Close();
        return IsDamage(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Another copy of the game may hold the lock for a moment while it saves.
    sqlite3_busy_timeout(m_db, 2000);
    // A store that fails the check is closed again, so the file is not held when the caller gets
    // the result. A refused test write leaves the result at Ok and is told through m_writeRefusal
    // alone.
    OpenResult result = CheckSchema();
    if (result != OpenResult::Ok)
        Close();
    else
        CheckWritable();
    return result;
}

void SqlitePrefsBackend::CheckWritable() {
    m_writeRefusal.clear();
    // SQLite opens a file it may not write read-only, without an error.
    if (sqlite3_db_readonly(m_db, "main") == 1) {
        m_writeRefusal = "the file is read-only";
        return;
    }
    // A writable file in a folder that refuses the journal fails only at the first save: try one
    // write now (the header's own version number, rewritten unchanged) and take it back.
    int version = 0;
    {
        // The end of this block finalizes the statement, so the read is over before the
        // transaction starts.
        Statement st(m_db, "PRAGMA user_version");
        if (st.prepareResult() != SQLITE_OK || sqlite3_step(st.get()) != SQLITE_ROW) return;
        version = sqlite3_column_int(st.get(), 0);
    }
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;  // busy: not refused
    std::string probe = "PRAGMA user_version=" + std::to_string(version);
    int rc = sqlite3_exec(m_db, probe.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED)
        m_writeRefusal = std::string("a test write failed: ") + sqlite3_errmsg(m_db);
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Goes from cheap to costly: list the schema, compare the columns, then check the pages. Each step
// relies on the one before it having passed.
SqlitePrefsBackend::OpenResult SqlitePrefsBackend::CheckSchema() {
    // Reads the damage mark when called, so Fail must have run first; Exec does that itself.
    auto failure = [this] { return m_damaged ? OpenResult::Unreadable : OpenResult::Unavailable; };
    if (!Exec("PRAGMA synchronous=FULL")) return failure();

    // The first read of the file: garbage shows up here as "not a database".
    int objects = 0;
    bool hasPrefs = false;
    {
        Statement st(m_db, "SELECT name FROM sqlite_master");
        if (st.prepareResult() != SQLITE_OK) {
            Fail(st.prepareResult(), "reading the schema");
            return failure();
        }
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            // Indexes count as well: the table's text primary key brings an automatic index, so a
            // store made here lists two objects.
            ++objects;
            if (ColumnText(st.get(), 0) == "prefs") hasPrefs = true;
        }
        if (rc != SQLITE_DONE) {
            Fail(rc, "reading the schema");
            return failure();
        }
    }

    // A new or zero-length file has no objects. It gets the table and needs none of the checks
    // below.
    if (objects == 0) {
        // The value column has no declared type, so SQLite keeps each value as it was bound: the
        // text "12" stays text and 1.0 stays a float. ReadRows depends on that.
        if (!Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"))
            return failure();
        return OpenResult::Ok;
    }
    if (!hasPrefs) {
        // SQLite reported no error here, so the message and the damage mark are set by hand
        // instead of through Fail.
        m_lastError = "no prefs table";
        m_damaged = true;
        return OpenResult::Unreadable;
    }
    {
        Statement st(m_db, "PRAGMA table_info(prefs)");
        if (st.prepareResult() != SQLITE_OK) {
            Fail(st.prepareResult(), "reading the schema");
            return failure();
        }
        static const char* const kColumns[] = {"key", "type", "value"};
        int n = 0;
        bool match = true;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            // Column 1 of table_info is the column's name, and the rows come in table order, so a
            // renamed, reordered or fourth column is a mismatch. Testing n first keeps the index
            // inside kColumns.
            if (n >= 3 || ColumnText(st.get(), 1) != kColumns[n]) match = false;
            ++n;
        }
        if (rc != SQLITE_DONE) {
            Fail(rc, "reading the schema");
            return failure();
        }
        if (!match || n != 3) {
            m_lastError = "prefs table has unexpected columns";
            m_damaged = true;
            return OpenResult::Unreadable;
        }
    }
    {
        // A truncated or partly overwritten file can still have a readable first page.
        Statement st(m_db, "PRAGMA quick_check");
        if (st.prepareResult() != SQLITE_OK) {
            Fail(st.prepareResult(), "checking the file");
            return failure();
        }
        int rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW) {
            Fail(rc, "checking the file");
            return failure();
        }
        // A sound file answers with the single text "ok". The 25 characters erased below are the
        // heading line with its line break.
        std::string verdict = ColumnText(st.get(), 0);
        if (verdict != "ok") {
            // The check lists every problem, one per line; a log line gets the start of the list.
            if (verdict.rfind("*** in database main ***\n", 0) == 0) verdict.erase(0, 25);
            for (char& c : verdict)
                if (c == '\n') c = ' ';
            // 157 characters and three dots make 160, so the shortened text is as long as the
            // limit.
            if (verdict.size() > 160) verdict = verdict.substr(0, 157) + "...";
            m_lastError = "integrity check: " + verdict;
            m_damaged = true;
            return OpenResult::Unreadable;
        }
    }
    return OpenResult::Ok;
}

// Clears the damage mark first, so that lastLoadFoundDamage speaks of this call. Rows are gathered
// in a local map, and `out` stays untouched on failure.
bool SqlitePrefsBackend::LoadAll(std::map<std::string, Value>& out) {
    m_damaged = false;
    if (!m_db) {
        m_lastError = "store is not open";
        return false;
    }
    Statement st(m_db, "SELECT key, type, value FROM prefs");
    if (st.prepareResult() != SQLITE_OK) {
        Fail(st.prepareResult(), "reading values");
        return false;
    }
    std::map<std::string, Value> values;
    std::vector<std::string> skipped;
    int rc = ReadRows(st.get(), values, skipped);
    // Anything but SQLITE_DONE means the scan stopped early. The rows read so far are dropped,
    // unlike in Salvage, which keeps them.
    if (rc != SQLITE_DONE) {
        Fail(rc, "reading values");
        return false;
    }
    if (!skipped.empty())
        Log::Warning("Preferences store " + m_path + ": skipped " + std::to_string(skipped.size()) +
                     " unreadable value(s): " + KeyList(skipped));
    out = std::move(values);
    return true;
}

// Opens the file read-only and without the create flag, so a missing file gives 0 instead of a new
// empty store.
int SqlitePrefsBackend::Salvage(const std::string& path, std::map<std::string, Value>& out,
                                std::vector<std::string>& skipped) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a connection to release; a null one is ignored.
        sqlite3_close_v2(db);
        return 0;
    }
    int kept = 0;
    // Lets the schema load though it names a page the file no longer has (a cut-off index): the
    // connection is read-only, so nothing can be written through it.
    sqlite3_exec(db, "PRAGMA writable_schema=ON", nullptr, nullptr, nullptr);
    {
        // NOT INDEXED: a damaged index must not hide rows the table still holds.
        Statement st(db, "SELECT key, type, value FROM prefs NOT INDEXED");
        // If even the prepare fails, `out` is left as it was and the result is 0. The enclosing
        // block finalizes the statement before the connection is closed.
        if (st.prepareResult() == SQLITE_OK) {
            std::map<std::string, Value> values;
            // Rows read before a damaged page stay; the scan ends there.
            ReadRows(st.get(), values, skipped);
            kept = static_cast<int>(values.size());
            out = std::move(values);
        }
    }
    sqlite3_close_v2(db);
    return kept;
}

// Deletes every row and inserts the whole map inside one transaction, so a failure at any step
// leaves the earlier contents. An empty map empties the table.
bool SqlitePrefsBackend::WriteAll(const std::map<std::string, Value>& values) {
    if (!m_db) {
        m_lastError = "store is not open";
        return false;
    }
    // Done before the transaction begins, so a failed prepare leaves nothing to roll back.
    if (!PrepareWrites()) return false;
    // IMMEDIATE takes the write lock up front, so a busy store fails before anything changes.
    if (!Run(m_writes.begin, kBegin)) return false;
    // Steps the statement directly and not through Run, so a failing rollback cannot replace the
    // error that caused it.
    auto rollback = [this] {
        sqlite3_step(m_writes.rollback);
        sqlite3_reset(m_writes.rollback);
    };
    if (!Run(m_writes.clear, kClear)) {
        rollback();
        return false;
    }
    sqlite3_stmt* s = m_writes.insert;
    for (const auto& [key, v] : values) {
        // A statement that has been stepped refuses new bindings until it is reset; on the first
        // key this changes nothing.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        // SQLITE_STATIC makes SQLite use the map's own bytes without copying, so the map must not
        // change before the bindings are cleared.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        switch (v.type) {
            case Value::Type::Int:
                sqlite3_bind_int(s, 2, kTypeInt);
                sqlite3_bind_int64(s, 3, v.i);
                break;
            case Value::Type::Float:
                sqlite3_bind_int(s, 2, kTypeFloat);
                // A NaN bound here is stored as NULL; the float code beside it lets ReadRows turn
                // it back into NaN.
                sqlite3_bind_double(s, 3, v.f);
                break;
            case Value::Type::String:
                sqlite3_bind_int(s, 2, kTypeString);
                sqlite3_bind_text64(s, 3, v.s.data(), v.s.size(), SQLITE_STATIC, SQLITE_UTF8);
                break;
        }
        int rc = sqlite3_step(s);
        if (rc != SQLITE_DONE) {
            // The failure is recorded before the reset and the rollback, which would replace the
            // connection's message.
            Fail(rc, "writing '" + key + "'");
            sqlite3_reset(s);
            sqlite3_clear_bindings(s);
            rollback();
            return false;
        }
    }
    // The bound texts are the caller's: none is kept past the save.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    // A commit that fails, for instance on a busy file, can leave the transaction open, and the
    // next BEGIN would then fail inside it.
    if (!Run(m_writes.commit, kCommit)) {
        rollback();
        return false;
    }
    return true;
}

// The time counts whole seconds, so a second move within one finds the name taken: "prefs.bad-100"
// is followed by "prefs.bad-100-2", then "-3".
std::string SqlitePrefsBackend::MoveAside(const std::string& path) {
    std::string base = path + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n)
        target = base + "-" + std::to_string(n);
    // The main file moves first. If that fails, its journals stay beside it and the empty result
    // reports it.
    std::filesystem::rename(path, target, ec);
    if (ec) return {};
    // A journal left beside a fresh file would be replayed into it.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        // Has its own error code, so trouble with a side file does not change the result. The
        // suffix follows the new name, as in "prefs.bad-100-journal", where SQLite looks for it
        // when the moved file is opened.
        std::error_code sideEc;
        if (std::filesystem::exists(path + suffix, sideEc))
            std::filesystem::rename(path + suffix, target + suffix, sideEc);
        if (sideEc) std::filesystem::remove(path + suffix, sideEc);
    }
    return target;
}

}  // namespace host
