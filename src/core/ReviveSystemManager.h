#pragma once

#include "host/object/Component.h"
#include "host/object/World.h"

class ReviveSystemSetting;
class InGameData;
namespace host {
class Text;
}

/// The once-per-run paid revive offer: a panel with a price and a countdown, a confirm
/// control and a skip control.
class ReviveSystemManager : public host::Component {
public:
    ReviveSystemSetting* setting = nullptr;
    InGameData* inGameData = nullptr;
    host::Text* textCountDown = nullptr;
    host::Text* textPrice = nullptr;
    host::GameObject* backGround = nullptr;
    host::ObjectTemplate reviveRoadTemplate;
    /// Parent for the revive road copy (the scene root when unset).
    host::GameObject* reviveRoadParent = nullptr;
    host::GameObject* reviveRoad = nullptr;

    void Awake() override;
    void OnEnable() override { m_isFocus = true; }
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    void Init();
    void ShowOption();
    void ConfirmClick();
    void SkipClick();

    bool showing() const { return m_showing; }
    bool allowSkip() const { return m_allowSkip; }
    int shownDigit() const { return m_cacheCountdown; }

private:
    /// The wired setting, or its defaults.
    const ReviveSystemSetting& Setting() const;
    /// The one copy of the revive road, made on first use and kept.
    void EnsureReviveRoad();

    float m_timeCounter = 0.f;
    float m_timeCountDown = 0.f;
    bool m_allowSkip = false;
    bool m_showing = false;
    int m_cacheCountdown = -1;
    bool m_isFocus = true;
};
