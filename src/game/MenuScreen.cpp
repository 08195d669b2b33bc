/*
 * Builds the menu's widgets under the kit's root, wires its controls and returns pointers to the
 * parts other code needs. A click on play goes to GameManager::StartGame, and the GAME_START event
 * is what hides the menu, so the click handler does no hiding itself. The scene's game manager and
 * UI manager must be set before Build runs.
 */
#include "game/MenuScreen.h"

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "host/ui/Button.h"
#include "host/object/GameObject.h"
#include "host/ui/RectTransform.h"
#include "ui/MenuMain.h"
#include "ui/UIManager.h"

namespace game {

MenuScreen MenuScreen::Build(ScreenKit& kit) {
    UIBuilder& ui = kit.ui;
    GameManager* gm = kit.scene.gameManager;
    MenuScreen s;
    host::GameObject& menu = ui.Element("MenuMain", kit.root, UILayout::Fill()).gameObject();
    s.object = &menu;
    ui.Backdrop(menu, kit.backdrop, {1.f, 1.f, 1.f, 0.45f});
    ui.LocalizedLabel("Title", menu, kit.Centre({0.f, 170.f}, {1100.f, 170.f}), "GAME_TITLE",
                      {136, kWhite, host::TextAnchor::MiddleCenter, true});
    ui.LocalizedLabel("Tagline", menu, kit.Centre({0.f, 60.f}, {1100.f, 60.f}), "TAP_TO_DRAW",
                      {38, kWhite, host::TextAnchor::MiddleCenter, false});
    s.playButton = &ui.Button("PlayButton", menu, kit.Centre({0.f, -110.f}, {400.f, 140.f}), kit.orange,
                              "PLAY", {64, kInk, host::TextAnchor::MiddleCenter, true});
    // The handler outlives this call, so it copies the manager pointer instead of referring to a
    // local.
    kit.OnClick(*s.playButton, SoundDefine::ID::UI_BUTTON_PLAY, [gm] { gm->StartGame(); });
    s.soundSwitch = &kit.SoundSwitches(menu, {0.f, -260.f}, &s.musicSwitch);
    s.menuMain = &menu.AddComponent<MenuMain>();
    // However a run is started (play, the launch starter, tools), the menu makes way.
    kit.HideOn(GameEvents::GAME_START, *s.menuMain, menu);
    // Dereferenced unchecked, so the UI manager has to exist by now.
    kit.scene.uiManager->MenuMain = &menu;
    return s;
}

}  // namespace game
