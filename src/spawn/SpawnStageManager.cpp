/*
 * Plays a stage as a chain of sub-stages on one clock. ChangeStage stores the stage and raises
 * breakOldRoutine, which rocket, laser and stage routines test at their waits; StartSpawn lowers
 * it again and starts SpawnStage. That routine zeroes the clock and, for each sub-stage, starts
 * the routines for objects, rockets and lasers with their start times. They place copies through
 * SpawnObject, which draws from ObjectPool and registers with GameSpawner, and then hand the entry
 * to the copy's OnSpawn.
 */
#include "spawn/SpawnStageManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "scenery/GameCamera.h"
#include "spawn/GameSpawner.h"
#include "spawn/IObjectPoolItem.h"
#include "spawn/ObjectPool.h"

namespace {
// The name the lasers of a reverse-gravity stage are spawned under.
const std::string kReverseLaserName = "reserver_gravity";
}  // namespace

SpawnStageManager* SpawnStageManager::Instance() {
    if (!_instance) host::Log::Error("[SpawnStageManager] Need create instance first!");
    return _instance;
}

void SpawnStageManager::Awake() {
    _instance = this;
    GameEvents::GAME_START.Subscribe(this, &SpawnStageManager::OnGameStart);
    GameEvents::GAME_SPAWN.Subscribe(this, &SpawnStageManager::NeedSpawn);
    GameEvents::GAME_SPAWN_CHANGE_STAGE.Subscribe(this, &SpawnStageManager::ChangeStage);
}

void SpawnStageManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void SpawnStageManager::HashState(host::StateHasher& h) const {
    h.Add(needSpawn);
    h.Add(breakOldRoutine);
    h.Add(currentSubStageIndex);
    h.Add(timeCounter);
}

void SpawnStageManager::Update() { timeCounter += World().time().deltaTime(); }

// Each run starts from the same state, so that it plays alike whichever run of the process it is.
void SpawnStageManager::OnGameStart() {
    timeCounter = 0.f;
    breakOldRoutine = false;
    currentSubStageIndex = 0;
}

void SpawnStageManager::ChangeStage(Stage* s) {
    breakOldRoutine = true;
    m_current_stage = s;
}

// Turns the raw stage pointer into an owner that a routine can keep across its waits; null without
// a stage or when no shared_ptr owns it.
std::shared_ptr<Stage> SpawnStageManager::Hold() const {
    return m_current_stage ? m_current_stage->weak_from_this().lock() : nullptr;
}

void SpawnStageManager::StartSpawn() {
    currentSubStageIndex = 0;
    breakOldRoutine = false;
    if (auto s = Hold()) StartRoutine(SpawnStage(std::move(s)));
}

void SpawnStageManager::StartSpawnStageLaser() {
    auto s = Hold();
    if (!s) return;
    // The clock is not reset here, so the start is relative to now: at 12 with a warning of 3, a
    // first laser with timeToShowLaser 2 fires after 17.
    const float start = timeCounter + s->WarningReverseDuration;
    // The reference is into the stage, not into `s`, so it stays valid when `s` is moved into the
    // routine, which then owns the stage.
    const std::vector<SubStage::LaserInStage>& list = s->ListLaser;
    StartRoutine(SpawnLaser(std::move(s), list, kReverseLaserName, start));
}

// Null when there is no pool. The copy is already active when it gets its name, and callers run
// OnSpawn afterwards.
host::GameObject* SpawnStageManager::SpawnObject(const host::ObjectTemplate& tpl, float x, float y,
                                                 const std::string& name) {
    if (!ObjectPool::Instance) return nullptr;
    host::GameObject* copy = ObjectPool::Instance->SpawnGameObject(tpl, {x, y, 0.f});
    copy->AssignName(name);
    if (GameSpawner::Instance) GameSpawner::Instance->AddToMyPool(copy);
    return copy;
}

// Template "Coin", stage "S1", sub-stage "A" and index 3 give "Coin_S1_A_id_3". UnSpawn finds the
// queue by the text before the first "_", so the template name must come first and hold no "_"
// itself. The entry needs a template, and the result is overwritten by the next call.
const std::string& SpawnStageManager::CopyName(const SubStage::InStage& e, const std::string& subStageName,
                                               int index) {
    m_copyName.assign(e.objectSample->name);
    m_copyName += '_';
    if (m_current_stage) m_copyName += m_current_stage->name;
    m_copyName += '_';
    m_copyName += subStageName;
    m_copyName += "_id_";
    // A 32-bit int takes 11 characters at most, sign included, so the conversion cannot run out of
    // room.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    m_copyName.append(digits, end);
    return m_copyName;
}

host::Routine SpawnStageManager::SpawnStage(std::shared_ptr<Stage> stage) {
    ActionExt::Raise(GameEvents::STAGE_BEGIN);
    float t = 0.f;
    timeCounter = 0.f;
    size_t i = static_cast<size_t>(currentSubStageIndex);
    for (;;) {
        if (i >= stage->SubStagesList.size()) {
            currentSubStageIndex = 0;
            ActionExt::Raise(GameEvents::STAGE_END);
            co_return;
        }
        std::shared_ptr<SubStage> sub = stage->SubStagesList[i];
        // Objects wait out the gap first, while rockets and lasers count from `t` itself. With
        // sub-stages of 5 seconds and a gap of 2, the first objects come after 2, the second
        // sub-stage begins at 7 and its objects come after 9.
        StartRoutine(SpawnObjects(sub, t + stage->TimeBetweenSubStages));
        StartRoutine(SpawnRocketInSubStage(sub, t));
        StartRoutine(SpawnLaser(sub, sub->LaserList, sub->name, t));
        t += sub->timeOfSubStage + stage->TimeBetweenSubStages;
        // Set before the event is raised, so its listeners read the new index.
        currentSubStageIndex = static_cast<int>(i);
        ActionExt::Raise(GameEvents::SUB_STAGE_BEGIN);
        co_await host::WaitUntil([this, t] { return timeCounter >= t || !needSpawn || breakOldRoutine; });
        if (!needSpawn || breakOldRoutine) {
            ActionExt::Raise(GameEvents::STAGE_END);
            co_return;
        }
        ++i;
    }
}

host::Routine SpawnStageManager::SpawnObjects(std::shared_ptr<SubStage> sub, float timingStage) {
    co_await host::WaitUntil([this, timingStage] { return timeCounter > timingStage || !needSpawn; });
    if (!needSpawn) co_return;
    auto& random = World().random();
    const GameSetting& settings = GameSetting::OrDefault(gameSetting);
    for (const SubStage::ObjectInStage& e : sub->ObjectList) {
        if (!e.objectSample) continue;
        float v = inGameData ? inGameData->CurrentSpeed() : 0.f;
        // At zero speed the spacing below would be zero and the whole group would land on one x.
        if (v <= 0.f) v = settings.MC_StartSpeed;
        const float x0 = inGameData ? inGameData->PlayerPosition().x : 0.f;
        const float r1 = random.Range(e.MinTimeToSpawn, e.MaxTimeToSpawn);
        // As many as fit at the drawn interval, capped by totalObjects: 5 seconds at 2 gives 2. An
        // interval of zero places none.
        const int fit = r1 > 0.f ? static_cast<int>(std::floor(sub->timeOfSubStage / r1)) : 0;
        const int c = std::min(fit, e.totalObjects);
        // Drawn even when nothing is placed; moving it below the check would shift the random
        // numbers of every later draw.
        const float r2 = random.Range(e.MinTimeToSpawn, e.MaxTimeToSpawn);
        if (c <= 0) continue;
        for (int k = 0; k < c; ++k) {
            const float y = random.Range(e.MinY, e.MaxY);
            // The group is spread evenly over the distance covered in one sub-stage. With the
            // player at 100, speed 10, r2 of 2, 5 seconds and 2 copies, they stand at 150 and 175.
            const float x = x0 + 30.f + v * r2 +
                            (v * sub->timeOfSubStage / static_cast<float>(c)) * static_cast<float>(k);
            host::GameObject* copy = SpawnObject(*e.objectSample, x, y, CopyName(e, sub->name, k));
            if (!copy) continue;
            // The item gets the address of the entry inside the sub-stage, not a copy.
            if (auto* item = copy->GetComponentInChildren<IObjectPoolItem>()) item->OnSpawn(&e);
        }
    }
}

// While the stage has ActivateWall set, a rocket routine ends at its next wait without launching.
bool SpawnStageManager::RocketsStop() const {
    return !needSpawn || breakOldRoutine || (m_current_stage && m_current_stage->ActivateWall);
}

host::Routine SpawnStageManager::SpawnRocketInSubStage(std::shared_ptr<SubStage> sub, float timingStage) {
    auto& random = World().random();
    float t = timingStage;
    for (const SubStage::RocketInStage& r : sub->RocketList) {
        // The longest interval sets the count, so one entry's rockets fit the sub-stage whatever
        // is drawn.
        const int fit =
            r.MaxTimeToSpawn > 0.f ? static_cast<int>(std::floor(sub->timeOfSubStage / r.MaxTimeToSpawn)) : 0;
        const int count = std::min(fit, r.totalObjects);
        for (int n = 0; n < count; ++n) {
            // Added to the previous due time, not to the clock, so late frames do not add up. `t`
            // also runs on across entries: the next entry's rockets follow this one's.
            t += random.Range(r.MinTimeToSpawn, r.MaxTimeToSpawn);
            // Captures of two words at most: the wait's test is kept without a heap block.
            co_await host::WaitUntil([this, t] { return timeCounter > t || RocketsStop(); });
            if (RocketsStop()) co_return;
            // Checked after the wait, so an entry without a template still uses up its time.
            if (!r.objectSample) continue;
            const float x = GameCamera::Instance ? GameCamera::Instance->GetCameraLeftBoundX() - 0.5f : 0.f;
            const float y = random.Range(r.MinY, r.MaxY);
            host::GameObject* copy = SpawnObject(*r.objectSample, x, y, CopyName(r, sub->name, n));
            if (!copy) continue;
            if (auto* item = copy->GetComponentInChildren<IObjectPoolItem>()) item->OnSpawn(&r);
        }
    }
}

host::Routine SpawnStageManager::SpawnLaser(std::shared_ptr<const void> owner,
                                            const std::vector<SubStage::LaserInStage>& list,
                                            const std::string& subStageName, float timingStage) {
    static_cast<void>(owner);  // held in the routine's frame until it ends
    float t = timingStage;
    for (size_t j = 0; j < list.size(); ++j) {
        const SubStage::LaserInStage& l = list[j];
        // Each delay counts from the previous laser: from 7, delays of 1 and 2 fire after 8 and
        // 10.
        t += l.timeToShowLaser;
        co_await host::WaitUntil([this, t] { return timeCounter > t || !needSpawn || breakOldRoutine; });
        if (!needSpawn || breakOldRoutine) co_return;
        if (!l.objectSample) continue;
        // Read after the wait, so the laser appears where the camera is when it fires.
        const float x = GameCamera::Instance ? GameCamera::Instance->transform().position().x : 0.f;
        host::GameObject* copy =
            SpawnObject(*l.objectSample, x, l.laserPosY, CopyName(l, subStageName, static_cast<int>(j)));
        if (!copy) continue;
        // The laser reads its entry in OnSpawn as its pooled-item hook.
        if (auto* item = copy->GetComponentInChildren<IObjectPoolItem>()) item->OnSpawn(&l);
    }
}
