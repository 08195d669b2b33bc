/*
 * Raises autoStart unless a tutorial manager exists and reports the first-time tutorial finished;
 * with no manager the run still starts.
 */
#include "core/AutoStartAtLaunch.h"

#include "tutorial/TutorialManager.h"

void AutoStartAtLaunch::StartGame() {
    TutorialManager* tm = TutorialManager::Instance;
    if (tm && tm->IsFinishTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL)) return;
    autoStart.Raise();
}
