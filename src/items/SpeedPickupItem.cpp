/*
 * Carries a pickup from beyond the right screen edge to its return to the pool. Update measures
 * the distance to the right bound, shows an indicator once the pickup is near enough, moves it
 * while shown, and sends the pickup back after it passes the left bound. A touch by the player
 * ends the same way, after the burst and the subclass's effect.
 */
#include "items/SpeedPickupItem.h"

#include "character/MainCharacter.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/object/World.h"
#include "host/physics/Collider2D.h"
#include "items/IndicatorUI.h"
#include "items/IndicatorUIContainer.h"
#include "items/PoolReturn.h"
#include "scenery/GameCamera.h"

namespace {
float RightBound() { return GameCamera::Instance ? GameCamera::Instance->GetCameraRightBoundX() : 0.f; }
bool Shown(const IndicatorUI* i) { return i && i->gameObject().activeSelf(); }
}  // namespace

void SpeedPickupItem::Update() {
    const float dt = World().time().deltaTime();
    if (inGameData && inGameData->MC_State() == InGameData::MCState::IDLE) {
        velocityVector = {1.f, 0.f};
        host::Vector3 p = transform().position();
        transform().SetPosition({p.x + dt, p.y, p.z});
    }
    if (!Shown(indicator)) {
        // With the bound at 10 and a show distance of 5, a pickup at 14 is announced and one at 16
        // waits. The d > 0 test keeps the indicator from returning once the pickup is on screen.
        float d = transform().position().x - RightBound();
        if (d > 0.f && d <= GameSetting::OrDefault(gameSetting).DistanceToShowIndicator) ShowIndicator();
    }
    if (Shown(indicator)) UpdateIndicatorPosition();
    if (GameCamera::Instance && transform().position().x < GameCamera::Instance->GetCameraLeftBoundX())
        BackToPool();
}

void SpeedPickupItem::CreateIndicator() {
    if (IndicatorUIContainer::Instance) indicator = TakeIndicator(*IndicatorUIContainer::Instance);
}

void SpeedPickupItem::ShowIndicator() {
    if (!indicator) CreateIndicator();
    if (indicator) indicator->gameObject().SetActive(true);
    maxDistanceWithRightBound = transform().position().x - RightBound();
}

void SpeedPickupItem::UpdateIndicatorPosition() {
    float d = transform().position().x - RightBound();
    // With a positive starting distance this holds only once d is negative: from 4, d = 1 gives
    // 0.75 and d = -1 gives 1.25. The zero test guards the division.
    bool crossed = maxDistanceWithRightBound != 0.f && 1.f - d / maxDistanceWithRightBound > 1.f;
    if (crossed && Shown(indicator)) {
        indicator->gameObject().SetActive(false);
        return;
    }
    if (indicator) indicator->MoveToRightBound(0.86f, transform().position().y, d);
}

void SpeedPickupItem::BackToPool() {
    // The indicator is hidden but kept, so ShowIndicator reuses it on the next trip.
    if (indicator) indicator->gameObject().SetActive(false);
    items::ReturnToPool(gameObject());
}

void SpeedPickupItem::OnTriggerEnter2D(host::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (pickUpFX) {
        host::World::CosmeticScope looksOnly(World());
        World().Instantiate(*pickUpFX, transform().position());
    }
    if (auto* rider = other.gameObject().GetComponent<MainCharacter>()) AffectRider(*rider);
    // Put away for reuse at once: a copy left hidden until the stage's send-back would make
    // the pool build another copy, with another indicator, for every pickup taken meanwhile.
    BackToPool();
}
