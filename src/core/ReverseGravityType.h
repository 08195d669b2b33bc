#pragma once

#include <cstdint>

/// Gravity direction of a stage.
enum class ReverseGravityType : int32_t {
    Down = 0,
    Up = 1,
};
