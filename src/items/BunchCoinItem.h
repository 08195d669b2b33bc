#pragma once

#include "host/object/Component.h"
#include "spawn/IObjectPoolItem.h"

/// A pooled group of coins (its direct children). It goes back to the pool once its last
/// coin is well behind the screen.
class BunchCoinItem : public host::Component, public IObjectPoolItem {
public:
    /// How far behind the left edge the last coin must be before the bunch is reused.
    static constexpr float kExitMargin = 20.f;
    /// Local x of the bunch's last coin, taken at each spawn.
    float posXLastCoin = 20.f;

    void OnSpawn(const SubStageEntries::InStage* objParam) override;
    void BackToPool() override;
    void Update() override;
};
