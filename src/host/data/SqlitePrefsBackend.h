#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/data/PlayerPrefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace host {

/// Preferences in one SQLite file: table `prefs(key, type, value)`, every save one
/// transaction with synchronous=FULL, so a crash leaves either the old or the new contents.
class SqlitePrefsBackend : public PrefsBackend {
public:
    enum class OpenResult {
        Ok,
        Unreadable,   // not a store we can read (garbage, truncated, foreign schema): move it aside
        Unavailable,  // exists but cannot be used now (permissions, locked, disk): leave it alone
    };

    explicit SqlitePrefsBackend(std::string path);
    ~SqlitePrefsBackend() override;
    SqlitePrefsBackend(const SqlitePrefsBackend&) = delete;
    SqlitePrefsBackend& operator=(const SqlitePrefsBackend&) = delete;

    /// Opens the file, creating it (and its folder) when missing, and checks its integrity and schema.
    OpenResult Open();
    void Close();
    bool isOpen() const { return m_db != nullptr; }

    bool LoadAll(std::map<std::string, Value>& out) override;
    bool WriteAll(const std::map<std::string, Value>& values) override;
    std::string Describe() const override { return m_path; }
    std::string LastError() const override { return m_lastError; }
    /// Whether the last failed LoadAll found the file damaged (rather than busy or unreadable for now).
    bool lastLoadFoundDamage() const { return m_damaged; }
    std::string WriteRefusal() const override { return m_writeRefusal; }

    /// Reads whatever rows of a damaged store can still be read, by a plain scan of the table
    /// that trusts no index, into `out`. Returns how many values were kept; `skipped` receives
    /// the keys of rows that were found but could not be read.
    static int Salvage(const std::string& path, std::map<std::string, Value>& out,
                       std::vector<std::string>& skipped);

    /// Renames `path` (and any journal next to it) to `path.bad-<unix time>`. Returns the new
    /// name, or an empty string when the file could not be moved.
    static std::string MoveAside(const std::string& path);

private:
    // The statements of a save, prepared at the first one and kept until the file is closed.
    struct WriteStatements {
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* clear = nullptr;
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_stmt* rollback = nullptr;
    };
    bool PrepareWrites();
    void FinalizeWrites();
    /// Runs a kept statement once, as Exec runs its text.
    bool Run(sqlite3_stmt* st, const char* sql);

    bool Exec(const char* sql);
    OpenResult CheckSchema();
    void Fail(int rc, const std::string& what);
    void CheckWritable();

    std::string m_path;
    sqlite3* m_db = nullptr;
    std::string m_lastError;
    bool m_damaged = false;
    std::string m_writeRefusal;
    WriteStatements m_writes;
};

/// Up to eight keys quoted and joined with commas, then how many more, for log lines.
std::string KeyList(const std::vector<std::string>& keys);

}  // namespace host
