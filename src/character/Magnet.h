#pragma once

#include "host/object/Component.h"

class CharacterProfile;
namespace host {
class CircleCollider2D;
class GameObject;
}  // namespace host

/// Pulls coins: its object carries the tag "Magnet" and a circle trigger.
class Magnet : public host::Component {
public:
    float MagnetRadius = 1.f;
    host::GameObject* Display = nullptr;
    host::CircleCollider2D* circleCollider = nullptr;

    void Awake() override;
    void OnCharacterChanged(CharacterProfile* profile);
    void UpdateSettings();
};
