#pragma once

#include <cstdint>
#include <functional>

#include "host/object/Component.h"
#include "host/object/StateHasher.h"

class ProfileData;
class InGameData;
class TrackingData;
class MainCharacter;

/// Owns the life of a run: start-up configuration, starting a run, the rider's time
/// factor for slow motion and the freeze, ending a run, focus and quit reports.
class GameManager : public host::Component {
public:
    enum class State : int32_t { INIT = 0, MENU = 1, PLAYING = 2, PAUSE = 3, END = 4 };

    /// Member names, as reports and state dumps print them.
    static constexpr const char* Name(State s) {
        switch (s) {
            case State::INIT:
                return "INIT";
            case State::MENU:
                return "MENU";
            case State::PLAYING:
                return "PLAYING";
            case State::PAUSE:
                return "PAUSE";
            case State::END:
                return "END";
        }
        return "UNKNOWN";
    }

    ProfileData* profileData = nullptr;
    InGameData* inGameData = nullptr;
    TrackingData* trackingData = nullptr;
    MainCharacter* m_mainCharacter = nullptr;
    /// Keeps the host log on after start-up (development builds and tools).
    bool keepLogOutput = false;

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    void StartGame();
    void GameOver();
    void BackHome();
    void Pause() { m_state = State::PAUSE; }
    void UnPause() { m_state = State::PLAYING; }
    void AllowMultiplier() { SetMultiplier = true; }
    void SetState(State s) { m_state = s; }
    bool IsState(State s) const { return m_state == s; }
    State state() const { return m_state; }
    bool multiplierAllowed() const { return SetMultiplier; }
    float slowMotionTimeScale() const { return m_slowMotionTimeScale; }

    void OnStartRunOnIntroRoad() { SetMultiplier = true; }
    void OnEndRunIntroRoad() {}
    void OnRoadDrawn() { m_slowMotionTimeScale = 1.f; }
    void OnSlowmotionEnable() { m_slowMotionTimeScale = 0.2f; }
    void OnSlowmotionDisable() { m_slowMotionTimeScale = 1.f; }
    void OnFreezeToInput() { m_slowMotionTimeScale = 0.f; }

    void HashState(host::StateHasher& h) const override;
    host::StatePart HashPart() const override { return host::StatePart::Run; }

private:
    void Init();

    State m_state = State::INIT;
    bool SetMultiplier = false;
    float m_slowMotionTimeScale = 1.f;
};
