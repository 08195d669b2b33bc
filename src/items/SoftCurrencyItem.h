#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

class GameSetting;
class InGameData;
namespace host {
class Collider2D;
class GameObject;
class Transform;
}  // namespace host

/// One coin: collected by the rider's touch (one COIN_DROP of 1), pulled in by the
/// magnet's area, gone under the cloud hole (unless it is a sky coin) or behind the screen.
class SoftCurrencyItem : public host::Component {
public:
    InGameData* inGameData = nullptr;
    GameSetting* gameSetting = nullptr;
    float timeFlyToMagnet = 2.f;
    /// The collect effect shown where the coin was taken.
    host::GameObject* SC_CollectFX = nullptr;
    /// The coin's look: its child named "Display" unless wired.
    host::GameObject* Display = nullptr;
    bool IsRainBowCoin = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(host::Collider2D& other) override;
    /// Fresh again: shown, collectable, back at its place in the bunch.
    void OnSpawn();
    void OnCharacterCollected();

    bool IsFollowingMagnet() const { return m_isFollowingMagnet; }
    bool Collectable() const;
    host::Collider2D* collider() const { return m_collider; }

    void HashState(host::StateHasher& h) const override;

private:
    bool m_isFollowingMagnet = false;
    float m_MagnetFlyingTimer = 0.f;
    host::Transform* m_MagnetTarget = nullptr;
    host::Collider2D* m_collider = nullptr;
    host::Vector3 defaultLocalPos{};
    bool m_awake = false;
};
