/*
 * Serves typed preference values from a map in memory and writes that map as a whole to a
 * replaceable backend. Opening a file or setting a backend fills m_values; getters read only that
 * map, and changes to it raise m_dirty, which Save clears once the backend has accepted
 * everything. When a file cannot be used, a memory backend takes its place, while m_fileLost and
 * m_saveProblem keep the loss visible even though saves then succeed.
 */
#include "host/data/PlayerPrefs.h"

#include <climits>
#include <ctime>
#include <vector>

#include "host/data/DataDir.h"
#include "host/object/Log.h"
#include "host/data/MemoryPrefsBackend.h"
#include "host/data/SqlitePrefsBackend.h"

namespace host {

using Value = PrefsBackend::Value;

// A memory backend from the start keeps m_backend non-null, a rule that OpenFile and SetBackend
// also keep, so Save can use it without a check.
PlayerPrefs::PlayerPrefs(host::World& w) : Service(w), m_backend(std::make_unique<MemoryPrefsBackend>()) {}

PlayerPrefs::~PlayerPrefs() = default;

namespace {

// The tail of the moved-aside log line that says what the fresh store kept.
std::string SalvageNote(size_t kept, const std::vector<std::string>& skipped) {
    // Nothing kept and nothing skipped gives an empty tail; otherwise the text begins with a
    // semicolon because it is appended to a sentence.
    if (kept == 0 && skipped.empty()) return {};
    std::string note = "; kept the " + std::to_string(kept) + " value(s) that could still be read";
    if (!skipped.empty())
        note += ", lost " + std::to_string(skipped.size()) + " unreadable value(s): " + KeyList(skipped);
    return note;
}

}  // namespace

// Works on locals and assigns the members once the outcome is settled. Unreadable leads through
// close, salvage, move aside and reopen; Unavailable leaves the file in place and falls back to
// memory.
void PlayerPrefs::OpenFile(const std::string& path) {
    auto backend = std::make_unique<SqlitePrefsBackend>(path);
    std::map<std::string, Value> values;
    auto result = backend->Open();
    if (result == SqlitePrefsBackend::OpenResult::Ok && !backend->LoadAll(values))
        result = backend->lastLoadFoundDamage() ? SqlitePrefsBackend::OpenResult::Unreadable
                                                : SqlitePrefsBackend::OpenResult::Unavailable;

    std::string problem;
    bool salvageUnsaved = false;
    if (result == SqlitePrefsBackend::OpenResult::Unreadable) {
        std::string reason = backend->LastError();
        backend->Close();
        // Whatever a failed LoadAll left behind is dropped, so that only salvaged entries are
        // counted and kept.
        values.clear();
        std::vector<std::string> skipped;
        // Salvage has to come before MoveAside, since it reads from the same path that the move
        // vacates.
        SqlitePrefsBackend::Salvage(path, values, skipped);
        std::string note = SalvageNote(values.size(), skipped);
        std::string moved = SqlitePrefsBackend::MoveAside(path);
        std::string unreadable = "Preferences store " + path + " is unreadable (" + reason + ")";
        if (moved.empty()) {
            problem = "the store is unreadable and could not be moved aside";
            Log::Warning(unreadable + " and could not be moved aside" + note +
                         "; keeping preferences in memory");
        } else {
            result = backend->Open();
            if (result == SqlitePrefsBackend::OpenResult::Ok) {
                // If the salvaged values cannot be written to the fresh store, m_dirty ends up
                // true, so the next Save tries them again instead of returning early.
                salvageUnsaved = !values.empty() && !backend->WriteAll(values);
                Log::Warning(unreadable + "; moved it to " + moved + " and started a fresh one" + note);
            } else {
                problem = "a fresh store could not be made (" + backend->LastError() + ")";
                Log::Warning(unreadable + "; moved it to " + moved + " but " + problem + note +
                             "; keeping preferences in memory");
            }
        }
    } else if (result == SqlitePrefsBackend::OpenResult::Unavailable) {
        problem = "the store cannot be used (" + backend->LastError() + ")";
        Log::Warning("Preferences store " + path + " cannot be used (" + backend->LastError() +
                     "); keeping preferences in memory");
    }

    if (result != SqlitePrefsBackend::OpenResult::Ok) {
        m_backend = std::make_unique<MemoryPrefsBackend>();
        m_inMemory = true;
        m_fileLost = true;
    } else {
        m_backend = std::move(backend);
        m_inMemory = false;
        m_fileLost = false;
        if (std::string refusal = m_backend->WriteRefusal(); !refusal.empty()) {
            problem = "the store cannot be written (" + refusal + ")";
            Log::Warning("Preferences store " + path + " cannot be written (" + refusal +
                         "); progress will not be saved");
        }
    }
    m_values = std::move(values);
    m_saveProblem = std::move(problem);
    m_dirty = salvageUnsaved;
}

void PlayerPrefs::OpenDefault() { OpenFile(DefaultDataDir() + kPrefsFileName); }

void PlayerPrefs::UseMemory() { SetBackend(std::make_unique<MemoryPrefsBackend>()); }

// Unsaved changes are discarded, not carried over to the new backend; call Save first to keep
// them. A null backend is replaced by a memory one.
void PlayerPrefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    if (!backend) backend = std::make_unique<MemoryPrefsBackend>();
    m_inMemory = dynamic_cast<MemoryPrefsBackend*>(backend.get()) != nullptr;
    m_backend = std::move(backend);
    m_values.clear();
    m_dirty = false;
    m_fileLost = false;
    m_saveProblem.clear();
    if (std::string refusal = m_backend->WriteRefusal(); !refusal.empty()) {
        m_saveProblem = "the store cannot be written (" + refusal + ")";
        Log::Warning("Preferences store " + m_backend->Describe() + " cannot be written (" + refusal +
                     "); progress will not be saved");
    }
    if (!m_backend->LoadAll(m_values)) {
        m_values.clear();
        Log::Warning("Preferences store " + m_backend->Describe() + " could not be read (" +
                     m_backend->LastError() + "); starting with no values");
    }
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.type != Value::Type::Int) return defaultValue;
    long long i = it->second.i;
    // With a 32-bit int, a stored 3000000000 lies above INT_MAX (2147483647) and gives the default
    // instead of a truncated number.
    return i < INT_MIN || i > INT_MAX ? defaultValue : static_cast<int>(i);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    // Types are not converted: a key stored as Int gives the default here, even though HasKey is
    // true for it.
    if (it == m_values.end() || it->second.type != Value::Type::Float) return defaultValue;
    return static_cast<float>(it->second.f);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || it->second.type != Value::Type::String) return defaultValue;
    return it->second.s;
}

// The whole Value is replaced, type included, so SetString on a key that held an Int makes GetInt
// return its default.
void PlayerPrefs::Put(const std::string& key, Value value) {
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
    if (m_values.erase(key) != 0) m_dirty = true;
}

void PlayerPrefs::DeleteAll() {
    m_values.clear();
    m_dirty = true;
}

bool PlayerPrefs::Save() {
    if (!m_dirty) return true;
    if (!m_backend->WriteAll(m_values)) {
        // A cause already said (at open, or by the last failed save) is not said again.
        if (m_saveProblem.empty())
            Log::Error("Preferences could not be saved to " + m_backend->Describe() + " (" +
                       m_backend->LastError() + "); changes are kept in memory");
        // The reason is refreshed on each failure, and m_dirty stays true so that a later Save
        // tries again.
        m_saveProblem = "saving failed (" + m_backend->LastError() + ")";
        return false;
    }
    m_dirty = false;
    // Once the file was lost, the write above went to memory, so its success must not make CanSave
    // true.
    if (!m_fileLost) m_saveProblem.clear();
    return true;
}

std::vector<std::string> PlayerPrefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

std::string PlayerPrefs::KeepAside(const std::string& key) {
    auto it = m_values.find(key);
    if (it == m_values.end()) return {};
    std::string base = key + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string side = base;
    // Two copies within one second would share a name, so a counter is added: save.bad-1700000000,
    // then save.bad-1700000000-2, then save.bad-1700000000-3.
    for (int n = 2; m_values.count(side); ++n) side = base + "-" + std::to_string(n);
    Value copy = it->second;
    // Only the map changes here; the side key reaches the backend with the next successful Save.
    Put(side, std::move(copy));
    return side;
}

void PlayerPrefs::OnApplicationQuit() { Save(); }

}  // namespace host
