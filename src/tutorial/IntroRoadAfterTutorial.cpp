/*
 * Runs the hint as a chain of callbacks. Enabling locks input and hides the display; leaving the
 * intro road schedules Catch, which starts the following and raises CaughtEvent; OnEnterSlowmotion
 * unlocks input. OnHintEnd, bound to three events, hides the display and stops both the following
 * and a pending catch.
 */
#include "tutorial/IntroRoadAfterTutorial.h"

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/object/GameObject.h"
#include "tutorial/FollowTarget.h"
#include "tutorial/TutorialManager.h"
#include "ui/Localization.h"

namespace {
constexpr const char* kCatch = "Catch";
}

void IntroRoadAfterTutorial::Awake() {
    m_defaultPosition = transform().position();
    if (!m_followComponent) m_followComponent = GetComponent<FollowTarget>();
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, &IntroRoadAfterTutorial::OnHintEnd);
    GameEvents::GAME_OVER.Subscribe(this, &IntroRoadAfterTutorial::OnHintEnd);
    GameEvents::ROAD_DRAWN.Subscribe(this, &IntroRoadAfterTutorial::OnHintEnd);
    GameEvents::END_RUN_ON_INTRO_ROAD.Subscribe(this, &IntroRoadAfterTutorial::OnEndRunOnIntroRoad);
}

void IntroRoadAfterTutorial::OnEnable() {
    if (m_followComponent) m_followComponent->StopFollowing();
    ActionExt::Raise(GameEvents::LOCK_INPUT);
    if (Display) Display->SetActive(false);
    m_defaultPosition = transform().position();
}

void IntroRoadAfterTutorial::OnHintEnd() {
    if (Display) Display->SetActive(false);
    if (m_followComponent) m_followComponent->StopFollowing();
    // Without this, a catch still waiting would start the following again after the hint has
    // ended.
    CancelInvoke(kCatch);
    ActionExt::Raise(UIEvents::HIDE_TUTORIAL_TEXT_OVERLAY);
}

void IntroRoadAfterTutorial::CatchingMC(float waitToCatchTime) {
    // Restarts the wait: a second call with 2 seconds leaves one catch, 2 seconds from that call.
    CancelInvoke(kCatch);
    Invoke(kCatch, [this] { Catch(); }, waitToCatchTime);
}

void IntroRoadAfterTutorial::Catch() {
    if (m_followComponent) m_followComponent->StartFollowing();
    CaughtEvent.Raise();
}

void IntroRoadAfterTutorial::OnEnterSlowmotion() { ActionExt::Raise(GameEvents::UNLOCK_INPUT); }

void IntroRoadAfterTutorial::ShowTutorialText() {
    const TutorialManager* tm = TutorialManager::Instance;
    // With no manager the step counts as unfinished, so the text shows.
    if (tm && tm->IsFinishTutorial(TutorialManager::TUTORIAL_STEP::SECOND_TIME_TUTORIAL)) return;
    ActionExt::Raise(UIEvents::SHOW_TUTORIAL_TEXT_OVERLAY, Localization::Instance().GetString("GUI_TUTO_1_3"));
}
