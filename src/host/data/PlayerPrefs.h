#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/object/World.h"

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
    /// Why writes cannot succeed (a read-only file or folder), found when the store was opened;
    /// empty when they can.
    virtual std::string WriteRefusal() const { return {}; }
};

/// Makes `to` equal to `from`, keeping the entries, key texts and value texts `to` already has
/// where the keys match: a store saved again with the same keys allocates nothing.
void AssignValuesInPlace(std::map<std::string, PrefsBackend::Value>& to,
                         const std::map<std::string, PrefsBackend::Value>& from);

/// Typed key-value preferences. Writes stay in memory until Save() (or a clean quit).
/// Without an explicit backend the store lives in memory only.
class PlayerPrefs : public Service {
public:
    explicit PlayerPrefs(host::World& w);
    ~PlayerPrefs() override;

    /// Opens (or creates) the SQLite store file `path` and loads its values in place of the
    /// current ones. An unreadable file is moved aside as `path.bad-<time>` and a fresh store is
    /// started with every value that could still be read from it, with one log line; a file that
    /// cannot be used at all (locked, no permission) is left alone and the values live in memory;
    /// a file that can be read but not written (read-only file or folder) is loaded, and said
    /// once. Never fails hard.
    void OpenFile(const std::string& path);
    /// Opens the store at DefaultDataDir() + kPrefsFileName.
    void OpenDefault();
    /// Uses an in-memory store (drops anything unsaved).
    void UseMemory();
    void SetBackend(std::unique_ptr<PrefsBackend> backend);

    // Keys are looked up without making a text of them; a value set under a key that is already
    // there is written into the storage it has.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Writes all values to the backend now. Returns false (and logs) on failure.
    bool Save();

    /// What the values are kept in (a file path, or "memory"), for log lines and tools.
    std::string Describe() const { return m_backend->Describe(); }
    /// True when the store lives in memory only (nothing opened, or the file could not be used).
    bool InMemory() const { return m_inMemory; }
    /// False while progress cannot be kept: the store file could not be opened (values live in
    /// memory in its place), it cannot be written, or the last save failed.
    bool CanSave() const { return m_saveProblem.empty(); }
    /// Why progress cannot be kept, for log lines and tools; empty when it can.
    const std::string& SaveProblem() const { return m_saveProblem; }

    /// Every key, in order.
    std::vector<std::string> Keys() const;
    /// Copies the value of `key` to a side key `key.bad-<unix time>` (a new one each time), so that
    /// a stored text the game could not read survives the next write of `key`. Returns the side key,
    /// or "" when `key` holds nothing.
    std::string KeepAside(std::string_view key);

    /// Clean quit: unsaved values are written.
    void OnApplicationQuit() override;

private:
    using Values = std::map<std::string, PrefsBackend::Value>;
    Values::const_iterator Find(std::string_view key) const;
    /// The entry under `key` (made when missing), marked as changed.
    PrefsBackend::Value& Slot(std::string_view key);

    std::unique_ptr<PrefsBackend> m_backend;
    std::map<std::string, PrefsBackend::Value> m_values;
    bool m_dirty = false;
    bool m_inMemory = true;
    // Set by OpenFile when the file could not be used; a save into memory does not clear it.
    bool m_fileLost = false;
    std::string m_saveProblem;
    // The key being looked up, kept so that a lookup by a key that is not a std::string does
    // not allocate.
    mutable std::string m_lookupKey;
};

}  // namespace host
