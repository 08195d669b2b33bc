/*
 * Works out a sprite's box for its object, first in local space with flips, then in world space.
 */
#include "host/render/SpriteRenderer.h"

#include "host/render/Sprite.h"
#include "host/object/Transform.h"

namespace host {

Bounds SpriteRenderer::localBounds() const {
    if (!m_sprite) return {};
    Bounds b = m_sprite->bounds();
    // Mirroring about the pivot moves only the centre, 0.3 to -0.3; the size stays.
    if (m_flipX) b.center.x = -b.center.x;
    if (m_flipY) b.center.y = -b.center.y;
    return b;
}

Bounds SpriteRenderer::bounds() const {
    if (!m_sprite) return {transform().position(), {}};
    return LocalToWorldBounds(localBounds());
}

}  // namespace host
