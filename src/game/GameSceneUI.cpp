// The interface half of the scene: screens, the HUD, panels and pop-ups.
#include "game/GameScene.h"

namespace game {

void GameScene::BuildUI(host::World& /*w*/) {}

}  // namespace game
