#pragma once

#include <memory>

#include "host/object/Component.h"
#include "spawn/Stage.h"

class InGameData;

/// Plays a reverse-gravity stage's switches as a timeline: a warning ahead of each switch,
/// then the new direction on the run state; the final return to normal gravity is
/// announced with an end text. A stage change or the end of spawning cuts the event.
class SpawnReverseManager : public host::Component {
public:
    InGameData* inGameData = nullptr;

    float timeCounter = 0.f;
    bool needSpawn = false;
    bool spawning = false;

    /// The one reverse-gravity spawner; logs and answers null when there is none.
    static SpawnReverseManager* Instance();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void HashState(host::StateHasher& h) const override;

    void StartSpawn();
    bool IsLaunching() const { return spawning; }

private:
    void NeedSpawn(bool b);
    void OnGameStart() { timeCounter = 0.f; }
    void SpawnStage(Stage* s) { m_current_stage = s; }
    host::Routine ReverseEvent(std::shared_ptr<Stage> s);
    /// Whether the event of `stage` is cut: spawning ended or the stage changed.
    bool Cut(const Stage* stage) const { return !needSpawn || m_current_stage != stage; }

    static inline SpawnReverseManager* _instance = nullptr;
    Stage* m_current_stage = nullptr;
};
