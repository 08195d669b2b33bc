#pragma once

#include "host/object/Component.h"

namespace host {
class Animator;
class Text;
}  // namespace host

/// The gold counter: the player's total gold, with a little bounce when a coin comes in.
class SoftcurrencyText : public host::Component {
public:
    /// Its own text, fetched when it wakes.
    host::Text* coinText = nullptr;
    host::Animator* scAnimator = nullptr;

    void Awake() override;
    void OnEnable() override;

    void OnCoinDrop(int coinDrop);
    void UpdateText();
};
