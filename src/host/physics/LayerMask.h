#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

/// A set of collision layers as bits (bit n = layer n), plus the process-wide table of
/// layer names. The host names only layer 0 ("Default"); the game names the others
/// with AddLayer when it builds its scene.
struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kEverything = -1;
    static constexpr int kNothing = 0;

    int value = kNothing;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}          // NOLINT: a mask passes as a plain int
    constexpr operator int() const { return value; }  // NOLINT
    /// Whether `layer` is in the set (layers outside 0..31 never are).
    constexpr bool Contains(int layer) const { return (static_cast<uint32_t>(value) & Bit(layer)) != 0; }
    /// The mask bit of one layer; 0 for a layer outside 0..31.
    static constexpr uint32_t Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? (uint32_t{1} << layer) : 0u;
    }

    /// Index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// Name of a layer, or "" for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    /// Mask of the named layers. An unknown name adds nothing and is logged.
    static int GetMask(std::initializer_list<std::string_view> names);
    /// Names a free slot. Refused (false, logged) for a bad index, an empty or already
    /// used name, or a slot that holds another name; naming a slot again the same way is fine.
    static bool AddLayer(int layer, std::string_view name);
    /// Forgets every name but the host's own ("Default" on layer 0).
    static void ResetLayers();
};

}  // namespace host
