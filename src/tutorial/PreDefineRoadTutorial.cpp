/*
 * Drives a guided road from hidden shape to solid ground. Awake stores the line's points and
 * collects the marks; a status change shows the slow-motion zone, and BeginDraw lets Update work.
 * While the button is held, the leading touched marks set PercentValue, which LineUpdate turns
 * into a visible stretch of line; on release the attempt is either completed or reset. The
 * collider's enabled state is the record of completion, so switching it elsewhere changes the
 * road's state.
 */
#include "tutorial/PreDefineRoadTutorial.h"

#include <cmath>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "host/object/StateHasher.h"
#include "host/physics/Collider2D.h"
#include "host/platform/Input.h"
#include "host/render/LineRenderer.h"
#include "scenery/GameCamera.h"
#include "tutorial/FollowTarget.h"
#include "tutorial/HandTouchCollider.h"
#include "ui/Localization.h"

using MC_STATUS = MainCharacterTypes::MC_STATUS;

void PreDefineRoadTutorial::Awake() {
    m_lineRenderer = GetComponent<host::LineRenderer>();
    m_collider = GetComponent<host::Collider2D>();
    if (m_collider) m_collider->SetEnabled(false);
    m_followTarget = GetComponent<FollowTarget>();
    // The full shape must be copied before the line is emptied below; LineUpdate later draws the
    // leading part of this copy.
    if (m_lineRenderer) m_linePoints = m_lineRenderer->positions();
    handTouchList.clear();
    if (m_display) {
        // Child order becomes tracing order, since LeadingTouched counts from the front of the
        // list.
        for (host::GameObject* child : m_display->children()) {
            if (auto* mark = child->GetComponent<HandTouchCollider>()) {
                mark->IsDebugMode = IsDebugMode;
                handTouchList.push_back(mark);
            }
        }
    }
    if (m_lineRenderer) m_lineRenderer->SetPositionCount(0);
    cachePercentValue = 0.f;
}

void PreDefineRoadTutorial::OnEnable() {
    transform().SetLocalRotation(host::Quaternion::identity());
    GameEvents::MC_STATUS_CHANGED.Subscribe(this, &PreDefineRoadTutorial::OnStatusChanged);
    AllowDraw = false;
}

void PreDefineRoadTutorial::OnDisable() {
    GameEvents::MC_STATUS_CHANGED.Unsubscribe(this, &PreDefineRoadTutorial::OnStatusChanged);
}

void PreDefineRoadTutorial::OnStatusChanged(MC_STATUS status) {
    // A finished road is part of the ride: its zone would slow every later fall.
    if (!SlowmotionObj || IsCompleted()) return;
    // Set to ON_AIR_DOWN, the zone shows on a fall and hides on a rise; any other setting shows it
    // on a rise and does not hide it here.
    if (m_EnableSlowMotioWithStatus == MC_STATUS::ON_AIR_DOWN) {
        if (status == MC_STATUS::ON_AIR_UP) SlowmotionObj->SetActive(false);
        if (status == MC_STATUS::ON_AIR_DOWN) SlowmotionObj->SetActive(true);
    } else if (status == MC_STATUS::ON_AIR_UP) {
        SlowmotionObj->SetActive(true);
    }
}

void PreDefineRoadTutorial::ShowDisplay() {
    if (m_display) m_display->SetActive(true);
    if (HandTutorial) HandTutorial->SetActive(true);
    if (m_followTarget) m_followTarget->StopFollowing();
}

void PreDefineRoadTutorial::HideDisplay() {
    if (m_display) m_display->SetActive(false);
    if (HandTutorial) HandTutorial->SetActive(true);
}

void PreDefineRoadTutorial::SnapPositionWithMC() {
    host::Vector3 p = transform().position();
    // Only x is taken from the camera; the road keeps its own height.
    if (GameCamera::Instance) p.x = GameCamera::Instance->transform().position().x;
    transform().SetPosition(p);
    // The road tilts to the direction of flight: a velocity of (1, -1) gives -45 degrees, and no
    // run data gives a level road.
    host::Vector2 v = m_inGameData ? m_inGameData->MC_Velocity() : host::Vector2{1.f, 0.f};
    float angle = host::Vector2::SignedAngle({1.f, 0.f}, v);
    transform().SetRotation(host::Quaternion::Euler(0.f, 0.f, angle));
}

void PreDefineRoadTutorial::ShowTutorialText(const std::string& id) {
    ActionExt::Raise(UIEvents::SHOW_TUTORIAL_TEXT_OVERLAY, Localization::Instance().GetString(id));
}

void PreDefineRoadTutorial::Reset() {
    for (HandTouchCollider* mark : handTouchList) mark->Reset();
    // The zone waits for the rider's next fall; left shown, it would never be met again.
    if (SlowmotionObj && !AllowDraw) SlowmotionObj->SetActive(false);
    PercentValue = 0.f;
    // Turning the collider off also makes IsCompleted false, so the road can be traced again.
    if (m_collider) m_collider->SetEnabled(false);
    LineUpdate();
}

bool PreDefineRoadTutorial::IsCompleted() const { return m_collider && m_collider->enabled(); }

int PreDefineRoadTutorial::LeadingTouched() const {
    int k = 0;
    for (size_t i = 0; i < handTouchList.size(); ++i) {
        // A gap ends the count: with marks 0, 1, 2 and 4 touched the result is 2. None touched and
        // only the first touched both give 0.
        if (!handTouchList[i]->IsTouched()) break;
        k = static_cast<int>(i);
    }
    return k;
}

void PreDefineRoadTutorial::Update() {
    if (IsCompleted() || !AllowDraw) return;
    if (World().Get<host::Input>().GetMouseButton(0))
        ProgressUpdate();
    else
        ReleaseCheck();
    LineUpdate();
}

void PreDefineRoadTutorial::ProgressUpdate() {
    int k = LeadingTouched();
    // Progress starts with the third mark: of five marks, 0 to 2 touched give 2 / 4 = 0.5, and all
    // five give 1.
    if (k <= 1 || handTouchList.size() < 2) return;
    PercentValue = static_cast<float>(k) / static_cast<float>(handTouchList.size() - 1);
    ActionExt::Raise(UIEvents::FUEL_BAR_HIGHLIGHT);
}

// Runs on every frame without a press while tracing is allowed, so an untouched road is reset
// repeatedly; its marks then have no fuel to return.
void PreDefineRoadTutorial::ReleaseCheck() {
    // A road of fewer than two marks is refused by the content check; here it never completes.
    if (handTouchList.size() >= 2 && static_cast<int>(handTouchList.size()) == LeadingTouched() + 1) {
        if (HandTutorial) HandTutorial->SetActive(false);
        ActionExt::Raise(GameEvents::TUTORIAL_ROAD_DRAWED);
        if (m_collider) m_collider->SetEnabled(true);
        return;
    }
    Reset();
    ActionExt::Raise(UIEvents::FUEL_BAR_DISABLE_HIGHLIGHT);
}

void PreDefineRoadTutorial::LineUpdate() {
    if (PercentValue == cachePercentValue || !m_lineRenderer) return;
    // Rounds down: 0.5 of 9 points shows 4.
    size_t n = static_cast<size_t>(std::floor(PercentValue * static_cast<float>(m_linePoints.size())));
    n = std::min(n, m_linePoints.size());
    m_lineRenderer->SetPositions(std::span<const host::Vector3>(m_linePoints.data(), n));
    cachePercentValue = PercentValue;
}

void PreDefineRoadTutorial::HashState(host::StateHasher& h) const {
    h.Add(PercentValue);
    h.Add(AllowDraw);
    h.Add(IsCompleted());
    h.Add(transform().position());
}
