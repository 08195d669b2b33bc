/*
 * Compares the rider's height with the top of the camera's view each frame, toggling the display
 * and writing the rounded gap. The picture is picked in Awake and again at each run start.
 */
#include "ui/MCHeightIndicator.h"

#include <cmath>
#include <string>

#include "character/CharacterProfile.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/render/Camera.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "scenery/GameCamera.h"

void MCHeightIndicator::Awake() {
    GameEvents::GAME_START.Subscribe(this, &MCHeightIndicator::OnGameStart);
    OnGameStart();
}

void MCHeightIndicator::OnGameStart() {
    m_profile = m_inGameData ? m_inGameData->CurrentCharacterProfile() : nullptr;
    if (!m_profile || !CharacterImage || m_profile->CharacterExpressionSpriteList.empty()) return;
    const auto& sprites = m_profile->CharacterExpressionSpriteList;
    int pick = m_random.Range(0, static_cast<int>(sprites.size()));
    CharacterImage->SetSprite(sprites[static_cast<size_t>(pick)]);
}

float MCHeightIndicator::PositionYToShow() const {
    const host::Camera* cam = GameCamera::Instance ? GameCamera::Instance->GetCamera() : nullptr;
    if (!cam) return 0.f;
    // orthographicSize is half the view's height, so a camera at y 3 with size 5 has its top edge
    // at 8.
    return cam->orthographicSize() + cam->transform().position().y;
}

void MCHeightIndicator::Update() {
    if (!m_inGameData || !Display) return;
    const float top = PositionYToShow();
    const float y = m_inGameData->PlayerPosition().y;
    // Both tests are strict, so a rider exactly at the edge leaves the display as it was.
    if (!Display->activeSelf() && y > top) Display->SetActive(true);
    if (Display->activeSelf() && y < top) Display->SetActive(false);
    if (Display->activeSelf() && HeightIndicatorText)
        HeightIndicatorText->SetText(std::to_string(std::lround(y - top)));
}
