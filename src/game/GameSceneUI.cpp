// The interface half of the scene: one canvas laid out for 1366 x 768, with each screen
// made by its own builder. Screens are made in a fixed order: later ones draw over
// earlier ones, and object ids (the state hash, the wake order) follow it.
#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "host/render/AnimatorLibrary.h"
#include "host/ui/Canvas.h"
#include "host/object/GameObject.h"
#include "host/ui/RectTransform.h"
#include "ui/ScreenTransition.h"
#include "ui/UIManager.h"

namespace game {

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

    host::GameObject& root = w.CreateGameObject("UI");
    canvas = &root.AddComponent<host::Canvas>();
    root.AddComponent<host::RectTransform>();
    uiManager = &root.AddComponent<UIManager>();
    // Screens hidden under the canvas keep their look here while they ease out.
    root.AddComponent<LeavingScreens>();

    ScreenKit kit{*this, w, ui, animators, root, backdrop, panelSprite, orange, green, blue, grey, pill};
    menu = MenuScreen::Build(kit);
    hud = HudScreen::Build(kit);
    items.AddIndicators(w, *this, *hud.object);
    results = ResultScreen::Build(kit);
    // Later panels (revive, pause, consent, pop-ups) draw over the notice.
    saveNotice = SaveNoticeScreen::Build(kit, *menu.object, *results.object);
    revive = ReviveScreen::Build(kit);
    pause = PauseScreen::Build(kit, *hud.pauseButton);
    consent = ConsentScreen::Build(kit);
    popups = PopupScreen::Build(kit);
    tutorialHand = TutorialHandScreen::Build(kit, menu, results);
    credits = CreditsScreen::Build(kit, *menu.object);
    if (options.difficultyPanel) difficultyPanel = DifficultyPanelScreen::Build(kit);
}

}  // namespace game
