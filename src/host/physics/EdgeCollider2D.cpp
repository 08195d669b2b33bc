#include "host/physics/EdgeCollider2D.h"

#include <algorithm>
#include <cmath>

#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/object/ReusedStorage.h"

namespace host {

// A road piece is made for every stroke: its lists take the storage of culled ones.
EdgeCollider2D::EdgeCollider2D() : Collider2D(Shape::Edge), m_points(SpareVectors<Vector2>::Take()) {}
EdgeCollider2D::~EdgeCollider2D() {
    SpareVectors<Vector2>::Give(m_points);
    if (m_chain) SpareVectors<Vector2>::Give(*m_chain);  // the base's shape outlives this body
}

bool EdgeCollider2D::SetPoints(std::span<const Vector2> points) {
    bool finite = std::all_of(points.begin(), points.end(),
                              [](Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); });
    if (!finite) {
        Log::Warning("EdgeCollider2D: points on '" + gameObject().name() + "' refused: not finite numbers");
        return false;
    }
    AssignReusingStorage(m_points, points);
    MarkShapeChanged();
    return true;
}

void EdgeCollider2D::BuildWorldShape(const Affine2D& toWorld, WorldShape2D& out) const {
    if (m_points.size() < 2) {
        out.kind = WorldShape2D::Kind::None;
        out.chain.clear();
        return;
    }
    out.kind = WorldShape2D::Kind::Chain;
    // A new piece's chain starts in the storage of a culled one's, and it is grown
    // geometrically: a road's chain gets one more point nearly every frame of a stroke.
    if (out.chain.capacity() == 0) {
        out.chain = SpareVectors<Vector2>::Take();
        m_chain = &out.chain;
    }
    if (m_points.size() > out.chain.capacity())
        out.chain.reserve(std::max(m_points.size(), 2 * out.chain.capacity()));
    out.chain.resize(m_points.size());
    Vector2 off = offset();
    for (size_t i = 0; i < m_points.size(); ++i) out.chain[i] = toWorld.Apply(m_points[i] + off);
}

}  // namespace host
