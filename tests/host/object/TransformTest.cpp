#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "host/object/World.h"
#include "host/physics/CircleCollider2D.h"

namespace {

using host::GameObject;
using host::Vector3;

// A child's world pose and its collider's place are kept between questions; each change on
// the way up (the object, a parent, a grandparent, a new parent) must show in the next answer.
struct Family {
    host::World world;
    GameObject& grand = world.CreateGameObject("Grand");
    GameObject& parent = world.CreateGameObject("Parent", &grand);
    GameObject& other = world.CreateGameObject("Other");
    GameObject& child = world.CreateGameObject("Child", &parent);
    host::CircleCollider2D& circle = child.AddComponent<host::CircleCollider2D>();

    Family() {
        parent.transform().SetLocalPosition({10, 0, 0});
        other.transform().SetLocalPosition({-5, 0, 0});
        child.transform().SetLocalPosition({1, 0, 0});
        circle.SetRadius(0.5f);
    }
};

struct ChangeCase {
    const char* title;
    std::function<void(Family&)> change;
    Vector3 position;  // the child's, afterwards
    float angle;       // the child's rotation about z in degrees, afterwards
    float radius;      // the collider's half width in the world, afterwards
};

class TransformChange : public ::testing::TestWithParam<ChangeCase> {};

float Degrees(float a) { return std::fmod(a + 720.f, 360.f); }

TEST_P(TransformChange, ShowsInTheNextAnswer) {
    const ChangeCase& c = GetParam();
    Family f;
    host::Transform& t = f.child.transform();
    // Asked first, so that whatever is kept is kept from before the change.
    EXPECT_NEAR(t.position().x, 11.f, 1e-5f);
    EXPECT_NEAR(Degrees(t.eulerAngles().z), 0.f, 1e-3f);
    EXPECT_NEAR(f.circle.bounds().center().x, 11.f, 1e-5f);
    c.change(f);
    for (int ask = 0; ask < 2; ++ask) {  // the second answer comes from what was kept
        EXPECT_NEAR(t.position().x, c.position.x, 1e-4f) << c.title;
        EXPECT_NEAR(t.position().y, c.position.y, 1e-4f) << c.title;
        EXPECT_NEAR(Degrees(t.eulerAngles().z), c.angle, 1e-2f) << c.title;
        const host::Bounds2D b = f.circle.bounds();
        EXPECT_NEAR(b.center().x, c.position.x, 1e-4f) << c.title;
        EXPECT_NEAR(b.center().y, c.position.y, 1e-4f) << c.title;
        EXPECT_NEAR(b.size().x * 0.5f, c.radius, 1e-4f) << c.title;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Transform, TransformChange,
    ::testing::Values(
        ChangeCase{"ParentMoved", [](Family& f) { f.parent.transform().SetPosition({20, 5, 0}); }, {21, 5, 0}, 0.f,
                   0.5f},
        ChangeCase{"ParentTurned", [](Family& f) { f.parent.transform().SetLocalEulerAngles({0, 0, 90}); },
                   {10, 1, 0}, 90.f, 0.5f},
        ChangeCase{"GrandparentScaled", [](Family& f) { f.grand.transform().SetLocalScale({2, 2, 1}); },
                   {22, 0, 0}, 0.f, 1.f},
        ChangeCase{"GrandparentRotated", [](Family& f) { f.grand.transform().Rotate({0, 0, 180}); },
                   {-11, 0, 0}, 180.f, 0.5f},
        ChangeCase{"GrandparentTurnedInTheWorld",
                   [](Family& f) { f.grand.transform().SetRotation(host::Quaternion::Euler({0, 0, 180})); },
                   {-11, 0, 0}, 180.f, 0.5f},
        ChangeCase{"NewParent", [](Family& f) { f.child.SetParent(&f.other, false); }, {-4, 0, 0}, 0.f, 0.5f},
        ChangeCase{"OwnPositionSet", [](Family& f) { f.child.transform().SetPosition({3, 4, 0}); }, {3, 4, 0},
                   0.f, 0.5f},
        ChangeCase{"ParentDetachedKeepingItsPlace",
                   [](Family& f) {
                       f.grand.transform().SetLocalPosition({0, 7, 0});
                       f.child.transform().position();  // kept with the grandparent moved
                       f.parent.SetParent(nullptr, false);
                   },
                   {11, 0, 0}, 0.f, 0.5f}),
    [](const auto& info) { return std::string(info.param.title); });

// A turn by no angle skips its arithmetic: what it gives back must be what the arithmetic
// gives, to the bit (NaN as NaN), whatever the vector: zeros of both signs, numbers tiny
// and huge, infinities.
TEST(Quaternion, TurnByNoAngleGivesWhatTheArithmeticGives) {
    const auto spelledOut = [](host::Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.f;
        return v + t * q.w + Vector3::Cross(u, t);
    };
    const auto same = [](float a, float b) {
        return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float parts[] = {0.f, -0.f, 1.f, -2.5f, 1e-40f, -3e38f, inf, -inf, std::nanf("")};
    const host::Quaternion turns[] = {{}, host::Quaternion{}.Inverse(), {0.f, -0.f, 0.f, 1.f},
                                      host::Quaternion::Euler(0.f, 0.f, 90.f)};
    for (const host::Quaternion& q : turns)
        for (float x : parts)
            for (float y : parts)
                for (float z : parts) {
                    const Vector3 v{x, y, z};
                    const Vector3 got = q * v, want = spelledOut(q, v);
                    ASSERT_TRUE(same(got.x, want.x) && same(got.y, want.y) && same(got.z, want.z))
                        << "q " << q.x << " " << q.y << " " << q.z << " " << q.w << ", v " << x << " " << y
                        << " " << z;
                }
}

}  // namespace
