#pragma once

#include "host/render/Renderer.h"

namespace host {

class Sprite;

/// Draws a sprite at its object, tinted by a colour and optionally mirrored.
class SpriteRenderer : public Renderer {
public:
    Kind kind() const override { return Kind::Sprite; }

    const Sprite* sprite() const { return m_sprite; }
    /// nullptr draws nothing.
    void SetSprite(const Sprite* s) { m_sprite = s; }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Mirror about the object's origin (the sprite's pivot) on x or y.
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool v) { m_flipX = v; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool v) { m_flipY = v; }

    /// The sprite's box under the object's transform (a point at the object without a sprite).
    Bounds bounds() const override;
    /// The sprite's box in the object's local space, flips applied.
    Bounds localBounds() const;

private:
    const Sprite* m_sprite = nullptr;
    Color m_color = Color::white();
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace host
