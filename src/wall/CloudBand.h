#pragma once

#include <cstdint>
#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"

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
    // Per puff: the x it was last given, whether it shows and, once placing it again would
    // change nothing (its local position comes back the same), the count it settled at, its
    // local and world positions then. A puff settled under the band stays so while it hangs
    // there with the local position kept and nothing from the band up changed after
    // settledAt; one under anything else while nothing on its way up changed after it.
    struct Placement {
        float x = 0.f;
        bool shown = true;
        uint64_t settledAt = 0;  // 0: not settled
        bool underBand = false;  // settled as a child of the band
        host::Vector3 local{}, world{};
    };
    std::vector<Placement> m_placed, m_before;
    float m_placedY = 0.f;
    // The grid's first x and the gap the puffs were last laid out for.
    bool m_laidOut = false;
    float m_first = 0.f;
    host::Vector2 m_gap{};
    // The earliest settledAt of the settled puffs (0: none).
    uint64_t m_oldestSettled = 0;
};
