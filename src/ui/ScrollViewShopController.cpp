#include "ui/ScrollViewShopController.h"

#include <cmath>

#include "host/object/GameObject.h"
#include "host/object/Time.h"
#include "host/object/World.h"
#include "host/ui/ScrollRect.h"

void ScrollViewShopController::Awake() {
    if (!scrollView) scrollView = GetComponent<host::ScrollRect>();
}

void ScrollViewShopController::Init(int n) {
    if (!scrollView) scrollView = GetComponent<host::ScrollRect>();
    numberCharacter = n > 0 ? n : 0;
    // One card: no step to take (1 / 0 is no distance the view could move by).
    offsetMoveScroll = numberCharacter > 0 ? 1.f / static_cast<float>(numberCharacter) : 0.f;
    m_currentChoose = 0;
    posMoveTo = 0.f;
    if (scrollView) scrollView->SetHorizontalNormalizedPosition(0.f);
    needMove = false;
}

void ScrollViewShopController::StartMove(float to) {
    posMoveTo = to;
    needMove = true;
}

int ScrollViewShopController::NextCharacter() {
    if (needMove || numberCharacter == 0) return m_currentChoose;
    float at = scrollView ? scrollView->horizontalNormalizedPosition() : posMoveTo;
    if (m_currentChoose >= numberCharacter) {
        m_currentChoose = 0;
        StartMove(1.f + offsetMoveScroll);  // onto the copy of the first card
        return 0;
    }
    ++m_currentChoose;
    StartMove(at + offsetMoveScroll);
    return m_currentChoose;
}

int ScrollViewShopController::PreviousCharacter() {
    if (needMove || numberCharacter == 0) return m_currentChoose;
    float at = scrollView ? scrollView->horizontalNormalizedPosition() : posMoveTo;
    if (m_currentChoose <= 0) {
        m_currentChoose = numberCharacter;
        StartMove(-offsetMoveScroll);  // onto the copy of the last card
    } else {
        --m_currentChoose;
        StartMove(at - offsetMoveScroll);
    }
    return m_currentChoose;
}

void ScrollViewShopController::MoveToDefaultCharacter(int moveTo) {
    m_currentChoose = moveTo;
    StartMove(static_cast<float>(moveTo) * offsetMoveScroll);
}

void ScrollViewShopController::Update() {
    if (!scrollView) return;
    if (!needMove) {
        // Holds the view, and after a wrap-around moves it from the copy onto the real card.
        scrollView->SetHorizontalNormalizedPosition(posMoveTo);
        return;
    }
    float at = scrollView->horizontalNormalizedPosition();
    float t = gameObject().World().time().deltaTime() * SpeedScroll;
    if (t > 1.f) t = 1.f;
    float now = at + (posMoveTo - at) * t;
    scrollView->SetHorizontalNormalizedPosition(now);
    if (std::fabs(now - posMoveTo) < kArrived) {
        needMove = false;
        // Off a copy at either end onto the real card; a single card stays at 0.
        if (m_currentChoose <= 0) posMoveTo = 0.f;
        else if (m_currentChoose >= numberCharacter) posMoveTo = 1.f;
    }
}
