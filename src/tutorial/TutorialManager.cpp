/*
 * Keeps the record of finished steps and leads the guided runs. The saved list is the source, and
 * the flag array is rebuilt from it for quick lookup. OnGameStart picks the first guided run, the
 * upside-down lesson or free play; OnTutorialRoadDrawn then moves through the roads, and the first
 * freely drawn road finishes a guided run's step. m_currentTutorialStep chooses how a traced road
 * is handled, while m_guidedRunStep remembers which step that free road completes.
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
#include "tutorial/PreDefineRoadTutorial.h"

namespace {
bool ValidStep(TutorialManager::TUTORIAL_STEP s) {
    auto v = static_cast<int32_t>(s);
    // COUNT (8) is refused along with negatives, which keeps an accepted value usable as an index
    // into TutorialsFinish.
    return v >= 0 && v < TutorialManager::kStepCount;
}
}  // namespace

void TutorialManager::Awake() {
    Instance = this;
    LoadSave();
    // LoadSave only fills the list, so the flags must be rebuilt before a handler asks about a
    // step.
    RebuildFinishFlags();
    GameEvents::GAME_START.Subscribe(this, &TutorialManager::OnGameStart);
    GameEvents::START_RUN_ON_INTRO_ROAD.Subscribe(this, &TutorialManager::OnStartRunOnIntroRoad);
    GameEvents::TUTORIAL_ROAD_DRAWED.Subscribe(this, &TutorialManager::OnTutorialRoadDrawn);
    GameEvents::REVERSE_GRAVITY_ON.Subscribe(this, &TutorialManager::OnReverseGravity);
    // Four events share this handler, so it can run more than once per run and its steps must bear
    // repeating.
    GameEvents::GAME_OVER.Subscribe(this, &TutorialManager::OnGameOver);
    GameEvents::BACK_HOME.Subscribe(this, &TutorialManager::OnGameOver);
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, &TutorialManager::OnGameOver);
    UIEvents::REVIVE_SKIP.Subscribe(this, &TutorialManager::OnGameOver);
}

void TutorialManager::OnDestroy() {
    // Another manager may have taken Instance since; it must not be cleared then.
    if (Instance == this) Instance = nullptr;
}

bool TutorialManager::IsFinishTutorial(TUTORIAL_STEP step) const {
    return ValidStep(step) && TutorialsFinish[static_cast<size_t>(step)];
}

void TutorialManager::RebuildFinishFlags() {
    // Starting from all false lets removed steps clear; repeated entries simply set the same flag
    // again.
    TutorialsFinish.fill(false);
    for (TUTORIAL_STEP s : m_data.CompleteTutorialList)
        if (ValidStep(s)) TutorialsFinish[static_cast<size_t>(s)] = true;
}

void TutorialManager::SetFinishTutorial(TUTORIAL_STEP step) {
    auto& list = m_data.CompleteTutorialList;
    // Only the two events depend on this; the step is appended and saved either way.
    bool already = std::find(list.begin(), list.end(), step) != list.end();
    if (!already && step == TUTORIAL_STEP::CHARACTER_BUY_4_BUY_CHARACTER)
        ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 4, 0);
    if (!already && step == TUTORIAL_STEP::REVERSE_GRAVITY)
        ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 3, 0);
    // Finishing a step ends the current one, even if that is a different step.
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
    RebuildFinishFlags();
}

void TutorialManager::ResetTutorial() {
    m_data.CompleteTutorialList.clear();
    RebuildFinishFlags();
    if (InventoryManager::Instance) InventoryManager::Instance->ClearInventory();
    Save();
}

void TutorialManager::LoadSave() {
    m_data = TutorialSave{};
    // Steps outside 0 to 7 are removed and reported; valid ones keep their order.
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
    // Room for every step, so that finishing one (at a run's end) takes no new memory.
    auto& list = m_data.CompleteTutorialList;
    // Three entries reserve max(11, 6) = 11; twenty reserve max(28, 40) = 40.
    list.reserve(std::max(list.size() + kStepCount, 2 * list.size()));
}

void TutorialManager::Save() {
    host::JsonUtility::ToJson(m_data, m_saveText);
    World().Get<host::PlayerPrefs>().SetString(kSaveKey, m_saveText);
}

std::string TutorialManager::GetSaveString() const { return host::JsonUtility::ToJson(m_data); }

void TutorialManager::ShowGuidedRun(std::vector<host::GameObject*>& roads, TUTORIAL_STEP step) {
    currentTutorialRoadIndex = 0;
    m_currentTutorialStep = step;
    m_guidedRunStep = step;
    for (host::GameObject* road : roads) {
        // Showing first lets the road set itself up; it then waits hidden.
        road->SetActive(true);
        if (auto* guided = road->GetComponent<PreDefineRoadTutorial>()) {
            // Undoes tracing left from an earlier run, so that the road does not start out solid.
            guided->Reset();
            guided->HideDisplay();
        }
        road->SetActive(false);
    }
    if (!roads.empty()) roads.front()->SetActive(true);
}

void TutorialManager::ShowUpsideDownLesson() {
    ShowGuidedRun(SecondTutorialRoads, TUTORIAL_STEP::SECOND_TIME_TUTORIAL);
    // Must follow ShowGuidedRun, which sets the current step itself. With this value the first
    // traced road ends the lesson instead of leading on to the next road.
    m_currentTutorialStep = TUTORIAL_STEP::UP_SIDE_DOWN_TUTORIAL;
}

void TutorialManager::OnGameStart() {
    m_currentTutorialStep = TUTORIAL_STEP::COUNT;
    m_guidedRunStep = TUTORIAL_STEP::COUNT;
    m_unlockAtRunStart = false;
    if (m_waitingForFreeRoad) {
        // A run that ended before its first free road leaves the step unfinished.
        GameEvents::ROAD_DRAWN.Unsubscribe(this, &TutorialManager::OnFreeRoadAfterGuidedRun);
        m_waitingForFreeRoad = false;
    }
    if (RoadIntro) RoadIntro->SetActive(true);
    for (host::GameObject* road : FirstTutorialRoads) road->SetActive(false);
    for (host::GameObject* road : SecondTutorialRoads) road->SetActive(false);
    // A guided run without roads cannot be traced: play as after it, but leave it unfinished.
    if (!IsFinishTutorial(TUTORIAL_STEP::FIRST_TIME_TUTORIAL) && !FirstTutorialRoads.empty()) {
        ShowGuidedRun(FirstTutorialRoads, TUTORIAL_STEP::FIRST_TIME_TUTORIAL);
        return;
    }
    if (m_upsideDownLessonDue && !IsFinishTutorial(TUTORIAL_STEP::UP_SIDE_DOWN_TUTORIAL) &&
        !SecondTutorialRoads.empty()) {
        ShowUpsideDownLesson();
        return;
    }
    // The game start also resets the road drawer, which locks its input; unlocking here
    // would be undone when the drawer hears the start after us. The run's start follows
    // every game-start handler, whichever woke first.
    m_unlockAtRunStart = true;
}

void TutorialManager::OnReverseGravity() {
    // Only noted here; the lesson itself begins at a later game start.
    if (IsFinishTutorial(TUTORIAL_STEP::FIRST_TIME_TUTORIAL) && !IsFinishTutorial(TUTORIAL_STEP::UP_SIDE_DOWN_TUTORIAL))
        m_upsideDownLessonDue = true;
}

void TutorialManager::OnTutorialRoadDrawn() {
    if (m_currentTutorialStep == TUTORIAL_STEP::FIRST_TIME_TUTORIAL ||
        m_currentTutorialStep == TUTORIAL_STEP::SECOND_TIME_TUTORIAL) {
        std::vector<host::GameObject*>& roads =
            m_currentTutorialStep == TUTORIAL_STEP::FIRST_TIME_TUTORIAL ? FirstTutorialRoads : SecondTutorialRoads;
        // With three roads the index goes to 1 and 2, showing roads[1] and roads[2]; at 3 the run
        // is traced and free drawing opens. The event below carries the raised index.
        ++currentTutorialRoadIndex;
        if (currentTutorialRoadIndex >= static_cast<int>(roads.size())) {
            ActionExt::Raise(GameEvents::UNLOCK_INPUT);
            if (!m_waitingForFreeRoad) {
                m_waitingForFreeRoad = true;
                GameEvents::ROAD_DRAWN.Subscribe(this, &TutorialManager::OnFreeRoadAfterGuidedRun);
            }
        } else {
            roads[static_cast<size_t>(currentTutorialRoadIndex)]->SetActive(true);
        }
        ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 1, currentTutorialRoadIndex);
    } else if (m_currentTutorialStep == TUTORIAL_STEP::UP_SIDE_DOWN_TUTORIAL) {
        if (IntroHandAfterTutorial) IntroHandAfterTutorial->SetActive(true);
        SetFinishTutorial(TUTORIAL_STEP::UP_SIDE_DOWN_TUTORIAL);
        m_upsideDownLessonDue = false;
        ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 2, 2);
    }
    // Sent after either branch, and also when no guided step is current.
    ActionExt::Raise(GameEvents::SLOW_MOTION_DISABLE);
    ActionExt::Raise(UIEvents::HIDE_TUTORIAL_TEXT_OVERLAY);
}

void TutorialManager::OnFreeRoadAfterGuidedRun() {
    GameEvents::ROAD_DRAWN.Unsubscribe(this, &TutorialManager::OnFreeRoadAfterGuidedRun);
    m_waitingForFreeRoad = false;
    // m_currentTutorialStep would not do here: another step finished on the same road, as through
    // SetFinishTutorialLaser, resets it to COUNT.
    SetFinishTutorial(m_guidedRunStep);
}

void TutorialManager::OnStartRunOnIntroRoad() {
    // A guided run leaves this flag false, so its start does not unlock input here; that waits for
    // its last road.
    if (!m_unlockAtRunStart) return;
    m_unlockAtRunStart = false;
    ActionExt::Raise(GameEvents::UNLOCK_INPUT);
}

void TutorialManager::OnGameOver() {
    // An unfinished first run leaves its roads as they are; the next game start hides and resets
    // them.
    if (IsFinishTutorial(TUTORIAL_STEP::FIRST_TIME_TUTORIAL))
        for (host::GameObject* road : FirstTutorialRoads) road->SetActive(false);
    if (IntroHandAfterTutorial) IntroHandAfterTutorial->SetActive(false);
    // Also stores a removal made by ResetTutorial(step), which does not save by itself.
    Save();
    ActionExt::Raise(UIEvents::HIDE_TUTORIAL_TEXT_OVERLAY);
}
