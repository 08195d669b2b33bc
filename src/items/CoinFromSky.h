#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

class GameSetting;
class InGameData;
namespace host {
struct ObjectTemplate;
}

/// The sky's reward: a coin for every TimeWaitToAddCoinSky seconds the rider stays high
/// above the drawing limit, each shown flying from the rider to the gold counter.
class CoinFromSky : public host::Component {
public:
    InGameData* inGameData = nullptr;
    GameSetting* gameSetting = nullptr;
    /// The flying coin, taken from the pool for each reward and given back when it lands.
    const host::ObjectTemplate* coinFlyTemplate = nullptr;
    /// Where the coins fly to: this object's screen position on the first frame.
    host::Vector3 destinationScreenView{};
    float timeCounter = 0.f;
    bool flying = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void AddCoin();
    /// A new run counts its time high up from zero.
    void OnGameStart();
    /// The flights under way.
    int Flights() const { return m_flights; }

    void HashState(host::StateHasher& h) const override;

private:
    void FlyReward();
    int m_flights = 0;
};
