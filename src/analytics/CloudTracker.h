#pragma once

#include <string>

#include "host/object/Component.h"
#include "host/platform/AnalyticsEvent.h"

class CharacterProfile;
class ProfileData;
class TrackingData;

/// Sends the play events to the two analytics services (the app-event SDK and the analytics
/// service of the World's AnalyticsSinks), the same name and parameters to both:
///
/// | event             | parameters, in order (type)                        | sent when               |
/// |-------------------|----------------------------------------------------|-------------------------|
/// | "Tutorial"        | "TutorialID" (string)                              | a tutorial step is done |
/// | "GameSessionInfo" | "Session_duration", "Game_Session_Length" (float), | focus is lost; a run is |
/// |                   | "Player_profile", "Game_Sessions_Num" (int)        | over                    |
/// | "SingleRunPlayed" | "Character_chosen" (string), "Energy_regen_num",   | a run is over, or left  |
/// |                   | "Speed_boost_num", "Multiplier_Highest" (int),     | for home ("Death_cause" |
/// |                   | "Stage_end" (string), "Income_SC_earned_game"      | "HOME")                 |
/// |                   | (int), "Death_cause" (string)                      |                         |
/// | "PlayerIncomes"   | "Shop_character" (string)                          | a character is bought   |
///
/// A run is sent once: going home from the results screen of a run already sent sends nothing.
class CloudTracker : public host::Component {
public:
    static inline CloudTracker* instance = nullptr;

    TrackingData* trackingData = nullptr;
    ProfileData* profileData = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void SendTrackingTutorial(int index, int step);
    void SendTrackingGameSessionInfo();
    void SendTrackingSingleRunPlayed();
    void SendTrackingPlayerIncomes(CharacterProfile* profile);

private:
    void Send(const std::string& name, const host::EventParams& params);
    void OnRunStarted() { m_runToSend = true; }

    bool m_runToSend = false;  // a run started and its "SingleRunPlayed" is not sent yet
    // Each event's parameters, kept between sends (the same names in the same order each time).
    host::EventParams m_tutorialParams;
    std::string m_stepText;  // the tutorial step being sent, written into kept text
    host::EventParams m_sessionParams;
    host::EventParams m_runParams;
    host::EventParams m_incomeParams;
};
