/*
 * Checks ray and point queries against 2D colliders, and the layer names and masks that filter
 * them. Most tests build a small world, cast a ray at once without running a frame, and compare
 * collider, point, normal and distance with values worked out by hand, so a query has to see the
 * latest transform, points and enabled state. One test calls the geometry routines directly with
 * thousands of random chains to catch rounding gaps. Layer names are shared by all worlds, so
 * tests that add names do it through a guard object that resets them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/detail/Geometry2D.h"
#include "host/physics/LayerMask.h"
#include "host/object/Log.h"
#include "host/physics/Physics2D.h"
#include "host/object/Random.h"
#include "host/object/World.h"

namespace {

using host::Vector2;

// Neighbouring floats near 500, the largest distance compared with it, are about 0.00003 apart, so
// this leaves room for rounding.
constexpr float kEps = 1e-4f;

// Adds a road at the origin, unturned and unscaled, so pts are world coordinates as well. The
// world owns the collider; the reference is only good while that world lives.
host::EdgeCollider2D& MakeChain(host::World& w, const std::vector<Vector2>& pts, int layer = 0,
                                const std::string& name = "road") {
    host::GameObject& o = w.CreateGameObject(name);
    o.SetLayer(layer);
    auto& edge = o.AddComponent<host::EdgeCollider2D>();
    edge.SetPoints(pts);
    return edge;
}

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// ---- one chain, one ray ---------------------------------------------------------------

struct ChainRayCase {
    // One ray against one chain. The last three fields matter only when hits is true, so rows
    // expecting a miss leave them out. distance is the ray's length and may be infinite or
    // negative.
    const char* title;
    std::vector<Vector2> chain;
    Vector2 origin;
    Vector2 direction;
    float distance;
    bool hits;
    Vector2 point{};
    Vector2 normal{};
    float hitDistance = 0.f;
};

class ChainRay : public ::testing::TestWithParam<ChainRayCase> {};

TEST_P(ChainRay, FindsTheSurface) {
    const ChainRayCase& c = GetParam();
    host::World world;
    host::EdgeCollider2D& edge = MakeChain(world, c.chain);
    host::RaycastHit2D hit = world.Get<host::Physics2D>().Raycast(c.origin, c.direction, c.distance);
    ASSERT_EQ(static_cast<bool>(hit), c.hits) << c.title;
    if (!c.hits) {
        // A miss has to leave the collider null, since other tests here compare that pointer
        // without checking the hit first.
        EXPECT_EQ(hit.collider, nullptr);
        return;
    }
    EXPECT_EQ(hit.collider, &edge) << c.title;
    ExpectNear(hit.point, c.point, std::string(c.title) + " point");
    ExpectNear(hit.normal, c.normal, std::string(c.title) + " normal");
    EXPECT_NEAR(hit.distance, c.hitDistance, kEps) << c.title;
    // The fraction is the part of the ray's length used up, such as 5 / 10 = 0.5. It is checked
    // only where that division means something, which leaves out the endless ray.
    if (std::isfinite(c.distance) && c.distance > 0.f) {
        EXPECT_NEAR(hit.fraction, c.hitDistance / c.distance, kEps) << c.title;
    }
}

// Two segments that join at x = 0.
const std::vector<Vector2> kFlat{{-2.f, 0.f}, {0.f, 0.f}, {2.f, 0.f}};
const float kInf = host::Physics2D::kInfinity;
// About 0.7071, either component of a unit normal on a 45-degree slope.
const float kRoot = std::sqrt(0.5f);

// The normal faces back towards the ray's origin, so the same surface gives (0, 1) from above and
// (0, -1) from below. A ray starting on the chain hits at distance 0 with the normal against its
// direction, and one running along the chain's line hits the near end with its own direction
// reversed. Length counts in world units whatever the direction's size: (0, -0.25) with length 5
// still covers 5 units. On the falling slope the surface at x = 1 is at y = -3, so from y = 5 a
// length of 8 hits and 7.995 misses.
INSTANTIATE_TEST_SUITE_P(
    Physics2D, ChainRay,
    ::testing::Values(
        ChainRayCase{"from above", kFlat, {0.5f, 5.f}, {0.f, -1.f}, 10.f, true, {0.5f, 0.f}, {0.f, 1.f}, 5.f},
        ChainRayCase{
            "from below", kFlat, {0.5f, -3.f}, {0.f, 1.f}, 10.f, true, {0.5f, 0.f}, {0.f, -1.f}, 3.f},
        ChainRayCase{"exactly at the ray's length",
                     kFlat,
                     {1.f, 5.f},
                     {0.f, -1.f},
                     5.f,
                     true,
                     {1.f, 0.f},
                     {0.f, 1.f},
                     5.f},
        ChainRayCase{"just beyond the ray's length", kFlat, {1.f, 5.f}, {0.f, -1.f}, 4.999f, false},
        ChainRayCase{"exactly at the length, on a slope",
                     {{-2.f, 0.f}, {2.f, -4.f}},
                     {1.f, 5.f},
                     {0.f, -1.f},
                     8.f,
                     true,
                     {1.f, -3.f},
                     {kRoot, kRoot},
                     8.f},
        ChainRayCase{
            "just beyond, on a slope", {{-2.f, 0.f}, {2.f, -4.f}}, {1.f, 5.f}, {0.f, -1.f}, 7.995f, false},
        ChainRayCase{
            "endless ray", kFlat, {1.f, 500.f}, {0.f, -1.f}, kInf, true, {1.f, 0.f}, {0.f, 1.f}, 500.f},
        ChainRayCase{"direction need not be unit length",
                     kFlat,
                     {1.f, 5.f},
                     {0.f, -0.25f},
                     5.f,
                     true,
                     {1.f, 0.f},
                     {0.f, 1.f},
                     5.f},
        ChainRayCase{"pointing away", kFlat, {0.f, 5.f}, {0.f, 1.f}, 10.f, false},
        ChainRayCase{"past the chain's end", kFlat, {2.5f, 5.f}, {0.f, -1.f}, 10.f, false},
        ChainRayCase{"on the chain's last point",
                     kFlat,
                     {2.f, 5.f},
                     {0.f, -1.f},
                     10.f,
                     true,
                     {2.f, 0.f},
                     {0.f, 1.f},
                     5.f},
        ChainRayCase{"slope seen from above faces up-left",
                     {{-2.f, -2.f}, {2.f, 2.f}},
                     {1.f, 5.f},
                     {0.f, -1.f},
                     10.f,
                     true,
                     {1.f, 1.f},
                     {-kRoot, kRoot},
                     4.f},
        ChainRayCase{"slope seen from below faces down-right",
                     {{-2.f, -2.f}, {2.f, 2.f}},
                     {1.f, -5.f},
                     {0.f, 1.f},
                     10.f,
                     true,
                     {1.f, 1.f},
                     {kRoot, -kRoot},
                     6.f},
        ChainRayCase{"starting on the chain",
                     kFlat,
                     {0.5f, 0.f},
                     {0.f, -1.f},
                     5.f,
                     true,
                     {0.5f, 0.f},
                     {0.f, 1.f},
                     0.f},
        ChainRayCase{"starting on the chain, pointing up",
                     kFlat,
                     {0.5f, 0.f},
                     {0.f, 1.f},
                     5.f,
                     true,
                     {0.5f, 0.f},
                     {0.f, -1.f},
                     0.f},
        ChainRayCase{"through the joint of a repeated point",
                     {{-1.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {1.f, 0.f}},
                     {0.f, 3.f},
                     {0.f, -1.f},
                     5.f,
                     true,
                     {0.f, 0.f},
                     {0.f, 1.f},
                     3.f},
        ChainRayCase{"repeated points only",
                     {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
                     {0.f, 3.f},
                     {0.f, -1.f},
                     5.f,
                     false},
        ChainRayCase{"a single point", {{0.f, 0.f}}, {0.f, 3.f}, {0.f, -1.f}, 5.f, false},
        ChainRayCase{"through an uneven joint",
                     {{0.1f, 0.7f}, {0.3f + 0.1f * 3.f, 0.7f}, {1.9f, 0.7f}},
                     {0.3f + 0.1f * 3.f, 5.f},
                     {0.f, -1.f},
                     10.f,
                     true,
                     {0.6f, 0.7f},
                     {0.f, 1.f},
                     4.3f},
        ChainRayCase{"along the chain's own line",
                     kFlat,
                     {-5.f, 0.f},
                     {1.f, 0.f},
                     10.f,
                     true,
                     {-2.f, 0.f},
                     {-1.f, 0.f},
                     3.f},
        ChainRayCase{"parallel beside the chain", kFlat, {-5.f, 0.5f}, {1.f, 0.f}, 10.f, false},
        ChainRayCase{"zero direction", kFlat, {0.f, 5.f}, {0.f, 0.f}, 10.f, false},
        ChainRayCase{"negative length", kFlat, {0.f, 5.f}, {0.f, -1.f}, -1.f, false},
        ChainRayCase{"not-a-number origin", kFlat, {NAN, 5.f}, {0.f, -1.f}, 10.f, false}),
    [](const auto& info) {
        // Titles become test names, so they must stay unique after this replacement.
        std::string s = info.param.title;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// Float rounding must never let a ray slip between two segments of a chain, nor miss the
// segment it was computed to start on. A double-precision check is the referee.
TEST(Physics2DRaycast, RoundingNeverLetsARayThrough) {
    // Solves o + t * d = a + u * (b - a) with cross products; t is how far along the ray the
    // crossing lies and u how far along the segment. For o (0, 1), d (0, -1), a (-1, 0) and b (1,
    // 0), den is 2, t is 2 / 2 = 1 and u is 1 / 2 = 0.5, a hit. t has no upper limit here, which
    // is fine because the rays below start at most about 20 units from the joint and are 100 long.
    auto hitsExactly = [](Vector2 o, Vector2 d, Vector2 a, Vector2 b) {
        double sx = double(b.x) - a.x, sy = double(b.y) - a.y;
        double den = double(d.x) * sy - double(d.y) * sx;
        double apx = double(a.x) - o.x, apy = double(a.y) - o.y;
        double t = (apx * sy - apy * sx) / den, u = (apx * d.y - apy * d.x) / den;
        return t >= 0.0 && u >= 0.0 && u <= 1.0;
    };
    // The seed is fixed so that a failing run can be repeated.
    host::Random rng(11);
    int slipped = 0, missedStart = 0, aimed = 0;
    for (int i = 0; i < 4000; ++i) {
        // Far from zero, floats are coarse: beyond 2048 they are about 0.00024 apart, so rounding
        // of the points is large enough to matter. Each next x is at least 0.05 further on, which
        // rules out repeated points and vertical segments.
        float x0 = rng.Range(-3000.f, 3000.f);
        Vector2 a{x0, rng.Range(-5.f, 5.f)};
        Vector2 v{a.x + rng.Range(0.05f, 3.f), rng.Range(-5.f, 5.f)};
        Vector2 b{v.x + rng.Range(0.05f, 3.f), rng.Range(-5.f, 5.f)};
        const std::vector<Vector2> chain{a, v, b};
        // Between 190 and 350 degrees the sine is negative, so each ray points downwards.
        float angle = rng.Range(190.f, 350.f) * host::kDeg2Rad;
        Vector2 d{std::cos(angle), std::sin(angle)};
        Vector2 o = v - d * rng.Range(0.5f, 20.f);  // aimed at the joint
        host::Geometry2D::RayHit hit;
        // Rounding in o can turn the ray slightly off the joint, even past both segments where the
        // chain bends. Only rays that the double-precision check says do hit are counted, and
        // RayChain must then find each of them.
        if (hitsExactly(o, d, a, v) || hitsExactly(o, d, v, b)) {
            ++aimed;
            slipped += !host::Geometry2D::RayChain(o, d, 100.f, chain, hit);
        }
        // The computed start is rounded too, so it can land slightly to either side of the
        // segment.
        Vector2 start = a + (v - a) * rng.value();
        // At right angles to the segment and downwards, since v.x is greater than a.x. A start
        // rounded to just below the line is therefore already moving away from it.
        Vector2 away = Vector2{(v - a).y, -(v - a).x}.normalized();
        // The hit is still required in that case, and within 0.001 of the start, so that slack in
        // the test does not turn into a hit further off.
        bool found = host::Geometry2D::RaySegment(start, away, 1.f, a, v, hit);
        missedStart += !found || hit.distance > 1e-3f;
    }
    // Keeps the zero counts below from passing merely because hardly any ray was really aimed at
    // the chain.
    EXPECT_GT(aimed, 3000);
    EXPECT_EQ(slipped, 0);
    EXPECT_EQ(missedStart, 0);
}

// ---- shapes placed by their transform -------------------------------------------------------

TEST(Physics2DRaycast, ChainFollowsPositionRotationScaleAndParents) {
    host::World world;
    host::GameObject& parent = world.CreateGameObject("holder");
    parent.transform().SetPosition({10.f, 2.f, 0.f});
    host::GameObject& child = world.CreateGameObject("road", &parent);
    child.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    child.transform().SetLocalScale({2.f, 2.f, 1.f});
    auto& edge = child.AddComponent<host::EdgeCollider2D>();
    edge.SetPoints(std::vector<Vector2>{{-1.f, 0.f}, {1.f, 0.f}});
    // The offset is added before scale and rotation: local x from -1 to 1 becomes -0.5 to 1.5,
    // doubled -1 to 3, and turned upwards from the parent's y of 2 gives 1 to 5.
    edge.SetOffset({0.5f, 0.f});
    // Local x maps to world +y (turned 90 degrees), doubled: from (10, 1) to (10, 5).
    auto& physics = world.Get<host::Physics2D>();
    host::RaycastHit2D hit = physics.Raycast({5.f, 4.f}, {1.f, 0.f}, 10.f);
    ASSERT_TRUE(hit);
    ExpectNear(hit.point, {10.f, 4.f}, "turned chain");
    ExpectNear(hit.normal, {-1.f, 0.f}, "turned chain normal");
    EXPECT_FALSE(physics.Raycast({5.f, 0.5f}, {1.f, 0.f}, 10.f)) << "below the moved chain's start";

    // Only the parent moves and no frame runs, so the child's shape must be worked out afresh. The
    // chain is now at x = 20: the old ray ends at 15 and misses, while the one from 15 reaches it.
    parent.transform().SetPosition({20.f, 2.f, 0.f});
    EXPECT_FALSE(physics.Raycast({5.f, 4.f}, {1.f, 0.f}, 10.f)) << "stale shape after the parent moved";
    EXPECT_TRUE(physics.Raycast({15.f, 4.f}, {1.f, 0.f}, 10.f));

    // The local y of 5 doubles to 10 and the quarter turn makes it -10 in x, so the chain moves
    // from x = 20 to x = 10.
    edge.SetPoints(std::vector<Vector2>{{-1.f, 5.f}, {1.f, 5.f}});
    hit = physics.Raycast({0.f, 3.f}, {1.f, 0.f}, 30.f);
    ASSERT_TRUE(hit) << "new points take effect at once";
    EXPECT_NEAR(hit.point.x, 10.f, kEps);
}

TEST(Physics2DRaycast, CirclesAndBoxes) {
    struct Case {
        const char* title;
        // Adds the collider to the given object and returns it, so the loop can check that the hit
        // names this very one.
        std::function<host::Collider2D&(host::GameObject&)> add;
        Vector2 origin, dir;
        Vector2 point, normal;
        float distance;
    };
    auto circle = [](float r, Vector2 off) {
        // The inner lambda runs after the outer one has returned, so it captures by value. The
        // return type is spelled out because a deduced one would be a copy instead of a reference.
        return [r, off](host::GameObject& o) -> host::Collider2D& {
            auto& c = o.AddComponent<host::CircleCollider2D>();
            c.SetRadius(r);
            c.SetOffset(off);
            return c;
        };
    };
    auto box = [](Vector2 size, float angle) {
        return [size, angle](host::GameObject& o) -> host::Collider2D& {
            o.transform().SetEulerAngles({0.f, 0.f, angle});
            auto& b = o.AddComponent<host::BoxCollider2D>();
            b.SetSize(size);
            return b;
        };
    };
    // For the turned box the upper edge at x = 0.5 is at 1.414 - 0.5 = 0.914, so a ray from y = 5
    // travels 4.086. A ray that starts inside a shape hits at once: distance 0, the point at its
    // origin and the normal against its direction.
    const Case cases[] = {
        {"circle from the left", circle(1.f, {}), {-5.f, 0.f}, {1.f, 0.f}, {-1.f, 0.f}, {-1.f, 0.f}, 4.f},
        {"circle with offset from above",
         circle(0.5f, {0.f, 2.f}),
         {0.f, 5.f},
         {0.f, -1.f},
         {0.f, 2.5f},
         {0.f, 1.f},
         2.5f},
        {"starting inside a circle", circle(1.f, {}), {0.2f, 0.f}, {1.f, 0.f}, {0.2f, 0.f}, {-1.f, 0.f}, 0.f},
        {"box from below", box({2.f, 2.f}, 0.f), {0.5f, -4.f}, {0.f, 1.f}, {0.5f, -1.f}, {0.f, -1.f}, 3.f},
        {"box turned 45 degrees, from above",
         box({2.f, 2.f}, 45.f),
         {0.5f, 5.f},
         {0.f, -1.f},
         {0.5f, std::sqrt(2.f) - 0.5f},
         {kRoot, kRoot},
         5.f - (std::sqrt(2.f) - 0.5f)},
        {"starting inside a box", box({2.f, 2.f}, 0.f), {0.f, 0.f}, {0.f, -1.f}, {0.f, 0.f}, {0.f, 1.f}, 0.f},
    };
    for (const Case& c : cases) {
        // A new world for each case, so that earlier shapes cannot stop the ray.
        host::World world;
        host::GameObject& o = world.CreateGameObject("shape");
        host::Collider2D& col = c.add(o);
        host::RaycastHit2D hit = world.Get<host::Physics2D>().Raycast(c.origin, c.dir, 10.f);
        ASSERT_TRUE(hit) << c.title;
        EXPECT_EQ(hit.collider, &col) << c.title;
        ExpectNear(hit.point, c.point, std::string(c.title) + " point");
        ExpectNear(hit.normal, c.normal, std::string(c.title) + " normal");
        EXPECT_NEAR(hit.distance, c.distance, kEps) << c.title;
    }
}

// ---- several colliders ----------------------------------------------------------------------

TEST(Physics2DRaycast, ClosestOfSeveralWinsAndTiesGoToTheOlder) {
    host::World world;
    MakeChain(world, {{-5.f, -3.f}, {5.f, -3.f}}, 0, "far");
    // Created between a further and a middle road, so neither the first nor the last one made is
    // the right answer. The twin added later lies at exactly the same height, which makes the tie.
    host::EdgeCollider2D& nearest = MakeChain(world, {{-5.f, -1.f}, {5.f, -1.f}}, 0, "near");
    MakeChain(world, {{-5.f, -2.f}, {5.f, -2.f}}, 0, "middle");
    host::EdgeCollider2D& twin = MakeChain(world, {{-5.f, -1.f}, {5.f, -1.f}}, 0, "twin");
    auto& physics = world.Get<host::Physics2D>();

    host::RaycastHit2D hit = physics.Raycast({0.f, 0.f}, {0.f, -1.f}, 5.f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &nearest);
    EXPECT_EQ(hit.collider->GetInstanceID(), nearest.GetInstanceID());
    EXPECT_NE(nearest.GetInstanceID(), twin.GetInstanceID()) << "each road needs its own id";

    // The tie-break must not depend on the order the colliders were (re)registered in.
    nearest.SetEnabled(false);
    // The twin stayed enabled throughout, so a search that favours the longest registered collider
    // would now pick it. The older road must still win.
    nearest.SetEnabled(true);
    EXPECT_EQ(physics.Raycast({0.f, 0.f}, {0.f, -1.f}, 5.f).collider, &nearest);
}

// Layer names of the test's own for one test; the host's alone afterwards.
struct TestLayers {
    // Starts from a reset, so names left by anything run earlier cannot make AddLayer fail. These
    // are EXPECT checks because GoogleTest's ASSERT macros return from the function and cannot be
    // used in a constructor.
    TestLayers() {
        host::LayerMask::ResetLayers();
        EXPECT_TRUE(host::LayerMask::AddLayer(5, "UI"));
        EXPECT_TRUE(host::LayerMask::AddLayer(8, "Ground"));
        EXPECT_TRUE(host::LayerMask::AddLayer(9, "Player"));
        EXPECT_TRUE(host::LayerMask::AddLayer(10, "Item"));
    }
    // Runs even when an ASSERT ends the test early, so the added names never reach the next test.
    ~TestLayers() { host::LayerMask::ResetLayers(); }
};

TEST(Physics2DRaycast, LayerMaskFilters) {
    TestLayers layers;
    host::World world;
    const int road = host::LayerMask::NameToLayer("Ground");
    ASSERT_GE(road, 0);
    host::EdgeCollider2D& snow = MakeChain(world, {{-5.f, 0.f}, {5.f, 0.f}}, road, "snow");
    // Lies above the snow, so the ray from y = 5 meets it first, at distance 3. The snow is found
    // only when the mask leaves this road out.
    host::EdgeCollider2D& plain = MakeChain(world, {{-5.f, 2.f}, {5.f, 2.f}}, 0, "plain");
    auto& physics = world.Get<host::Physics2D>();
    struct Case {
        int mask;
        host::Collider2D* expected;
    };
    // Each mask has one bit per layer: Ground is 1 << 8 = 256, and with Default, bit 0, it is 257.
    // Item is a known layer with no collider on it, so that ray finds nothing.
    const Case cases[] = {
        {host::LayerMask::GetMask({"Ground"}), &snow},
        {host::LayerMask::GetMask({"Ground", "Default"}), &plain},
        {host::LayerMask::kEverything, &plain},
        {host::LayerMask::GetMask({"Default"}), &plain},
        {host::LayerMask::GetMask({"Item"}), nullptr},
        {host::LayerMask::kNothing, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(physics.Raycast({0.f, 5.f}, {0.f, -1.f}, 10.f, c.mask).collider, c.expected)
            << "mask " << c.mask;

    // The ray uses the default mask here and still passes this road. Shifting a 32-bit value by 40
    // is undefined, so the layer's range has to be checked before its bit is.
    plain.gameObject().SetLayer(40);  // not a layer: no mask can select it
    EXPECT_EQ(physics.Raycast({0.f, 5.f}, {0.f, -1.f}, 10.f).collider, &snow);
}

TEST(Physics2DRaycast, TriggersCanBeLeftOutOfQueries) {
    host::World world;
    host::EdgeCollider2D& solid = MakeChain(world, {{-5.f, 0.f}, {5.f, 0.f}}, 0, "solid");
    host::GameObject& zone = world.CreateGameObject("zone");
    // With the default radius of 0.5 the circle covers y from 1.5 to 2.5 once it is moved, which
    // puts it in the ray's way above the solid road.
    zone.AddComponent<host::CircleCollider2D>().SetIsTrigger(true);
    zone.transform().SetPosition({0.f, 2.f, 0.f});
    auto& physics = world.Get<host::Physics2D>();
    EXPECT_NE(physics.Raycast({0.f, 5.f}, {0.f, -1.f}, 10.f).collider, &solid);
    // The setting covers point queries as well: the last check asks at the circle's own centre and
    // finds nothing.
    physics.SetQueriesHitTriggers(false);
    EXPECT_EQ(physics.Raycast({0.f, 5.f}, {0.f, -1.f}, 10.f).collider, &solid);
    EXPECT_EQ(physics.OverlapPoint({0.f, 2.f}), nullptr);
}

struct RemovalCase {
    const char* title;
    // Takes the collider out of the queries, by way of itself, its object or the parent.
    std::function<void(host::World&, host::EdgeCollider2D&)> remove;
    std::function<void(host::World&, host::EdgeCollider2D&)> restore;  // null: gone for good
};

class RemovedCollider : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovedCollider, IsNotHit) {
    const RemovalCase& c = GetParam();
    host::World world;
    // The road hangs below a parent so that one case can switch off the parent alone.
    host::GameObject& holder = world.CreateGameObject("holder");
    host::GameObject& obj = world.CreateGameObject("road", &holder);
    auto& edge = obj.AddComponent<host::EdgeCollider2D>();
    edge.SetPoints(std::vector<Vector2>{{-5.f, 0.f}, {5.f, 0.f}});
    auto& physics = world.Get<host::Physics2D>();
    // Shows that the ray does hit beforehand; otherwise the misses below would prove nothing.
    ASSERT_TRUE(physics.Raycast({0.f, 1.f}, {0.f, -1.f}, 2.f));

    c.remove(world, edge);
    EXPECT_FALSE(physics.Raycast({0.f, 1.f}, {0.f, -1.f}, 2.f)) << c.title;
    EXPECT_EQ(physics.OverlapPoint({0.f, 0.f}), nullptr) << c.title;
    if (!c.restore) {
        // When the collider is gone for good, the physics must also have dropped it from its
        // count. After this edge refers to a destroyed object and must not be used.
        EXPECT_EQ(physics.colliderCount(), 0u);
        return;
    }
    c.restore(world, edge);
    EXPECT_TRUE(physics.Raycast({0.f, 1.f}, {0.f, -1.f}, 2.f)) << c.title << " (restored)";
}

INSTANTIATE_TEST_SUITE_P(
    Physics2D, RemovedCollider,
    ::testing::Values(
        RemovalCase{"disabled", [](host::World&, host::EdgeCollider2D& e) { e.SetEnabled(false); },
                    [](host::World&, host::EdgeCollider2D& e) { e.SetEnabled(true); }},
        RemovalCase{"object deactivated",
                    [](host::World&, host::EdgeCollider2D& e) { e.gameObject().SetActive(false); },
                    [](host::World&, host::EdgeCollider2D& e) { e.gameObject().SetActive(true); }},
        RemovalCase{"parent deactivated",
                    [](host::World&, host::EdgeCollider2D& e) { e.gameObject().parent()->SetActive(false); },
                    [](host::World&, host::EdgeCollider2D& e) { e.gameObject().parent()->SetActive(true); }},
        RemovalCase{"object destroyed",
                    [](host::World& w, host::EdgeCollider2D& e) {
                        // The checks come after a frame of zero length, so this case does not
                        // require Destroy to take effect at once.
                        w.Destroy(&e.gameObject());
                        w.RunFrame(0.f);
                    },
                    nullptr},
        RemovalCase{"collider destroyed",
                    [](host::World& w, host::EdgeCollider2D& e) {
                        w.Destroy(&e);
                        w.RunFrame(0.f);
                    },
                    nullptr}),
    [](const auto& info) {
        // These titles hold only letters and spaces, so replacing the spaces is enough; a title
        // with other punctuation would need the fuller replacement used for the chain rays.
        std::string s = info.param.title;
        for (char& ch : s)
            if (ch == ' ') ch = '_';
        return s;
    });

TEST(Physics2DRaycast, InactiveTemplateColliderJoinsOnActivation) {
    host::World world;
    host::ObjectTemplate tpl{
        "Road", [](host::GameObject& o) {
            o.AddComponent<host::EdgeCollider2D>().SetPoints(std::vector<Vector2>{{-1.f, 0.f}, {1.f, 0.f}});
        }};
    // The last argument leaves the new object inactive. Both rays are the same, so activation
    // alone has to make the difference.
    host::GameObject& obj = world.Instantiate(tpl, nullptr, false);
    auto& physics = world.Get<host::Physics2D>();
    EXPECT_FALSE(physics.Raycast({0.f, 1.f}, {0.f, -1.f}, 2.f));
    obj.SetActive(true);
    EXPECT_TRUE(physics.Raycast({0.f, 1.f}, {0.f, -1.f}, 2.f));
}

TEST(Physics2DRaycast, OverlapPointFindsTheShapeUnderAPoint) {
    host::World world;
    host::GameObject& a = world.CreateGameObject("a");
    auto& circle = a.AddComponent<host::CircleCollider2D>();
    host::GameObject& b = world.CreateGameObject("b");
    b.transform().SetPosition({3.f, 0.f, 0.f});
    auto& box = b.AddComponent<host::BoxCollider2D>();
    host::EdgeCollider2D& edge = MakeChain(world, {{-5.f, 4.f}, {5.f, 4.f}});
    auto& physics = world.Get<host::Physics2D>();
    // The point is 0.424 from the circle's centre, within the default radius of 0.5. The default
    // box is 1 by 1, so around x = 3 it ends at 3.5, and its border counts as inside. A chain has
    // no thickness: a point on it is found, one 0.1 above is not.
    EXPECT_EQ(physics.OverlapPoint({0.3f, 0.3f}), &circle);
    EXPECT_EQ(physics.OverlapPoint({3.5f, -0.5f}), &box) << "on the box's corner";
    EXPECT_EQ(physics.OverlapPoint({1.f, 4.f}), &edge);
    EXPECT_EQ(physics.OverlapPoint({1.f, 4.1f}), nullptr);
    // Between the circle, which ends at x = 0.5, and the box, which starts at 2.5.
    EXPECT_EQ(physics.OverlapPoint({1.5f, 0.f}), nullptr);
}

// ---- refused input --------------------------------------------------------------------------

TEST(Physics2DRaycast, BrokenGeometryIsRefusedAndLogged) {
    host::World world;
    host::EdgeCollider2D& edge = MakeChain(world, {{-1.f, 0.f}, {1.f, 0.f}});
    host::LogCapture log;
    // One infinite coordinate refuses the whole list, so the chain keeps its two earlier points
    // instead of taking the good one.
    EXPECT_FALSE(edge.SetPoints(std::vector<Vector2>{{0.f, 0.f}, {INFINITY, 1.f}}));
    EXPECT_EQ(edge.pointCount(), 2);
    EXPECT_TRUE(log.Contains("EdgeCollider2D"));

    host::GameObject& o = world.CreateGameObject("ball");
    auto& c = o.AddComponent<host::CircleCollider2D>();
    // Negative and not-a-number values are both turned away, leaving the default 0.5. The size and
    // the offset below likewise keep their earlier values.
    c.SetRadius(-1.f);
    c.SetRadius(NAN);
    EXPECT_EQ(c.radius(), 0.5f);
    auto& b = o.AddComponent<host::BoxCollider2D>();
    b.SetSize({-1.f, 1.f});
    EXPECT_EQ(b.size(), Vector2(1.f, 1.f));
    c.SetOffset({NAN, 0.f});
    EXPECT_EQ(c.offset(), Vector2());
    EXPECT_EQ(log.Count("refused"), 4);

    // A broken transform makes the shape inert rather than poisoning every query.
    c.SetIsTrigger(true);
    auto& physics = world.Get<host::Physics2D>();
    // The ball's circle and box and the road all meet at the origin, yet exactly one contact is
    // expected, with the circle as the only trigger.
    world.RunFrame(0.02f);
    ASSERT_EQ(physics.contactCount(), 1u);
    o.transform().SetPosition({NAN, 0.f, 0.f});
    // Before the move the ball's top was in the way of this ray. With its position not a number it
    // is passed over, and the road behind it is still found.
    EXPECT_EQ(physics.Raycast({0.f, 5.f}, {0.f, -1.f}, 10.f).collider, &edge);
    // Contacts are brought up to date by a frame, so one has to run before the lost contact is
    // checked.
    world.RunFrame(0.02f);
    EXPECT_EQ(physics.contactCount(), 0u);
}

// ---- layer names --------------------------------------------------------------------------

TEST(LayerMask, NamesAndMasks) {
    TestLayers layers;
    struct Case {
        const char* name;
        int layer;
    };
    // Each pair is looked up in both directions. Default is there without being added by
    // TestLayers.
    const Case known[] = {{"Default", 0}, {"UI", 5}, {"Ground", 8}, {"Player", 9}, {"Item", 10}};
    for (const Case& c : known) {
        EXPECT_EQ(host::LayerMask::NameToLayer(c.name), c.layer) << c.name;
        EXPECT_EQ(host::LayerMask::LayerToName(c.layer), c.name);
    }
    EXPECT_EQ(host::LayerMask::NameToLayer("ground"), -1) << "names are exact";
    EXPECT_EQ(host::LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(host::LayerMask::LayerToName(-1), "");
    EXPECT_EQ(host::LayerMask::LayerToName(32), "");
    // Bits are combined: 256 | 512 = 768.
    EXPECT_EQ(host::LayerMask::GetMask({"Ground", "Player"}), (1 << 8) | (1 << 9));

    host::LogCapture log;
    // An unknown name is logged and adds no bit, while the known one still counts.
    EXPECT_EQ(host::LayerMask::GetMask({"Ground", "NoSuchLayer"}), 1 << 8);
    EXPECT_TRUE(log.Contains("NoSuchLayer"));

    host::LayerMask mask = host::LayerMask::GetMask({"Item"});
    EXPECT_TRUE(mask.Contains(10));
    EXPECT_FALSE(mask.Contains(8));
    // Even with each bit set, a layer outside the range is not contained; a shift by a negative
    // count would be undefined. Layer 31, checked next, is the highest valid one and uses the top
    // bit of a 32-bit mask.
    EXPECT_FALSE(host::LayerMask(host::LayerMask::kEverything).Contains(-3));
    EXPECT_TRUE(host::LayerMask(host::LayerMask::kEverything).Contains(31));
}

TEST(LayerMask, HostNamesOnlyDefault) {
    // Resets by itself because it wants the names without the ones TestLayers adds.
    host::LayerMask::ResetLayers();
    EXPECT_EQ(host::LayerMask::NameToLayer("Default"), 0);
    for (int layer = 1; layer < host::LayerMask::kLayerCount; ++layer)
        EXPECT_EQ(host::LayerMask::LayerToName(layer), "") << layer;
}

TEST(LayerMask, AddLayerFillsOnlyFreeSlots) {
    TestLayers layers;
    host::LogCapture log;
    EXPECT_TRUE(host::LayerMask::AddLayer(30, "Scenery"));
    EXPECT_TRUE(host::LayerMask::AddLayer(30, "Scenery")) << "naming a slot again the same way";
    EXPECT_EQ(host::LayerMask::NameToLayer("Scenery"), 30);
    EXPECT_EQ(host::LayerMask::GetMask({"Scenery"}), 1 << 30);
    // Nothing has been logged so far, so the five lines counted below come from the refusals
    // alone.
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(host::LayerMask::AddLayer(30, "Other")) << "slot taken";
    EXPECT_FALSE(host::LayerMask::AddLayer(31, "Ground")) << "name taken";
    EXPECT_FALSE(host::LayerMask::AddLayer(32, "Beyond"));
    EXPECT_FALSE(host::LayerMask::AddLayer(-1, "Before"));
    // An empty name is refused because LayerToName uses it to mean that a slot has no name.
    EXPECT_FALSE(host::LayerMask::AddLayer(29, ""));
    EXPECT_EQ(log.Lines().size(), 5u);
    // The refused name must not have been written to the slot: 31 was free, but Ground already
    // belongs to 8.
    EXPECT_EQ(host::LayerMask::LayerToName(31), "");
}

}  // namespace
