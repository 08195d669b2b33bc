// The interface half of the scene: screens, the HUD, panels and pop-ups, on one
// screen-space canvas laid out for 1366 x 768.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/SoundMgr.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/ReviveSystemManager.h"
#include "game/GameScene.h"
#include "host/Animator.h"
#include "host/AnimatorLibrary.h"
#include "host/Button.h"
#include "host/Canvas.h"
#include "host/GameObject.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/Resources.h"
#include "host/Slider.h"
#include "host/Text.h"
#include "ui/FadeUnderRider.h"
#include "ui/FuelBar.h"
#include "ui/InGameHUD.h"
#include "ui/MCHeightIndicator.h"
#include "ui/MenuConsent.h"
#include "ui/MenuMain.h"
#include "ui/MenuResult.h"
#include "ui/PausePopup.h"
#include "ui/PopUpControl.h"
#include "ui/PopupManager.h"
#include "ui/SaveNotice.h"
#include "ui/SoftcurrencyText.h"
#include "ui/TriggerPauseGame.h"
#include "ui/UIBuilder.h"
#include "ui/UIManager.h"

namespace game {

namespace {

using host::Vector2;
using Anchor = host::TextAnchor;

constexpr host::Color kNavy{0.106f, 0.165f, 0.286f, 1.f};
constexpr host::Color kInk{0.33f, 0.16f, 0.f, 1.f};  // labels on the orange buttons
constexpr host::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr host::Color kShade{1.f, 1.f, 1.f, 0.62f};  // the dark backdrop behind panels
constexpr host::Color kFuel{1.f, 0.45f, 0.2f, 1.f};
constexpr host::Color kRefuel{0.46f, 1.f, 0.25f, 1.f};
constexpr host::Color kSuper{1.f, 0.84f, 0.2f, 1.f};

const UITextStyle kButtonOnOrange{48, kInk, Anchor::MiddleCenter, true};
const UITextStyle kButtonOnColour{44, kWhite, Anchor::MiddleCenter, true};
const UITextStyle kLinkText{28, kNavy, Anchor::MiddleCenter, true};
const UITextStyle kPanelTitle{64, kNavy, Anchor::MiddleCenter, true};
const UITextStyle kPanelBody{34, kNavy, Anchor::MiddleCenter, false};
const UITextStyle kPanelCaption{30, kNavy, Anchor::MiddleCenter, true};
const UITextStyle kPanelValue{60, kNavy, Anchor::MiddleCenter, true};

UILayout Centre(Vector2 offset, Vector2 size) { return UILayout::At({0.5f, 0.5f}, offset, size); }

// A click plays the control's sound, then does its job.
void OnClick(host::Button& button, SoundDefine::ID sound, std::function<void()> action) {
    button.onClick.Subscribe(&button, [sound, action = std::move(action)] {
        sound::Play(sound);
        action();
    });
}

// Hides a panel whenever `event` is raised; the subscription lives as long as `owner`.
void HideOn(host::Event<>& event, host::Component& owner, host::GameObject& panel) {
    event.Subscribe(&owner, [p = &panel] { p->SetActive(false); });
}

// The rider drawn from its parts, as the world shows it; returns the body picture.
// `diameter` is the body's size in canvas units.
host::Image& RiderPicture(GameScene& scene, UIBuilder& ui, host::GameObject& parent, Vector2 centre,
                          float diameter, bool happy) {
    const float k = diameter / 0.62f;  // canvas units per world unit of the rider's sprites
    host::GameObject& holder = ui.Element("Rider", parent, Centre(centre, {diameter, diameter})).gameObject();
    auto part = [&](const char* name, const char* sprite, Vector2 at, Vector2 size) -> host::Image& {
        host::Image& img = ui.Picture(name, holder, Centre(at * k, size * k), scene.SpriteOf(sprite));
        img.SetType(host::Image::Type::Simple);
        return img;
    };
    part("Ski", "RiderSki", {0.f, -0.36f}, {0.95f, 0.09f});
    host::Image& body = part("Body", "RiderBody", {0.f, 0.f}, {0.62f, 0.62f});
    part("Scarf", "RiderScarf", {-0.02f, -0.2f}, {0.5f, 0.13f});
    for (float x : {0.06f, 0.2f})
        part("Eye", happy ? "RiderEyeHappy" : "RiderEye", {x, 0.08f},
             happy ? Vector2{0.13f, 0.08f} : Vector2{0.1f, 0.13f});
    part("Mouth", happy ? "RiderMouthHappy" : "RiderMouthNormal", {0.14f, -0.07f},
         happy ? Vector2{0.2f, 0.1f} : Vector2{0.16f, 0.04f});
    return body;
}

}  // namespace

void GameScene::BuildUI(host::World& w) {
    UIBuilder ui(w);
    auto& animators = w.Get<host::AnimatorLibrary>();
    const host::Sprite* backdrop = SpriteOf("UIBackdrop");
    const host::Sprite* panelSprite = SpriteOf("UIPanelSolid");
    const host::Sprite* orange = SpriteOf("UIButton");
    const host::Sprite* green = SpriteOf("UIButtonGreen");
    const host::Sprite* blue = SpriteOf("UIButtonBlue");
    const host::Sprite* grey = SpriteOf("UIButtonGrey");
    const host::Sprite* pill = SpriteOf("UIPill");
    GameManager* gm = gameManager;

    host::GameObject& root = w.CreateGameObject("UI");
    canvas = &root.AddComponent<host::Canvas>();
    root.AddComponent<host::RectTransform>();
    uiManager = &root.AddComponent<UIManager>();

    // Main menu: the game's name and a play button over a dimmed view of the world.
    host::GameObject& menu = ui.Element("MenuMain", root, UILayout::Fill()).gameObject();
    ui.Backdrop(menu, backdrop, {1.f, 1.f, 1.f, 0.45f});
    ui.LocalizedLabel("Title", menu, Centre({0.f, 170.f}, {1100.f, 170.f}), "GAME_TITLE",
                      {136, kWhite, Anchor::MiddleCenter, true});
    ui.LocalizedLabel("Tagline", menu, Centre({0.f, 60.f}, {1100.f, 60.f}), "TAP_TO_DRAW",
                      {38, kWhite, Anchor::MiddleCenter, false});
    playButton = &ui.Button("PlayButton", menu, Centre({0.f, -110.f}, {400.f, 140.f}), orange, "PLAY",
                            {64, kInk, Anchor::MiddleCenter, true});
    OnClick(*playButton, SoundDefine::ID::UI_BUTTON_PLAY, [gm] { gm->StartGame(); });
    menuMain = &menu.AddComponent<MenuMain>();
    // However a run is started (play, the launch starter, tools), the menu makes way.
    HideOn(GameEvents::GAME_START, *menuMain, menu);
    uiManager->MenuMain = &menu;

    // HUD. Its parts that listen while the HUD is hidden are made before the HUD object
    // and then moved under it: objects wake in the order they were made, and the HUD
    // hides itself when it wakes, which would leave later children asleep.
    std::vector<host::GameObject*> hudParts;

    host::GameObject& fuelObj =
        ui.Element("FuelBar", root, {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {148.f, -34.f}, {360.f, 72.f}})
            .gameObject();
    hudParts.push_back(&fuelObj);
    host::GameObject& fuelDisplay = ui.Element("Display", fuelObj, UILayout::Fill()).gameObject();
    auto& fuelAnimator = fuelDisplay.AddComponent<host::Animator>();
    fuelAnimator.SetController(animators.Find("FuelBar"));
    host::Image& fuelBack = ui.Picture("Back", fuelDisplay, UILayout::Fill(), pill);
    ui.Picture("Icon", fuelDisplay, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {22.f, 0.f}, {38.f, 50.f}},
               SpriteOf("FuelCan"));
    host::GameObject& track =
        ui.Picture("Track", fuelDisplay, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {76.f, 0.f}, {264.f, 36.f}},
                   SpriteOf("UIBarBack"))
            .gameObject();
    auto filled = [&](const char* name, host::Color color) -> host::Image& {
        host::Image& img = ui.Picture(name, track, UILayout::Fill(4.f), SpriteOf("UIBarFill"), color);
        img.SetType(host::Image::Type::Filled);
        img.SetFillMethod(host::Image::FillMethod::Horizontal);
        img.SetFillOrigin(host::Image::kOriginLeft);
        return img;
    };
    fuelBar = &fuelObj.AddComponent<FuelBar>();
    fuelBar->inGameData = &inGameData;
    fuelBar->FuelBarDisplay = &fuelDisplay;
    fuelBar->FuelBarAnimator = &fuelAnimator;
    fuelBar->CurrentFuelImage = &filled("Fuel", kFuel);
    // Drawn over the fuel in a brighter colour while a flight tops the tank up.
    fuelBar->CurrentFuelImage_Filling = &filled("Refuel", kRefuel);
    fuelBar->CurrentFuelImage_Filling->gameObject().SetActive(false);
    fuelBar->LowFuelFlashImage = &fuelBack;
    fuelBar->LowFuelFlashRatio = content.uiSetting.LowFuelFlashRatio;

    host::GameObject& goldObj =
        ui.Element("Gold", root, {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-24.f, -30.f}, {220.f, 76.f}})
            .gameObject();
    hudParts.push_back(&goldObj);
    ui.Picture("Back", goldObj, UILayout::Fill(), pill);
    ui.Picture("Coin", goldObj, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {16.f, 0.f}, {48.f, 48.f}},
               SpriteOf("Coin"));
    host::Text& goldLabel =
        ui.Label("Amount", goldObj, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {36.f, 0.f}, {-88.f, 0.f}}, "0",
                 {44, kWhite, Anchor::MiddleLeft, true});
    auto& goldAnimator = goldObj.AddComponent<host::Animator>();
    goldAnimator.SetController(animators.Find("SoftCurrency"));
    goldText = &goldLabel.gameObject().AddComponent<SoftcurrencyText>();
    goldText->scAnimator = &goldAnimator;

    // Top left, away from where strokes are drawn (ahead of the rider, on the right).
    pauseButton = &ui.Button("PauseButton", root, UILayout::At({0.f, 1.f}, {24.f, -18.f}, {104.f, 104.f}),
                             SpriteOf("UIButtonRound"), "", kButtonOnOrange);
    hudParts.push_back(&pauseButton->gameObject());
    for (float x : {-15.f, 15.f})
        ui.Picture("Bar", pauseButton->gameObject(), Centre({x, 0.f}, {18.f, 48.f}), SpriteOf("UIWhite"),
                   kNavy);
    triggerPause = &pauseButton->gameObject().AddComponent<TriggerPauseGame>();

    host::GameObject& heightObj =
        ui.Element("HeightIndicator", root, UILayout::At({0.3f, 1.f}, {0.f, -120.f}, {230.f, 110.f}))
            .gameObject();
    hudParts.push_back(&heightObj);
    host::GameObject& heightDisplay = ui.Element("Display", heightObj, UILayout::Fill()).gameObject();
    ui.Picture("Arrow", heightDisplay, UILayout::At({0.5f, 1.f}, {0.f, 0.f}, {44.f, 40.f}),
               SpriteOf("UIArrowUp"));
    ui.Picture("Back", heightDisplay, UILayout::At({0.5f, 0.f}, {0.f, 0.f}, {230.f, 66.f}), pill);
    heightIndicator = &heightObj.AddComponent<MCHeightIndicator>();
    heightIndicator->m_inGameData = &inGameData;
    heightIndicator->Display = &heightDisplay;
    host::GameObject& riderSpot = ui.Element("RiderSpot", heightDisplay,
                                             {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {14.f, 6.f}, {54.f, 54.f}})
                                      .gameObject();
    heightIndicator->CharacterImage = &RiderPicture(*this, ui, riderSpot, {0.f, 4.f}, 40.f, false);
    heightIndicator->HeightIndicatorText =
        &ui.Label("Height", heightDisplay, {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {30.f, 0.f}, {-80.f, 66.f}},
                  "0", {40, kWhite, Anchor::MiddleCenter, true});
    heightDisplay.SetActive(false);

    host::GameObject& hudObj = ui.Element("InGameHUD", root, UILayout::Fill()).gameObject();
    for (host::GameObject* part : hudParts) part->SetParent(&hudObj, false);

    host::GameObject& scoreBox =
        ui.Picture("Score", hudObj, UILayout::At({0.5f, 1.f}, {0.f, -18.f}, {300.f, 90.f}), pill)
            .gameObject();
    host::Text& scoreLabel =
        ui.Label("Value", scoreBox, UILayout::Fill(), "0m", {60, kWhite, Anchor::MiddleCenter, true});

    {
        // The top row gives way to a rider flying under it.
        host::World::CosmeticScope looksOnly(w);
        for (host::GameObject* top : {&fuelObj, &goldObj, &pauseButton->gameObject(), &scoreBox}) {
            auto& fade = top->AddComponent<FadeUnderRider>();
            fade.inGameData = &inGameData;
        }
    }

    host::GameObject& superObj =
        ui.Picture("SuperGauge", hudObj, UILayout::At({0.5f, 1.f}, {0.f, -116.f}, {240.f, 20.f}),
                   SpriteOf("UIBarBack"))
            .gameObject();
    auto& superSlider = superObj.AddComponent<host::Slider>();
    // A gauge, not a control: it takes no touches and keeps its colours.
    superSlider.SetInteractable(false);
    host::Selectable::ColorBlock steady;
    steady.disabledColor = kWhite;
    superSlider.SetColors(steady);
    // The slider sets the fill's anchors; a margin only at the top and bottom keeps an
    // empty gauge empty.
    host::Image& superFill =
        ui.Picture("Fill", superObj, {{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {}, {0.f, -6.f}},
                   SpriteOf("UIBarFill"), kSuper);
    superSlider.SetFillRect(superFill.rectTransform());
    ui.Picture("Star", superObj, {{0.f, 0.5f}, {0.f, 0.5f}, {1.f, 0.5f}, {-8.f, 0.f}, {40.f, 40.f}},
               SpriteOf("UIStar"), kSuper);

    host::Text& warning = ui.Label("Warning", hudObj, Centre({0.f, 150.f}, {1240.f, 130.f}), "",
                                   {84, kWhite, Anchor::MiddleCenter, true});
    auto& warningAnimator = warning.gameObject().AddComponent<host::Animator>();
    warningAnimator.SetController(animators.Find("WarningBanner"));
    host::Text& countDown = ui.Label("CountDown", hudObj, Centre({0.f, 10.f}, {320.f, 160.f}), "",
                                     {150, kWhite, Anchor::MiddleCenter, true});
    warning.gameObject().SetActive(false);
    countDown.gameObject().SetActive(false);

    hud = &hudObj.AddComponent<InGameHUD>();
    hud->inGameData = &inGameData;
    hud->scoreText = &scoreLabel;
    hud->warningText = &warning;
    hud->countDownText = &countDown;
    hud->warningAnimator = &warningAnimator;
    hud->barSuper = &superSlider;
    hud->PauseButton = pauseButton;
    uiManager->InGameHud = &hudObj;

    // Results.
    host::GameObject& resultObj = ui.Element("MenuResult", root, UILayout::Fill()).gameObject();
    resultObj.SetActive(false);
    ui.Backdrop(resultObj, backdrop, kShade);
    host::GameObject& resultPanel =
        ui.Picture("Panel", resultObj, Centre({0.f, 0.f}, {700.f, 640.f}), panelSprite).gameObject();
    host::Text& gameOverText = ui.Label(
        "Title", resultPanel, UILayout::At({0.5f, 1.f}, {0.f, -24.f}, {640.f, 90.f}), "", kPanelTitle);
    host::GameObject& riderPic =
        ui.Element("Rider", resultPanel, Centre({0.f, 150.f}, {140.f, 120.f})).gameObject();
    RiderPicture(*this, ui, riderPic, {0.f, 8.f}, 80.f, false);
    host::GameObject& riderBest =
        ui.Element("RiderBest", resultPanel, Centre({0.f, 150.f}, {140.f, 120.f})).gameObject();
    RiderPicture(*this, ui, riderBest, {0.f, 8.f}, 80.f, true);
    host::GameObject& badge =
        ui.Picture("Badge", riderBest, UILayout::At({0.5f, 0.f}, {0.f, -30.f}, {250.f, 56.f}),
                   SpriteOf("UIBadge"))
            .gameObject();
    ui.LocalizedLabel("Text", badge, UILayout::Fill(), "NEW_BEST", {32, kWhite, Anchor::MiddleCenter, true});
    ui.LocalizedLabel("ScoreCaption", resultPanel, Centre({-150.f, 20.f}, {280.f, 44.f}), "SCORE",
                      kPanelCaption);
    host::Text& scoreValue =
        ui.Label("Score", resultPanel, Centre({-150.f, -34.f}, {280.f, 74.f}), "", kPanelValue);
    ui.LocalizedLabel("BestCaption", resultPanel, Centre({150.f, 20.f}, {280.f, 44.f}), "BEST",
                      kPanelCaption);
    host::Text& bestValue =
        ui.Label("Best", resultPanel, Centre({150.f, -34.f}, {280.f, 74.f}), "", kPanelValue);
    host::GameObject& goldBag =
        ui.Element("GoldBag", resultPanel, Centre({0.f, -110.f}, {260.f, 60.f})).gameObject();
    ui.Picture("Coin", goldBag, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {30.f, 0.f}, {50.f, 50.f}},
               SpriteOf("Coin"));
    host::Text& goldEarned =
        ui.Label("Amount", goldBag, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {40.f, 0.f}, {-80.f, 0.f}}, "",
                 {48, kNavy, Anchor::MiddleLeft, true});
    homeButton =
        &ui.Button("HomeButton", resultPanel, UILayout::At({0.5f, 0.f}, {-160.f, 30.f}, {260.f, 110.f}), blue,
                   "HOME", kButtonOnColour);
    // Its label is written by the results screen itself.
    restartButton =
        &ui.Button("RestartButton", resultPanel, UILayout::At({0.5f, 0.f}, {150.f, 30.f}, {340.f, 110.f}),
                   orange, "", kButtonOnOrange);
    host::Text& restartLabel = ui.Label("Label", restartButton->gameObject(), UILayout::Fill(8.f), "",
                                        {40, kInk, Anchor::MiddleCenter, true});
    menuResult = &resultObj.AddComponent<MenuResult>();
    menuResult->ScoreText = &scoreValue;
    menuResult->HighScoreText = &bestValue;
    menuResult->GameOverText = &gameOverText;
    menuResult->txt_GoldBagEarned = &goldEarned;
    menuResult->RestartButtonText = &restartLabel;
    menuResult->ButtonHome = homeButton;
    menuResult->ButtonRestart = restartButton;
    menuResult->GoldBagEarned = &goldBag;
    menuResult->MC_Image = &riderPic;
    menuResult->MC_Image_Highscore = &riderBest;
    menuResult->inGameData = &inGameData;
    menuResult->profileData = &profileData;
    menuResult->gameSetting = &content.gameSetting;
    menuResult->trackingData = &trackingData;
    OnClick(*restartButton, SoundDefine::ID::UI_BUTTON_REPLAY, [gm] { gm->StartGame(); });
    OnClick(*homeButton, SoundDefine::ID::UI_BUTTON_HOME, [r = menuResult] { r->BackHome(); });
    uiManager->MenuResult = &resultObj;

    // A small line over the menu or the results when progress cannot be saved; later panels
    // (revive, pause, consent, pop-ups) draw over it.
    host::GameObject& noticeObj =
        ui.Element("SaveNotice", root, UILayout::At({0.5f, 1.f}, {0.f, -30.f}, {1000.f, 48.f})).gameObject();
    host::GameObject& noticePanel = ui.Picture("Panel", noticeObj, UILayout::Fill(), pill).gameObject();
    ui.LocalizedLabel("Text", noticePanel, UILayout::Fill(6.f), "UI_SAVE_UNAVAILABLE",
                      {28, kWhite, Anchor::MiddleCenter, true});
    saveNotice = &noticeObj.AddComponent<SaveNotice>();
    saveNotice->panel = &noticePanel;
    saveNotice->screens = {&menu, &resultObj};

    // The revive offer; its logic lives in the world half.
    reviveOffer = &ui.Element("ReviveOffer", root, UILayout::Fill()).gameObject();
    reviveOffer->SetActive(false);
    ui.Backdrop(*reviveOffer, backdrop, kShade);
    host::GameObject& revivePanel =
        ui.Picture("Panel", *reviveOffer, Centre({0.f, 0.f}, {640.f, 520.f}), panelSprite).gameObject();
    ui.LocalizedLabel("Title", revivePanel, UILayout::At({0.5f, 1.f}, {0.f, -24.f}, {600.f, 84.f}),
                      "REVIVE_TITLE", kPanelTitle);
    ui.Picture("Ring", revivePanel, Centre({0.f, 50.f}, {150.f, 150.f}), SpriteOf("UIRing"), kNavy);
    host::Text& reviveCount = ui.Label("CountDown", revivePanel, Centre({0.f, 50.f}, {150.f, 150.f}), "3",
                                       {96, kNavy, Anchor::MiddleCenter, true});
    host::GameObject& priceRow =
        ui.Element("Price", revivePanel, Centre({0.f, -64.f}, {260.f, 60.f})).gameObject();
    ui.Picture("Coin", priceRow, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {30.f, 0.f}, {50.f, 50.f}},
               SpriteOf("Coin"));
    host::Text& revivePrice =
        ui.Label("Amount", priceRow, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {40.f, 0.f}, {-80.f, 0.f}}, "",
                 {48, kNavy, Anchor::MiddleLeft, true});
    reviveSkipButton =
        &ui.Button("SkipButton", revivePanel, UILayout::At({0.5f, 0.f}, {-150.f, 30.f}, {270.f, 104.f}), grey,
                   "SKIP", {38, kWhite, Anchor::MiddleCenter, true});
    reviveConfirmButton =
        &ui.Button("ConfirmButton", revivePanel, UILayout::At({0.5f, 0.f}, {150.f, 30.f}, {270.f, 104.f}),
                   green, "REVIVE", kButtonOnColour);
    reviveSystem->backGround = reviveOffer;
    reviveSystem->textCountDown = &reviveCount;
    reviveSystem->textPrice = &revivePrice;
    reviveConfirmButton->onClick.Subscribe(reviveSystem, &ReviveSystemManager::ConfirmClick);
    reviveSkipButton->onClick.Subscribe(reviveSystem, &ReviveSystemManager::SkipClick);

    // Pause screen with its countdown.
    host::GameObject& pauseObj = ui.Element("PausePopup", root, UILayout::Fill()).gameObject();
    pauseObj.SetActive(false);
    ui.Backdrop(pauseObj, backdrop, kShade);
    host::Text& pauseText = ui.LocalizedLabel("PauseText", pauseObj, Centre({0.f, 150.f}, {900.f, 140.f}),
                                              "PAUSE", {110, kWhite, Anchor::MiddleCenter, true});
    host::Text& pauseCount = ui.Label("CountDownText", pauseObj, Centre({0.f, 130.f}, {400.f, 220.f}), "3",
                                      {200, kWhite, Anchor::MiddleCenter, true});
    resumeButton = &ui.Button("ResumeButton", pauseObj, Centre({0.f, -60.f}, {400.f, 130.f}), green, "RESUME",
                              {56, kWhite, Anchor::MiddleCenter, true});
    pauseHomeButton = &ui.Button("HomeButton", pauseObj, Centre({0.f, -210.f}, {300.f, 104.f}), blue, "HOME",
                                 kButtonOnColour);
    pausePopup = &pauseObj.AddComponent<PausePopup>();
    pausePopup->PauseText = &pauseText;
    pausePopup->CountDownText = &pauseCount;
    pausePopup->PauseButton = pauseButton;
    OnClick(*pauseButton, SoundDefine::ID::UI_BUTTON_PAUSE, [gm, screen = &pauseObj] {
        if (gm->IsState(GameManager::State::PLAYING)) gm->Pause();
        screen->SetActive(true);
    });
    OnClick(*resumeButton, SoundDefine::ID::UI_BUTTON_RESUME, [p = pausePopup] { p->StartCountDown(); });
    OnClick(*pauseHomeButton, SoundDefine::ID::UI_BUTTON_HOME, [p = pausePopup] { p->BackHome(); });
    pausePopup->onCountDownFinished.Subscribe(pausePopup, [gm] {
        if (gm->IsState(GameManager::State::PAUSE)) gm->UnPause();
    });
    // Leaving for the menu or starting over closes the screen, which puts the clock back.
    HideOn(GameEvents::BACK_HOME, *pausePopup, pauseObj);
    HideOn(GameEvents::GAME_START, *pausePopup, pauseObj);

    // Consent gate, over everything but the pop-ups.
    host::GameObject& consentObj = ui.Element("MenuConsent", root, UILayout::Fill()).gameObject();
    ui.Backdrop(consentObj, backdrop, {1.f, 1.f, 1.f, 0.85f});
    host::GameObject& consentPanel =
        ui.Picture("Panel", consentObj, Centre({0.f, 0.f}, {980.f, 620.f}), panelSprite).gameObject();
    ui.LocalizedLabel("Title", consentPanel, UILayout::At({0.5f, 1.f}, {0.f, -26.f}, {900.f, 84.f}),
                      "CONSENT_TITLE", kPanelTitle);
    ui.LocalizedLabel("Body", consentPanel, Centre({0.f, 80.f}, {860.f, 200.f}), "CONSENT_BODY", kPanelBody);
    const auto link = [&](const char* name, float x, const char* key) -> host::Button& {
        return ui.Button(name, consentPanel, Centre({x, -70.f}, {280.f, 74.f}), SpriteOf("UIButtonLink"), key,
                         kLinkText);
    };
    privacyButton = &link("PrivacyButton", -300.f, "CONSENT_PP");
    termsButton = &link("TermsButton", 0.f, "CONSENT_TOS");
    eulaButton = &link("EulaButton", 300.f, "CONSENT_EULA");
    acceptButton =
        &ui.Button("AcceptButton", consentPanel, UILayout::At({0.5f, 0.f}, {0.f, 36.f}, {420.f, 120.f}),
                   orange, "CONSENT_ACCEPT", kButtonOnOrange);
    consent = &consentObj.AddComponent<MenuConsent>();
    consent->startGameModule = autoStartAtLaunch;
    consent->webHost = content.uiSetting.webHost;
    OnClick(*acceptButton, SoundDefine::ID::UI_BUTTON_OK, [c = consent] { c->Accept(); });
    OnClick(*privacyButton, SoundDefine::ID::UI_BROWSER, [c = consent] { c->PP(); });
    OnClick(*termsButton, SoundDefine::ID::UI_BROWSER, [c = consent] { c->TOS(); });
    OnClick(*eulaButton, SoundDefine::ID::UI_BROWSER, [c = consent] { c->EULA(); });
    // The gate guards the launch only: a run started some other way takes the screen down.
    HideOn(GameEvents::GAME_START, *consent, consentObj);

    // Message boxes, topmost.
    host::GameObject& popupsObj = ui.Element("Popups", root, UILayout::Fill()).gameObject();
    struct Box {
        PopUpControl* control;
        host::GameObject* panel;
    };
    const auto box = [&](const char* name, bool withImage) -> Box {
        host::GameObject& o = ui.Element(name, popupsObj, UILayout::Fill()).gameObject();
        ui.Backdrop(o, backdrop, kShade);
        host::GameObject& panel =
            ui.Picture("Panel", o, Centre({0.f, 0.f}, {780.f, 480.f}), panelSprite).gameObject();
        auto& control = o.AddComponent<PopUpControl>();
        control.description = &ui.Label(
            "Description", panel, Centre({0.f, withImage ? 120.f : 70.f}, {700.f, withImage ? 130.f : 240.f}),
            "", kPanelBody);
        if (withImage) {
            control.image = &ui.Picture("Image", panel, Centre({0.f, -20.f}, {150.f, 150.f}), nullptr);
            control.image->SetPreserveAspect(true);
        }
        return {&control, &panel};
    };
    const UILayout single = UILayout::At({0.5f, 0.f}, {0.f, 32.f}, {300.f, 110.f});
    const UILayout left = UILayout::At({0.5f, 0.f}, {-160.f, 32.f}, {280.f, 110.f});
    const UILayout right = UILayout::At({0.5f, 0.f}, {160.f, 32.f}, {280.f, 110.f});

    Box ok = box("PopupOK", false);
    popupOK = ok.control;
    popupOkButton = &ui.Button("OkButton", *ok.panel, single, orange, "OK", kButtonOnOrange);
    Box imageOk = box("PopupImageOK", true);
    popupImageOK = imageOk.control;
    popupImageOkButton = &ui.Button("OkButton", *imageOk.panel, single, orange, "OK", kButtonOnOrange);
    Box yesNo = box("PopupYesNo", false);
    popupYesNo = yesNo.control;
    popupNoButton = &ui.Button("NoButton", *yesNo.panel, left, grey, "NO", kButtonOnColour);
    popupYesButton = &ui.Button("YesButton", *yesNo.panel, right, green, "YES", kButtonOnColour);
    OnClick(*popupOkButton, SoundDefine::ID::UI_BUTTON_OK, [p = popupOK] { p->OnYesClick(); });
    OnClick(*popupImageOkButton, SoundDefine::ID::UI_BUTTON_OK, [p = popupImageOK] { p->OnYesClick(); });
    OnClick(*popupYesButton, SoundDefine::ID::UI_BUTTON_OK, [p = popupYesNo] { p->OnYesClick(); });
    OnClick(*popupNoButton, SoundDefine::ID::UI_BUTTON_OK, [p = popupYesNo] { p->OnNoClick(); });
    popupManager = &popupsObj.AddComponent<PopupManager>();
    popupManager->PopupOK = popupOK;
    popupManager->PopupImageOK = popupImageOK;
    popupManager->PopupYesNo = popupYesNo;
}

}  // namespace game
