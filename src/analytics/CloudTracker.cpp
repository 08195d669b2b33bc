#include "analytics/CloudTracker.h"

#include "analytics/SimpleTracker.h"
#include "analytics/TrackingData.h"
#include "character/CharacterProfile.h"
#include "core/GameEvents.h"
#include "host/platform/AnalyticsSinks.h"
#include "progress/ProfileData.h"
#include "spawn/GameSpawner.h"

void CloudTracker::Awake() {
    if (!instance) instance = this;
    GameEvents::GAME_START.Subscribe(this, &CloudTracker::OnRunStarted);
    GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(this, &CloudTracker::SendTrackingTutorial);
    GameEvents::LOST_FOCUS.Subscribe(this, &CloudTracker::SendTrackingGameSessionInfo);
    GameEvents::GAME_OVER.Subscribe(this, &CloudTracker::SendTrackingGameSessionInfo);
    GameEvents::GAME_OVER.Subscribe(this, &CloudTracker::SendTrackingSingleRunPlayed);
    GameEvents::BACK_HOME.Subscribe(this, &CloudTracker::SendTrackingSingleRunPlayed);
    GameEvents::CHARACTER_BOUGHT.Subscribe(this, &CloudTracker::SendTrackingPlayerIncomes);
    host::AppEventSdk& sdk = World().Get<host::AnalyticsSinks>().appEvents();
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
    Send("Tutorial", host::EventParams().Add("TutorialID", TutorialStepText(index, step)));
}

void CloudTracker::SendTrackingGameSessionInfo() {
    if (!trackingData) return;
    host::EventParams p;
    p.Add("Session_duration", trackingData->LastSessionDuration());
    p.Add("Game_Session_Length", trackingData->ActionPhaseDuration());
    p.Add("Player_profile", profileData ? profileData->PaternLevel() : 0);
    p.Add("Game_Sessions_Num", trackingData->GameSessionNum());
    Send("GameSessionInfo", p);
}

void CloudTracker::SendTrackingSingleRunPlayed() {
    if (!trackingData || !m_runToSend) return;
    m_runToSend = false;
    const TrackingData& t = *trackingData;
    host::EventParams p;
    p.Add("Character_chosen", t.CurrentCharacterID());
    p.Add("Energy_regen_num", t.EnergyRegenNum());
    p.Add("Speed_boost_num", t.CountSpeedBoost());
    p.Add("Multiplier_Highest", t.HighestMultiplier());
    p.Add("Stage_end", GameSpawner::Instance ? GameSpawner::Instance->CurrentStageName() : std::string());
    p.Add("Income_SC_earned_game", t.CountSoftCurrency());
    p.Add("Death_cause", std::string(MainCharacterTypes::Name(t.DeadType())));
    Send("SingleRunPlayed", p);
}

void CloudTracker::SendTrackingPlayerIncomes(CharacterProfile* profile) {
    if (!profile) return;
    Send("PlayerIncomes", host::EventParams().Add("Shop_character", profile->CharacterID));
}
