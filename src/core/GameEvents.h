/*
 * Gathers the game's notifications as static events, so that senders and listeners need not know
 * one another. Being static inline, each event is one object shared by the whole program.
 * GameManager and InGameData subscribe to several of them during start-up, and GameManager raises
 * the ones that mark a run's start and end. Handlers must be subscribed before a raise to receive
 * it.
 */
#pragma once

#include <string>

#include "core/CharacterExpression.h"
#include "core/MainCharacterTypes.h"
#include "core/Speech.h"
#include "host/object/Event.h"
#include "host/object/Vector.h"

// Events carry these types by pointer, so forward declarations are enough here.
class CharacterProfile;
class Stage;

/// Game-flow, rider, stage, economy and tutorial notifications. No instances.
class GameEvents {
public:
    GameEvents() = delete;

    // Raised by GameManager after the run data is reset but before its state becomes PLAYING.
    static inline host::Event<> GAME_START;
    // GameManager raises this after the high score is stored, then raises GAME_SAVE.
    static inline host::Event<> GAME_OVER;
    static inline host::Event<bool> GAME_PAUSE;
    static inline host::Event<> BACK_HOME;
    // GameManager's handler opens the gate that lets the rider be stepped.
    static inline host::Event<> START_RUN_ON_INTRO_ROAD;
    static inline host::Event<> END_RUN_ON_INTRO_ROAD;
    static inline host::Event<> LOCK_INPUT;
    static inline host::Event<> UNLOCK_INPUT;
    static inline host::Event<> SLOW_MOTION_ENABLE;
    static inline host::Event<> SLOW_MOTION_DISABLE;
    // Sets the rider's time factor to 0; ROAD_DRAWN or SLOW_MOTION_DISABLE brings it back to 1.
    static inline host::Event<> FREEZE_TO_INPUT;
    static inline host::Event<> FIRST_ROAD_DRAWN;
    static inline host::Event<> ROAD_DRAWN;
    static inline host::Event<> STAGE_BEGIN;
    static inline host::Event<> SUB_STAGE_BEGIN;
    static inline host::Event<> STAGE_END;
    static inline host::Event<> END_INTRO;
    // Raised on losing focus and on quitting; LOST_FOCUS_PAUSE follows only when focus is lost
    // during play.
    static inline host::Event<> LOST_FOCUS;
    static inline host::Event<> LOST_FOCUS_PAUSE;
    static inline host::Event<> TUTORIAL_ROAD_DRAWED;
    // Raised once the gravity values and the drawing ceiling are already switched.
    static inline host::Event<> REVERSE_GRAVITY_ON;
    /// Landing point of a perfect landing.
    static inline host::Event<host::Vector3> CHARACTER_LAND_PERFECT_ROAD;
    // InGameData keeps this pointer, so the profile must outlive its use as the current character.
    static inline host::Event<CharacterProfile*> CHARACTER_CHANGED;
    static inline host::Event<CharacterProfile*> CHARACTER_BOUGHT;
    static inline host::Event<CharacterExpression> CHARACTER_EXPRESSION_CHANGED;
    static inline host::Event<CharacterExpression> REQUEST_CHANGE_CHARACTER_EXPRESSION;
    static inline host::Event<MainCharacterTypes::MC_STATUS> MC_STATUS_CHANGED;
    static inline host::Event<> MC_BACK_TO_PLAYGROUND;
    static inline host::Event<> MC_ENTER_RAINBOW;
    /// Slope angle of the road at landing, degrees.
    static inline host::Event<float> MC_LAND_ON_ROAD;
    /// x range (min, max) of the cloud hole.
    static inline host::Event<host::Vector2> CLOUD_HOLE_CHANGED;
    static inline host::Event<int> COIN_DROP;
    /// Tutorial number, step number.
    static inline host::Event<int, int> TUTORIAL_STEP_COMPLETE;
    static inline host::Event<bool> GAME_SPAWN;
    static inline host::Event<Stage*> GAME_SPAWN_CHANGE_STAGE;
    static inline host::Event<> GOLD_CHANGE;
    static inline host::Event<> GAME_SAVE;
    static inline host::Event<> SHAKE_CAMERA;
    static inline host::Event<float> SHAKE_CAMERA_WITH_TIME;
    static inline host::Event<> STOP_SHAKE_CAMERA;
    /// Fuel to spend; negative gives fuel back.
    static inline host::Event<float> USE_FUEL;
    static inline host::Event<Speech> SAY_SOMETHING;
    static inline host::Event<> END_SAY_SOMETHING;
    static inline host::Event<float> DEADWALL_DISTANCE_WITH_MC_PERCENTAGE;

    /// Drops every handler of every event (tests and process teardown).
    static void ClearAll();
};
