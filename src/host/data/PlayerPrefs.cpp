/*
 * Serves typed preferences from a sorted map in memory and copies that map to a replaceable
 * backend on Save. Opening a store replaces the values, the dirty flag and the save problem
 * together, and falls back to memory when a file cannot be used. Writes of a value go through
 * Slot, which marks the store dirty and finds or makes the entry. New keys draw on map nodes made
 * ahead, and the in-place copy lets a backend keep its own map in step while reusing its storage.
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

namespace {
// Entries made ahead after each load: the game stores about fifteen keys.
constexpr size_t kSpareEntries = 24;

// Clearing the text rather than assigning a new Value keeps the text's capacity, which is what
// makes a spare entry worth keeping.
void ResetValue(Value& v) {
    v.type = Value::Type::Int;
    v.i = 0;
    v.f = 0.0;
    v.s.clear();
}
}  // namespace

PlayerPrefs::PlayerPrefs(host::World& w) : Service(w), m_backend(std::make_unique<MemoryPrefsBackend>()) {
    MakeRoom();
}

// An empty key marks a general entry. Entries reserved for a named key are not counted, so they
// never reduce the general supply.
void SpareEntries::Make(size_t count) {
    size_t general = 0;
    for (const auto& n : m_nodes) general += n.key().empty() ? 1 : 0;
    for (; general < count; ++general) {
        Values one;
        // A map node can only be made inside a map, so one is emplaced in a temporary map and
        // extracted. The handle then allows its key to be changed.
        Values::node_type n = one.extract(one.emplace(std::string(), Value{}).first);
        n.key().reserve(kKeyRoom);
        n.mapped().s.reserve(kTextRoom);
        m_nodes.push_back(std::move(n));
    }
}

// Looks in three places in turn: the stored entry, an entry already waiting for this key, then a
// new one that carries the key while it waits.
void SpareEntries::ReserveText(Values& values, std::string_view key, size_t room) {
    if (auto it = values.find(std::string(key)); it != values.end()) {
        it->second.s.reserve(room);
        return;
    }
    for (auto& n : m_nodes)
        if (n.key() == key) {
            n.mapped().s.reserve(room);
            return;
        }
    // An entry for this key alone: a general one is left for keys nobody reserved.
    Values one;
    Values::node_type n = one.extract(one.emplace(std::string(key), Value{}).first);
    n.mapped().s.reserve(room);
    m_nodes.push_back(std::move(n));
}

// Expects `key` to be absent from `values`; otherwise the node insert would return the existing
// entry and the spare node would be lost.
SpareEntries::Values::iterator SpareEntries::Insert(Values& values, Values::const_iterator hint,
                                                    std::string_view key) {
    auto pick = m_nodes.end();
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if (it->key() == key) {
            pick = it;
            break;
        }
        // The search goes on after a general match, because an entry reserved for this very key
        // may come later and must win. A key longer than the entry's capacity does not take it.
        if (it->key().empty() && key.size() <= it->key().capacity()) pick = it;
    }
    if (pick == m_nodes.end()) return values.emplace_hint(hint, std::string(key), Value{});
    // The node is moved out before the erase, which would otherwise destroy it along with its
    // handle.
    Values::node_type n = std::move(*pick);
    m_nodes.erase(pick);
    n.key().assign(key);
    ResetValue(n.mapped());
    return values.insert(hint, std::move(n));
}

// Clearing the key turns the node into a general entry. Its key capacity may be smaller than
// kKeyRoom, so Insert checks the capacity of each entry.
void SpareEntries::Keep(Values::node_type node) {
    if (node.empty()) return;
    node.key().clear();
    ResetValue(node.mapped());
    m_nodes.push_back(std::move(node));
}

void AssignValueInPlace(Value& to, const Value& from) {
    to.type = from.type;
    to.i = from.i;
    to.f = from.f;
    if (from.s.size() > to.s.capacity()) to.s.reserve(from.s.capacity());
    to.s = from.s;  // copied into the capacity it has
}

// Destruction does not save: changes made since the last Save are dropped unless OnApplicationQuit
// ran first.
PlayerPrefs::~PlayerPrefs() = default;

namespace {

// The tail of the moved-aside log line that says what the fresh store kept.
std::string SalvageNote(size_t kept, const std::vector<std::string>& skipped) {
    // With nothing kept and nothing lost the log line gets no tail. With 3 kept and 1 skipped it
    // reads "; kept the 3 value(s) that could still be read, lost 1 unreadable value(s): " and the
    // key list.
    if (kept == 0 && skipped.empty()) return {};
    std::string note = "; kept the " + std::to_string(kept) + " value(s) that could still be read";
    if (!skipped.empty())
        note += ", lost " + std::to_string(skipped.size()) + " unreadable value(s): " + KeyList(skipped);
    return note;
}

}  // namespace

void PlayerPrefs::OpenFile(const std::string& path) {
    auto backend = std::make_unique<SqlitePrefsBackend>(path);
    std::map<std::string, Value> values;
    auto result = backend->Open();
    // A store that opens but does not load is sorted by cause: damage leads to salvage and a fresh
    // file, anything else leaves the file where it is.
    if (result == SqlitePrefsBackend::OpenResult::Ok && !backend->LoadAll(values))
        result = backend->lastLoadFoundDamage() ? SqlitePrefsBackend::OpenResult::Unreadable
                                                : SqlitePrefsBackend::OpenResult::Unavailable;

    std::string problem;
    bool salvageUnsaved = false;
    if (result == SqlitePrefsBackend::OpenResult::Unreadable) {
        // The reason is copied before the backend is closed and opened again, so the log names the
        // first failure.
        std::string reason = backend->LastError();
        backend->Close();
        // A failed load may have left some values behind; salvage starts from an empty map.
        values.clear();
        std::vector<std::string> skipped;
        // Salvage reads from `path`, so it has to run before MoveAside takes the file away.
        SqlitePrefsBackend::Salvage(path, values, skipped);
        std::string note = SalvageNote(values.size(), skipped);
        std::string moved = SqlitePrefsBackend::MoveAside(path);
        std::string unreadable = "Preferences store " + path + " is unreadable (" + reason + ")";
        // `result` stays Unreadable here, so the code below switches to memory, still with the
        // salvaged values.
        if (moved.empty()) {
            problem = "the store is unreadable and could not be moved aside";
            Log::Warning(unreadable + " and could not be moved aside" + note +
                         "; keeping preferences in memory");
        } else {
            result = backend->Open();
            if (result == SqlitePrefsBackend::OpenResult::Ok) {
                // When the salvaged values cannot be written to the fresh store, this flag leaves
                // the store dirty so that the next Save tries again.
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
        // A store that loads but refuses writes stays the backend: its values are used, and only
        // the save problem is set.
        if (std::string refusal = m_backend->WriteRefusal(); !refusal.empty()) {
            problem = "the store cannot be written (" + refusal + ")";
            Log::Warning("Preferences store " + path + " cannot be written (" + refusal +
                         "); progress will not be saved");
        }
    }
    // The old values are replaced only here, after every outcome has settled, so unsaved changes
    // from the previous store are dropped.
    m_values = std::move(values);
    m_saveProblem = std::move(problem);
    m_dirty = salvageUnsaved;
    MakeRoom();
}

void PlayerPrefs::OpenDefault() { OpenFile(DefaultDataDir() + kPrefsFileName); }

void PlayerPrefs::UseMemory() { SetBackend(std::make_unique<MemoryPrefsBackend>()); }

void PlayerPrefs::SetBackend(std::unique_ptr<PrefsBackend> backend) {
    if (!backend) backend = std::make_unique<MemoryPrefsBackend>();
    // The type is checked while `backend` still owns the object; after the move below it is null.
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
    // A failed load is not fatal: partly loaded values are thrown away and the backend stays in
    // use.
    if (!m_backend->LoadAll(m_values)) {
        m_values.clear();
        Log::Warning("Preferences store " + m_backend->Describe() + " could not be read (" +
                     m_backend->LastError() + "); starting with no values");
    }
    MakeRoom();
}

// Walks both sorted maps once, with every entry before `at` already matching `from`. For `to` {a,
// b, d} and `from` {b, c}: a is dropped, b is overwritten, c goes in before d, and d is dropped by
// the last loop.
void AssignValuesInPlace(std::map<std::string, Value>& to, const std::map<std::string, Value>& from,
                         SpareEntries* spare) {
    auto drop = [&](std::map<std::string, Value>::iterator it) {
        if (!spare) return to.erase(it);
        // The next position is taken before the extract, since an iterator to a node outside the
        // map cannot be advanced.
        auto next = std::next(it);
        spare->Keep(to.extract(it));
        return next;
    };
    auto at = to.begin();
    for (const auto& [key, value] : from) {
        while (at != to.end() && at->first < key) at = drop(at);
        if (at != to.end() && at->first == key) {
            AssignValueInPlace(at->second, value);
            ++at;
        } else if (spare) {
            // `at` is the first entry after `key`, or the end, so it is the exact hint. Nodes
            // dropped earlier in the walk can be reused here.
            AssignValueInPlace(spare->Insert(to, at, key)->second, value);
        } else {
            to.emplace_hint(at, key, value);
        }
    }
    while (at != to.end()) at = drop(at);
}

// Even this const lookup writes the shared m_lookupKey, so calls from several threads need a lock
// outside.
PlayerPrefs::Values::const_iterator PlayerPrefs::Find(std::string_view key) const {
    m_lookupKey.assign(key);
    return m_values.find(m_lookupKey);
}

// The store is marked dirty before the caller writes, even if the value turns out the same. A new
// entry starts as Int 0, so callers must set the type as well.
Value& PlayerPrefs::Slot(std::string_view key) {
    m_dirty = true;
    m_lookupKey.assign(key);
    auto it = m_values.find(m_lookupKey);
    if (it == m_values.end()) it = m_spare.Insert(m_values, m_values.lower_bound(m_lookupKey), key);
    return it->second;
}

// Must run after m_backend is replaced, because the new backend starts without spare entries of
// its own.
void PlayerPrefs::MakeRoom() {
    m_spare.Make(kSpareEntries);
    m_backend->ReserveEntries(kSpareEntries);
}

void PlayerPrefs::ReserveText(std::string_view key, size_t room) {
    m_spare.ReserveText(m_values, key, room);
    m_backend->ReserveText(key, room);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
    auto it = Find(key);
    // Types are not converted: a key stored as Float gives the default here, even if it holds 3.0.
    if (it == m_values.end() || it->second.type != Value::Type::Int) return defaultValue;
    long long i = it->second.i;
    // The stored number is a long long, so a loaded 2147483648 does not fit a 32-bit int and gives
    // the default instead of a wrapped value.
    return i < INT_MIN || i > INT_MAX ? defaultValue : static_cast<int>(i);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
    auto it = Find(key);
    if (it == m_values.end() || it->second.type != Value::Type::Float) return defaultValue;
    return static_cast<float>(it->second.f);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = Find(key);
    if (it == m_values.end() || it->second.type != Value::Type::String) return std::string(defaultValue);
    return it->second.s;
}

// Each setter leaves the entry as a fresh value of its type would be: the other fields zero
// and the text empty (its storage kept for the next text).
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Value& v = Slot(key);
    v.type = Value::Type::Int;
    v.i = value;
    v.f = 0.0;
    v.s.clear();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Value& v = Slot(key);
    v.type = Value::Type::Float;
    v.i = 0;
    v.f = value;
    v.s.clear();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Value& v = Slot(key);
    v.type = Value::Type::String;
    v.i = 0;
    v.f = 0.0;
    // A 100-byte text in an entry with room for 64 asks for 200, so later texts of up to 200 bytes
    // fit without growing.
    if (value.size() > v.s.capacity()) v.s.reserve(2 * value.size());
    v.s.assign(value);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return Find(key) != m_values.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = Find(key);
    // Deleting a missing key leaves the store unmarked, so it does not cause a write.
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_dirty = true;
}

void PlayerPrefs::DeleteAll() {
    m_values.clear();
    // Marked dirty even when already empty; the next Save then writes an empty map over the stored
    // contents.
    m_dirty = true;
}

bool PlayerPrefs::Save() {
    if (!m_dirty) return true;
    if (!m_backend->WriteAll(m_values)) {
        // A cause already said (at open, or by the last failed save) is not said again.
        if (m_saveProblem.empty())
            Log::Error("Preferences could not be saved to " + m_backend->Describe() + " (" +
                       m_backend->LastError() + "); changes are kept in memory");
        // Set after the check above, so the first failure is logged and repeats stay quiet until a
        // successful save clears it. The dirty flag stays set for a retry.
        m_saveProblem = "saving failed (" + m_backend->LastError() + ")";
        return false;
    }
    m_dirty = false;
    // After the file was lost, a save into memory succeeds but keeps the problem, so CanSave stays
    // false.
    if (!m_fileLost) m_saveProblem.clear();
    return true;
}

std::vector<std::string> PlayerPrefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& [key, value] : m_values) keys.push_back(key);
    return keys;
}

std::string PlayerPrefs::KeepAside(std::string_view key) {
    auto it = Find(key);
    if (it == m_values.end()) return {};
    std::string base = std::string(key) + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string side = base;
    // The time has one-second steps, so a second copy of key "log" in the same second gets
    // "log.bad-<time>-2", then "-3".
    for (int n = 2; m_values.count(side); ++n) side = base + "-" + std::to_string(n);
    Value copy = it->second;
    // Going through Slot marks the store dirty, so the side key reaches the backend with the next
    // Save, not before.
    Slot(side) = std::move(copy);
    return side;
}

void PlayerPrefs::OnApplicationQuit() { Save(); }

}  // namespace host
