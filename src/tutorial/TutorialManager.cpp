/*
 * Keeps the list of finished tutorial steps, stores it, and sets up the roads at each game start.
 * The list in m_data is the source and TutorialsFinish is a lookup table derived from it, so a
 * change to the list must be followed by RebuildFinishFlags. OnGameStart either shows the first
 * guided run or asks for the input to be unlocked, which OnStartRunOnIntroRoad then does once. The
 * run-end events lead to OnGameOver, which tidies up and saves.
 */
#include "tutorial/TutorialManager.h"

#include <algorithm>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/data/JsonUtility.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/StoredRecord.h"
#include "host/object/World.h"
#include "progress/InventoryManager.h"

namespace {
// Guards the indexing of TutorialsFinish: 0 to 7 pass, while COUNT, which is 8, and values outside
// the enum fail.
bool ValidStep(TutorialManager::TUTORIAL_STEP s) {
    auto v = static_cast<int32_t>(s);
    return v >= 0 && v < TutorialManager::kStepCount;
}
}  // namespace

void TutorialManager::Awake() {
    Instance = this;
    LoadSave();
    RebuildFinishFlags();
    GameEvents::GAME_START.Subscribe(this, &TutorialManager::OnGameStart);
    GameEvents::START_RUN_ON_INTRO_ROAD.Subscribe(this, &TutorialManager::OnStartRunOnIntroRoad);
    GameEvents::GAME_OVER.Subscribe(this, &TutorialManager::OnGameOver);
    GameEvents::BACK_HOME.Subscribe(this, &TutorialManager::OnGameOver);
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, &TutorialManager::OnGameOver);
    UIEvents::REVIVE_SKIP.Subscribe(this, &TutorialManager::OnGameOver);
}

void TutorialManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool TutorialManager::IsFinishTutorial(TUTORIAL_STEP step) const {
    return ValidStep(step) && TutorialsFinish[static_cast<size_t>(step)];
}

void TutorialManager::RebuildFinishFlags() {
    TutorialsFinish.fill(false);
    for (TUTORIAL_STEP s : m_data.CompleteTutorialList)
        if (ValidStep(s)) TutorialsFinish[static_cast<size_t>(s)] = true;
}

void TutorialManager::SetFinishTutorial(TUTORIAL_STEP step) {
    auto& list = m_data.CompleteTutorialList;
    // Looked up before the step is added, so the completion events below are raised only the first
    // time a step is finished.
    bool already = std::find(list.begin(), list.end(), step) != list.end();
    if (!already && step == TUTORIAL_STEP::CHARACTER_BUY_4_BUY_CHARACTER)
        ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 4, 0);
    if (!already && step == TUTORIAL_STEP::REVERSE_GRAVITY)
        ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 3, 0);
    // COUNT stands for no guided run, so IsInTutorial() answers false from here on.
    m_currentTutorialStep = TUTORIAL_STEP::COUNT;
    list.push_back(step);
    RebuildFinishFlags();
    Save();
}

void TutorialManager::ResetTutorial(TUTORIAL_STEP step) {
    auto& list = m_data.CompleteTutorialList;
    auto it = std::find(list.begin(), list.end(), step);
    if (it == list.end()) return;
    list.erase(it);
    // Rebuilt from the list instead of clearing one flag, because the step stays finished while
    // another occurrence is left.
    RebuildFinishFlags();
}

void TutorialManager::ResetTutorial() {
    m_data.CompleteTutorialList.clear();
    RebuildFinishFlags();
    if (InventoryManager::Instance) InventoryManager::Instance->ClearInventory();
    Save();
}

void TutorialManager::LoadSave() {
    // Clears whatever is held in memory before the stored record is read.
    m_data = TutorialSave{};
    // Given to the loader as a check on the record. A list of 0, 9, 2 becomes 0, 2 with one
    // problem text for the 9, so the later code meets only valid steps.
    auto dropUnknownSteps = [](TutorialSave& d, std::vector<std::string>& problems) {
        std::vector<TUTORIAL_STEP> kept;
        auto& list = d.CompleteTutorialList;
        for (TUTORIAL_STEP step : list) {
            if (ValidStep(step))
                kept.push_back(step);
            else
                problems.push_back("field 'CompleteTutorialList': " + std::to_string(static_cast<int>(step)) +
                                   " is not a tutorial step, dropped");
        }
        list = std::move(kept);
    };
    host::LoadStoredRecord(World().Get<host::PlayerPrefs>(), kSaveKey, m_data, dropUnknownSteps);
}

void TutorialManager::Save() { World().Get<host::PlayerPrefs>().SetString(kSaveKey, GetSaveString()); }

std::string TutorialManager::GetSaveString() const { return host::JsonUtility::ToJson(m_data); }

// Needs a non-empty list, since it ends with front(); OnGameStart tests for that first. Only the
// first road is left visible.
void TutorialManager::ShowGuidedRun(std::vector<host::GameObject*>& roads, TUTORIAL_STEP step) {
    currentTutorialRoadIndex = 0;
    m_currentTutorialStep = step;
    for (host::GameObject* road : roads) {
        // Showing first lets the road set itself up; it then waits hidden.
        road->SetActive(true);
        road->SetActive(false);
    }
    roads.front()->SetActive(true);
}

void TutorialManager::OnGameStart() {
    m_currentTutorialStep = TUTORIAL_STEP::COUNT;
    // Drops a request left over from a game start whose run never began.
    m_unlockAtRunStart = false;
    if (RoadIntro) RoadIntro->SetActive(true);
    // Both sets are hidden first, so roads left visible by an earlier run do not show up in this
    // one. Unlike RoadIntro, the entries are not tested for null.
    for (host::GameObject* road : FirstTutorialRoads) road->SetActive(false);
    for (host::GameObject* road : SecondTutorialRoads) road->SetActive(false);
    // A guided run without roads cannot be traced: play as after it, but leave it unfinished.
    if (!IsFinishTutorial(TUTORIAL_STEP::FIRST_TIME_TUTORIAL) && !FirstTutorialRoads.empty()) {
        ShowGuidedRun(FirstTutorialRoads, TUTORIAL_STEP::FIRST_TIME_TUTORIAL);
        return;
    }
    // The game start also resets the road drawer, which locks its input; unlocking here
    // would be undone when the drawer hears the start after us. The run's start follows
    // every game-start handler, whichever woke first.
    m_unlockAtRunStart = true;
}

void TutorialManager::OnStartRunOnIntroRoad() {
    if (!m_unlockAtRunStart) return;
    // Lowered before the event is raised, so each request unlocks the input once.
    m_unlockAtRunStart = false;
    ActionExt::Raise(GameEvents::UNLOCK_INPUT);
}

void TutorialManager::OnGameOver() {
    // While the first tutorial is unfinished its roads stay as they are; the next OnGameStart
    // hides them before setting the run up again.
    if (IsFinishTutorial(TUTORIAL_STEP::FIRST_TIME_TUTORIAL))
        for (host::GameObject* road : FirstTutorialRoads) road->SetActive(false);
    if (IntroHandAfterTutorial) IntroHandAfterTutorial->SetActive(false);
    Save();
    ActionExt::Raise(UIEvents::HIDE_TUTORIAL_TEXT_OVERLAY);
}
