#pragma once

class FuelBar;
class InGameHUD;
class MCHeightIndicator;
class SoftcurrencyText;
class TriggerPauseGame;
namespace host {
class Button;
class GameObject;
}  // namespace host

namespace game {

struct ScreenKit;

/// The in-run overlay: fuel, gold, the pause button, the height indicator, the score, the
/// super gauge and the banners.
struct HudScreen {
    host::GameObject* object = nullptr;
    InGameHUD* inGameHUD = nullptr;
    FuelBar* fuelBar = nullptr;
    MCHeightIndicator* heightIndicator = nullptr;
    SoftcurrencyText* goldText = nullptr;
    host::Button* pauseButton = nullptr;
    TriggerPauseGame* triggerPause = nullptr;

    static HudScreen Build(ScreenKit& kit);
};

}  // namespace game
