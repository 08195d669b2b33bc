#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spawn/ReverseGravity.h"
#include "spawn/SubStage.h"

/// One authored stage: its sub-stages in play order and the event it may turn on (the
/// dead wall or a run of gravity switches). The run plays copies, never the authored ones.
class Stage : public std::enable_shared_from_this<Stage> {
public:
    std::string name;
    /// Derived by RecomputeTimes.
    float TimeOfStage = 0.f;
    float TimeBetweenSubStages = 2.f;
    std::vector<std::shared_ptr<SubStage>> SubStagesList;
    bool ActivateWall = false;
    float StartWallTimer = 4.f;
    float WallMaxSpeed = 20.f;
    float SpeedIncreasePerSecond = 0.4f;
    float WallOffset = 1.f;
    int TotalDownSlopeToEscape = 3;
    float DefaultDurationWallReachMC = 8.f;
    /// Derived by RecomputeTimes.
    float WallDuration = 20.f;
    bool ActiveReverseGravity = false;
    float PosY2StartReverse = 5.f;
    float WarningReverseDuration = 3.f;
    float StartReverveAfterWarning = 0.5f;
    float EndReverseDuration = 2.f;
    float TimeCountDown = 1.5f;
    std::vector<SubStage::LaserInStage> ListLaser;
    std::vector<ReverseGravity> ReverseList;

    /// TimeOfStage and WallDuration from the other fields, as an edit of the stage does.
    void RecomputeTimes();
    /// The run-time copy: named with "(Clone)", with copies of the sub-stages (which are
    /// named so too); the entries still point at the same templates.
    std::shared_ptr<Stage> Copy() const;

    /// The authored fields; the sub-stage list and the derived times are the loader's.
    template <class V>
    void Fields(V& v) {
        v("TimeBetweenSubStages", TimeBetweenSubStages);
        v("ActivateWall", ActivateWall);
        v("StartWallTimer", StartWallTimer);
        v("WallMaxSpeed", WallMaxSpeed);
        v("SpeedIncreasePerSecond", SpeedIncreasePerSecond);
        v("WallOffset", WallOffset);
        v("TotalDownSlopeToEscape", TotalDownSlopeToEscape);
        v("DefaultDurationWallReachMC", DefaultDurationWallReachMC);
        v("ActiveReverseGravity", ActiveReverseGravity);
        v("PosY2StartReverse", PosY2StartReverse);
        v("WarningReverseDuration", WarningReverseDuration);
        v("StartReverveAfterWarning", StartReverveAfterWarning);
        v("EndReverseDuration", EndReverseDuration);
        v("TimeCountDown", TimeCountDown);
        v("ListLaser", ListLaser);
        v("ReverseList", ReverseList);
    }
};
