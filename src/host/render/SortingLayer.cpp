#include "host/render/SortingLayer.h"

namespace host {

// Ids are stable (stored in content); ranks follow the table order. "Default" sits behind
// everything that names a layer so that an object left on it never hides gameplay.
const std::vector<SortingLayer::Entry>& SortingLayer::layers() {
    static const std::vector<Entry> table = {
        {0, "Default"}, {1, "Background"}, {2, "Road"},       {3, "Character"},
        {4, "Item"},    {5, "Effect"},     {6, "Foreground"}, {7, "UI"},
    };
    return table;
}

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

int SortingLayer::GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& t = layers();
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].id == id) return static_cast<int>(i);
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].id == kDefaultId) return static_cast<int>(i);
    return 0;
}

bool SortingLayer::IsValid(int id) { return !IDToName(id).empty(); }

}  // namespace host
