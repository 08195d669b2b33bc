#pragma once

#include <cstdint>

#include "host/object/Event.h"
#include "host/object/Vector.h"

/// One-shot effects placed in the world.
class GlobalVFX {
public:
    enum class VFXDefine : int32_t { HIT_SOLID_CLOUD = 0 };
    static inline host::Event<VFXDefine, host::Vector3> PLAY_VFX;
};
