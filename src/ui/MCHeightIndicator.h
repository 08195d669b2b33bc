#pragma once

#include "host/object/Component.h"
#include "host/object/Random.h"

class InGameData;
class CharacterProfile;
namespace host {
class GameObject;
class Image;
class Text;
}  // namespace host

/// Shows up while the rider flies above the top screen edge and tells how far above it is,
/// with a picture of the rider.
class MCHeightIndicator : public host::Component {
public:
    host::Text* HeightIndicatorText = nullptr;
    host::Image* CharacterImage = nullptr;
    InGameData* m_inGameData = nullptr;
    host::GameObject* Display = nullptr;

    void Awake() override;
    void Update() override;

    /// Picks this run's rider picture.
    void OnGameStart();
    /// World height of the top screen edge.
    float PositionYToShow() const;

    const CharacterProfile* profile() const { return m_profile; }

private:
    const CharacterProfile* m_profile = nullptr;
    // The picture is cosmetic, so it draws from its own stream and leaves the gameplay
    // random sequence alone.
    host::Random m_random{0x5EED1u};
};
