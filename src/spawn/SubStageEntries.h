/*
 * Defines the entry records that the sub-stage spawner reads and hands to the spawned items. Each
 * record lists its fields to a visitor through Fields, with a derived record passing its base's
 * fields first, so a new field must be added there to be visited.
 */
#pragma once

#include <cstdint>
#include <string>

namespace host {
struct ObjectTemplate;
}

/// The authored entries of a sub-stage: what to spawn and how. SubStage derives from
/// this, so they read as SubStage::InStage and so on.
struct SubStageEntries {
    enum class TypeOfRocket : int32_t { LEFT = 0, RIGHT = 1 };

    struct InStage {
        const host::ObjectTemplate* objectSample = nullptr;
        /// The template's name as authored; the loader finds `objectSample` by it.
        std::string sampleName;
        virtual ~InStage() = default;

        template <class V>
        void Fields(V& v) {
            // The visitor sees the name under the pointer's key; the pointer itself is not visited
            // and stays null until it is looked up.
            v("objectSample", sampleName);
        }
    };
    struct ObjectInStage : InStage {
        float MinY = -2.f;
        float MaxY = 2.f;
        // For object groups a draw from this range sets the count and the lead distance; for
        // rockets it is the gap before each launch.
        float MinTimeToSpawn = 0.5f;
        float MaxTimeToSpawn = 0.5f;
        // An upper limit, as fewer may fit the sub-stage; the default 0 places nothing.
        int totalObjects = 0;

        template <class V>
        void Fields(V& v) {
            InStage::Fields(v);
            v("MinY", MinY);
            v("MaxY", MaxY);
            v("MinTimeToSpawn", MinTimeToSpawn);
            v("MaxTimeToSpawn", MaxTimeToSpawn);
            v("totalObjects", totalObjects);
        }
    };
    struct RocketInStage : ObjectInStage {
        TypeOfRocket type = TypeOfRocket::LEFT;
        bool FollowMC = true;
        float TimeToMoveWithMC = 1.5f;
        float TimeWarningFlashing = 0.5f;

        template <class V>
        void Fields(V& v) {
            ObjectInStage::Fields(v);
            v("type", type);
            v("FollowMC", FollowMC);
            v("TimeToMoveWithMC", TimeToMoveWithMC);
            v("TimeWarningFlashing", TimeWarningFlashing);
        }
    };
    struct LaserInStage : InStage {
        // Seconds after the previous laser in the list, or after the list's start for the first.
        float timeToShowLaser = 0.f;
        float timePreparingLaser = 1.f;
        float timeLaserExist = 2.f;
        float laserPosY = -2.f;
        bool isMoving = false;
        float laserMovingDesY = 2.f;
        float speedMoving = 5.f;

        template <class V>
        void Fields(V& v) {
            InStage::Fields(v);
            v("timeToShowLaser", timeToShowLaser);
            v("timePreparingLaser", timePreparingLaser);
            v("timeLaserExist", timeLaserExist);
            v("laserPosY", laserPosY);
            v("isMoving", isMoving);
            v("laserMovingDesY", laserMovingDesY);
            v("speedMoving", speedMoving);
        }
    };
};

// Must be kept equal to the number of enumerators; the unnamed argument only selects the overload.
constexpr int32_t EnumValueCount(SubStageEntries::TypeOfRocket) { return 2; }
