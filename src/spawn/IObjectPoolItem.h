#pragma once

#include "spawn/SubStageEntries.h"

/// A pooled stage object. The spawner hands it the entry that placed it; the item gives
/// itself back (its own clean-up, then ObjectPool::UnSpawn).
class IObjectPoolItem {
public:
    virtual ~IObjectPoolItem() = default;
    virtual void OnSpawn(const SubStageEntries::InStage* objParam) = 0;
    virtual void BackToPool() = 0;
};
