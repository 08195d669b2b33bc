#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/object/Component.h"
#include "spawn/Stage.h"

class GameSetting;
class InGameData;
class TrackingData;
namespace host {
class GameObject;
struct ObjectTemplate;
}  // namespace host

/// Places the current stage's sub-stages as pooled objects: per sub-stage one routine puts
/// every object group ahead of the rider at once, one launches its rockets one by one and
/// one fires its lasers one by one. Times are measured on a counter that restarts with
/// every stage; every routine ends when spawning stops, rockets and lasers also when the
/// stage changes.
class SpawnStageManager : public host::Component {
public:
    GameSetting* gameSetting = nullptr;
    InGameData* inGameData = nullptr;
    TrackingData* trackingData = nullptr;

    float timeCounter = 0.f;
    bool needSpawn = false;
    bool breakOldRoutine = false;
    int currentSubStageIndex = 0;

    /// The one sub-stage spawner; logs and answers null when there is none.
    static SpawnStageManager* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void HashState(host::StateHasher& h) const override;

    void StartSpawn();
    void StartSpawnStageLaser();
    /// A pooled copy of `tpl` at (x, y), named `name`, kept for the send-back at the run's end.
    host::GameObject* SpawnObject(const host::ObjectTemplate& tpl, float x, float y, const std::string& name);
    int CurrentSubStage() const { return currentSubStageIndex; }
    Stage* currentStage() const { return m_current_stage; }

private:
    void NeedSpawn(bool b) { needSpawn = b; }
    void OnGameStart();
    void ChangeStage(Stage* s);
    std::shared_ptr<Stage> Hold() const;
    /// The name of a spawned copy, built in storage kept from one spawn to the next.
    const std::string& CopyName(const SubStage::InStage& e, const std::string& subStageName, int index);
    host::Routine SpawnStage(std::shared_ptr<Stage> stage);
    host::Routine SpawnObjects(std::shared_ptr<SubStage> subStage, float timingStage);
    host::Routine SpawnRocketInSubStage(std::shared_ptr<SubStage> subStage, float timingStage);
    /// Fires `list`'s lasers, named after `subStageName`; `owner` keeps both alive (the
    /// sub-stage or the stage they belong to) while the routine runs.
    host::Routine SpawnLaser(std::shared_ptr<const void> owner, const std::vector<SubStage::LaserInStage>& list,
                             const std::string& subStageName, float timingStage);
    /// Whether the rockets of the sub-stage being played stop: spawning ended, the stage
    /// changed or its wall runs.
    bool RocketsStop() const;

    static inline SpawnStageManager* _instance = nullptr;
    Stage* m_current_stage = nullptr;
    std::string m_copyName;
};
