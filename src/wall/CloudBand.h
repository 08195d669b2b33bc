#pragma once

#include <cstdint>
#include <vector>

#include "host/object/Component.h"

class HoleOnCloud;
namespace host {
class GameObject;
}

/// The look of the cloud ceiling: a bank of puffs laid along the screen wherever the
/// camera is, with a gap over the hole. Looks only; the rider meets the ceiling by height.
class CloudBand : public host::Component {
public:
    const HoleOnCloud* hole = nullptr;
    /// Puffs to lay out, left to right, `spacing` apart.
    std::vector<host::GameObject*> puffs;
    float spacing = 1.6f;

    void LateUpdate() override;

private:
    // Per puff: the x it was last given and whether that placement left its local
    // position as it was (its world position then comes back the same, so placing it
    // again with the same x and height changes nothing until a Transform on its way up
    // changes after settledAt).
    struct Placement {
        float x = 0.f;
        uint64_t settledAt = 0;  // 0: not settled
    };
    std::vector<Placement> m_placed;
    float m_placedY = 0.f;
};
