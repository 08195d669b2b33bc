#pragma once

#include <string>

#include "host/object/World.h"
#include "host/render/SpriteRenderer.h"

namespace game {

/// A child of `parent` that shows `sprite` at `local` on a sorting layer.
inline host::SpriteRenderer& AddSprite(host::World& w, host::GameObject& parent, const std::string& name,
                                       const host::Sprite* sprite, host::Vector3 local, const char* layer, int order) {
    host::GameObject& o = w.CreateGameObject(name, &parent);
    o.transform().SetLocalPosition(local);
    auto& r = o.AddComponent<host::SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return r;
}

}  // namespace game
