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
    /// Makes room ahead for `entries` keys not stored yet, so that storing them the first
    /// time takes no new memory. Stores that keep no copy of the values ignore it.
    virtual void ReserveEntries(std::size_t entries) { (void)entries; }
    /// Gives the copy of `key`'s text room for `room` bytes ahead (see PlayerPrefs::ReserveText).
    virtual void ReserveText(std::string_view key, std::size_t room) {
        (void)key;
        (void)room;
    }
};

/// Entries made ahead of the keys that will need them: a node of the store's map with a key
/// text of some room and, when asked for one key, a value text of the room asked for. A new
/// key takes the entry made for it, else one made for no key in particular; an entry taken
/// out of the map is kept here for the next new key.
class SpareEntries {
public:
    using Values = std::map<std::string, PrefsBackend::Value>;
    static constexpr std::size_t kKeyRoom = 32;
    static constexpr std::size_t kTextRoom = 64;  // a general entry's value text

    /// Makes general entries (key room kKeyRoom, text room kTextRoom) until `count` are waiting.
    void Make(std::size_t count);
    /// Gives `key`'s value text room for `room` bytes: in its entry in `values`, or in an entry
    /// kept for it here until the key is first stored.
    void ReserveText(Values& values, std::string_view key, std::size_t room);
    /// Puts `key` into `values` with a fresh value (type Int, zeroes, an empty text), in a
    /// waiting entry when there is one. `hint` as for map::emplace_hint.
    Values::iterator Insert(Values& values, Values::const_iterator hint, std::string_view key);
    /// Keeps an entry taken out of a map for the next new key.
    void Keep(Values::node_type node);
    std::size_t waiting() const { return m_nodes.size(); }

private:
    std::vector<Values::node_type> m_nodes;
};

/// Copies `from` into `to` in the storage `to` has; when the text does not fit, `to`'s text
/// takes the room `from`'s has, so a copy grows exactly when its original does.
void AssignValueInPlace(PrefsBackend::Value& to, const PrefsBackend::Value& from);

/// Makes `to` equal to `from`, keeping the entries, key texts and value texts `to` already has
/// where the keys match: a store saved again with the same keys allocates nothing.
/// With `spare`, entries leaving `to` are kept there and new keys take entries from there.
void AssignValuesInPlace(std::map<std::string, PrefsBackend::Value>& to,
                         const std::map<std::string, PrefsBackend::Value>& from,
                         SpareEntries* spare = nullptr);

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
    /// A text longer than its entry's room gets room for twice its length, so a text that
    /// grows a little at each save (the play log) takes new memory seldom.
    void SetString(std::string_view key, std::string_view value);
    /// Gives the text under `key` room for `room` bytes, here and in the store's copy, before
    /// the key is stored or grows: the key is not stored by this (HasKey and the saved bytes
    /// are unchanged).
    void ReserveText(std::string_view key, std::size_t room);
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
    /// Entries made ahead for new keys, here and in the backend, after a load.
    void MakeRoom();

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
    SpareEntries m_spare;
};

}  // namespace host
