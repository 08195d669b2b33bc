#include "wall/CloudBand.h"

#include <cmath>

#include "host/object/GameObject.h"
#include "scenery/GameCamera.h"
#include "wall/HoleOnCloud.h"

void CloudBand::LateUpdate() {
    const GameCamera* cam = GameCamera::Instance;
    if (!cam || puffs.empty()) return;
    // Puffs sit on a fixed world grid so they do not crawl as the camera moves.
    const float first = std::floor((cam->LeftBoundMaxX() - spacing) / spacing) * spacing;
    const host::Vector2 gap = hole && hole->Container && hole->Container->activeSelf() ? hole->HoleRangeX() : host::Vector2{0.f, 0.f};
    const float y = transform().position().y;
    for (size_t i = 0; i < puffs.size(); ++i) {
        const float x = first + static_cast<float>(i) * spacing;
        const bool open = gap.y > gap.x && x > gap.x - 0.4f && x < gap.y + 0.4f;
        puffs[i]->SetActive(!open);
        const host::Vector3 p = puffs[i]->transform().position();
        puffs[i]->transform().SetPosition({x, y + (p.y - y), p.z});
    }
}
