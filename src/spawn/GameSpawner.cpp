/*
 * Picks a stage pattern when the game starts and walks its stages in one endless routine begun in
 * Awake. GAME_START fills the stage list, the first drawn road raises GAME_SPAWN with true, and
 * game over, going home or the revive screen raise it with false. Update counts the step's
 * seconds, and StageWalk compares them with its wait. After each wait inside a step it checks
 * isStartSpawn, so a stopped run returns to the top of the loop. Spawned objects collect in MyPool
 * until BackAllToPool sends them back or destroys them.
 */
#include "spawn/GameSpawner.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "analytics/TrackingData.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/ReviveSystemSetting.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "progress/ProfileData.h"
#include "spawn/IObjectPoolItem.h"
#include "spawn/SpawnReverseManager.h"
#include "spawn/SpawnStageManager.h"
#include "wall/DeadWallManager.h"
#include "wall/WarningSignManager.h"

namespace {
// A log line of a text and a number, built on the stack: the line is made whether or not
// the log shows it.
void LogWithNumber(std::string_view text, int number) {
    char line[96];
    // Cuts the text at 80 characters, which leaves 16 for the number; a 32-bit int needs at most
    // 11 with its sign.
    const size_t n = std::min(text.size(), sizeof line - 16);
    text.copy(line, n);
    const auto end = std::to_chars(line + n, line + sizeof line, number).ptr;
    host::Log::Info(std::string_view(line, static_cast<size_t>(end - line)));
}

// The name getters return references, so their empty result must outlive the call.
const std::string kNoName;
}  // namespace

void GameSpawner::Awake() {
    Instance = this;
    GameEvents::GAME_START.Subscribe(this, &GameSpawner::OnGameStart);
    GameEvents::GAME_OVER.Subscribe(this, &GameSpawner::OnGameOver);
    GameEvents::BACK_HOME.Subscribe(this, &GameSpawner::OnGameOver);
    UIEvents::REVIVE_SKIP.Subscribe(this, &GameSpawner::OnGameOver);
    GameEvents::GAME_SPAWN.Subscribe(this, &GameSpawner::NeedSpawn);
    GameEvents::FIRST_ROAD_DRAWN.Subscribe(this, &GameSpawner::OnFirstRoadDrawn);
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, &GameSpawner::ReviveOptionShow);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &GameSpawner::InvokeRevive);
    MyPool.clear();
    // Room for the copies a stage has out at once (some thirty; the lists double past it).
    MyPool.reserve(kPoolRoom);
    stageName.reserve(64);  // the longest stage name with its loop prefix
    m_sendingBack.reserve(kPoolRoom);
    RealStageList.clear();
    RealPatern.clear();
    DefinePaternLevel();
    resetStatePatern();
    // The stage list is still empty here, so the walk parks at its first wait until a game start
    // fills it.
    StartRoutine(StageWalk());
}

void GameSpawner::OnDestroy() {
    // A spawner that has since taken over Instance keeps its place.
    if (Instance == this) Instance = nullptr;
}

void GameSpawner::HashState(host::StateHasher& h) const {
    h.Add(isStartSpawn);
    h.Add(currentStageIndex);
    h.Add(m_loopLastStageEvent);
    h.Add(timeCounter);
    h.Add(std::string_view(stageName));
}

void GameSpawner::Update() {
    // The counter stands still while spawning is off.
    if (isStartSpawn) timeCounter += World().time().deltaTime();
}

void GameSpawner::SetStage(Stage* s) {
    m_stage = s;
    ActionExt::Raise(GameEvents::GAME_SPAWN_CHANGE_STAGE, s);
}

void GameSpawner::ShouldSpawn(bool needSpawn) {
    // The walk goes back to the first stage on a stop as well as on a start, which is why the
    // revive path raises GAME_SPAWN itself.
    currentStageIndex = 0;
    ActionExt::Raise(GameEvents::GAME_SPAWN, needSpawn);
    timeCounter = 0.f;
    m_loopLastStageEvent = true;
}

void GameSpawner::Clear() {
    DefinePaternLevel();
    ResetRandomStagePatern();
    m_loopLastStageEvent = true;
    stageName.clear();
}

void GameSpawner::OnGameOver() {
    ShouldSpawn(false);
    BackAllToPool();
}

void GameSpawner::DefinePaternLevel() {
    const GameSetting& settings = GameSetting::OrDefault(gameSetting);
    const std::vector<StagePatern*>* list = &settings.StagesPatern;
    PaternName = "StagesPatern";
    // Without a profile the level is 1, and levels other than 2 and 3 also use StagesPatern.
    const int level = profileData ? profileData->PaternLevel() : 1;
    if (level == 2) {
        list = &settings.StagesPatern1;
        PaternName = "StagesPatern1";
    } else if (level == 3) {
        list = &settings.StagesPatern2;
        PaternName = "StagesPatern2";
    }
    RealPatern.clear();
    // Stores copies, so the Done marks set during play do not reach the settings. Null entries are
    // dropped, so an index here can differ from the one in the settings list.
    for (const StagePatern* p : *list)
        if (p) RealPatern.push_back(*p);
}

void GameSpawner::resetStatePatern() {
    for (StagePatern& p : RealPatern) p.Done = false;
}

void GameSpawner::ResetRandomStagePatern() {
    m_stage = nullptr;  // it lives in the list
    RealStageList.clear();
    const int count = static_cast<int>(RealPatern.size());
    LogWithNumber("NUMBER OF STAGE : ", count);
    if (count == 0) {
        // Nothing to walk: the run goes on with an empty sky (the content check reports it).
        host::Log::Error("[GameSpawner] " + PaternName + " has no pattern; nothing spawns this run");
        StagePaternIndex = 0;
        return;
    }
    auto& random = World().random();
    StagePaternIndex = random.Range(0, count);
    // Redraw away from the pattern picked last, but only while another one is left: with
    // every pattern marked the first draw stands.
    const bool anyLeft = std::any_of(RealPatern.begin(), RealPatern.end(), [](auto& p) { return !p.Done; });
    while (anyLeft && RealPatern[static_cast<size_t>(StagePaternIndex)].Done && count > 1)
        StagePaternIndex = random.Range(0, count);
    // Clearing before marking leaves the picked pattern as the only one marked.
    resetStatePatern();
    StagePatern& picked = RealPatern[static_cast<size_t>(StagePaternIndex)];
    picked.Done = true;
    LogWithNumber("STAGE INDEX NUMBER", StagePaternIndex + 1);
    for (const auto& s : picked.StagesList)
        if (s) RealStageList.push_back(s->Copy());
    if (RealStageList.empty())
        host::Log::Error("[GameSpawner] pattern '" + picked.name + "' of " + PaternName +
                         " has no stage; nothing spawns this run");
}

// Without game data the height is 0, which ends a wait for the descent at once when
// PosY2StartReverse is 0 or more.
float GameSpawner::Height() const { return inGameData ? inGameData->PlayerPosition().y : 0.f; }

void GameSpawner::StartReverseEvent(const Stage& s, float& wait) {
    // The seconds spent waiting for the descent count into the step.
    wait = s.TimeOfStage + s.TimeBetweenSubStages + timeCounter + s.WarningReverseDuration;
    if (SpawnReverseManager* reverse = SpawnReverseManager::Instance()) reverse->StartSpawn();
    if (trackingData) trackingData->SetCountReverseTrigger(trackingData->CountReverseTrigger() + 1);
}

host::Routine GameSpawner::StageWalk() {
    for (;;) {
        // An empty pattern keeps the walk here: nothing spawns for the run.
        co_await host::WaitUntil([this] { return isStartSpawn && !RealStageList.empty(); });
        // Restarted for each step, since every wait below is measured from the step's beginning.
        timeCounter = 0.f;
        const int count = static_cast<int>(RealStageList.size());
        // The index can come from a revive or an earlier list, so it is brought into range before
        // use.
        currentStageIndex = std::clamp(currentStageIndex, 0, count - 1);
        Stage* current = RealStageList[static_cast<size_t>(currentStageIndex)].get();
        // Keeps the step's stage alive should a new pick replace the list mid-step.
        std::shared_ptr<Stage> hold = RealStageList[static_cast<size_t>(currentStageIndex)];
        SetStage(current);
        float wait = current->TimeOfStage + current->TimeBetweenSubStages;
        SpawnStageManager* subStages = SpawnStageManager::Instance();

        if (currentStageIndex < count - 1) {
            stageName = current->name;
            // Before the last stage, a stage that asks for both events is announced but passed
            // over, without sub-stages or its waiting time.
            if (current->ActivateWall && current->ActiveReverseGravity) {
                currentStageIndex = std::min(currentStageIndex + 1, count - 1);
                continue;
            }
            const float cloud = GameSetting::OrDefault(gameSetting).SolidCloudHeight;
            // At or above the cloud height a wall stage falls through to the plain branch and
            // keeps its normal stage time. Below it a WallDuration of 10 gives a wait of 13.
            if (current->ActivateWall && Height() < cloud) {
                wait = current->WallDuration + 3.f;
                if (DeadWallManager::Instance) DeadWallManager::Instance->LaunchWall(*current);
                if (subStages) subStages->StartSpawn();
            } else if (current->ActiveReverseGravity) {
                co_await host::WaitUntil(
                    [this, current] { return Height() <= current->PosY2StartReverse || !isStartSpawn; });
                // The wait also ends when spawning stops, and the event must not start then. The
                // index is left as the stopping code set it.
                if (!isStartSpawn) continue;
                StartReverseEvent(*current, wait);
                if (subStages) subStages->StartSpawn();
            } else {
                if (subStages) subStages->StartSpawn();
            }
        } else if (m_loopLastStageEvent && currentStageIndex - 1 >= 0) {
            Stage* replay = RealStageList[static_cast<size_t>(currentStageIndex - 1)].get();
            SetStage(replay);
            // The replay lasts as long as the replayed stage, while currentStageIndex stays on the
            // last one.
            wait = replay->TimeOfStage + replay->TimeBetweenSubStages;
            stageName.assign("[LoopStage-Normal] ").append(replay->name);
            if (subStages) subStages->StartSpawn();
        } else {
            bool reverse = current->ActiveReverseGravity && !current->ActivateWall;
            // Only a last stage with both flags draws here. An extra draw from the world's random
            // source would shift the results of later ones.
            if (current->ActivateWall && current->ActiveReverseGravity)
                reverse = World().random().Range(0, 2) == 1;
            if (reverse) {
                stageName.assign("[LoopStage-Reverse] ").append(current->name);
                co_await host::WaitUntil(
                    [this, current] { return Height() <= current->PosY2StartReverse || !isStartSpawn; });
                if (!isStartSpawn) continue;
                StartReverseEvent(*current, wait);
            } else {
                // A bare wall step; the wall itself ignores a stage without ActivateWall.
                stageName.assign("[LoopStage-DeadWall] ").append(current->name);
                wait = current->WallDuration + 3.f;
                if (DeadWallManager::Instance) DeadWallManager::Instance->LaunchWall(*current);
            }
        }

        co_await host::WaitUntil([this, wait] { return timeCounter > wait || !isStartSpawn; });
        // A stopped step neither advances the index nor flips the loop flag, so a revive can take
        // up the same stage and turn.
        if (!isStartSpawn) continue;
        currentStageIndex = std::min(currentStageIndex + 1, count - 1);
        // The flag starts true and flips on reaching the last stage, so the event comes before the
        // replay. With three stages the order is 0, 1, event of 2, replay of 1, event of 2, and so
        // on.
        if (currentStageIndex + 1 == count) m_loopLastStageEvent = !m_loopLastStageEvent;
    }
}

void GameSpawner::BackAllToPool() {
    // Copies kept while these go back wait for the next send-back. A send-back started by one
    // of these copies going back takes a list of its own.
    std::vector<host::GameObject*> nested;
    std::vector<host::GameObject*>& out = m_inSendBack ? nested : m_sendingBack;
    const bool outer = !m_inSendBack;
    m_inSendBack = true;
    // Empties MyPool before any object is sent back, so objects added meanwhile, or a nested call,
    // do not change the list being walked.
    out.swap(MyPool);
    for (host::GameObject* o : out) {
        // Objects destroyed elsewhere stay listed until now and are skipped.
        if (!o || o->destroyed()) continue;
        if (auto* item = o->GetComponent<IObjectPoolItem>())
            item->BackToPool();
        else
            World().Destroy(o);
    }
    out.clear();
    if (outer) {
        m_inSendBack = false;
        // The list just walked is the longer one: MyPool takes its room back when still empty.
        if (MyPool.empty()) MyPool.swap(out);
    }
    if (DeadWallManager::Instance) DeadWallManager::Instance->ResetWall();
    if (WarningSignManager::Instance) WarningSignManager::Instance->DisableAllSign();
}

void GameSpawner::ReviveOptionShow() {
    ActionExt::Raise(GameEvents::GAME_SPAWN, false);
    // Saved for ReviveSpawn, because a later ShouldSpawn would set the index to 0.
    reviveStageIndex = currentStageIndex;
    BackAllToPool();
}

void GameSpawner::InvokeRevive() {
    const float delay =
        reviveSetting ? reviveSetting->EmptyStageDuration : ReviveSystemSetting{}.EmptyStageDuration;
    // Spawning stays off during the delay, which gives the player an empty stretch after a revive.
    Invoke(
        "ReviveSpawn", [this] { ReviveSpawn(); }, delay);
}

void GameSpawner::ReviveSpawn() {
    ActionExt::Raise(GameEvents::GAME_SPAWN, true);
    // The stage is played again from its beginning, not from the second where it stopped.
    timeCounter = 0.f;
    currentStageIndex = reviveStageIndex;
}

const std::string& GameSpawner::CurrentSubStageName() const {
    if (!m_stage) return kNoName;
    SpawnStageManager* subStages = SpawnStageManager::Instance();
    // During a replay m_stage is the stage before the last, so the name comes from that stage's
    // list and not from the one at currentStageIndex.
    const int i = subStages ? subStages->CurrentSubStage() : 0;
    if (i < 0 || i >= static_cast<int>(m_stage->SubStagesList.size())) return kNoName;
    return m_stage->SubStagesList[static_cast<size_t>(i)]->name;
}

const std::string& GameSpawner::CurrentPaternName() const {
    // When the level has no pattern the index is 0 and the list is empty, which the upper bound
    // catches.
    if (StagePaternIndex < 0 || StagePaternIndex >= static_cast<int>(RealPatern.size())) return kNoName;
    return RealPatern[static_cast<size_t>(StagePaternIndex)].name;
}
