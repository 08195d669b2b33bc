#pragma once

#include "host/object/Vector.h"

namespace host {

class Collider2D;

/// What a ray cast found. A miss has no collider and tests false.
struct RaycastHit2D {
    Vector2 point;         // world point where the ray met the surface
    Vector2 normal;        // unit surface normal, facing the side the ray came from
    float distance = 0.f;  // from the ray's origin to `point`
    float fraction = 0.f;  // distance / the ray's length (0 for an endless ray)
    Collider2D* collider = nullptr;

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace host
