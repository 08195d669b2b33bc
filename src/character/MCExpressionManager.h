#pragma once

#include <functional>

#include "core/CharacterExpression.h"
#include "host/object/Component.h"

class InGameData;
class McExpressionSetting;

/// Decides the rider's face from what happens (coins, perfect slides, low fuel, the wall
/// and gravity events) and announces each one with CHARACTER_EXPRESSION_CHANGED.
///
/// A request is taken in this order: a passing face (COLLECT, ENERGY_LOW, PERFECT_SLIDE)
/// asked again is prolonged; a repeat, or anything during PERFECT_SLIDE, is ignored;
/// during COLLECT only PERFECT_SLIDE gets through; while the dead wall chases (anything
/// but PERFECT_SLIDE) or gravity is turning, the face is NORMAL. Passing faces end after
/// their setting's duration.
class MCExpressionManager : public host::Component {
public:
    InGameData* inGameData = nullptr;
    McExpressionSetting* setting = nullptr;
    /// Whether the dead wall is chasing now; unset means it never is.
    std::function<bool()> deadWallActive;
    /// Whether a reverse-gravity event is launching; unset means it never is.
    std::function<bool()> reverseLaunching;

    float timeCounter = 0.f;

    void Awake() override;
    void Update() override;

    CharacterExpression current_expression() const { return m_expression; }
    /// Stores the face and announces it, even when it does not change.
    void SetCurrentExpression(CharacterExpression e);

    /// REQUEST_CHANGE_CHARACTER_EXPRESSION.
    void SetExpression(CharacterExpression changeType);
    /// GAME_START and GAME_SPAWN: the rider looks normal.
    void Init();
    void SetDefaultExpression() { Init(); }

private:
    const McExpressionSetting& Setting() const;
    bool WallActive() const { return deadWallActive && deadWallActive(); }
    bool ReverseLaunching() const;


    CharacterExpression m_expression = CharacterExpression::NORMAL;
    bool m_isLowFuel = false;
};
