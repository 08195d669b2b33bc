/*
 * Turns a pickup's height and distance into the position, bar length and colour of a HUD marker,
 * using values its caller passes in.
 */
#include "items/IndicatorUI.h"

#include "core/GameSetting.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "scenery/GameCamera.h"

void IndicatorUI::Awake() {
    if (!rectTransform) rectTransform = GetComponent<host::RectTransform>();
}

void IndicatorUI::MoveToRightBound(float t, float positionY, float distance) {
    float size = GameCamera::Instance ? GameCamera::Instance->OrthoSize() : 1.f;
    // With size 5 and positionY 2.5, y is 383, half of maxCanvasY. A zero size gives 0 instead of
    // dividing by zero.
    float y = size != 0.f ? positionY / size * maxCanvasY : 0.f;
    if (rectTransform) rectTransform->SetAnchoredPosition({t * maxCanvasX / 3.f, y});
    float show = GameSetting::OrDefault(gameSetting).DistanceToShowIndicator;
    float f = show != 0.f ? distance / show : 0.f;
    // With show 30 and distance 15, f is 0.5 and green is 65. The clamp below keeps the value
    // within what uint8_t can hold before the cast.
    float green = f * 130.f;
    colorAmount = static_cast<uint8_t>(green < 0.f ? 0.f : green > 255.f ? 255.f : green);
    if (indicatorBar) {
        if (!gameObject().CompareTag("SpeedBoostIndicator"))
            indicatorBar->SetColor({1.f, colorAmount / 255.f, 0.f, 1.f});
        indicatorBar->transform().SetLocalScale({1.f, f, 1.f});
    }
    if (distance < show / 3.f && littleWarning) littleWarning->SetActive(false);
}

void IndicatorUI::disableOnDeath() { gameObject().SetActive(false); }
