/*
 * Puts the program-wide statics back to their starting values, so that what one scene left behind
 * does not reach the next.
 */
#include "game/ProcessState.h"

#include "character/MainCharacter.h"
#include "game/SceneLayers.h"
#include "road/RoadMeshGenerator.h"
#include "road/RoadPart.h"
#include "scenery/DisplayDevice.h"
#include "scenery/GraphicProfiler.h"
#include "scenery/ScrollingGroupDecor.h"
#include "ui/Localization.h"

namespace game {

void ProcessState::Reset() {
    MainCharacter::velocityVector = {1.f, 0.f};
    RoadMeshGenerator::isFirstRoadCreated = false;
    RoadPart::GlobalID = 0;
    GraphicProfiler::ResetStatics();
    DisplayDevice::ResetStatics();
    ScrollingGroupDecor::ResetStatics();
    Localization::DestroyInstance();
    // A default SceneLayers carries the shipped names, so names read from content have to be
    // registered after Reset.
    SceneLayers{}.Register();
}

}  // namespace game
