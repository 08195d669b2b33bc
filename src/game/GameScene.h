#pragma once

#include <string>

#include "analytics/TrackingData.h"
#include "core/InGameData.h"
#include "game/GameContent.h"
#include "host/World.h"
#include "progress/ProfileData.h"

class GameManager;
class AutoStartAtLaunch;
class InventoryManager;
class TutorialManager;

namespace game {

struct SceneOptions {
    /// Keep the host log on after start-up (tools and development).
    bool keepLogOutput = false;
};

/// The game's one scene: its data assets (alive as long as the World) and the objects
/// built from them, with every reference wired. Build it once per World.
class GameScene : public host::Service {
public:
    explicit GameScene(host::World& world) : Service(world) {}

    /// Loads content and builds the scene; returns the number of content authoring errors.
    int Build(const SceneOptions& options = {});

    GameContent content;
    InGameData inGameData;
    ProfileData profileData;
    TrackingData trackingData;

    GameManager* gameManager = nullptr;
    AutoStartAtLaunch* autoStartAtLaunch = nullptr;
    InventoryManager* inventoryManager = nullptr;
    TutorialManager* tutorialManager = nullptr;
};

}  // namespace game
