#pragma once

#include <optional>

#include "frontends/headless/FingerScript.h"

namespace game {
class GameScene;
}
class PreDefineRoadTutorial;

namespace headless {

/// How the bot plays a guided run: like a player following the hand, it presses on the
/// first mark of the road that waits to be traced, drags over the marks in order and lifts.
/// A wiped attempt is tried again. While a guided run is under way and no road waits, the
/// finger stays up (free drawing is locked then).
class TutorialTracer {
public:
    explicit TutorialTracer(game::GameScene& scene) : m_scene(scene) {}

    /// The finger for the coming frame, or nothing when no guided run is under way.
    std::optional<FingerScript::Step> Next(long frame);

private:
    PreDefineRoadTutorial* WaitingRoad() const;

    game::GameScene& m_scene;
    PreDefineRoadTutorial* m_road = nullptr;
    int m_step = 0;  // frames into the stroke
};

}  // namespace headless
