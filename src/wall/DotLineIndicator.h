#pragma once

#include <memory>
#include <vector>

#include "host/object/Component.h"

class GameSetting;
namespace host {
class Material;
class Renderer;
}  // namespace host

/// The dotted line at the drawing ceiling: a finger above it draws the road at the line.
/// It sits 0.1 above MaxYToDrawRoad and follows it when the ceiling changes (a reversed
/// gravity raises it to MaxYToDrawRoad_Reverse for the event's length).
class DotLineIndicator : public host::Component {
public:
    const GameSetting* gameSetting = nullptr;
    std::shared_ptr<host::Material> SolidCloud;
    std::shared_ptr<host::Material> TransparentCloud;
    std::vector<host::Renderer*> CloudList;
    bool isSolid = true;

    void Awake() override;
    void LateUpdate() override;

    /// Flips between the solid and the see-through look of every renderer in CloudList.
    void ChangeCloud();

private:
    void Place();
    float m_placedFor = 0.f;
};
