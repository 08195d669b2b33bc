/*
 * Builds the overlay shown during a run as a tree of UI objects and wires each display component
 * to the widgets and run data it reads. Nothing is drawn or updated here: the components receive
 * pointers into the scene and to their widgets, and do their work later. The fuel bar, gold
 * counter, pause button and height indicator are made under the root first, then moved under the
 * HUD object, while the score, super gauge and banners are created directly under it. The finished
 * HUD is handed to the scene's UI manager, and the caller gets pointers to the main parts.
 */
#include "game/HudScreen.h"

#include <vector>

#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "host/render/Animator.h"
#include "host/render/AnimatorLibrary.h"
#include "host/ui/Button.h"
#include "host/object/GameObject.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "ui/FadeUnderRider.h"
#include "ui/FuelBar.h"
#include "ui/InGameHUD.h"
#include "ui/MCHeightIndicator.h"
#include "ui/SoftcurrencyText.h"
#include "ui/TriggerPauseGame.h"
#include "ui/UIManager.h"

namespace game {

namespace {
constexpr host::Color kFuel{1.f, 0.45f, 0.2f, 1.f};
constexpr host::Color kRefuel{0.46f, 1.f, 0.25f, 1.f};
constexpr host::Color kSuper{1.f, 0.84f, 0.2f, 1.f};
using Anchor = host::TextAnchor;
}  // namespace

// The result holds plain pointers and destroys nothing, so copying or dropping it leaves the UI
// untouched. The scene and its UI manager must exist before this call, because both are
// dereferenced while building.
HudScreen HudScreen::Build(ScreenKit& kit) {
    UIBuilder& ui = kit.ui;
    GameScene& scene = kit.scene;
    host::GameObject& root = kit.root;
    HudScreen s;

    // Its parts that listen while the HUD is hidden are made before the HUD object and then
    // moved under it: objects wake in the order they were made, and the HUD hides itself
    // when it wakes, which would leave later children asleep.
    std::vector<host::GameObject*> hudParts;

    host::GameObject& fuelObj =
        ui.Element("FuelBar", root, {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {148.f, -34.f}, {360.f, 72.f}})
            .gameObject();
    // The list also fixes the order in which the parts are later attached to the HUD, and with it
    // their order as siblings.
    hudParts.push_back(&fuelObj);
    host::GameObject& fuelDisplay = ui.Element("Display", fuelObj, UILayout::Fill()).gameObject();
    auto& fuelAnimator = fuelDisplay.AddComponent<host::Animator>();
    fuelAnimator.SetController(kit.animators.Find("FuelBar"));
    host::Image& fuelBack = ui.Picture("Back", fuelDisplay, UILayout::Fill(), kit.pill);
    ui.Picture("Icon", fuelDisplay, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {22.f, 0.f}, {38.f, 50.f}},
               scene.SpriteOf("FuelCan"));
    // The icon covers x 22 to 60 of the 360-unit bar and the track covers 76 to 340, so widening
    // either one eats into the 16-unit gap between them.
    host::GameObject& track =
        ui.Picture("Track", fuelDisplay, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {76.f, 0.f}, {264.f, 36.f}},
                   scene.SpriteOf("UIBarBack"))
            .gameObject();
    // Both fill images get the same rectangle inside the track and are revealed from the left, so
    // a changing amount never needs a resize and the two stay exactly aligned.
    auto filled = [&](const char* name, host::Color color) -> host::Image& {
        host::Image& img = ui.Picture(name, track, UILayout::Fill(4.f), scene.SpriteOf("UIBarFill"), color);
        img.SetType(host::Image::Type::Filled);
        img.SetFillMethod(host::Image::FillMethod::Horizontal);
        img.SetFillOrigin(host::Image::kOriginLeft);
        return img;
    };
    // The component sits on the outer object and the visuals on the Display child, so the bar can
    // be hidden without putting the component itself to sleep.
    s.fuelBar = &fuelObj.AddComponent<FuelBar>();
    // This is a pointer into the scene, not a snapshot, so the bar sees the run's current values
    // and the scene has to outlive the HUD.
    s.fuelBar->inGameData = &scene.inGameData;
    s.fuelBar->FuelBarDisplay = &fuelDisplay;
    s.fuelBar->FuelBarAnimator = &fuelAnimator;
    s.fuelBar->CurrentFuelImage = &filled("Fuel", kFuel);
    // Drawn over the fuel in a brighter colour while a flight tops the tank up.
    s.fuelBar->CurrentFuelImage_Filling = &filled("Refuel", kRefuel);
    // Hidden from the start, otherwise the refuel colour would cover the normal fuel fill.
    s.fuelBar->CurrentFuelImage_Filling->gameObject().SetActive(false);
    s.fuelBar->LowFuelFlashImage = &fuelBack;
    s.fuelBar->LowFuelFlashRatio = scene.content.uiSetting.LowFuelFlashRatio;

    host::GameObject& goldObj =
        ui.Element("Gold", root, {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-24.f, -30.f}, {170.f, 76.f}})
            .gameObject();
    hudParts.push_back(&goldObj);
    ui.Picture("Back", goldObj, UILayout::Fill(), kit.pill);
    ui.Picture("Coin", goldObj, {{0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {16.f, 0.f}, {48.f, 48.f}},
               scene.SpriteOf("Coin"));
    // The label stretches with its box: 170 minus 88 leaves it 82 wide, and the shift of 36 puts
    // it at x 80 to 162, clear of the coin at 16 to 64.
    host::Text& goldLabel =
        ui.Label("Amount", goldObj, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {36.f, 0.f}, {-88.f, 0.f}}, "0",
                 {44, kWhite, Anchor::MiddleLeft, true});
    auto& goldAnimator = goldObj.AddComponent<host::Animator>();
    goldAnimator.SetController(kit.animators.Find("SoftCurrency"));
    // The text component lives on the label, but its animator is on the whole gold box, above the
    // backing, the coin and the amount.
    s.goldText = &goldLabel.gameObject().AddComponent<SoftcurrencyText>();
    s.goldText->scAnimator = &goldAnimator;

    // Top left, away from where strokes are drawn (ahead of the rider, on the right).
    s.pauseButton = &ui.Button("PauseButton", root, UILayout::At({0.f, 1.f}, {24.f, -18.f}, {104.f, 104.f}),
                               scene.SpriteOf("UIButtonRound"), "", kButtonOnOrange);
    hudParts.push_back(&s.pauseButton->gameObject());
    // Two bars 18 wide, centred 15 either side of the middle, cover -24 to -6 and 6 to 24. That
    // leaves a 12-unit gap, which reads as a pause sign.
    for (float x : {-15.f, 15.f})
        ui.Picture("Bar", s.pauseButton->gameObject(), kit.Centre({x, 0.f}, {18.f, 48.f}),
                   scene.SpriteOf("UIWhite"), kNavy);
    s.triggerPause = &s.pauseButton->gameObject().AddComponent<TriggerPauseGame>();

    host::GameObject& heightObj =
        ui.Element("HeightIndicator", root, UILayout::At({0.3f, 1.f}, {0.f, -120.f}, {230.f, 110.f}))
            .gameObject();
    hudParts.push_back(&heightObj);
    host::GameObject& heightDisplay = ui.Element("Display", heightObj, UILayout::Fill()).gameObject();
    ui.Picture("Arrow", heightDisplay, UILayout::At({0.5f, 1.f}, {0.f, 0.f}, {44.f, 40.f}),
               scene.SpriteOf("UIArrowUp"));
    ui.Picture("Back", heightDisplay, UILayout::At({0.5f, 0.f}, {0.f, 0.f}, {230.f, 66.f}), kit.pill);
    // As with the fuel bar, the component is on the outer object, which stays active when Display
    // is switched off at the end of this block.
    s.heightIndicator = &heightObj.AddComponent<MCHeightIndicator>();
    s.heightIndicator->m_inGameData = &scene.inGameData;
    s.heightIndicator->Display = &heightDisplay;
    host::GameObject& riderSpot = ui.Element("RiderSpot", heightDisplay,
                                             {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {14.f, 6.f}, {54.f, 54.f}})
                                      .gameObject();
    // The rider's spot ends at x 68. The height label beside it is 230 minus 80, so 150 wide, and
    // runs from 70 to 220.
    s.heightIndicator->CharacterImage = &kit.RiderPicture(riderSpot, {0.f, 4.f}, 40.f, false);
    s.heightIndicator->HeightIndicatorText =
        &ui.Label("Height", heightDisplay, {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {30.f, 0.f}, {-80.f, 66.f}},
                  "0", {40, kWhite, Anchor::MiddleCenter, true});
    heightDisplay.SetActive(false);

    host::GameObject& hudObj = ui.Element("InGameHUD", root, UILayout::Fill()).gameObject();
    s.object = &hudObj;
    // The HUD object fills the root, so the parts' anchors refer to the same rectangle after the
    // move as before it.
    for (host::GameObject* part : hudParts) part->SetParent(&hudObj, false);

    host::GameObject& scoreBox =
        ui.Picture("Score", hudObj, UILayout::At({0.5f, 1.f}, {0.f, -18.f}, {300.f, 90.f}), kit.pill)
            .gameObject();
    host::Text& scoreLabel =
        ui.Label("Value", scoreBox, UILayout::Fill(), "0m", {60, kWhite, Anchor::MiddleCenter, true});

    {
        // The top row gives way to a rider flying under it.
        host::World::CosmeticScope looksOnly(kit.world);
        // The list is written out by hand: a new widget in the top row has to be added here to
        // fade as well. The height indicator is not in it.
        for (host::GameObject* top : {&fuelObj, &goldObj, &s.pauseButton->gameObject(), &scoreBox}) {
            auto& fade = top->AddComponent<FadeUnderRider>();
            fade.inGameData = &scene.inGameData;
        }
    }

    host::GameObject& superObj =
        ui.Picture("SuperGauge", hudObj, UILayout::At({0.5f, 1.f}, {0.f, -116.f}, {240.f, 20.f}),
                   scene.SpriteOf("UIBarBack"))
            .gameObject();
    auto& superSlider = superObj.AddComponent<host::Slider>();
    // A gauge, not a control: it takes no touches and keeps its colours.
    superSlider.SetInteractable(false);
    // A slider that takes no input is tinted with its disabled colour. White leaves the sprite's
    // own colour unchanged.
    host::Selectable::ColorBlock steady;
    steady.disabledColor = kWhite;
    superSlider.SetColors(steady);
    // The slider sets the fill's anchors; a margin only at the top and bottom keeps an
    // empty gauge empty.
    host::Image& superFill =
        ui.Picture("Fill", superObj, {{0.f, 0.f}, {0.f, 1.f}, {0.f, 0.5f}, {}, {0.f, -6.f}},
                   scene.SpriteOf("UIBarFill"), kSuper);
    // The fill has no width of its own, so its length comes entirely from the anchors the slider
    // moves. Its height is the gauge's 20 minus 6, so 14.
    superSlider.SetFillRect(superFill.rectTransform());
    // The pivot is on the star's right edge, so it hangs outside the gauge, from 48 to 8 units
    // left of its start.
    ui.Picture("Star", superObj, {{0.f, 0.5f}, {0.f, 0.5f}, {1.f, 0.5f}, {-8.f, 0.f}, {40.f, 40.f}},
               scene.SpriteOf("UIStar"), kSuper);

    host::Text& warning = ui.Label("Warning", hudObj, kit.Centre({0.f, 150.f}, {1240.f, 130.f}), "",
                                   {84, kWhite, Anchor::MiddleCenter, true});
    auto& warningAnimator = warning.gameObject().AddComponent<host::Animator>();
    warningAnimator.SetController(kit.animators.Find("WarningBanner"));
    host::Text& countDown = ui.Label("CountDown", hudObj, kit.Centre({0.f, 10.f}, {320.f, 160.f}), "",
                                     {150, kWhite, Anchor::MiddleCenter, true});
    warning.gameObject().SetActive(false);
    countDown.gameObject().SetActive(false);

    // Added after the widgets it points to have been made, and its fields are filled straight
    // away.
    s.inGameHUD = &hudObj.AddComponent<InGameHUD>();
    s.inGameHUD->inGameData = &scene.inGameData;
    s.inGameHUD->scoreText = &scoreLabel;
    s.inGameHUD->warningText = &warning;
    s.inGameHUD->countDownText = &countDown;
    s.inGameHUD->warningAnimator = &warningAnimator;
    s.inGameHUD->barSuper = &superSlider;
    s.inGameHUD->PauseButton = s.pauseButton;
    scene.uiManager->InGameHud = &hudObj;
    return s;
}

}  // namespace game
