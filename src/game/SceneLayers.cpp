/*
 * Replaces the host's collision and sorting layer names with the ones held here, counting
 * refusals.
 */
#include "game/SceneLayers.h"

#include "host/physics/LayerMask.h"

namespace game {

int SceneLayers::Register() const {
    int refused = 0;
    host::LayerMask::ResetLayers();
    for (const Layer& l : layers)
        if (!host::LayerMask::AddLayer(l.index, l.name)) ++refused;
    std::vector<host::SortingLayer::Entry> sorting;
    for (const Layer& l : sortingLayers) sorting.push_back({l.index, l.name});
    // The sorting layers go over as one list, so a refusal adds one, whatever its length.
    if (!host::SortingLayer::SetLayers(sorting)) ++refused;
    return refused;
}

}  // namespace game
