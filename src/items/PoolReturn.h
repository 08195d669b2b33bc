#pragma once

#include "host/object/GameObject.h"
#include "spawn/ObjectPool.h"

namespace items {
/// Gives a pooled copy back; without a pool in the scene the copy is only put away.
inline void ReturnToPool(host::GameObject& copy) {
    if (ObjectPool::Instance)
        ObjectPool::Instance->UnSpawn(&copy);
    else
        copy.SetActive(false);
}
}  // namespace items
