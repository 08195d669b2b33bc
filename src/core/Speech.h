#pragma once

#include <cstdint>

/// What the rider's speech bubble can say.
enum class Speech : int32_t {
    CAKE_WALL_GOOD_MOVE = 0,
    CAKE_WALL = 1,
    ENTER_RAINBOW = 2,
    PERFECT_LANDING = 3,
    ROCKET_PASSED = 4,
    NONE = 5,
};
