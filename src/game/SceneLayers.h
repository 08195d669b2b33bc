#pragma once

#include <string>
#include <vector>

#include "host/render/SortingLayer.h"

namespace game {

/// The game's collision layers and sorting layers. The host knows only "Default"; these
/// names are the game's. Numbers and order are stable: objects, masks and draw ranks
/// follow them, so the state hash does too.
struct SceneLayers {
    struct Layer {
        int index = 0;
        std::string name;
    };

    /// Collision layers by slot.
    std::vector<Layer> layers = {{0, "Default"}, {5, "UI"}, {8, "SnowRoad"}, {9, "Player"}, {10, "Item"}};
    /// Sorting layers, back to front. "Default" sits behind everything that names a layer
    /// so that an object left on it never hides gameplay.
    std::vector<host::SortingLayer::Entry> sortingLayers = {
        {0, "Default"}, {1, "Background"}, {2, "Road"},       {3, "Character"},
        {4, "Item"},    {5, "Effect"},     {6, "Foreground"}, {7, "UI"},
    };

    /// Puts these names in the host's tables in place of whatever was there. Returns the
    /// number of names refused (each one logged by the host).
    int Register() const;
};

}  // namespace game
