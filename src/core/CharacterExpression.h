#pragma once

#include <cstdint>

/// The rider's face. COUNT is the number of expressions.
enum class CharacterExpression : int32_t {
    NORMAL = 0,
    COLLECT = 1,
    ENERGY_LOW = 2,
    PERFECT_SLIDE = 3,
    EVENT = 4,
    COUNT = 5,
};
