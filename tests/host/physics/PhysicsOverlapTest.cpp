/*
 * Checks which pairs of 2D shapes count as touching. Each row of a table is built into a small
 * world, one frame is run, and the reported contact is compared with the expected answer, once
 * with each shape as the trigger. Two further tests run no frame: one calls the convex overlap
 * routine directly with points and segments, the other reads collider bounds straight after a
 * transform changes. Meeting at a single point counts as overlap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/detail/Geometry2D.h"
#include "host/physics/Physics2D.h"
#include "host/object/World.h"

namespace {

using host::Vector2;

// One shape, placed by its object's transform.
struct ShapeDesc {
    // Decides which one of radius, size and points Build reads; the other two are ignored.
    enum Kind { Circle, Box, Edge } kind;
    Vector2 position;
    float angle = 0.f;  // degrees about z
    Vector2 scale{1.f, 1.f};
    float radius = 0.5f;            // Circle
    Vector2 size{1.f, 1.f};         // Box
    std::vector<Vector2> points{};  // Edge, local space

    // Places the object first, then adds the one collider that kind asks for. Each kind assigns c,
    // and a new kind needs its own case, or c is still null at SetIsTrigger. The collider belongs
    // to an object in w, so the reference must not outlive that world.
    host::Collider2D& Build(host::World& w, const std::string& name, bool trigger) const {
        host::GameObject& o = w.CreateGameObject(name);
        o.transform().SetPosition({position.x, position.y, 0.f});
        o.transform().SetEulerAngles({0.f, 0.f, angle});
        o.transform().SetLocalScale({scale.x, scale.y, 1.f});
        host::Collider2D* c = nullptr;
        switch (kind) {
            case Circle: {
                auto& circle = o.AddComponent<host::CircleCollider2D>();
                circle.SetRadius(radius);
                c = &circle;
                break;
            }
            case Box: {
                auto& box = o.AddComponent<host::BoxCollider2D>();
                box.SetSize(size);
                c = &box;
                break;
            }
            case Edge: {
                auto& edge = o.AddComponent<host::EdgeCollider2D>();
                edge.SetPoints(points);
                c = &edge;
                break;
            }
        }
        c->SetIsTrigger(trigger);
        return *c;
    }
};

// These helpers fill ShapeDesc by position, so reordering its fields means changing all three. The
// enumerator needs its ShapeDesc:: prefix because plain Circle names this function here.
ShapeDesc Circle(Vector2 at, float r, Vector2 scale = {1.f, 1.f}) {
    return {ShapeDesc::Circle, at, 0.f, scale, r, {}, {}};
}
ShapeDesc Box(Vector2 at, Vector2 size, float angle = 0.f) {
    return {ShapeDesc::Box, at, angle, {1.f, 1.f}, 0.f, size, {}};
}
ShapeDesc Edge(std::vector<Vector2> pts, Vector2 at = {}, float angle = 0.f) {
    return {ShapeDesc::Edge, at, angle, {1.f, 1.f}, 0.f, {}, std::move(pts)};
}

// One row of the table; overlap is the answer expected in both passes.
struct OverlapCase {
    const char* title;
    ShapeDesc a, b;
    bool overlap;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, ContactMatchesTheGeometry) {
    const OverlapCase& c = GetParam();
    for (bool swap : {false, true}) {  // the answer must not depend on which one is the trigger
        host::World world;
        // Exactly one of the two is a trigger: a in the first pass, b in the second.
        host::Collider2D& a = c.a.Build(world, "a", !swap);
        host::Collider2D& b = c.b.Build(world, "b", swap);
        // The contact is asked for after a frame, which gives the physics a step in which to find
        // it.
        world.RunFrame(0.02f);
        EXPECT_EQ(world.Get<host::Physics2D>().IsTouching(a, b), c.overlap)
            << c.title << (swap ? " (swapped)" : "");
    }
}

// Half the diagonal of a 2 by 2 box, about 1.414: how far its corners reach along an axis once it
// is turned 45 degrees.
const float kR2 = std::sqrt(2.f);

// Many rows sit just either side of a limit. The circle at (1.6, 1.6) is 0.849 from the corner (1,
// 1), so radius 0.8 misses and 0.9 touches. The turned box at (2.3, 2.3) has bounds starting at
// 2.3 - 1.414 = 0.886, within the other box, yet along the diagonal its face lies at 3.253 - 1 =
// 2.253, beyond the corner at 1.414. Moved to (1.6, 1.6), the face comes to 1.263 and the corner
// pokes in.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"circles overlapping", Circle({0.f, 0.f}, 1.f), Circle({1.5f, 0.f}, 1.f), true},
        OverlapCase{"circles just touching", Circle({0.f, 0.f}, 1.f), Circle({2.f, 0.f}, 1.f), true},
        OverlapCase{"circles apart", Circle({0.f, 0.f}, 1.f), Circle({2.01f, 0.f}, 1.f), false},
        OverlapCase{"circle scaled by its object", Circle({0.f, 0.f}, 1.f, {2.f, 1.f}),
                    Circle({2.8f, 0.f}, 1.f), true},
        OverlapCase{"circle inside a box", Circle({0.1f, 0.f}, 0.1f), Box({0.f, 0.f}, {4.f, 4.f}), true},
        OverlapCase{"circle against a box face", Circle({1.4f, 0.f}, 0.5f), Box({0.f, 0.f}, {2.f, 2.f}),
                    true},
        OverlapCase{"circle near a box corner, missing", Circle({1.6f, 1.6f}, 0.8f),
                    Box({0.f, 0.f}, {2.f, 2.f}), false},
        OverlapCase{"circle near a box corner, touching", Circle({1.6f, 1.6f}, 0.9f),
                    Box({0.f, 0.f}, {2.f, 2.f}), true},
        OverlapCase{"circle near a turned box's side", Circle({1.6f, 0.f}, 0.5f),
                    Box({0.f, 0.f}, {2.f, 2.f}, 45.f), true},
        OverlapCase{"boxes overlapping", Box({0.f, 0.f}, {2.f, 2.f}), Box({1.5f, 1.5f}, {2.f, 2.f}), true},
        OverlapCase{"turned box beside a corner, bounds overlap", Box({0.f, 0.f}, {2.f, 2.f}),
                    Box({2.3f, 2.3f}, {2.f, 2.f}, 45.f), false},
        OverlapCase{"turned box poking a corner", Box({0.f, 0.f}, {2.f, 2.f}),
                    Box({1.6f, 1.6f}, {2.f, 2.f}, 45.f), true},
        OverlapCase{"box inside a box", Box({0.f, 0.f}, {0.2f, 0.2f}, 30.f), Box({0.f, 0.f}, {4.f, 4.f}),
                    true},
        OverlapCase{"circle on a road", Circle({1.f, 0.45f}, 0.5f), Edge({{-3.f, 0.f}, {3.f, 0.f}}), true},
        OverlapCase{"circle above a road", Circle({1.f, 0.55f}, 0.5f), Edge({{-3.f, 0.f}, {3.f, 0.f}}),
                    false},
        OverlapCase{"circle past a road's end", Circle({3.6f, 0.f}, 0.5f), Edge({{-3.f, 0.f}, {3.f, 0.f}}),
                    false},
        OverlapCase{"circle at a bend", Circle({0.f, 0.6f}, 0.4f),
                    Edge({{-2.f, 2.f}, {0.f, 0.f}, {2.f, 2.f}}), false},
        OverlapCase{"circle over a turned road", Circle({0.45f, 1.2f}, 0.5f),
                    Edge({{-2.f, 0.f}, {2.f, 0.f}}, {}, 90.f), true},
        OverlapCase{"road crossing a box", Box({0.f, 0.f}, {1.f, 1.f}), Edge({{-3.f, 0.2f}, {3.f, -0.2f}}),
                    true},
        OverlapCase{"road inside a box", Box({0.f, 0.f}, {4.f, 4.f}), Edge({{-1.f, 0.f}, {1.f, 0.5f}}), true},
        OverlapCase{"road passing a turned box's corner", Box({0.f, 0.f}, {2.f, 2.f}, 45.f),
                    Edge({{0.f, 2.4f}, {2.4f, 0.f}}), false},
        OverlapCase{"road clipping a turned box's corner", Box({0.f, 0.f}, {2.f, 2.f}, 45.f),
                    Edge({{-1.f, 1.2f}, {1.f, 1.2f}}), true},
        OverlapCase{"crossing roads", Edge({{-1.f, -1.f}, {1.f, 1.f}}), Edge({{-1.f, 1.f}, {1.f, -1.f}}),
                    true},
        OverlapCase{"parallel roads", Edge({{-1.f, 0.f}, {1.f, 0.f}}), Edge({{-1.f, 0.1f}, {1.f, 0.1f}}),
                    false},
        OverlapCase{"roads on one line, apart", Edge({{-2.f, 0.f}, {-1.f, 0.f}}),
                    Edge({{1.f, 0.f}, {2.f, 0.f}}), false},
        OverlapCase{"one-point road touches nothing", Circle({0.f, 0.f}, 1.f), Edge({{0.f, 0.f}}), false},
        OverlapCase{"flattened box is a segment", Box({0.f, 0.f}, {2.f, 0.f}), Circle({0.5f, 0.3f}, 0.31f),
                    true},
        OverlapCase{"flattened box misses beside", Box({0.f, 0.f}, {2.f, 0.f}), Circle({0.5f, 0.3f}, 0.29f),
                    false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names and needs them
        // unique, so titles must still differ after the replacement. The cast is there because
        // isalnum is undefined for negative char values.
        std::string s = info.param.title;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// Without the bounds pre-check, points and segments on one line have no edge normal that
// separates them; the convex test must still tell them apart.
TEST(Physics2DOverlap, DegenerateConvexSetsStandAlone) {
    using host::Geometry2D::ConvexOverlap;
    // All these sets lie on y = x, so the normal (1, -1) projects every point to 0 and separates
    // nothing. Along (1, 1) they differ: seg covers 0 to 2, further 4 to 6, and point sits at 3.
    const std::vector<Vector2> seg{{0.f, 0.f}, {1.f, 1.f}};
    const std::vector<Vector2> further{{2.f, 2.f}, {3.f, 3.f}};
    const std::vector<Vector2> sharing{{1.f, 1.f}, {3.f, 3.f}};
    const std::vector<Vector2> point{{1.5f, 1.5f}};
    const std::vector<Vector2> onIt{{0.5f, 0.5f}};
    EXPECT_FALSE(ConvexOverlap(seg, further));
    EXPECT_TRUE(ConvexOverlap(seg, sharing));
    EXPECT_FALSE(ConvexOverlap(seg, point));
    EXPECT_TRUE(ConvexOverlap(seg, onIt));
    EXPECT_FALSE(ConvexOverlap(point, onIt));
    EXPECT_TRUE(ConvexOverlap(point, point));
    // A set without points overlaps nothing.
    EXPECT_FALSE(ConvexOverlap(seg, std::vector<Vector2>{}));
}

TEST(Physics2DOverlap, BoundsFollowTheTransform) {
    host::World world;
    host::GameObject& o = world.CreateGameObject("box");
    o.transform().SetPosition({10.f, 5.f, 0.f});
    o.transform().SetEulerAngles({0.f, 0.f, 45.f});
    auto& box = o.AddComponent<host::BoxCollider2D>();
    box.SetSize({2.f, 2.f});
    // No frame runs before this, so the bounds must come from the present transform: min.x is 10 -
    // 1.414 = 8.586 and max.y is 5 + 1.414 = 6.414.
    host::Bounds2D b = box.bounds();
    EXPECT_NEAR(b.min.x, 10.f - kR2, 1e-4f);
    EXPECT_NEAR(b.max.y, 5.f + kR2, 1e-4f);
    o.transform().SetEulerAngles({0.f, 0.f, 0.f});
    // Turned back, the box reaches 1 from its centre; bounds kept from the 45-degree pose would
    // give 11.414.
    EXPECT_NEAR(box.bounds().max.x, 11.f, 1e-5f);
    auto& edge = o.AddComponent<host::EdgeCollider2D>();
    EXPECT_EQ(edge.bounds().min, Vector2(10.f, 5.f)) << "an empty chain sits at its object";
}

}  // namespace
