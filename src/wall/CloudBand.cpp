#include "wall/CloudBand.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/object/GameObject.h"
#include "scenery/GameCamera.h"
#include "wall/HoleOnCloud.h"

namespace {
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(host::Vector3 a, host::Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }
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
    m_laidOut = true;
    m_first = first;
    m_gap = gap;
    // The band itself (the puffs' parent) and what it hangs from, checked once for all puffs.
    const host::GameObject* band = &gameObject();
    const bool bandSettled = m_oldestSettled && transform().UnchangedSince(m_oldestSettled);
    uint64_t oldest = UINT64_MAX;
    for (size_t i = 0; i < puffs.size(); ++i) {
        host::GameObject& puff = *puffs[i];
        Placement& placed = m_placed[i];
        float x = placed.x;
        bool moved = false;
        if (!sameLayout) {
            x = first + static_cast<float>(i) * spacing;
            placed.shown = !(gap.y > gap.x && x > gap.x - 0.4f && x < gap.y + 0.4f);
            moved = !SameBits(x, placed.x);
        }
        if (puff.activeSelf() != placed.shown) puff.SetActive(placed.shown);
        host::Transform& t = puff.transform();
        // A puff's world position is a matter of its local position and its parents only.
        const bool settled = placed.settledAt && (puff.parent() == band
                                                      ? bandSettled && SameBits(t.localPosition(), placed.local)
                                                      : t.UnchangedSince(placed.settledAt));
        if (settled && !moved) {
            oldest = std::min(oldest, placed.settledAt);
            continue;
        }
        // The puff keeps its height on the band and its depth.
        const host::Vector3 before = t.localPosition();
        const host::Vector3 p = settled ? placed.world : t.position();
        t.SetPosition({x, y + (p.y - y), p.z});
        placed.x = x;
        placed.settledAt = 0;
        host::Vector3 world = p;
        if (!SameBits(before, t.localPosition())) {
            // Moved: placing it again from where it landed (what the next frame would do)
            // may still nudge it by a rounding; when it would not, it has settled already.
            // Landing at the height and depth it was placed from, it would be placed the same.
            world = t.position();
            if (!SameBits(world.y, p.y) || !SameBits(world.z, p.z)) {
                const host::Vector3 target{x, y + (world.y - y), world.z};
                const host::Transform* par = t.parent();
                if (!SameBits(par ? par->InverseTransformPoint(target) : target, t.localPosition())) continue;
            }
        }
        placed.settledAt = host::Transform::ChangeCount();
        placed.local = t.localPosition();
        placed.world = world;
        oldest = std::min(oldest, placed.settledAt);
    }
    m_oldestSettled = oldest == UINT64_MAX ? 0 : oldest;
}
