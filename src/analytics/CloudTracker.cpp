/*
 * Turns game events into named analytics events and hands each one to both services through Send.
 * Awake builds one parameter table per event and subscribes the senders; a sender then overwrites
 * the values in its table by position, so its indices must match those used in Awake. A run is
 * reported at most once: OnRunStarted sets m_runToSend, and the first GAME_OVER or BACK_HOME that
 * finds tracking data clears it.
 */
#include "analytics/CloudTracker.h"

#include <string>
#include <string_view>

#include "analytics/SimpleTracker.h"
#include "analytics/TrackingData.h"
#include "character/CharacterProfile.h"
#include "core/GameEvents.h"
#include "host/platform/AnalyticsSinks.h"
#include "progress/ProfileData.h"
#include "spawn/GameSpawner.h"

namespace {

// Writes parameter `i` of `p`, named `name`, adding it the first time: the parameters of an
// event are kept between sends, so the names are made once and a text value is written into
// the storage of the last one.
void Put(host::EventParams& p, size_t i, const char* name, int value) {
    // An index past the end appends, whatever its value, so a new table must be filled from 0
    // upwards without gaps. On later calls only the value changes and `name` is ignored.
    if (i < p.items.size())
        p.items[i].second = value;
    else
        p.Add(name, value);
}
void Put(host::EventParams& p, size_t i, const char* name, float value) {
    if (i < p.items.size())
        p.items[i].second = value;
    else
        p.Add(name, value);
}
void Put(host::EventParams& p, size_t i, const char* name, std::string_view value) {
    if (i >= p.items.size()) {
        p.Add(name, std::string(value));
    } else if (auto* text = std::get_if<std::string>(&p.items[i].second)) {
        // assign reuses the string's storage while the new text fits its capacity, which is what
        // the room reserved in Awake is for.
        text->assign(value);
    } else {
        p.items[i].second = std::string(value);
    }
}

}  // namespace

void CloudTracker::Awake() {
    if (!instance) instance = this;
    // Each event's parameter table is made here, so that a send only writes values.
    Put(m_tutorialParams, 0, "TutorialID", std::string_view());
    // The literal picks the overload and so the stored type: 0.f makes a float parameter, where 0
    // would make an int one.
    Put(m_sessionParams, 0, "Session_duration", 0.f);
    Put(m_sessionParams, 1, "Game_Session_Length", 0.f);
    Put(m_sessionParams, 2, "Player_profile", 0);
    Put(m_sessionParams, 3, "Game_Sessions_Num", 0);
    Put(m_runParams, 0, "Character_chosen", std::string_view());
    Put(m_runParams, 1, "Energy_regen_num", 0);
    Put(m_runParams, 2, "Speed_boost_num", 0);
    Put(m_runParams, 3, "Multiplier_Highest", 0);
    Put(m_runParams, 4, "Stage_end", std::string_view());
    Put(m_runParams, 5, "Income_SC_earned_game", 0);
    Put(m_runParams, 6, "Death_cause", std::string_view());
    Put(m_incomeParams, 0, "Shop_character", std::string_view());
    // Their texts (a rider, a stage, a death cause) get room for the longest the game writes.
    for (host::EventParams* p : {&m_tutorialParams, &m_sessionParams, &m_runParams, &m_incomeParams})
        for (auto& item : p->items)
            if (auto* text = std::get_if<std::string>(&item.second)) text->reserve(64);
    GameEvents::GAME_START.Subscribe(this, &CloudTracker::OnRunStarted);
    GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(this, &CloudTracker::SendTrackingTutorial);
    GameEvents::LOST_FOCUS.Subscribe(this, &CloudTracker::SendTrackingGameSessionInfo);
    GameEvents::GAME_OVER.Subscribe(this, &CloudTracker::SendTrackingGameSessionInfo);
    GameEvents::GAME_OVER.Subscribe(this, &CloudTracker::SendTrackingSingleRunPlayed);
    // Shares its handler with GAME_OVER; m_runToSend turns the second call for the same run into
    // nothing.
    GameEvents::BACK_HOME.Subscribe(this, &CloudTracker::SendTrackingSingleRunPlayed);
    GameEvents::CHARACTER_BOUGHT.Subscribe(this, &CloudTracker::SendTrackingPlayerIncomes);
    host::AppEventSdk& sdk = World().Get<host::AnalyticsSinks>().appEvents();
    // Activation waits for Init's callback when the SDK is not initialised yet. The lambda keeps a
    // reference to the SDK object, not a copy, so that object must still exist when the callback
    // runs.
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init([&sdk] { sdk.ActivateApp(); });
}

void CloudTracker::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CloudTracker::Send(const std::string& name, const host::EventParams& params) {
    auto& sinks = World().Get<host::AnalyticsSinks>();
    sinks.appEvents().LogAppEvent(name, std::nullopt, params);
    sinks.analytics().CustomEvent(name, params);
}


void CloudTracker::SendTrackingTutorial(int index, int step) {
    TutorialStepText(m_stepText, index, step);
    Put(m_tutorialParams, 0, "TutorialID", m_stepText);
    Send("Tutorial", m_tutorialParams);
}

void CloudTracker::SendTrackingGameSessionInfo() {
    if (!trackingData) return;
    host::EventParams& p = m_sessionParams;
    Put(p, 0, "Session_duration", trackingData->LastSessionDuration());
    Put(p, 1, "Game_Session_Length", trackingData->ActionPhaseDuration());
    Put(p, 2, "Player_profile", profileData ? profileData->PaternLevel() : 0);
    Put(p, 3, "Game_Sessions_Num", trackingData->GameSessionNum());
    Send("GameSessionInfo", p);
}

void CloudTracker::SendTrackingSingleRunPlayed() {
    // Missing tracking data returns before the flag is cleared, so the run stays pending for the
    // next event.
    if (!trackingData || !m_runToSend) return;
    // Example: GAME_OVER sends the run and clears the flag; BACK_HOME then returns above, until
    // the next GAME_START sets it again.
    m_runToSend = false;
    const TrackingData& t = *trackingData;
    host::EventParams& p = m_runParams;
    Put(p, 0, "Character_chosen", t.CurrentCharacterID());
    Put(p, 1, "Energy_regen_num", t.EnergyRegenNum());
    Put(p, 2, "Speed_boost_num", t.CountSpeedBoost());
    Put(p, 3, "Multiplier_Highest", t.HighestMultiplier());
    // With no spawner, an empty text overwrites the stage of the previous send, which the kept
    // table still holds.
    Put(p, 4, "Stage_end",
        GameSpawner::Instance ? std::string_view(GameSpawner::Instance->CurrentStageName()) : std::string_view());
    Put(p, 5, "Income_SC_earned_game", t.CountSoftCurrency());
    Put(p, 6, "Death_cause", std::string_view(MainCharacterTypes::Name(t.DeadType())));
    Send("SingleRunPlayed", p);
}

void CloudTracker::SendTrackingPlayerIncomes(CharacterProfile* profile) {
    if (!profile) return;
    Put(m_incomeParams, 0, "Shop_character", profile->CharacterID);
    Send("PlayerIncomes", m_incomeParams);
}
