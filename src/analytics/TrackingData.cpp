/*
 * Feeds a tracker's counters and durations from game events. After RegisterEvents, a game start
 * clears the per-run values and counts one more run, while game over or going home fixes the run's
 * length. Durations are differences of Now(), which stays at 0 without a clock.
 */
#include "analytics/TrackingData.h"

#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/Time.h"

float TrackingData::Now() const { return m_clock ? m_clock->realtimeSinceStartup() : 0.f; }

void TrackingData::RegisterEvents() {
    GameEvents::GAME_START.Subscribe(this, &TrackingData::ResetSinglePlay);
    GameEvents::GAME_START.Subscribe(this, &TrackingData::IncreaseGameSessionNum);
    GameEvents::GAME_OVER.Subscribe(this, &TrackingData::GameOver);
    GameEvents::BACK_HOME.Subscribe(this, &TrackingData::GameOver);
    // Takes the session's start time from Now(), so the clock has to be set before this call for
    // the session to be measured from here.
    ResetNewSession();
}

void TrackingData::ResetNewSession() {
    m_session_duration = 0.f;
    m_session_start_time = Now();
    m_game_session_num = 0;
}

void TrackingData::ResetSinglePlay() {
    m_energy_regen_num = 0;
    m_count_multiplier = 0;
    m_count_speed_boost = 0;
    m_count_dead_wall_trigger = 0;
    m_count_reverse_trigger = 0;
    m_count_soft_currency = 0;
    m_ap_start_time = Now();
    m_ap_duration = 0.f;
    m_dead_type = DeadTypeEnum::HOME;
    m_reachTheSkyCount = 0;
}

void TrackingData::GameOver() { m_ap_duration = Now() - m_ap_start_time; }

void TrackingData::TrackingSession(bool onFocus) {
    // Measured from the session's start: starting at 2 s and losing focus at 50 s gives 48.
    if (!onFocus) m_session_duration = Now() - m_session_start_time;
}

int TrackingData::HighestMultiplier() const { return inGameData ? inGameData->HighestMultiplier() : 1; }
int TrackingData::ScoreFinal() const { return inGameData ? inGameData->ScoreInGame() : 0; }
float TrackingData::CurrentDistance() const { return inGameData ? inGameData->CurrentDistance() : 0.f; }
std::string TrackingData::CurrentCharacterID() const {
    return inGameData ? inGameData->CurrentCharacterID() : std::string();
}
