#include "host/physics/Collider2D.h"

#include <cmath>
#include <cstring>

#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/object/ReusedStorage.h"
#include "host/object/World.h"
#include "host/physics/Physics2D.h"

namespace host {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The last turn worked out while placing a shape. An object's collider and those of its
// unturned children at its origin (the rider's body, shield and magnet) ask for the very
// same turn of the very same vectors one after the other; the same numbers in give the
// same numbers out, so the answer is taken again instead of worked out again.
struct LastTurn {
    Quaternion q;
    Vector3 in[3];
    Vector3 out[3];
    bool valid = false;
};
thread_local LastTurn t_lastTurn;

// The local origin and axes carried to the world, parent by parent. The axes are composed
// as directions (not as differences of far-away points), so an object far from the world's
// origin keeps full precision in its shape.
Affine2D MappingOf(const Transform& t) {
    Vector3 o{}, x{1.f, 0.f, 0.f}, y{0.f, 1.f, 0.f};
    const Quaternion upright{};
    for (const Transform* p = &t; p; p = p->parent()) {
        const Vector3 s = p->localScale();
        if (!(s.x == 1.f && s.y == 1.f && s.z == 1.f)) {  // a unit scale gives back every number as it is
            o = Vector3::Scale(s, o);
            x = Vector3::Scale(s, x);
            y = Vector3::Scale(s, y);
        }
        if (!(p->localRotation() == upright)) {  // most objects never turn: skip the rotation
            const Quaternion q = p->localRotation();
            LastTurn& last = t_lastTurn;
            if (last.valid && SameBits(last.q, q) && SameBits(last.in[0], o) && SameBits(last.in[1], x) &&
                SameBits(last.in[2], y)) {
                o = last.out[0];
                x = last.out[1];
                y = last.out[2];
            } else {
                last.q = q;
                last.in[0] = o;
                last.in[1] = x;
                last.in[2] = y;
                o = q * o;
                x = q * x;
                y = q * y;
                last.out[0] = o;
                last.out[1] = x;
                last.out[2] = y;
                last.valid = true;
            }
        }
        o += p->localPosition();
    }
    return {{o.x, o.y}, {x.x, x.y}, {y.x, y.y}};
}

}  // namespace

Collider2D::Collider2D(Shape shape) : m_shape(shape) { m_world.chain = SpareVectors<Vector2>::Take(); }

Collider2D::~Collider2D() {
    if (m_registryIndex >= 0)
        if (Physics2D* p = World().Find<Physics2D>()) p->Unregister(*this, false);
    SpareVectors<Vector2>::Give(m_world.chain);
}

void Collider2D::SetOffset(Vector2 offset) {
    if (!Finite(offset)) {
        Log::Warning("Collider2D: offset on '" + gameObject().name() + "' is not a finite number");
        return;
    }
    m_offset = offset;
    MarkShapeChanged();
}

Affine2D Collider2D::WorldMapping(const Transform& t) { return MappingOf(t); }

const WorldShape2D& Collider2D::PlacedShape() const {
    const Transform& t = transform();
    const uint64_t now = Transform::ChangeCount();
    Affine2D mapping = WorldMapping(t);
    if (m_cacheValid && mapping == m_cachedMapping) {
        m_cachedAt = now;
        return m_world;
    }
    BuildWorldShape(mapping, m_world);
    switch (m_world.kind) {
        case WorldShape2D::Kind::Circle:
            m_world.bounds = {m_world.center - Vector2{m_world.radius, m_world.radius},
                              m_world.center + Vector2{m_world.radius, m_world.radius}};
            break;
        case WorldShape2D::Kind::Polygon:
            m_world.bounds = Geometry2D::BoundsOf(m_world.polygon);
            break;
        case WorldShape2D::Kind::Chain:
            m_world.bounds = Geometry2D::BoundsOf(m_world.chain);
            break;
        case WorldShape2D::Kind::None:
            m_world.bounds = {mapping.origin, mapping.origin};
            break;
    }
    // A broken transform (NaN, infinity) must not reach the sorted sweep: such a shape is inert.
    if (!Finite(m_world.bounds.min) || !Finite(m_world.bounds.max)) {
        m_world.kind = WorldShape2D::Kind::None;
        m_world.bounds = {};
    }
    m_rayBoundsValid = false;
    ++m_shapeVersion;
    m_cachedMapping = mapping;
    m_cachedAt = now;
    m_cacheValid = true;
    return m_world;
}

Bounds2D Collider2D::bounds() const { return worldShape().bounds; }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    return Geometry2D::ContainsPoint(worldShape(), worldPoint);
}

void Collider2D::OnEnable() { World().Get<Physics2D>().Register(*this); }

void Collider2D::OnDisable() {
    // Every ordinary way out (disable, deactivate, destroy) clears one of these flags first;
    // all of them still set means the World itself is being torn down, and then no game code
    // should hear about contacts ending.
    bool tearDown =
        enabled() && gameObject().activeInHierarchy() && !destroyed() && !gameObject().destroyed();
    if (Physics2D* p = World().Find<Physics2D>()) p->Unregister(*this, !tearDown);
}

}  // namespace host
