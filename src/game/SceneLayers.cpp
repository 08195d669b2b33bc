#include "game/SceneLayers.h"

#include "host/physics/LayerMask.h"

namespace game {

int SceneLayers::Register() const {
    int refused = 0;
    host::LayerMask::ResetLayers();
    for (const Layer& l : layers)
        if (!host::LayerMask::AddLayer(l.index, l.name)) ++refused;
    if (!host::SortingLayer::SetLayers(sortingLayers)) ++refused;
    return refused;
}

}  // namespace game
