#pragma once

#include <cstdint>

namespace host {
struct ObjectTemplate;
}

/// The authored entries of a sub-stage: what to spawn and how. SubStage derives from
/// this, so they read as SubStage::InStage and so on.
struct SubStageEntries {
    enum class TypeOfRocket : int32_t { LEFT = 0, RIGHT = 1 };

    struct InStage {
        const host::ObjectTemplate* objectSample = nullptr;
        virtual ~InStage() = default;
    };
    struct ObjectInStage : InStage {
        float MinY = -2.f;
        float MaxY = 2.f;
        float MinTimeToSpawn = 0.5f;
        float MaxTimeToSpawn = 0.5f;
        int totalObjects = 0;
    };
    struct RocketInStage : ObjectInStage {
        TypeOfRocket type = TypeOfRocket::LEFT;
        bool FollowMC = true;
        float TimeToMoveWithMC = 1.5f;
        float TimeWarningFlashing = 0.5f;
    };
    struct LaserInStage : InStage {
        float timeToShowLaser = 0.f;
        float timePreparingLaser = 1.f;
        float timeLaserExist = 2.f;
        float laserPosY = -2.f;
        bool isMoving = false;
        float laserMovingDesY = 2.f;
        float speedMoving = 5.f;
    };
};
