#pragma once

#include "host/object/Component.h"

/// Marks the developer's cheat objects: unless `enabled`, its object hides when it wakes.
class CheatDefine : public host::Component {
public:
    bool enabled = false;
    void Awake() override;
};

/// The developer panel's actions: gold, wiping progress, sound switches, a phone
/// resolution and unlimited fuel. The panel closes when a run starts.
class CheatMenu : public host::Component {
public:
    static constexpr int kGoldStep = 1000;
    static constexpr int kPhoneWidth = 2436;
    static constexpr int kPhoneHeight = 1125;

    void Start() override;

    void TurnOff();
    void SwitchState();
    void IncreaseGold();
    void ClearInventory();
    void ResetTutorial();
    /// Deletes every stored key; running components keep what they loaded and write it
    /// again on their next save.
    void ResetProfile();
    void EnableMusic(bool enable);
    void EnableSFX(bool enable);
    void SetIPhoneXRes();
    void UnlimitedEnergy();
};
