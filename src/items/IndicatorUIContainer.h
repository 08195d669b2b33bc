#pragma once

#include <vector>

#include "host/object/Component.h"

class IndicatorUI;
namespace host {
struct ObjectTemplate;
class GameObject;
}  // namespace host

/// Makes the HUD's off-screen indicators on request and keeps every one it made; each
/// pickup copy keeps the indicator it got for its whole life.
class IndicatorUIContainer : public host::Component {
public:
    static inline IndicatorUIContainer* Instance = nullptr;

    std::vector<host::GameObject*> objectList;
    const host::ObjectTemplate* SpeedBoostIndicator = nullptr;
    const host::ObjectTemplate* BarelIndicator = nullptr;
    const host::ObjectTemplate* DefaultIndicator = nullptr;
    const host::ObjectTemplate* MediumIndicator = nullptr;
    const host::ObjectTemplate* LargeIndicator = nullptr;

    void Awake() override;
    void OnDestroy() override;

    IndicatorUI* SpawnSpeedBoostIndicator() { return Spawn(SpeedBoostIndicator); }
    IndicatorUI* SpawnBarelIndicator() { return Spawn(BarelIndicator); }
    IndicatorUI* SpawnIndicator() { return Spawn(DefaultIndicator); }
    IndicatorUI* SpawnIndicatorMedium() { return Spawn(MediumIndicator); }
    IndicatorUI* SpawnIndicatorLarge() { return Spawn(LargeIndicator); }

private:
    IndicatorUI* Spawn(const host::ObjectTemplate* tpl);
};
