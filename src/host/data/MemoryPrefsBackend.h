#pragma once

#include <map>
#include <string>

#include "host/data/PlayerPrefs.h"

namespace host {

/// Keeps preference values for the life of the object only: tests, and the store's
/// fallback when no file can be used.
class MemoryPrefsBackend : public PrefsBackend {
public:
    bool LoadAll(std::map<std::string, Value>& out) override;
    bool WriteAll(const std::map<std::string, Value>& values) override;
    std::string Describe() const override { return "memory"; }
    void ReserveEntries(std::size_t entries) override { m_spare.Make(entries); }
    void ReserveText(std::string_view key, std::size_t room) override {
        m_spare.ReserveText(m_stored, key, room);
    }

    /// What the last WriteAll stored.
    const std::map<std::string, Value>& stored() const { return m_stored; }

private:
    std::map<std::string, Value> m_stored;
    SpareEntries m_spare;  // a key stored for the first time takes no new memory
};

}  // namespace host
