#include "wall/CloudBand.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "host/object/GameObject.h"
#include "scenery/GameCamera.h"
#include "wall/HoleOnCloud.h"

namespace {
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(host::Vector3 a, host::Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
}  // namespace

bool CloudBand::Unchanged(float first, host::Vector2 gap) const {
    // The band's chain unchanged since the earliest puff settled keeps its height and every
    // settled puff's world position.
    if (!m_allSettled || !SameBits(first, m_first) || !SameBits(spacing, m_spacing) ||
        !SameBits(gap.x, m_gap.x) || !SameBits(gap.y, m_gap.y) || m_placed.size() != puffs.size() ||
        !transform().UnchangedSince(m_oldestSettled))
        return false;
    // A puff not set since it settled has kept its local position and its parent (a new
    // parent is a change of its Transform).
    for (size_t i = 0; i < puffs.size(); ++i) {
        const host::GameObject* puff = puffs[i];
        const Placement& placed = m_placed[i];
        if (puff != placed.puff || puff->activeSelf() != placed.shown ||
            !puff->transform().SelfUnchangedSince(placed.settledAt))
            return false;
    }
    return true;
}

void CloudBand::LateUpdate() {
    const GameCamera* cam = GameCamera::Instance;
    if (!cam || puffs.empty()) return;
    // Puffs sit on a fixed world grid so they do not crawl as the camera moves.
    const float cell = std::floor((cam->LeftBoundMaxX() - spacing) / spacing);
    const float first = cell * spacing;
    const host::Vector2 gap = hole && hole->IsOpen() ? hole->HoleRangeX() : host::Vector2{0.f, 0.f};
    // The common case, every frame between cells: nothing to do.
    if (Unchanged(first, gap)) return;
    const float y = transform().position().y;
    if (m_placed.size() != puffs.size() || !SameBits(y, m_placedY)) {
        m_placed.assign(puffs.size(), Placement{});
        m_laidOut = false;
        m_oldestSettled = 0;
    }
    m_placedY = y;
    // The same grid cell, spacing and gap as the last frame: every puff's x and look are as
    // they were.
    const bool sameLayout = m_laidOut && SameBits(first, m_first) && SameBits(spacing, m_spacing) &&
                            SameBits(gap.x, m_gap.x) && SameBits(gap.y, m_gap.y);
    // The band itself (the puffs' parent) and what it hangs from, checked once for all puffs.
    const host::GameObject* band = &gameObject();
    const bool bandSettled = m_oldestSettled && transform().UnchangedSince(m_oldestSettled);
    // The landings hold while the band and what it hangs from are as they were.
    if (!m_landingsSince || !transform().UnchangedSince(m_landingsSince)) {
        for (LandingCell& c : m_landings) c.count = 0;
        m_landingsSince = host::Transform::ChangeCount();
    }
    // The grid cell of puff 0 as a whole number, to find the landings of puff i's cell.
    const bool cellKnown = std::fabs(cell) < 1e15f;
    const long cellIndex = cellKnown ? static_cast<long>(cell) : 0;
    m_laidOut = true;
    m_first = first;
    m_gap = gap;

    // Lays out puff i for this frame's cell and gap, where it is not settled there already.
    auto layOut = [&](size_t i, host::GameObject& puff, Placement& placed) {
        float x = placed.x;
        bool moved = false;
        if (!sameLayout) {
            x = first + static_cast<float>(i) * spacing;
            placed.shown = !(gap.y > gap.x && x > gap.x - 0.4f && x < gap.y + 0.4f);
            moved = !SameBits(x, placed.x);
            if (puff.activeSelf() != placed.shown) puff.SetActive(placed.shown);
        }
        host::Transform& t = puff.transform();
        // A puff's world position is a matter of its local position and its parents only.
        const bool underBand = puff.parent() == band;
        const bool settled = placed.settledAt && (underBand ? placed.underBand && bandSettled &&
                                                                  SameBits(t.localPosition(), placed.local)
                                                            : t.UnchangedSince(placed.settledAt));
        if (settled && !moved) return;
        // The puff keeps its height on the band and its depth.
        const host::Vector3 p = settled ? placed.world : t.position();
        auto settle = [&](host::Vector3 world) {
            placed.puff = &puff;
            placed.settledAt = host::Transform::ChangeCount();
            placed.underBand = underBand;
            placed.local = t.localPosition();
            placed.world = world;
        };
        placed.x = x;
        placed.settledAt = 0;
        LandingCell* landings = nullptr;
        if (underBand && cellKnown) {
            landings = &m_landings[static_cast<size_t>(cellIndex + static_cast<long>(i)) % kLandingCells];
            if (landings->cell != cellIndex + static_cast<long>(i)) {
                landings->cell = cellIndex + static_cast<long>(i);
                landings->count = 0;
            }
            // A puff came to rest at this x from this height and depth under the band as it
            // still is: placed there, this one lands as it did.
            for (uint8_t k = 0; k < landings->count; ++k) {
                const Landing& b = landings->at[k];
                if (SameBits(b.x, x) && SameBits(b.world.y, p.y) && SameBits(b.world.z, p.z)) {
                    t.SetLocalPosition(b.local);
                    settle(b.world);
                    return;
                }
            }
        }
        // Settles here, and keeps where it landed for the next puff placed at this x.
        auto land = [&](host::Vector3 world) {
            settle(world);
            if (!landings) return;
            Landing& l = landings->count < kLandingsPerCell ? landings->at[landings->count++]
                                                            : landings->at[landings->next++ % kLandingsPerCell];
            l = {x, placed.local, world};
        };
        const host::Vector3 before = t.localPosition();
        t.SetPosition({x, y + (p.y - y), p.z});
        if (SameBits(before, t.localPosition())) return land(p);
        // Moved: placing it again from where it landed (what the next frame would do) may
        // still nudge it by a rounding; when it would not, it has settled already. Landing
        // at the height and depth it was placed from, it would be placed the same.
        const host::Vector3 world = t.position();
        if (!SameBits(world.y, p.y) || !SameBits(world.z, p.z)) {
            const host::Vector3 target{x, y + (world.y - y), world.z};
            const host::Transform* par = t.parent();
            if (!SameBits(par ? par->InverseTransformPoint(target) : target, t.localPosition())) return;
        }
        land(world);
    };

    // A new cell with the band as it was. A puff settled under the band and not set since
    // (so still at its place there) that moves to an x where a puff came to rest before
    // lands as that one did: what layOut does for it, without the checks that cannot fail
    // here. False when left to layOut (which then does it all again).
    const bool quickCell = !sameLayout && bandSettled && cellKnown;
    auto moveSettled = [&](size_t i, host::GameObject& puff, Placement& placed) {
        if (!placed.settledAt || !placed.underBand || placed.puff != &puff) return false;
        const float x = first + static_cast<float>(i) * spacing;
        placed.shown = !(gap.y > gap.x && x > gap.x - 0.4f && x < gap.y + 0.4f);
        if (puff.activeSelf() != placed.shown) puff.SetActive(placed.shown);
        host::Transform& t = puff.transform();
        if (!t.SelfUnchangedSince(placed.settledAt)) return false;
        if (SameBits(x, placed.x)) return true;  // where it is already
        const long at = cellIndex + static_cast<long>(i);
        LandingCell& landings = m_landings[static_cast<size_t>(at) % kLandingCells];
        if (landings.cell != at) {
            landings.cell = at;
            landings.count = 0;
        }
        for (uint8_t k = 0; k < landings.count; ++k) {
            const Landing& b = landings.at[k];
            if (SameBits(b.x, x) && SameBits(b.world.y, placed.world.y) && SameBits(b.world.z, placed.world.z)) {
                t.SetLocalPosition(b.local);
                placed.x = x;
                placed.settledAt = host::Transform::ChangeCount();
                placed.local = b.local;
                placed.world = b.world;
                return true;
            }
        }
        return false;
    };

    // The earliest settledAt of the settled puffs, and whether every puff settled under the
    // band, gathered on the way.
    uint64_t oldest = 0;
    bool allSettled = true;
    const size_t count = puffs.size();
    for (size_t i = 0; i < count; ++i) {
        host::GameObject& puff = *puffs[i];
        Placement& placed = m_placed[i];
        bool kept = false;
        if (sameLayout) {
            if (puff.activeSelf() != placed.shown) puff.SetActive(placed.shown);
            // A puff that kept its place while another was moved or shown again.
            kept = bandSettled && placed.settledAt && placed.underBand && puff.parent() == band &&
                   SameBits(puff.transform().localPosition(), placed.local);
        } else if (quickCell) {
            kept = moveSettled(i, puff, placed);
        }
        if (!kept) layOut(i, puff, placed);
        if (placed.settledAt && (!oldest || placed.settledAt < oldest)) oldest = placed.settledAt;
        allSettled = allSettled && placed.settledAt && placed.underBand && placed.puff == &puff;
    }
    m_oldestSettled = oldest;
    m_spacing = spacing;
    m_allSettled = oldest && allSettled;
}
