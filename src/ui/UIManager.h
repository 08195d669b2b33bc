#pragma once

#include "host/object/Component.h"

namespace host {
class GameObject;
}

/// Switches the three full-screen panels (main menu, in-game HUD, results) on the
/// session's events.
class UIManager : public host::Component {
public:
    host::GameObject* MenuMain = nullptr;
    host::GameObject* InGameHud = nullptr;
    host::GameObject* MenuResult = nullptr;

    void Awake() override;

    /// A run starts: the HUD comes up, the results go away; the menu is left as it is.
    void OnGameStart();
    /// The run is over: results over the HUD, the menu hidden.
    void OnGameOver();
    /// Back to the menu: only the menu is shown.
    void OnHome();
    // Bus hooks the screens keep for their own reactions; none of them changes a panel.
    void OnRoadDrawn() {}
    void OnFreezeToInput() {}
    void OnEndIntro() {}

private:
    static void Show(host::GameObject* panel, bool show);
};
