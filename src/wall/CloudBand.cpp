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

void CloudBand::LateUpdate() {
    const GameCamera* cam = GameCamera::Instance;
    if (!cam || puffs.empty()) return;
    // Puffs sit on a fixed world grid so they do not crawl as the camera moves.
    const float first = std::floor((cam->LeftBoundMaxX() - spacing) / spacing) * spacing;
    const host::Vector2 gap = hole && hole->IsOpen() ? hole->HoleRangeX() : host::Vector2{0.f, 0.f};
    const float y = transform().position().y;
    if (m_placed.size() != puffs.size() || !SameBits(y, m_placedY)) {
        m_placed.assign(puffs.size(), Placement{});
        m_laidOut = false;
        m_oldestSettled = 0;
    }
    m_placedY = y;
    // The same grid cell and gap as the last frame: every puff's x and look are as they were.
    const bool sameLayout =
        m_laidOut && SameBits(first, m_first) && SameBits(gap.x, m_gap.x) && SameBits(gap.y, m_gap.y);
    // The band itself (the puffs' parent) and what it hangs from, checked once for all puffs.
    const host::GameObject* band = &gameObject();
    const bool bandSettled = m_oldestSettled && transform().UnchangedSince(m_oldestSettled);
    // A new cell: the puffs' places of the last frame, to take over where a puff lands where
    // another one was (it would land the same).
    const bool takeOver = !sameLayout && m_laidOut && bandSettled;
    // Where the grid was, in cells from here.
    long shift = 0;
    if (takeOver) {
        m_before = m_placed;
        shift = std::lround((first - m_first) / spacing);
    }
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
            placed.settledAt = host::Transform::ChangeCount();
            placed.underBand = underBand;
            placed.local = t.localPosition();
            placed.world = world;
        };
        placed.x = x;
        placed.settledAt = 0;
        if (takeOver && underBand) {
            // A puff that settled at this x from this height and depth under the band as it
            // still is: placed there, this one lands as it did.
            for (long j : {static_cast<long>(i) + shift, static_cast<long>(i) + shift + 1,
                           static_cast<long>(i) + shift - 1}) {
                if (j < 0 || j >= static_cast<long>(m_before.size())) continue;
                const Placement& b = m_before[static_cast<size_t>(j)];
                if (b.settledAt && b.underBand && SameBits(b.x, x) && SameBits(b.world.y, p.y) &&
                    SameBits(b.world.z, p.z)) {
                    t.SetLocalPosition(b.local);
                    settle(b.world);
                    return;
                }
            }
        }
        const host::Vector3 before = t.localPosition();
        t.SetPosition({x, y + (p.y - y), p.z});
        if (SameBits(before, t.localPosition())) return settle(p);
        // Moved: placing it again from where it landed (what the next frame would do) may
        // still nudge it by a rounding; when it would not, it has settled already. Landing
        // at the height and depth it was placed from, it would be placed the same.
        const host::Vector3 world = t.position();
        if (!SameBits(world.y, p.y) || !SameBits(world.z, p.z)) {
            const host::Vector3 target{x, y + (world.y - y), world.z};
            const host::Transform* par = t.parent();
            if (!SameBits(par ? par->InverseTransformPoint(target) : target, t.localPosition())) return;
        }
        settle(world);
    };

    bool laidOutAny = false;
    const size_t count = puffs.size();
    for (size_t i = 0; i < count; ++i) {
        host::GameObject& puff = *puffs[i];
        Placement& placed = m_placed[i];
        if (sameLayout) {
            if (puff.activeSelf() != placed.shown) puff.SetActive(placed.shown);
            // The common case, every frame between cells: nothing to do.
            if (bandSettled && placed.settledAt && placed.underBand && puff.parent() == band &&
                SameBits(puff.transform().localPosition(), placed.local))
                continue;
        }
        laidOutAny = true;
        layOut(i, puff, placed);
    }
    if (laidOutAny) {
        uint64_t oldest = 0;
        for (const Placement& placed : m_placed)
            if (placed.settledAt && (!oldest || placed.settledAt < oldest)) oldest = placed.settledAt;
        m_oldestSettled = oldest;
    }
}
