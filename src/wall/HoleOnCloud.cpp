/*
 * Places the hole and moves it ahead of the camera as the run goes on. Awake sizes the display and
 * beam once from the settings; after that each move goes through MoveHole, which keeps the range,
 * the object's x, the coins and the announced event in step. The cloud layer's height is set here
 * too.
 */
#include "wall/HoleOnCloud.h"

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "host/object/GameObject.h"
#include "host/object/StateHasher.h"
#include "host/object/Transform.h"
#include "items/BunchOfCoins.h"
#include "scenery/GameCamera.h"
#include "wall/HeavenLight.h"

void SolidCloud::Awake() {
    const host::Vector3 p = transform().position();
    transform().SetPosition({p.x, GameSetting::OrDefault(gameSetting).SolidCloudHeight, p.z});
}

void HoleOnCloud::Awake() {
    const GameSetting& s = GameSetting::OrDefault(m_gameSetting);
    HoleWidth = s.HeavenLightWidth;
    transform().SetPosition({0.f, s.SolidCloudHeight + OffYForLight, 0.f});
    if (DisplayTransform) {
        const host::Vector3 l = DisplayTransform->localPosition();
        // Moving by half the width makes a display centred on its pivot begin at the hole's left
        // end: width 10 moves it 5.
        DisplayTransform->SetLocalPosition({l.x + HoleWidth / 2.f, l.y, l.z});
        DisplayTransform->SetLocalScale({HoleWidth, 1.f, 1.f});
    }
    if (SkyCoins) SkyCoins->Init();
    if (heavenLight) {
        heavenLight->SetHoleWidth(HoleWidth);
        heavenLight->GenerateLightMesh();
    }
    if (Container) Container->SetActive(false);
    GameEvents::GAME_START.Subscribe(this, &HoleOnCloud::OnGameStart);
    GameEvents::GAME_OVER.Subscribe(this, &HoleOnCloud::OnGameOver);
}

void HoleOnCloud::OnGameStart() {
    if (Container) Container->SetActive(true);
    // Set anew each run, so jumps from the last run do not carry over.
    startPosX = GameSetting::OrDefault(m_gameSetting).StartDistanceToShowTheHeavenLight;
    MoveHole();
}

void HoleOnCloud::OnGameOver() {
    if (Container) Container->SetActive(false);
}

void HoleOnCloud::MoveHole() {
    m_holeRangeX = {startPosX, startPosX + HoleWidth};
    const host::Vector3 p = transform().position();
    transform().SetPosition({startPosX, p.y, p.z});
    if (SkyCoins) SkyCoins->ResetCoins();
    ActionExt::Raise(GameEvents::CLOUD_HOLE_CHANGED, m_holeRangeX);
}

void HoleOnCloud::OnRequestHoleChange() {
    startPosX += GameSetting::OrDefault(m_gameSetting).DistanceToShowTheHeavenLightAgain;
    MoveHole();
}

void HoleOnCloud::LateUpdate() {
    if (!GameCamera::Instance) return;
    // With the hole at 100 and an offset of 100, the jump comes once the left edge passes 200. At
    // most one jump happens per frame.
    if (GameCamera::Instance->GetCameraLeftBoundX() > m_holeRangeX.x + OffsetXToRespawn) OnRequestHoleChange();
}

void HoleOnCloud::HashState(host::StateHasher& h) const {
    h.Add(m_holeRangeX);
    h.Add(startPosX);
}
