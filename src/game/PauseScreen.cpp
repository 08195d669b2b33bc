/*
 * Builds the hidden pause screen and connects it to the HUD's pause control, the PausePopup
 * component and the game manager. Control runs in a loop: the pause control pauses the run and
 * shows the screen, resume starts the popup's countdown, and the end of that countdown unpauses.
 */
#include "game/PauseScreen.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "host/ui/Button.h"
#include "host/object/GameObject.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "ui/PausePopup.h"

namespace game {

PauseScreen PauseScreen::Build(ScreenKit& kit, host::Button& pauseButton) {
    using Anchor = host::TextAnchor;
    UIBuilder& ui = kit.ui;
    GameManager* gm = kit.scene.gameManager;
    PauseScreen s;
    host::GameObject& pauseObj = ui.Element("PausePopup", kit.root, UILayout::Fill()).gameObject();
    // The screen starts inactive; the pause control's handler below turns it on.
    pauseObj.SetActive(false);
    ui.Backdrop(pauseObj, kit.backdrop, kShade);
    host::Text& pauseText = ui.LocalizedLabel("PauseText", pauseObj, kit.Centre({0.f, 150.f}, {900.f, 140.f}),
                                              "PAUSE", {110, kWhite, Anchor::MiddleCenter, true});
    // Sits almost on top of PauseText (y 130 against 150), so showing both at once would print one
    // over the other. The popup receives pointers to both.
    host::Text& pauseCount = ui.Label("CountDownText", pauseObj, kit.Centre({0.f, 130.f}, {400.f, 220.f}),
                                      "3", {200, kWhite, Anchor::MiddleCenter, true});
    s.resumeButton = &ui.Button("ResumeButton", pauseObj, kit.Centre({0.f, -60.f}, {400.f, 130.f}), kit.green,
                                "RESUME", {56, kWhite, Anchor::MiddleCenter, true});
    s.homeButton = &ui.Button("HomeButton", pauseObj, kit.Centre({0.f, -210.f}, {300.f, 104.f}), kit.blue,
                              "HOME", kButtonOnColour);
    s.soundSwitch = &kit.SoundSwitches(pauseObj, {0.f, -320.f}, &s.musicSwitch);
    PausePopup* popup = s.pausePopup = &pauseObj.AddComponent<PausePopup>();
    popup->PauseText = &pauseText;
    popup->CountDownText = &pauseCount;
    popup->PauseButton = &pauseButton;
    kit.OnClick(pauseButton, SoundDefine::ID::UI_BUTTON_PAUSE, [gm, screen = &pauseObj] {
        // Pausing depends on the state but showing the screen does not: a click outside PLAYING
        // skips Pause and still activates it.
        if (gm->IsState(GameManager::State::PLAYING)) gm->Pause();
        screen->SetActive(true);
    });
    // Resume does not unpause directly; it only starts the countdown.
    kit.OnClick(*s.resumeButton, SoundDefine::ID::UI_BUTTON_RESUME, [popup] { popup->StartCountDown(); });
    kit.OnClick(*s.homeButton, SoundDefine::ID::UI_BUTTON_HOME, [popup] { popup->BackHome(); });
    // The state is checked again because the game may have left PAUSE while the countdown ran; in
    // that case the finished countdown changes nothing.
    popup->onCountDownFinished.Subscribe(popup, [gm] {
        if (gm->IsState(GameManager::State::PAUSE)) gm->UnPause();
    });
    // Leaving for the menu or starting over closes the screen, which puts the clock back.
    kit.HideOn(GameEvents::BACK_HOME, *popup, pauseObj);
    kit.HideOn(GameEvents::GAME_START, *popup, pauseObj);
    return s;
}

}  // namespace game
