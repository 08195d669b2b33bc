#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

/// The process-wide table of named sorting layers, drawn back to front in table order.
/// Renderers keep a layer id; the value (draw rank) comes from this table. The host knows
/// only "Default" (id 0); the game sets its own table when it builds its scene.
class SortingLayer {
public:
    struct Entry {
        int id;
        std::string name;
    };

    /// Every layer, back to front.
    static const std::vector<Entry>& layers();
    /// Id of the named layer, or -1 when there is no such layer.
    static int NameToID(std::string_view name);
    /// Name of the layer with that id, or "" when there is none.
    static std::string IDToName(int id);
    /// Draw rank of the named layer (0 = furthest back), or 0 (the default layer's rank)
    /// for an unknown name, as the engine does.
    static int GetLayerValueFromName(std::string_view name);
    /// Draw rank of the layer with that id, or the default layer's rank when unknown.
    static int GetLayerValueFromID(int id);
    static bool IsValid(int id);
    /// Replaces the table (back to front). Refused (false, logged, table kept) when it is
    /// empty, lacks the default id, or repeats an id or a name, or has a negative id or an
    /// empty name.
    static bool SetLayers(std::vector<Entry> table);
    /// Back to the host's own table: "Default" alone.
    static void ResetLayers();

    static constexpr int kDefaultId = 0;
};

}  // namespace host
