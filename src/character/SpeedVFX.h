#pragma once

#include <cstdint>

#include "host/object/Component.h"
#include "host/object/Routine.h"

class GameSetting;
class InGameData;
namespace host {
class ParticleSystem;
}

/// Speed streaks behind the rider: the faster it goes, the longer and denser they are, so
/// a boost shows at once. Levels step by a tenth of the speed range.
class SpeedVFX : public host::Component {
public:
    enum class SpeedLevel : int32_t { LVL0 = 0, LVL1, LVL2, LVL3, LVL4, LVL5, LVL6, LVL7, LVL8, LVL9, LVL10 };

    GameSetting* gameSetting = nullptr;
    InGameData* inGameData = nullptr;
    float SpeedRange = 1.f;
    /// Streaks a second at level 10 (none at level 0); how dense they are is content.
    float maxRate = 60.f;

    void Awake() override;
    void LateUpdate() override;

    int speedLevel() const { return static_cast<int>(m_speedLvl); }

private:
    host::Routine PlayLevel(int level);

    host::ParticleSystem* m_particleSystem = nullptr;
    SpeedLevel m_speedLvl = SpeedLevel::LVL0;
    host::RoutineId m_routine = 0;
};
