#pragma once

#include <array>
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
        const host::GameObject* puff = nullptr;  // the puff it was settled for
        float x = 0.f;
        bool shown = true;
        uint64_t settledAt = 0;  // 0: not settled
        bool underBand = false;  // settled as a child of the band
        host::Vector3 local{}, world{};
    };
    std::vector<Placement> m_placed;
    float m_placedY = 0.f;
    // The grid's first x and the gap the puffs were last laid out for.
    bool m_laidOut = false;
    float m_first = 0.f;
    host::Vector2 m_gap{};
    // The earliest settledAt of the settled puffs (0: none).
    uint64_t m_oldestSettled = 0;
    // Where puffs came to rest under the band, by grid cell: placed at x from the height
    // and depth of `world`, a puff lands at `local` (and `world`) under the band again. Kept
    // while the band and what it hangs from are unchanged since m_landingsSince; a new cell
    // then finds most of its puffs' places here instead of placing them again.
    struct Landing {
        float x = 0.f;
        host::Vector3 local{}, world{};
    };
    static constexpr uint8_t kLandingsPerCell = 4;
    static constexpr size_t kLandingCells = 64;
    struct LandingCell {
        long cell = 0;
        uint8_t count = 0, next = 0;
        Landing at[kLandingsPerCell];
    };
    std::array<LandingCell, kLandingCells> m_landings{};
    uint64_t m_landingsSince = 0;  // 0: none kept yet
    // Every puff settled under the band after the last frame (m_oldestSettled names the
    // earliest), and the spacing the puffs were laid out with.
    bool m_allSettled = false;
    float m_spacing = 0.f;

    // The frame where nothing moved: the same cell, gap, spacing and band, and every puff
    // settled under the band, shown as it should be and not set since.
    bool Unchanged(float first, host::Vector2 gap) const;
};
