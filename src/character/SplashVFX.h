#pragma once

#include <cstdint>

#include "host/Event.h"
#include "host/Vector.h"

/// Landing splashes by landing quality. The rider raises LANDING_SPLASH on every landing.
class SplashVFX {
public:
    enum class SplashType : int32_t { BAD = 0, NORMAL = 1, PERFECT = 2, COUNT = 3 };
    static inline host::Event<SplashType, host::Vector3> LANDING_SPLASH;
};
