#pragma once

#include <string>
#include <vector>

#include "spawn/SubStageEntries.h"

/// One authored sub-stage: the object groups, rockets and lasers it places.
class SubStage : public SubStageEntries {
public:
    std::string name;
    float timeOfSubStage = 5.f;
    std::vector<ObjectInStage> ObjectList;
    std::vector<RocketInStage> RocketList;
    std::vector<LaserInStage> LaserList;

    template <class V>
    void Fields(V& v) {
        v("timeOfSubStage", timeOfSubStage);
        v("ObjectList", ObjectList);
        v("RocketList", RocketList);
        v("LaserList", LaserList);
    }
};
