#pragma once

namespace game {

/// The class-wide fields the game keeps for the whole program (the rider's velocity, the
/// first-road flag, the road id counter, the graphics profile, the display device, the
/// language texts, the layer names). A scene is built from a clean slate: Reset puts them
/// all back as the program starts with them.
class ProcessState {
public:
    ProcessState() = delete;

    /// Called by GameScene::Build; tests that use a class without a scene call it too.
    static void Reset();
};

}  // namespace game
