/*
 * Builds the results screen, hidden, and wires it to the scene. The widgets come first; then a
 * ToolTipBubble and a MenuResult receive pointers to them and to the scene's own data members, so
 * the scene must outlive both and stay at its address. Build also writes back into the scene,
 * setting its toolTip and the UI manager's MenuResult, and it needs gameManager, uiManager and the
 * speech tips to be in place beforehand. The gap shade stands outside the results object and
 * follows events.
 */
#include "game/ResultScreen.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/UIEvents.h"
#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "ui/ScreenTransition.h"
#include "host/ui/Button.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "ui/MenuResult.h"
#include "ui/SpeechBubble.h"
#include "ui/UIManager.h"

namespace game {

namespace {
using Anchor = host::TextAnchor;
const UITextStyle kPanelCaption{30, kNavy, Anchor::MiddleCenter, true};
const UITextStyle kPanelValue{60, kNavy, Anchor::MiddleCenter, true};
}  // namespace

ResultScreen ResultScreen::Build(ScreenKit& kit) {
    UIBuilder& ui = kit.ui;
    GameScene& scene = kit.scene;
    GameManager* gm = scene.gameManager;
    ResultScreen s;
    // Between a declined (or timed-out) revive offer and the results, the game over is one
    // frame away: this shade keeps the screen dimmed through it instead of flashing the bare run.
    host::GameObject& gap = ui.Element("ResultGapShade", kit.root, UILayout::Fill()).gameObject();
    ui.Backdrop(gap, kit.backdrop, kShade);
    // Stays off until a REVIVE_SKIP event turns it on through the subscription near the end of
    // Build.
    gap.SetActive(false);
    host::GameObject& resultObj = ui.Element("MenuResult", kit.root, UILayout::Fill()).gameObject();
    s.object = &resultObj;
    // Hides the whole screen with everything added under it below. The gap shade is a sibling and
    // not a child, so it can be on while this object is off.
    resultObj.SetActive(false);
    ui.Backdrop(resultObj, kit.backdrop, kShade);
    host::GameObject& resultPanel =
        ui.Picture("Panel", resultObj, kit.Centre({0.f, -40.f}, {700.f, 600.f}), kit.panel).gameObject();
    resultPanel.AddComponent<ScreenTransition>();
    host::Text& gameOverText = ui.Label(
        "Title", resultPanel, UILayout::At({0.5f, 1.f}, {0.f, -24.f}, {640.f, 90.f}), "", kPanelTitle);
    host::GameObject& riderPic =
        ui.Element("Rider", resultPanel, kit.Centre({0.f, 128.f}, {140.f, 104.f})).gameObject();
    kit.RiderPicture(riderPic, {0.f, 8.f}, 80.f, false);
    // Takes the same place and size as "Rider", so the two pictures would cover each other if both
    // were on; MenuResult holds a pointer to each. The badge is a child of this one and therefore
    // shows only together with it.
    host::GameObject& riderBest =
        ui.Element("RiderBest", resultPanel, kit.Centre({0.f, 128.f}, {140.f, 104.f})).gameObject();
    kit.RiderPicture(riderBest, {0.f, 8.f}, 80.f, true);
    host::GameObject& badge =
        ui.Picture("Badge", riderBest, UILayout::At({0.5f, 0.f}, {0.f, -30.f}, {250.f, 56.f}),
                   scene.SpriteOf("UIBadge"))
            .gameObject();
    ui.LocalizedLabel("Text", badge, UILayout::Fill(), "NEW_BEST", {32, kWhite, Anchor::MiddleCenter, true});
    ui.LocalizedLabel("ScoreCaption", resultPanel, kit.Centre({-150.f, 0.f}, {280.f, 44.f}), "SCORE",
                      kPanelCaption);
    host::Text& scoreValue =
        ui.Label("Score", resultPanel, kit.Centre({-150.f, -50.f}, {280.f, 64.f}), "", kPanelValue);
    ui.LocalizedLabel("BestCaption", resultPanel, kit.Centre({150.f, 0.f}, {280.f, 44.f}), "BEST",
                      kPanelCaption);
    host::Text& bestValue =
        ui.Label("Best", resultPanel, kit.Centre({150.f, -50.f}, {280.f, 64.f}), "", kPanelValue);
    host::GameObject& goldBag =
        ui.Element("GoldBag", resultPanel, kit.Centre({0.f, -104.f}, {260.f, 50.f})).gameObject();
    ui.Picture("Coin", goldBag, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {30.f, 0.f}, {50.f, 50.f}},
               scene.SpriteOf("Coin"));
    // The label stretches with the bag, less 80 in width and moved 40 to the right. In a bag 260
    // wide it covers 80 to 260, starting right where the coin ends (30 + 50).
    host::Text& goldEarned =
        ui.Label("Amount", goldBag, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {40.f, 0.f}, {-80.f, 0.f}}, "",
                 {48, kNavy, Anchor::MiddleLeft, true});
    s.homeButton =
        &ui.Button("HomeButton", resultPanel, UILayout::At({0.5f, 0.f}, {-160.f, 10.f}, {260.f, 100.f}),
                   kit.blue, "HOME", kButtonOnColour);
    // Its label is written by the results screen itself.
    s.restartButton =
        &ui.Button("RestartButton", resultPanel, UILayout::At({0.5f, 0.f}, {150.f, 10.f}, {340.f, 100.f}),
                   kit.orange, "", kButtonOnOrange);
    host::Text& restartLabel = ui.Label("Label", s.restartButton->gameObject(), UILayout::Fill(8.f), "",
                                        {40, kInk, Anchor::MiddleCenter, true});
    // A hint for the next run, chosen by how this one ended; room for two lines between the
    // gold earned and the buttons.
    host::Text& tip = ui.Label("Tip", resultPanel, kit.Centre({0.f, -148.f}, {660.f, 58.f}), "",
                               {20, kNavy, Anchor::MiddleCenter, false});
    ToolTipBubble& toolTip = tip.gameObject().AddComponent<ToolTipBubble>();
    toolTip.trackingData = &scene.trackingData;
    toolTip.tipText = &tip;
    toolTip.deadTips = scene.speech.deadTips;
    toolTip.randomDeadTips = scene.speech.randomDeadTips;
    scene.toolTip = &toolTip;
    MenuResult* result = s.menuResult = &resultObj.AddComponent<MenuResult>();
    result->ScoreText = &scoreValue;
    result->HighScoreText = &bestValue;
    result->GameOverText = &gameOverText;
    result->txt_GoldBagEarned = &goldEarned;
    result->RestartButtonText = &restartLabel;
    result->ButtonHome = s.homeButton;
    result->ButtonRestart = s.restartButton;
    result->GoldBagEarned = &goldBag;
    result->MC_Image = &riderPic;
    result->MC_Image_Highscore = &riderBest;
    result->inGameData = &scene.inGameData;
    result->profileData = &scene.profileData;
    result->gameSetting = &scene.content.gameSetting;
    result->trackingData = &scene.trackingData;
    // The handler keeps the manager pointer read at the top of Build; a gameManager assigned to
    // the scene later would not be used by this button.
    kit.OnClick(*s.restartButton, SoundDefine::ID::UI_BUTTON_REPLAY, [gm] { gm->StartGame(); });
    kit.OnClick(*s.homeButton, SoundDefine::ID::UI_BUTTON_HOME, [result] { result->BackHome(); });
    scene.uiManager->MenuResult = &resultObj;
    // `result` is only named as the subscriber here, while the handler works on the shade alone.
    // It holds a plain pointer, so the shade must exist for as long as this subscription does.
    UIEvents::REVIVE_SKIP.Subscribe(result, [g = &gap] { g->SetActive(true); });
    // A game over hands the screen to the results. The start of a run and the return home are in
    // the list too, so that the shade does not stay on over a run or the menu when no game over
    // came in between.
    for (host::Event<>* e : {&GameEvents::GAME_OVER, &GameEvents::GAME_START, &GameEvents::BACK_HOME})
        ScreenKit::HideOn(*e, *result, gap);
    s.gapShade = &gap;
    return s;
}

}  // namespace game
