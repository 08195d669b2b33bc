#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Random.h"
#include "host/object/Vector.h"
#include "scenery/ScrollBoost.h"

namespace host {
class Sprite;
class SpriteRenderer;
}  // namespace host

/// The pictures a decor shows from a camera x on.
struct DecorFollowDistance {
    float Distance = 0.f;
    std::vector<const host::Sprite*> DecorSprites;
};

/// One decor sprite, a child of the camera's object (or of a DecorationGroup under it):
/// it drifts back against the camera by the camera's step divided by (depth + 1) and,
/// once it has left even the widest view on the left, comes back in on the right with a
/// picture for the distance the camera has reached.
class ScrollingDecor : public host::Component {
public:
    /// In ascending Distance.
    std::vector<DecorFollowDistance> ListDecor;
    float DistanceWithMC = 1.f;
    float OffsetRandomX = 5.f;
    ScrollBoost boost;
    /// Local x of the right-most member of its group; -1 when it is not grouped.
    float LastXOfGroupDecor = -1.f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    void OnGameStart();
    void OnCameraMove(host::Vector3 position);
    void OnCharacterExpressionChanged(CharacterExpression e) { boost.OnExpression(e); }
    /// Shows a picture of the entry for the camera's x (the last entry whose Distance is
    /// below it, entry 0 when none is).
    void UpdateDecorSprite();
    /// The entry UpdateDecorSprite takes at camera x `x`; -1 without entries.
    int EntryFor(float x) const;

    float sizeWidth() const { return m_sizeWidth; }
    host::SpriteRenderer* spriteRenderer() const { return m_spriteRenderer; }
    /// Seeds the picture and gap choices (looks only; they never touch the game's random source).
    void SetSeed(uint32_t seed) { m_random.InitState(seed); }

private:
    float CameraX() const;
    host::SpriteRenderer* m_spriteRenderer = nullptr;
    host::Vector3 m_defaultLocalPosition{};
    float m_sizeWidth = 0.f;
    host::Random m_random{0xDEC0u};
};

/// Keeps a row of decor in order: every member learns the local x of the right-most one
/// (never below 0), so a member that comes back is placed after it.
class DecorationGroup : public host::Component {
public:
    std::vector<ScrollingDecor*> decorArr;

    void Awake() override;
    void LateUpdate() override;
};
