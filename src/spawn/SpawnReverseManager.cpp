/*
 * Runs a stage's gravity switches against a clock that Update advances. GAME_SPAWN opens or closes
 * spawning and GAME_SPAWN_CHANGE_STAGE stores the stage; both must have come before StartSpawn,
 * since Cut ends the event at its first wait while needSpawn is false. StartSpawn zeroes the clock
 * and starts ReverseEvent, which sleeps until a warning is due, then until the switch, and sets
 * the direction on inGameData. Both waits also wake on Cut, so each is followed by a second look
 * at it.
 */
#include "spawn/SpawnReverseManager.h"

#include "audio/SoundMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/Log.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "spawn/SpawnStageManager.h"
#include "ui/InGameHUD.h"
#include "ui/Localization.h"
#include "wall/WarningSignManager.h"

SpawnReverseManager* SpawnReverseManager::Instance() {
    if (!_instance) host::Log::Error("[SpawnReverseManager] Need create instance first!");
    return _instance;
}

void SpawnReverseManager::Awake() {
    _instance = this;
    // Each run starts its clock afresh, so that it plays alike whichever run of the process it is.
    GameEvents::GAME_START.Subscribe(this, &SpawnReverseManager::OnGameStart);
    GameEvents::GAME_SPAWN.Subscribe(this, &SpawnReverseManager::NeedSpawn);
    GameEvents::GAME_SPAWN_CHANGE_STAGE.Subscribe(this, &SpawnReverseManager::SpawnStage);
    needSpawn = false;
}

void SpawnReverseManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void SpawnReverseManager::HashState(host::StateHasher& h) const {
    h.Add(needSpawn);
    h.Add(spawning);
    h.Add(timeCounter);
}

void SpawnReverseManager::Update() { timeCounter += World().time().deltaTime(); }

// Closing clears spawning at once, so IsLaunching turns false before the routine has woken to its
// cut; opening starts nothing.
void SpawnReverseManager::NeedSpawn(bool b) {
    needSpawn = b;
    if (!b) spawning = false;
}

void SpawnReverseManager::StartSpawn() {
    timeCounter = 0.f;
    spawning = true;
    // The routine gets a shared owner, so the stage outlives a stage change while the routine
    // sleeps; a stage no shared_ptr owns yields null and no event starts.
    if (m_current_stage)
        if (auto s = m_current_stage->weak_from_this().lock()) StartRoutine(ReverseEvent(std::move(s)));
    if (SpawnStageManager* subStages = SpawnStageManager::Instance()) subStages->StartSpawnStageLaser();
}

host::Routine SpawnReverseManager::ReverseEvent(std::shared_ptr<Stage> s) {
    const size_t n = s->ReverseList.size();
    // Switches count from WallDuration, not from zero. With WallDuration 20, SwitchTime 4, a
    // warning of 3 and a delay of 0.5, the warning shows at 20.5 and the switch comes after 24.
    float t = s->WallDuration;
    ActionExt::Raise(GameEvents::STAGE_BEGIN);
    // An event that runs to its end always leaves gravity normal; the copy is extended once.
    if (n > 0 && s->ReverseList[n - 1].reverseType == ReverseGravityType::Up)
        s->ReverseList.push_back({s->ReverseList[n - 1].SwitchTime, ReverseGravityType::Down});
    // The waits' tests read the stage and the time waited for from this frame: a test that
    // captures two words at most is kept without a heap block.
    struct Wait {
        const Stage* stage;
        float until;
    } wait{s.get(), 0.f};
    for (size_t j = 0; j < s->ReverseList.size(); ++j) {
        const ReverseGravity e = s->ReverseList[j];
        t += e.SwitchTime;
        wait.until = t - s->WarningReverseDuration - s->StartReverveAfterWarning;
        co_await host::WaitUntil([this, &wait] { return timeCounter >= wait.until || Cut(wait.stage); });
        // A cut leaves without STAGE_END and keeps the gravity last set.
        if (Cut(wait.stage)) co_return;
        const bool last = j + 1 == s->ReverseList.size();
        if (InGameHUD* hud = InGameHUD::Instance) {
            // A Down in mid-list gets the start text; the end text is for the closing one.
            if (last && e.reverseType == ReverseGravityType::Down)
                hud->ShowTextWarning(Localization::Instance().GetText("GUI_EVENT_END_2"),
                                     s->EndReverseDuration, 0, 0.f, ColorWarning::BLUE);
            else
                hud->ShowTextWarning(Localization::Instance().GetText("GUI_EVENT_START_2"),
                                     s->WarningReverseDuration, 3, s->TimeCountDown, ColorWarning::RED);
        }
        if (e.reverseType == ReverseGravityType::Up && WarningSignManager::Instance)
            WarningSignManager::Instance->TurnOnReverseGravitySign();
        wait.until = t;
        co_await host::WaitUntil([this, &wait] { return timeCounter > wait.until || Cut(wait.stage); });
        if (Cut(wait.stage)) co_return;
        if (inGameData) inGameData->SetGravityType(e.reverseType);
        sound::Play(e.reverseType == ReverseGravityType::Up ? SoundDefine::ID::REVERSE_UP
                                                            : SoundDefine::ID::REVERSE_DOWN);
    }
    ActionExt::Raise(GameEvents::STAGE_END);
    spawning = false;
}
