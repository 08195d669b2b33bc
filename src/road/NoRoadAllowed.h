#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "spawn/IObjectPoolItem.h"

class InGameData;
namespace host {
class SpriteRenderer;
}

/// A stage object marking a rectangle where no road may be drawn. It registers the
/// rectangle with the run state while in play and returns to the pool once its centre
/// has passed the left edge of the screen.
class NoRoadAllowed : public host::Component, public IObjectPoolItem {
public:
    InGameData* inGameData = nullptr;
    host::Vector2 NoDrawZoneSize{2.f, 2.f};
    host::Rect NoDrawZoneRect{};
    host::SpriteRenderer* spriteRenderer = nullptr;

    void OnEnable() override;
    void LateUpdate() override;

    void UpdateRect();
    void RegisterNoDrawRect();
    void OnSpawn(const SubStageEntries::InStage* objParam) override;
    void BackToPool() override;
};
