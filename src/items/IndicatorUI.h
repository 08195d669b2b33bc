#pragma once

#include <cstdint>

#include "host/object/Component.h"

class GameSetting;
namespace host {
class GameObject;
class Image;
class RectTransform;
}  // namespace host

/// One off-screen indicator: a marker at the right side of the HUD at the pickup's
/// height, with a bar that shrinks (and reddens) as the pickup comes closer.
class IndicatorUI : public host::Component {
public:
    host::RectTransform* rectTransform = nullptr;
    GameSetting* gameSetting = nullptr;
    float maxCanvasX = 1366.f;
    float maxCanvasY = 766.f;
    uint8_t colorAmount = 0;
    host::GameObject* littleWarning = nullptr;
    host::Image* indicatorBar = nullptr;

    void Awake() override;
    /// Places the marker: t along the right third of the canvas, at the pickup's height
    /// `positionY` (world), the bar scaled by the pickup's `distance` beyond the edge.
    void MoveToRightBound(float t, float positionY, float distance);
    void disableOnDeath();
};
