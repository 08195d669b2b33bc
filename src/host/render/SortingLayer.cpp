/*
 * Holds one layer table for the whole process, in which an entry's index is its draw rank and its
 * id is the lasting handle. Lookups scan the current table from the front. SetLayers checks a new
 * table in full before it replaces the old one, so lookups can rely on unique ids, unique
 * non-empty names and a default layer.
 */
#include "host/render/SortingLayer.h"

#include "host/object/Log.h"

namespace host {

namespace {

std::vector<SortingLayer::Entry> HostTable() { return {{SortingLayer::kDefaultId, "Default"}}; }

std::vector<SortingLayer::Entry>& Table() {
    // Built on first use, so a call during static initialisation also finds a filled table.
    static std::vector<SortingLayer::Entry> table = HostTable();
    return table;
}

// Why `table` cannot be used, or "" when it can.
std::string Problem(const std::vector<SortingLayer::Entry>& table) {
    if (table.empty()) return "the table is empty";
    bool hasDefault = false;
    for (size_t i = 0; i < table.size(); ++i) {
        const SortingLayer::Entry& e = table[i];
        if (e.id < 0) return "layer '" + e.name + "' has the negative id " + std::to_string(e.id);
        if (e.name.empty()) return "layer id " + std::to_string(e.id) + " has no name";
        for (size_t j = 0; j < i; ++j) {
            if (table[j].id == e.id) return "id " + std::to_string(e.id) + " is used twice";
            if (table[j].name == e.name) return "the name '" + e.name + "' is used twice";
        }
        hasDefault = hasDefault || e.id == SortingLayer::kDefaultId;
    }
    if (!hasDefault) return "no layer has the default id " + std::to_string(SortingLayer::kDefaultId);
    return {};
}

}  // namespace

const std::vector<SortingLayer::Entry>& SortingLayer::layers() { return Table(); }

bool SortingLayer::SetLayers(std::vector<Entry> table) {
    if (std::string why = Problem(table); !why.empty()) {
        Log::Error("SortingLayer: table refused, " + why + "; the layers stay as they were");
        return false;
    }
    // The vector that layers() refers to stays the same object, but references to its former
    // entries no longer hold.
    Table() = std::move(table);
    return true;
}

void SortingLayer::ResetLayers() { Table() = HostTable(); }

int SortingLayer::NameToID(std::string_view name) {
    for (const Entry& e : layers())
        if (e.name == name) return e.id;
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    for (const Entry& e : layers())
        if (e.id == id) return e.name;
    return {};
}

// An unknown name becomes -1, an id that Problem refuses, so it gets the default layer's rank:
// with ids 5, 0 in that order, the result is 1.
int SortingLayer::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& t = layers();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].id == id) return static_cast<int>(i);
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].id == kDefaultId) return static_cast<int>(i);
    return 0;
}

// Names in the table are never empty, so an empty result can only mean an unknown id.
bool SortingLayer::IsValid(int id) { return !IDToName(id).empty(); }

}  // namespace host
