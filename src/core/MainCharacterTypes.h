/*
 * Fixes the numeric values of three rider enumerations and turns each of them into text. The Name
 * overloads are constexpr and return string literals, so callers have nothing to free. InGameData
 * aliases State and MC_STATUS, while UIEvents carries DeadType as the payload of DEAD_TOOL_TIP.
 */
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

    // Held separately from State: InGameData stores one of each and sets them through different
    // setters, so changing one leaves the other as it was.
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

    /// Member names, as reports and state dumps print them.
    static constexpr const char* Name(State s) {
        // There is no default case, so a compiler that checks enum switches can report an
        // enumerator added without a name here.
        switch (s) {
            case State::IDLE: return "IDLE";
            case State::RUN_INTRO: return "RUN_INTRO";
            case State::WAIT_FOR_INPUT: return "WAIT_FOR_INPUT";
            case State::PLAYING: return "PLAYING";
            case State::WAIT_FOR_REVIVE: return "WAIT_FOR_REVIVE";
            case State::DEATH: return "DEATH";
        }
        // Reached only by a value outside the list, such as static_cast<State>(9), which the fixed
        // int32_t type can hold.
        return "UNKNOWN";
    }
    static constexpr const char* Name(MC_STATUS s) {
        switch (s) {
            case MC_STATUS::INIT: return "INIT";
            case MC_STATUS::CLIMB_UP: return "CLIMB_UP";
            case MC_STATUS::GO_STRAIGHT: return "GO_STRAIGHT";
            case MC_STATUS::SLIDE_DOWN: return "SLIDE_DOWN";
            case MC_STATUS::ON_AIR_UP: return "ON_AIR_UP";
            case MC_STATUS::ON_AIR_DOWN: return "ON_AIR_DOWN";
        }
        return "UNKNOWN";
    }
    // The argument's type picks the overload: value 3 prints as WALL here but as PLAYING for
    // State.
    static constexpr const char* Name(DeadType t) {
        switch (t) {
            case DeadType::HOME: return "HOME";
            case DeadType::FALL: return "FALL";
            case DeadType::BOUNCE: return "BOUNCE";
            case DeadType::WALL: return "WALL";
            case DeadType::LASER_MOVING: return "LASER_MOVING";
            case DeadType::LASER_STATIC: return "LASER_STATIC";
            case DeadType::ROCKET: return "ROCKET";
        }
        return "UNKNOWN";
    }
};
