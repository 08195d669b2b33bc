#pragma once

#include <string>
#include <vector>

/// The local play log's records. Each describes its fields once; the stored JSON and the
/// CSV reports both follow these names.
struct TutorialEvent {
    std::string UserID;
    std::string tutorialStep;
    template <class V>
    void Fields(V& v) {
        v("UserID", UserID);
        v("tutorialStep", tutorialStep);
    }
};

struct GameSessionEvent {
    std::string UserID;
    float SessionDuration = 0.f;  // seconds from the application start to the snapshot
    float TimeInAP = 0.f;         // seconds of the last run
    int PaternReached = 0;        // the profile's pattern level
    int SessionNum = 0;           // runs started in this application session
    template <class V>
    void Fields(V& v) {
        v("UserID", UserID);
        v("SessionDuration", SessionDuration);
        v("TimeInAP", TimeInAP);
        v("PaternReached", PaternReached);
        v("SessionNum", SessionNum);
    }
};

struct SingleRunEvent {
    std::string UserID;
    std::string DeadBy;  // death cause member name ("WALL")
    int Coin = 0;
    float ScoreFinal = 0.f;
    float Distance = 0.f;
    std::string StageEnd;
    std::string SubStageEnd;
    std::string Character;
    int CountSpeedBoost = 0;
    int CountDeadWallTrigger = 0;
    int CountReverseTrigger = 0;
    int CountMultiplierReachedNum = 0;
    int HighestMultiplier = 0;
    int EnergyRegenNum = 0;
    int ReachTheSkyNum = 0;
    template <class V>
    void Fields(V& v) {
        v("UserID", UserID);
        v("DeadBy", DeadBy);
        v("Coin", Coin);
        v("ScoreFinal", ScoreFinal);
        v("Distance", Distance);
        v("StageEnd", StageEnd);
        v("SubStageEnd", SubStageEnd);
        v("Character", Character);
        v("CountSpeedBoost", CountSpeedBoost);
        v("CountDeadWallTrigger", CountDeadWallTrigger);
        v("CountReverseTrigger", CountReverseTrigger);
        v("CountMultiplierReachedNum", CountMultiplierReachedNum);
        v("HighestMultiplier", HighestMultiplier);
        v("EnergyRegenNum", EnergyRegenNum);
        v("ReachTheSkyNum", ReachTheSkyNum);
    }
};

struct IncomeEvent {
    std::string UserID;
    std::string characterId;
    template <class V>
    void Fields(V& v) {
        v("UserID", UserID);
        v("characterId", characterId);
    }
};

/// The whole log, stored as one JSON document.
struct TrackerSave {
    std::vector<TutorialEvent> m_tutorial_list;
    std::vector<GameSessionEvent> m_session_list;
    std::vector<SingleRunEvent> m_single_run_list;
    std::vector<IncomeEvent> m_income_list;

    template <class V>
    void Fields(V& v) {
        v("m_tutorial_list", m_tutorial_list);
        v("m_session_list", m_session_list);
        v("m_single_run_list", m_single_run_list);
        v("m_income_list", m_income_list);
    }
};
