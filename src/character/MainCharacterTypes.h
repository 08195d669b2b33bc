#pragma once

#include <cstdint>

/// The rider's enumerations, shared with every subsystem that reacts to it.
/// MainCharacter derives from this so they read as MainCharacter::State and so on.
struct MainCharacterTypes {
    enum class State : int32_t {
        IDLE = 0,
        RUN_INTRO = 1,
        WAIT_FOR_INPUT = 2,
        PLAYING = 3,
        WAIT_FOR_REVIVE = 4,
        DEATH = 5,
    };

    enum class MC_STATUS : int32_t {
        INIT = 0,
        CLIMB_UP = 1,
        GO_STRAIGHT = 2,
        SLIDE_DOWN = 3,
        ON_AIR_UP = 4,
        ON_AIR_DOWN = 5,
    };

    enum class DeadType : int32_t {
        HOME = 0,
        FALL = 1,
        BOUNCE = 2,
        WALL = 3,
        LASER_MOVING = 4,
        LASER_STATIC = 5,
        ROCKET = 6,
    };
};
