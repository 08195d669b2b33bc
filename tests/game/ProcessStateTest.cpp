/*
 * Checks that class-wide values, which outlive any single World, return to their starting state.
 * Each row of a table pairs an action that spoils one such value with a test for its fresh state.
 * One test calls ProcessState::Reset after each action; the other spoils all values and then
 * builds a scene, which must start clean without an explicit reset.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "character/MainCharacter.h"
#include "game/ProcessState.h"
#include "host/object/World.h"
#include "host/physics/LayerMask.h"
#include "host/render/SortingLayer.h"
#include "road/RoadMeshGenerator.h"
#include "road/RoadPart.h"
#include "scenery/DisplayDevice.h"
#include "scenery/GraphicProfiler.h"
#include "ui/Localization.h"
#include "ui/UISceneFixture.h"

namespace {

// One class-wide field: how a run leaves it, and whether it is back as the program starts.
struct Field {
    const char* name;
    std::function<void(host::World&)> dirty;
    std::function<bool()> isFresh;
};

// Nothing finds class-wide fields by itself, so a new one needs a row here.
const Field kFields[] = {
    {"rider velocity",
     [](host::World&) {
         MainCharacter::velocityVector = {0.f, -7.f};
     },
     [] {
         return MainCharacter::velocityVector == host::Vector2{1.f, 0.f};
     }},
    {"first road", [](host::World&) { RoadMeshGenerator::isFirstRoadCreated = true; },
     [] { return !RoadMeshGenerator::isFirstRoadCreated; }},
    {"road ids", [](host::World&) { RoadPart::GlobalID = 1000; }, [] { return RoadPart::GlobalID == 0; }},
    {"graphics options", [](host::World&) { GraphicProfiler::SetGameOption(GameOption::MUSIC_LEVEL, 1); },
     [] { return GraphicProfiler::GetGameOption(GameOption::MUSIC_LEVEL) == 0; }},
    {"display device", [](host::World&) { DisplayDevice::Instance(); },
     [] { return !DisplayDevice::HasInstance(); }},
    {"language texts", [](host::World& w) { Localization::Instance().SetLanguage(w, Language::English); },
     [] { return Localization::Instance().Count() == 0; }},
    {"layer names",
     [](host::World&) {
         host::LayerMask::ResetLayers();
         // Index 8 belongs to "SnowRoad" in the fresh state, so another name there disturbs the
         // table.
         host::LayerMask::AddLayer(8, "Elsewhere");
         host::SortingLayer::ResetLayers();
     },
     [] {
         return host::LayerMask::NameToLayer("SnowRoad") == 8 &&
                host::LayerMask::NameToLayer("Player") == 9 &&
                host::SortingLayer::NameToID("Character") == 3 &&
                host::SortingLayer::GetLayerValueFromName("UI") == 7;
     }},
};

TEST(ProcessState, ResetPutsEveryClassWideFieldBack) {
    host::World world;
    for (const Field& f : kFields) {
        f.dirty(world);
        // Without this guard a dirty step that changes nothing would let the check after Reset
        // pass without proving anything.
        ASSERT_FALSE(f.isFresh()) << f.name << ": the case must change the field";
        game::ProcessState::Reset();
        EXPECT_TRUE(f.isFresh()) << f.name;
    }
}

// What one scene leaves behind does not reach the next one built.
TEST(ProcessState, BuildingASceneStartsFromACleanSlate) {
    {
        // This world is gone before the scene is built, so only class-wide state can reach it.
        host::World world;
        for (const Field& f : kFields) f.dirty(world);
    }
    uitest::SceneWorld scene;
    EXPECT_FALSE(RoadMeshGenerator::isFirstRoadCreated);
    // Building the scene may use up some ids, so the test asks for less than the spoiled 1000, not
    // for exactly 0.
    EXPECT_LT(RoadPart::GlobalID, 1000) << "road ids count from 0 again";
    EXPECT_EQ(host::LayerMask::NameToLayer("SnowRoad"), 8);
    EXPECT_EQ(host::SortingLayer::NameToID("Character"), 3);
}

}  // namespace
