#pragma once

#include <map>
#include <memory>
#include <string>

#include "host/World.h"

namespace host {

/// Where preference values are kept. Implementations: SQLite file, memory.
class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
    struct Value {
        enum class Type { Int, Float, String } type = Type::Int;
        long long i = 0;
        double f = 0.0;
        std::string s;
        bool operator==(const Value&) const = default;
    };
    /// Loads every stored value. Returns false when the store cannot be read.
    virtual bool LoadAll(std::map<std::string, Value>& out) = 0;
    /// Replaces the stored contents with `values` atomically. Returns false on failure.
    virtual bool WriteAll(const std::map<std::string, Value>& values) = 0;
    virtual std::string Describe() const = 0;
    /// Why the last LoadAll / WriteAll failed, for the log line; empty when unknown.
    virtual std::string LastError() const { return {}; }
};

/// Typed key-value preferences. Writes stay in memory until Save() (or a clean quit).
/// Without an explicit backend the store lives in memory only.
class PlayerPrefs : public Service {
public:
    explicit PlayerPrefs(host::World& w);
    ~PlayerPrefs() override;

    /// Opens (or creates) the SQLite store file `path` and loads its values in place of the
    /// current ones. An unreadable file is moved aside as `path.bad-<time>` and a fresh store is
    /// used, with one log line; a file that cannot be used at all (locked, no permission) is left
    /// alone and the values live in memory. Never fails hard.
    void OpenFile(const std::string& path);
    /// Opens the store at DefaultDataDir() + kPrefsFileName.
    void OpenDefault();
    /// Uses an in-memory store (drops anything unsaved).
    void UseMemory();
    void SetBackend(std::unique_ptr<PrefsBackend> backend);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes all values to the backend now. Returns false (and logs) on failure.
    bool Save();

    /// What the values are kept in (a file path, or "memory"), for log lines and tools.
    std::string Describe() const { return m_backend->Describe(); }
    /// True when the store lives in memory only (nothing opened, or the file could not be used).
    bool InMemory() const { return m_inMemory; }

    /// Clean quit: unsaved values are written.
    void OnApplicationQuit() override;

private:
    void Put(const std::string& key, PrefsBackend::Value value);

    std::unique_ptr<PrefsBackend> m_backend;
    std::map<std::string, PrefsBackend::Value> m_values;
    bool m_dirty = false;
    bool m_inMemory = true;
};

}  // namespace host
