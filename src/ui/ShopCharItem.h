#pragma once

#include <vector>

#include "host/object/Component.h"

class CharacterProfile;
namespace host {
class Image;
}  // namespace host

/// One card of the shop: the character's picture (child 0) and a lock (child 1) shown
/// while the player does not own it; a character not owned is drawn greyed.
class ShopCharItem : public host::Component {
public:
    /// The picture's body and board; `parts` are every image of the picture, tinted together.
    host::Image* body = nullptr;
    host::Image* board = nullptr;
    /// Shown in the character's scarf colour.
    host::Image* scarf = nullptr;
    std::vector<host::Image*> parts;
    /// Canvas units per world unit of the character's sprites.
    float pictureScale = 100.f;

    void UpdateData(CharacterProfile* profile);
    CharacterProfile* ItemProfile() const { return m_profile; }

private:
    CharacterProfile* m_profile = nullptr;
};
