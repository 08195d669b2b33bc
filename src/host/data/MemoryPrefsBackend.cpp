/*
 * Holds the saved preferences as a second map in memory, loaded by plain copy and saved by
 * in-place merge.
 */
#include "host/data/MemoryPrefsBackend.h"

namespace host {

bool MemoryPrefsBackend::LoadAll(std::map<std::string, Value>& out) {
    out = m_stored;
    return true;
}

bool MemoryPrefsBackend::WriteAll(const std::map<std::string, Value>& values) {
    AssignValuesInPlace(m_stored, values, &m_spare);
    return true;
}

}  // namespace host
