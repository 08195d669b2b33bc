#pragma once

#include <string>
#include <vector>

#include "host/render/SortingLayer.h"

namespace game {

/// The game's collision layers and sorting layers (content/Settings/Layers). The host
/// knows only "Default"; these names are the game's. Numbers and order are stable:
/// objects, masks and draw ranks follow them, so the state hash does too. The values
/// below are the shipped ones, for scenes and tools built without content.
struct SceneLayers {
    struct Layer {
        int index = 0;
        std::string name;

        template <class V>
        void Fields(V& v) {
            v("index", index);
            v("name", name);
        }
    };

    /// Collision layers by slot.
    std::vector<Layer> layers = {{0, "Default"}, {5, "UI"}, {8, "SnowRoad"}, {9, "Player"}, {10, "Item"}};
    /// Sorting layers, back to front (`index` is the layer's id). "Default" sits behind
    /// everything that names a layer so that an object left on it never hides gameplay.
    std::vector<Layer> sortingLayers = {
        {0, "Default"}, {1, "Background"}, {2, "Road"},       {3, "Character"},
        {4, "Item"},    {5, "Effect"},     {6, "Foreground"}, {7, "UI"},
    };

    template <class V>
    void Fields(V& v) {
        v("layers", layers);
        v("sortingLayers", sortingLayers);
    }

    /// Puts these names in the host's tables in place of whatever was there. Returns the
    /// number of names refused (each one logged by the host).
    int Register() const;
};

}  // namespace game
