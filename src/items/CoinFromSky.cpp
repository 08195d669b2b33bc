/*
 * Rewards time spent high up with coins. Update runs a timer while the rider is above the limit;
 * when it is full, FlyReward launches a visual flight and AddCoin raises the coin event at once,
 * without waiting for the landing. The flight's target is the screen point taken in Start.
 */
#include "items/CoinFromSky.h"

#include <algorithm>

#include "audio/SoundMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "host/render/Camera.h"
#include "items/CoinFly.h"
#include "items/PoolReturn.h"
#include "scenery/GameCamera.h"

void CoinFromSky::Awake() { GameEvents::GAME_START.Subscribe(this, &CoinFromSky::OnGameStart); }

void CoinFromSky::OnGameStart() {
    timeCounter = 0.f;
    flying = false;
}

void CoinFromSky::Start() {
    if (host::Camera* cam = GameCamera::Instance ? GameCamera::Instance->GetCamera() : nullptr)
        destinationScreenView = cam->WorldToScreenPoint(transform().position());
}

void CoinFromSky::Update() {
    // Outside PLAYING the timer is frozen, not cleared.
    if (!inGameData || inGameData->MC_State() != InGameData::MCState::PLAYING) return;
    const GameSetting& s = GameSetting::OrDefault(gameSetting);
    // Dropping to the limit or below loses the time gathered so far, so the wait has to be spent
    // high up in one stretch.
    if (inGameData->PlayerPosition().y > s.MaxYToDrawRoad + s.OffsetWithMaxYDraw)
        timeCounter += World().time().deltaTime();
    else
        timeCounter = 0.f;
    if (timeCounter >= s.TimeWaitToAddCoinSky) {
        flying = true;
        FlyReward();
        AddCoin();
        timeCounter = 0.f;
    }
}

void CoinFromSky::FlyReward() {
    GameCamera* gameCam = GameCamera::Instance;
    host::Camera* cam = gameCam ? gameCam->GetCamera() : nullptr;
    // Without a template, pool or camera only the flight is skipped; the caller still adds the
    // coin.
    if (!coinFlyTemplate || !ObjectPool::Instance || !cam) return;
    // A look only: its copies stay out of the game's state.
    host::World::CosmeticScope looksOnly(World());
    host::GameObject* copy = ObjectPool::Instance->SpawnGameObject(*coinFlyTemplate, transform().position());
    auto* fly = copy->GetComponent<CoinFly>();
    // Without a CoinFly nothing would ever report a landing, so the copy goes straight back to the
    // pool.
    if (!fly) {
        items::ReturnToPool(*copy);
        return;
    }
    // From the rider (kept on screen when it flies above the view) to the gold counter.
    host::Vector3 rider = inGameData->PlayerPosition();
    // With an OrthoSize of 10, a rider at height 30 launches the coin from 14.
    rider.y = std::min(rider.y, gameCam->OrthoSize() + 4.f);
    host::Vector3 from = cam->WorldToScreenPoint(rider);
    // Counted before StartFly; the landing callback takes it off again and returns the copy.
    ++m_flights;
    host::GameObject* flown = copy;
    fly->StartFly(from, destinationScreenView, GameSetting::OrDefault(gameSetting).DurationCoinFlying,
                  [this, flown] {
                      --m_flights;
                      items::ReturnToPool(*flown);
                  });
}

void CoinFromSky::AddCoin() {
    ActionExt::Raise(GameEvents::COIN_DROP, 1);
    sound::Play(SoundDefine::ID::COIN);
    flying = false;
}

// m_flights is left out because the flights are only a look, not game state.
void CoinFromSky::HashState(host::StateHasher& h) const {
    h.Add(timeCounter);
    h.Add(flying);
}
