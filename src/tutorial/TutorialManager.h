#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/object/Component.h"

class ProfileData;
class TutorialSettings;
namespace host {
class GameObject;
}

/// Which tutorial steps the player has finished (persisted under "Tutorial"), the guided
/// run under way, and the game-start and run-end handling of the guided runs.
class TutorialManager : public host::Component {
public:
    enum class TUTORIAL_STEP : int32_t {
        FIRST_TIME_TUTORIAL = 0,
        SECOND_TIME_TUTORIAL = 1,
        REVERSE_GRAVITY = 2,
        CHARACTER_BUY_1_RESULT = 3,
        CHARACTER_BUY_2_MAIN = 4,
        CHARACTER_BUY_3_SELECT_CHARACTER = 5,
        CHARACTER_BUY_4_BUY_CHARACTER = 6,
        UP_SIDE_DOWN_TUTORIAL = 7,
        COUNT = 8,
    };
    static constexpr int kStepCount = 8;

    struct TutorialSave {
        std::vector<TUTORIAL_STEP> CompleteTutorialList;

        template <class V>
        void Fields(V& v) {
            v("CompleteTutorialList", CompleteTutorialList);
        }
    };

    static inline TutorialManager* Instance = nullptr;
    static constexpr const char* kSaveKey = "Tutorial";
    /// The record of a player who has done every guided run (the first run, the second and
    /// the upside-down lesson). A save kept only in memory (the simulator, replays) starts
    /// from it unless it is to play as a new player.
    static constexpr const char* kGuidedRunsDoneSave = R"({"CompleteTutorialList":[0,1,7]})";

    ProfileData* profileData = nullptr;
    TutorialSettings* Settings = nullptr;
    /// Guided-run roads in tracing order (scene objects; shown by activation).
    std::vector<host::GameObject*> FirstTutorialRoads;
    std::vector<host::GameObject*> SecondTutorialRoads;
    host::GameObject* IntroHandAfterTutorial = nullptr;
    host::GameObject* RoadIntro = nullptr;
    int currentTutorialRoadIndex = 0;

    void Awake() override;
    void OnDestroy() override;

    bool IsFinishTutorial(TUTORIAL_STEP step) const;
    bool IsInTutorial() const { return m_currentTutorialStep != TUTORIAL_STEP::COUNT; }
    bool IsInTutorial(TUTORIAL_STEP step) const { return m_currentTutorialStep == step; }
    TUTORIAL_STEP CurrentTutorialStep() const { return m_currentTutorialStep; }

    void SetFinishTutorial(TUTORIAL_STEP step);
    void SetFinishTutorialLaser() { SetFinishTutorial(TUTORIAL_STEP::REVERSE_GRAVITY); }
    /// Removes the first occurrence of the step; not saved.
    void ResetTutorial(TUTORIAL_STEP step);
    /// Forgets every step, clears the inventory and saves.
    void ResetTutorial();

    void LoadSave();
    /// Stores the record; reaches the disk with the store's next forced write.
    void Save();
    std::string GetSaveString() const;
    const TutorialSave& data() const { return m_data; }

    void OnGameStart();
    /// Opens free drawing once the run starts, when the game start asked for it.
    void OnStartRunOnIntroRoad();
    void OnGameOver();
    void OnTutorialRoadDrawn();

    /// Shows a guided run from its first road: every road reset and waiting hidden.
    void ShowGuidedRun(std::vector<host::GameObject*>& roads, TUTORIAL_STEP step);
    /// The upside-down lesson: the second guided run's roads with UP_SIDE_DOWN_TUTORIAL
    /// current, so that tracing a road brings up the after-lesson hint. A game start shows
    /// it when a run after the first guided run has met reversed gravity and the lesson is
    /// not done yet (kept for the session, until the lesson is done).
    void ShowUpsideDownLesson();
    bool UpsideDownLessonDue() const { return m_upsideDownLessonDue; }
    /// A guided run's last road is traced; the first free road will finish its step.
    bool WaitingForFreeRoad() const { return m_waitingForFreeRoad; }

private:
    void RebuildFinishFlags();
    void OnReverseGravity();
    /// At the first free road after a guided run's last road: the run's step is done.
    void OnFreeRoadAfterGuidedRun();

    TutorialSave m_data;
    std::string m_saveText;  // the stored text, written into the storage of the last save
    TUTORIAL_STEP m_currentTutorialStep = TUTORIAL_STEP::COUNT;
    bool m_unlockAtRunStart = false;
    bool m_upsideDownLessonDue = false;
    TUTORIAL_STEP m_guidedRunStep = TUTORIAL_STEP::COUNT;  // whose roads are being traced
    bool m_waitingForFreeRoad = false;
    std::array<bool, kStepCount> TutorialsFinish{};
};
