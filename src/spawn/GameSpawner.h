#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/object/Component.h"
#include "spawn/Stage.h"
#include "spawn/StagePatern.h"

class GameSetting;
class InGameData;
class TrackingData;
class ProfileData;
class ReviveSystemSetting;
namespace host {
class GameObject;
}

/// The stage sequencer: picks the run's pattern for the player's level and walks its
/// stages, handing each to the sub-stage spawner and starting its event. At the last
/// stage it alternates the stage before it with the last stage's event. It also keeps
/// every spawned object so that all go back to the pool at once.
class GameSpawner : public host::Component {
public:
    enum class RandomEventStage : int32_t { None = 0, DeadWall = 1, ReverseGravity = 2 };

    static inline GameSpawner* Instance = nullptr;

    GameSetting* gameSetting = nullptr;
    InGameData* inGameData = nullptr;
    TrackingData* trackingData = nullptr;
    ProfileData* profileData = nullptr;
    ReviveSystemSetting* reviveSetting = nullptr;

    std::vector<host::GameObject*> MyPool;
    bool isStartSpawn = false;
    int currentStageIndex = 0;
    int reviveStageIndex = 0;
    std::vector<std::shared_ptr<Stage>> RealStageList;
    std::vector<StagePatern> RealPatern;
    std::string PaternName = "StagesPatern";
    int StagePaternIndex = 0;
    float timeCounter = 0.f;
    std::string stageName;
    RandomEventStage currentEventStage = RandomEventStage::None;
    int randomSubStage = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void HashState(host::StateHasher& h) const override;

    Stage* stage() const { return m_stage; }
    /// Sets the current stage and announces it (GAME_SPAWN_CHANGE_STAGE).
    void SetStage(Stage* s);

    void ShouldSpawn(bool needSpawn);
    void Clear();
    void DefinePaternLevel();
    void ResetRandomStagePatern();
    void resetStatePatern();
    void AddToMyPool(host::GameObject* object) { MyPool.push_back(object); }
    void BackAllToPool();
    void ReviveOptionShow();
    void InvokeRevive();
    void ReviveSpawn();

    int CurrentStageIndex() const { return currentStageIndex; }
    const std::string& CurrentStageName() const { return stageName; }
    /// The current stage's sub-stage the sub-stage spawner is at; empty text when none fits.
    /// The text is the sub-stage's own: it lives as long as the stage list.
    const std::string& CurrentSubStageName() const;
    bool loopLastStageEvent() const { return m_loopLastStageEvent; }
    /// The name of the pattern the run plays; empty text when the level has none.
    const std::string& CurrentPaternName() const;

private:
    void OnGameStart() { Clear(); }
    void OnGameOver();
    void NeedSpawn(bool b) { isStartSpawn = b; }
    void OnFirstRoadDrawn() { ShouldSpawn(true); }
    float Height() const;
    host::Routine StageWalk();
    void StartReverseEvent(const Stage& s, float& wait);

    Stage* m_stage = nullptr;
    bool m_loopLastStageEvent = true;
    // The copies being sent back by BackAllToPool: its list keeps its room from one send-back
    // to the next, as MyPool keeps its own.
    std::vector<host::GameObject*> m_sendingBack;
    static constexpr size_t kPoolRoom = 128;
    bool m_inSendBack = false;
};
