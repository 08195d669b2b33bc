#pragma once

#include <vector>

#include "core/FieldRange.h"
#include "host/object/Vector.h"

namespace game {

/// Where the fixed pieces of the scene sit and how roads look; tuned by designers.
struct SceneLayout {
    host::Vector3 cameraPosition{0.f, 0.f, -10.f};
    host::Color cameraBackground{0.55f, 0.78f, 0.95f, 1.f};
    host::Vector2 riderStart{-8.6f, 3.3f};
    std::vector<host::Vector2> introRoadPoints{{-10.5f, 2.6f}, {0.9f, -1.1f}};
    /// The slow-motion zone at the intro's end: x, y, width, height.
    host::Rect introSlowZone{0.9f, -9.f, 2.1f, 18.f};
    /// Relative to the revive road's placement.
    std::vector<host::Vector2> reviveRoadPoints{{-10.f, 1.2f}, {3.f, -1.1f}};
    float roadWidth = 0.32f;
    float roadOutlineWidth = 0.46f;
    host::Color roadColor{0.97f, 0.99f, 1.f, 1.f};
    host::Color roadOutlineColor{0.36f, 0.52f, 0.7f, 1.f};
    float riderRadius = 0.34f;
    /// How near a road must be to carry the rider; the rider rides this much above it, less 0.11.
    float riderFootOffset = 0.35f;

    template <class V>
    void Fields(V& v) {
        v("cameraPosition", cameraPosition);
        v("cameraBackground", cameraBackground);
        v("riderStart", riderStart);
        v("introRoadPoints", introRoadPoints);
        v("introSlowZone", introSlowZone);
        v("reviveRoadPoints", reviveRoadPoints);
        v("roadWidth", roadWidth);
        v("roadOutlineWidth", roadOutlineWidth);
        v("roadColor", roadColor);
        v("roadOutlineColor", roadOutlineColor);
        v("riderRadius", riderRadius);
        v("riderFootOffset", riderFootOffset);
    }

    /// Sane values of the numeric fields (world units).
    static constexpr FieldRange kFieldRanges[] = {
        {"cameraPosition", -10000, 10000},   {"riderStart", -10000, 10000},
        {"introRoadPoints", -10000, 10000},  {"introSlowZone", -10000, 10000},
        {"reviveRoadPoints", -10000, 10000}, {"roadWidth", 0.01, 10},
        {"roadOutlineWidth", 0, 10},         {"riderRadius", 0.01, 10},
        {"riderFootOffset", 0, 10},
    };
};

}  // namespace game
