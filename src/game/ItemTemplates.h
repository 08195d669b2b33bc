#pragma once

#include <string>
#include <vector>

#include "host/object/World.h"

class MainCharacter;
class CoinFromSky;
class IndicatorUIContainer;

namespace game {

class GameScene;

/// The stage's items and hazards as templates stage content names (rockets, lasers, coin bunches, fuel,
/// speed pickups), their looks, and the scene parts that serve them: the sky reward, the
/// rider's near-miss ring and the HUD's off-screen indicators.
struct ItemTemplates {
    /// Particles of the items' effects: a rocket's explosion, a coin's sparkle, the speed
    /// pickup's burst. The scene stocks particle storage for the largest.
    static constexpr int kExplodeParticles = 40;
    static constexpr int kCollectParticles = 12;
    static constexpr int kPickupParticles = 24;
    static constexpr int kLargestEffect = 40;
    static_assert(kLargestEffect >= kExplodeParticles && kLargestEffect >= kCollectParticles &&
                  kLargestEffect >= kPickupParticles);

    host::ObjectTemplate rocket;
    host::ObjectTemplate laser;
    host::ObjectTemplate coinLine;
    host::ObjectTemplate coinArc;
    host::ObjectTemplate coin;
    host::ObjectTemplate fuel;
    host::ObjectTemplate speedBoost;
    host::ObjectTemplate speedReduce;
    host::ObjectTemplate pickUpFX;
    host::ObjectTemplate coinFly;
    host::ObjectTemplate speedBoostIndicator;
    host::ObjectTemplate barelIndicator;

    CoinFromSky* coinFromSky = nullptr;
    IndicatorUIContainer* indicators = nullptr;

    /// Makes the templates; `scene` must outlive them.
    void Make(GameScene& scene);
    /// The near-miss ring on the rider.
    void AddRiderParts(host::World& w, MainCharacter& rider) const;
    /// The sky reward, riding with the camera near the gold counter.
    void AddSkyReward(host::World& w, GameScene& scene, host::GameObject& camera);
    /// The indicator container on the HUD.
    void AddIndicators(host::World& w, GameScene& scene, host::GameObject& hud);
};

}  // namespace game
