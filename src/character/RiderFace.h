#pragma once

#include <string>

#include "host/object/Component.h"

class CharacterProfile;
namespace host {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace host

/// Shows the rider's expression: swaps the mouth and eyes by the expression animator's
/// state ("Normal", "Happy", "Sad") and dresses the body and board in the chosen character's
/// sprites (or, for a character without them, the plain rider in its colours).
class RiderFace : public host::Component {
public:
    host::Animator* animator = nullptr;
    host::SpriteRenderer* body = nullptr;
    host::SpriteRenderer* scarf = nullptr;
    host::SpriteRenderer* board = nullptr;
    /// The plain rider's body and board, for a character that names no sprites.
    const host::Sprite* plainBody = nullptr;
    const host::Sprite* plainBoard = nullptr;
    host::SpriteRenderer* mouth = nullptr;
    host::SpriteRenderer* leftEye = nullptr;
    host::SpriteRenderer* rightEye = nullptr;
    const host::Sprite* mouthNormal = nullptr;
    const host::Sprite* mouthHappy = nullptr;
    const host::Sprite* mouthSad = nullptr;
    const host::Sprite* eyeOpen = nullptr;
    const host::Sprite* eyeHappy = nullptr;

    void Awake() override;
    void LateUpdate() override;
    void OnCharacterChanged(CharacterProfile* profile);
    /// The expression shown now: "Normal", "Happy" or "Sad".
    const std::string& shownExpression() const { return m_shown; }

private:
    std::string m_shown;
};
