/*
 * Holds typed preferences in a map and moves them to and from a backend as a whole. Getters and
 * setters touch only m_values, m_dirty records that something may differ from the store, and Save
 * writes everything back. Opening a store or changing the backend replaces the values and clears
 * the flag, so call Save first to keep pending changes.
 */
#include "host/PlayerPrefs.h"

#include <climits>

#include "host/DataDir.h"
#include "host/Log.h"
#include "host/MemoryPrefsBackend.h"
#include "host/SqlitePrefsBackend.h"

namespace host {

using Value = PrefsBackend::Value;

PlayerPrefs::PlayerPrefs(host::World& w) : Service(w), m_backend(std::make_unique<MemoryPrefsBackend>()) {}

PlayerPrefs::~PlayerPrefs() = default;

void PlayerPrefs::OpenFile(const std::string& path) {
    // The new backend and its values are built in locals, and the members are replaced only once
    // the outcome is known.
    auto backend = std::make_unique<SqlitePrefsBackend>(path);
    std::map<std::string, Value> values;
    auto result = backend->Open();
    // A store that opens may still fail to load. Damage counts as Unreadable, which gets the file
    // moved aside, while other failures count as Unavailable, which leaves it where it is.
    if (result == SqlitePrefsBackend::OpenResult::Ok && !backend->LoadAll(values))
        result = backend->lastLoadFoundDamage() ? SqlitePrefsBackend::OpenResult::Unreadable
                                                : SqlitePrefsBackend::OpenResult::Unavailable;

    if (result == SqlitePrefsBackend::OpenResult::Unreadable) {
        // The reason is copied before the backend is closed and reopened, and the file is closed
        // before it is moved.
        std::string reason = backend->LastError();
        backend->Close();
        // A load that failed part way may have left entries, and a fresh store must start empty.
        values.clear();
        std::string moved = SqlitePrefsBackend::MoveAside(path);
        // An empty name means the move failed; result stays Unreadable, so the code below falls
        // back to memory.
        if (moved.empty()) {
            Log::Warning("Preferences store " + path + " is unreadable (" + reason +
                         ") and could not be moved aside; keeping preferences in memory");
        } else {
            result = backend->Open();
            if (result == SqlitePrefsBackend::OpenResult::Ok)
                Log::Warning("Preferences store " + path + " is unreadable (" + reason + "); moved it to " +
                             moved + " and started a fresh one");
            else
                Log::Warning("Preferences store " + path + " is unreadable (" + reason + "); moved it to " +
                             moved + " but a fresh one could not be made (" + backend->LastError() +
                             "); keeping preferences in memory");
        }
    } else if (result == SqlitePrefsBackend::OpenResult::Unavailable) {
        Log::Warning("Preferences store " + path + " cannot be used (" + backend->LastError() +
                     "); keeping preferences in memory");
    }

    if (result != SqlitePrefsBackend::OpenResult::Ok) {
        m_backend = std::make_unique<MemoryPrefsBackend>();
        m_values.clear();
        m_inMemory = true;
    } else {
        m_backend = std::move(backend);
        m_values = std::move(values);
        m_inMemory = false;
    }
    m_dirty = false;
}

void PlayerPrefs::OpenDefault() { OpenFile(DefaultDataDir() + kPrefsFileName); }

void PlayerPrefs::UseMemory() { SetBackend(std::make_unique<MemoryPrefsBackend>()); }

void PlayerPrefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    if (!backend) backend = std::make_unique<MemoryPrefsBackend>();
    // The type test must come before the move, which leaves the local pointer null.
    m_inMemory = dynamic_cast<MemoryPrefsBackend*>(backend.get()) != nullptr;
    m_backend = std::move(backend);
    m_values.clear();
    m_dirty = false;
    if (!m_backend->LoadAll(m_values)) {
        // Only the values are dropped after a failed load; the backend stays in use for later
        // saves.
        m_values.clear();
        Log::Warning("Preferences store " + m_backend->Describe() + " could not be read (" +
                     m_backend->LastError() + "); starting with no values");
    }
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    // Types must match exactly, with no conversion: a key set by SetInt to 3 gives GetFloat its
    // default.
    if (it == m_values.end() || it->second.type != Value::Type::Int) return defaultValue;
    long long i = it->second.i;
    // The stored integer is wider than int, so a value such as 3000000000 yields the default
    // instead of being narrowed.
    return i < INT_MIN || i > INT_MAX ? defaultValue : static_cast<int>(i);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.type != Value::Type::Float) return defaultValue;
    return static_cast<float>(it->second.f);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.type != Value::Type::String) return defaultValue;
    return it->second.s;
}

void PlayerPrefs::Put(const std::string& key, Value value) {
    // Overwriting replaces the type along with the value, so a key has one type at a time.
    m_values[key] = std::move(value);
    m_dirty = true;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Value v;
    v.type = Value::Type::Int;
    v.i = value;
    Put(key, std::move(v));
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Value v;
    v.type = Value::Type::Float;
    v.f = value;
    Put(key, std::move(v));
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Value v;
    v.type = Value::Type::String;
    v.s = value;
    Put(key, std::move(v));
}

bool PlayerPrefs::HasKey(const std::string& key) const { return m_values.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    // Deleting a key that does not exist leaves the flag alone and causes no needless write.
    if (m_values.erase(key) != 0) m_dirty = true;
}

void PlayerPrefs::DeleteAll() {
    m_values.clear();
    // The flag is set even if the map was already empty, so the next Save writes the empty set to
    // the store.
    m_dirty = true;
}

bool PlayerPrefs::Save() {
    if (!m_dirty) return true;
    if (!m_backend->WriteAll(m_values)) {
        Log::Error("Preferences could not be saved to " + m_backend->Describe() + " (" +
                   m_backend->LastError() + "); changes are kept in memory");
        // m_dirty stays set, so the next Save or a clean quit tries again.
        return false;
    }
    m_dirty = false;
    return true;
}

void PlayerPrefs::OnApplicationQuit() { Save(); }

}  // namespace host
