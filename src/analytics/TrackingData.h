/*
 * Holds the numbers that describe a run and the session around it. Counters live here and are
 * bumped by setters that ignore their argument, while score, distance, multiplier and character
 * are fetched from inGameData when asked for. SetClock comes before RegisterEvents, which
 * subscribes the handlers and starts the session.
 */
#pragma once

#include <string>

#include "core/MainCharacterTypes.h"
#include "host/object/Event.h"

class InGameData;
namespace host {
class Time;
}

/// Counters and durations the trackers report: per run (reset at each start) and per
/// application session. Score, distance and character are read through the run state.
class TrackingData : public host::EventOwner {
public:
    using DeadTypeEnum = MainCharacterTypes::DeadType;

    // Not deleted by this class. While it is null the readers fall back to multiplier 1, score 0,
    // distance 0 and an empty character ID.
    InGameData* inGameData = nullptr;
    /// The clock (time since the application started) durations are measured with.
    void SetClock(const host::Time* time) { m_clock = time; }

    void RegisterEvents();
    void ResetNewSession();
    void ResetSinglePlay();
    void IncreaseGameSessionNum() { ++m_game_session_num; }
    void GameOver();
    void TrackingSession(bool onFocus);

    // Reading returns the count; writing adds exactly one whatever value is written.
    int CountMultiplierReachedNum() const { return m_count_multiplier; }
    void SetCountMultiplierReachedNum(int) { ++m_count_multiplier; }
    int CountSpeedBoost() const { return m_count_speed_boost; }
    void SetCountSpeedBoost(int) { ++m_count_speed_boost; }
    int CountDeadWallTrigger() const { return m_count_dead_wall_trigger; }
    void SetCountDeadWallTrigger(int) { ++m_count_dead_wall_trigger; }
    int CountReverseTrigger() const { return m_count_reverse_trigger; }
    void SetCountReverseTrigger(int) { ++m_count_reverse_trigger; }
    int CountSoftCurrency() const { return m_count_soft_currency; }
    void SetCountSoftCurrency(int) { ++m_count_soft_currency; }
    int CountReachTheSky() const { return m_reachTheSkyCount; }
    void SetCountReachTheSky(int) { ++m_reachTheSkyCount; }
    int EnergyRegenNum() const { return m_energy_regen_num; }
    void SetEnergyRegenNum(int) { ++m_energy_regen_num; }
    int GameSessionNum() const { return m_game_session_num; }
    // Stays 0 until focus is first lost, and regaining focus leaves the last value in place.
    float LastSessionDuration() const { return m_session_duration; }
    // Reads 0 during a run, since the start clears it and GameOver fills it in.
    float ActionPhaseDuration() const { return m_ap_duration; }
    DeadTypeEnum DeadType() const { return m_dead_type; }
    // Each start puts back HOME, so a run in which nobody calls this reads as HOME.
    void SetDeadType(DeadTypeEnum t) { m_dead_type = t; }

    int HighestMultiplier() const;
    int ScoreFinal() const;
    float CurrentDistance() const;
    std::string CurrentCharacterID() const;

private:
    float Now() const;

    const host::Time* m_clock = nullptr;
    DeadTypeEnum m_dead_type = DeadTypeEnum::HOME;
    int m_count_multiplier = 0;
    int m_count_speed_boost = 0;
    int m_count_dead_wall_trigger = 0;
    int m_count_reverse_trigger = 0;
    int m_count_soft_currency = 0;
    // Runs started since ResetNewSession; ResetSinglePlay leaves it alone.
    int m_game_session_num = 0;
    int m_energy_regen_num = 0;
    float m_session_start_time = 0.f;
    float m_session_duration = 0.f;
    float m_ap_start_time = 0.f;
    float m_ap_duration = 0.f;
    int m_reachTheSkyCount = 0;
};
