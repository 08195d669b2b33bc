/*
 * Holds one process-wide table of 32 layer names and translates between names, indexes and bit
 * masks. AddLayer keeps names unique, so a lookup has at most one answer, and masks built earlier
 * do not change when the table does.
 */
#include "host/physics/LayerMask.h"

#include <array>

#include "host/object/Log.h"

namespace host {

namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable HostNames() {
    NameTable t;
    t[0] = "Default";
    return t;
}

NameTable& Names() {
    static NameTable table = HostNames();
    return table;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // free slot.
    if (name.empty()) return -1;
    const NameTable& t = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (t[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask: unknown layer '" + std::string(n) + "'");
            continue;
        }
        // Layers 0 and 3 give 1 | 8 = 9. Layer 31 sets the top bit, so the returned int is then
        // negative.
        mask |= Bit(layer);
    }
    return static_cast<int>(mask);
}

void LayerMask::ResetLayers() { Names() = HostNames(); }

bool LayerMask::AddLayer(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("LayerMask: layer index " + std::to_string(layer) + " is out of range");
        return false;
    }
    if (name.empty()) {
        Log::Warning("LayerMask: a layer needs a name");
        return false;
    }
    std::string& slot = Names()[static_cast<size_t>(layer)];
    // Must come before the two checks below, which would both refuse a repeated identical call.
    if (slot == name) return true;
    if (!slot.empty()) {
        Log::Warning("LayerMask: layer " + std::to_string(layer) + " is already '" + slot + "'");
        return false;
    }
    if (NameToLayer(name) >= 0) {
        Log::Warning("LayerMask: the name '" + std::string(name) + "' is already used");
        return false;
    }
    slot = std::string(name);
    return true;
}

}  // namespace host
