#include "spawn/Stage.h"

#include <algorithm>

void Stage::RecomputeTimes() {
    TimeOfStage = 0.f;
    for (const auto& sub : SubStagesList)
        if (sub) TimeOfStage += sub->timeOfSubStage + TimeBetweenSubStages;
    // Taken before the switches can lengthen TimeOfStage: two 5 second sub-stages with pauses of 2
    // give 14, so WallDuration is 12 even if the switches need 17.
    WallDuration = TimeOfStage - 2.f;
    if (!ActiveReverseGravity) return;
    float reverse = 0.f;
    for (const ReverseGravity& r : ReverseList) reverse += r.SwitchTime + WarningReverseDuration;
    TimeOfStage = std::max(TimeOfStage, reverse);
}

std::shared_ptr<Stage> Stage::Copy() const {
    auto copy = std::make_shared<Stage>();
    // A reverse-gravity event ending upside down appends the way back to normal gravity to
    // the copy it plays: the room for it is made here, with the copy, not in the run.
    if (!ReverseList.empty()) copy->ReverseList.reserve(ReverseList.size() + 1);
    *copy = *this;  // the shared-from-this part keeps the copy's own owner
    copy->name = name + "(Clone)";
    copy->SubStagesList.clear();
    for (const auto& sub : SubStagesList) {
        if (!sub) continue;
        auto subCopy = std::make_shared<SubStage>(*sub);
        subCopy->name = sub->name + "(Clone)";
        copy->SubStagesList.push_back(std::move(subCopy));
    }
    return copy;
}
