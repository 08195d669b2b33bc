#include "wall/CloudBand.h"

#include <bit>
#include <cmath>

#include "host/object/GameObject.h"
#include "scenery/GameCamera.h"
#include "wall/HoleOnCloud.h"

namespace {
bool SameBits(host::Vector3 a, host::Vector3 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}
}  // namespace

void CloudBand::LateUpdate() {
    const GameCamera* cam = GameCamera::Instance;
    if (!cam || puffs.empty()) return;
    // Puffs sit on a fixed world grid so they do not crawl as the camera moves.
    const float first = std::floor((cam->LeftBoundMaxX() - spacing) / spacing) * spacing;
    const host::Vector2 gap = hole && hole->IsOpen() ? hole->HoleRangeX() : host::Vector2{0.f, 0.f};
    const float y = transform().position().y;
    if (m_placed.size() != puffs.size() || std::bit_cast<uint32_t>(y) != std::bit_cast<uint32_t>(m_placedY))
        m_placed.assign(puffs.size(), Placement{});
    m_placedY = y;
    for (size_t i = 0; i < puffs.size(); ++i) {
        const float x = first + static_cast<float>(i) * spacing;
        const bool open = gap.y > gap.x && x > gap.x - 0.4f && x < gap.y + 0.4f;
        puffs[i]->SetActive(!open);
        host::Transform& t = puffs[i]->transform();
        Placement& placed = m_placed[i];
        const bool sameX = std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(placed.x);
        if (sameX && placed.settledAt && t.UnchangedSince(placed.settledAt)) continue;
        const host::Vector3 before = t.localPosition();
        const host::Vector3 p = t.position();
        t.SetPosition({x, y + (p.y - y), p.z});
        placed.x = x;
        placed.settledAt = SameBits(before, t.localPosition()) ? host::Transform::ChangeCount() : 0;
    }
}
