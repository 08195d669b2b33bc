#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

class GameSetting;
class BunchOfCoins;
class HeavenLight;
namespace host {
class GameObject;
class Transform;
}  // namespace host

/// The hole in the cloud ceiling: its x range, the beam of light under it and the coins
/// above it. Each run it starts at StartDistanceToShowTheHeavenLight and jumps ahead by
/// DistanceToShowTheHeavenLightAgain once the left screen edge is OffsetXToRespawn past its
/// start; every move refills the coins and announces the range on CLOUD_HOLE_CHANGED.
class HoleOnCloud : public host::Component {
public:
    host::GameObject* Container = nullptr;
    /// The hole is showing (its container is up).
    bool IsOpen() const { return Container && Container->activeSelf(); }
    host::Transform* DisplayTransform = nullptr;
    const GameSetting* m_gameSetting = nullptr;
    BunchOfCoins* SkyCoins = nullptr;
    HeavenLight* heavenLight = nullptr;
    float HoleWidth = 10.f;
    float OffYForLight = 1.f;
    float OffsetXToRespawn = 100.f;
    float startPosX = 100.f;

    void Awake() override;
    void LateUpdate() override;
    void HashState(host::StateHasher& h) const override;

    void OnGameStart();
    void OnGameOver();
    void MoveHole();
    void OnRequestHoleChange();
    host::Vector2 HoleRangeX() const { return m_holeRangeX; }

private:
    host::Vector2 m_holeRangeX{0.f, 0.f};
};

/// The cloud layer: sits at SolidCloudHeight.
class SolidCloud : public host::Component {
public:
    const GameSetting* gameSetting = nullptr;
    void Awake() override;
};
