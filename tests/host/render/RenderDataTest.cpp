/*
 * Checks the data that sprites, materials, meshes and lines hand to drawing: sizes, world-space
 * bounds, sharing, and the refusal of bad input. Most tests build an object in a small World, set
 * its transform and compare the renderer's bounds with figures worked out by hand, through one
 * common helper. Refused input must leave the earlier data in place, and where a LogCapture is
 * present its line count shows that refusals were reported.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/object/GameObject.h"
#include "host/render/LineRenderer.h"
#include "host/object/Log.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Sprite.h"
#include "host/render/SpriteRenderer.h"
#include "host/object/World.h"

namespace {

using host::Bounds;
using host::Vector3;

// Compares x and y only; z values given by the callers are not checked. The title tells which case
// failed.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 size, const char* title) {
    EXPECT_NEAR(b.center.x, center.x, 1e-4f) << title;
    EXPECT_NEAR(b.center.y, center.y, 1e-4f) << title;
    EXPECT_NEAR(b.size.x, size.x, 1e-4f) << title;
    EXPECT_NEAR(b.size.y, size.y, 1e-4f) << title;
}

TEST(RenderSprite, SizesInWorldUnitsAndPixels) {
    host::Sprite s("Decor", host::Sprite::Shape::RoundedBox, {2.f, 1.f});
    // At the initial 100 pixels per unit, 2 x 1 units make 200 x 100 pixels; the 50 set next
    // halves both.
    EXPECT_EQ(s.rect(), (host::Rect{0, 0, 200, 100}));
    s.SetPixelsPerUnit(50.f);
    s.SetPixelsPerUnit(-1.f);  // refused
    EXPECT_EQ(s.rect(), (host::Rect{0, 0, 100, 50}));
    s.SetCornerRadius(3.f);
    EXPECT_FLOAT_EQ(s.cornerRadius(), 0.5f);  // never more than half the short side
    // The pivot is the sprite's origin, so with the lower left corner there the centre lies at
    // half the size, (1, 0.5).
    s.SetPivot({0, 0});
    ExpectBounds(s.bounds(), {1.f, 0.5f, 0}, {2.f, 1.f, 0}, "pivot at lower left");
}

struct SpriteBoundsCase {
    const char* title;
    // A fraction of the size: (0, 0) is the lower left corner and (0.5, 0.5) the centre.
    host::Vector2 pivot;
    Vector3 position, scale, euler;
    bool flipX;
    // The expected box in world space, aligned with the axes even when the object is turned.
    Vector3 center, size;
};

class RenderSpriteBounds : public ::testing::TestWithParam<SpriteBoundsCase> {};

TEST_P(RenderSpriteBounds, FollowTheTransform) {
    const auto& c = GetParam();
    host::World world;
    host::Sprite sprite("Wall", host::Sprite::Shape::Box, {2.f, 1.f});
    sprite.SetPivot(c.pivot);
    host::GameObject& go = world.CreateGameObject("Wall");
    go.transform().SetPosition(c.position);
    go.transform().SetLocalScale(c.scale);
    go.transform().SetLocalEulerAngles(c.euler);
    auto& r = go.AddComponent<host::SpriteRenderer>();
    r.SetSprite(&sprite);
    r.SetFlipX(c.flipX);
    ExpectBounds(r.bounds(), c.center, c.size, c.title);
}

// Flipping mirrors about the pivot and not the centre: a sprite spanning 0 to 2 in x then spans -2
// to 0, so its centre moves to -1. A negative scale must still give a positive size, and a quarter
// turn swaps 2 x 1 into 1 x 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSpriteBounds,
    ::testing::Values(
        SpriteBoundsCase{"Centred", {0.5f, 0.5f}, {3, 4, 0}, {1, 1, 1}, {}, false, {3, 4, 0}, {2, 1, 0}},
        SpriteBoundsCase{"Scaled", {0.5f, 0.5f}, {3, 4, 0}, {2, 3, 1}, {}, false, {3, 4, 0}, {4, 3, 0}},
        SpriteBoundsCase{"PivotLowerLeft", {0, 0}, {0, 0, 0}, {1, 1, 1}, {}, false, {1, 0.5f, 0}, {2, 1, 0}},
        SpriteBoundsCase{
            "FlippedAboutThePivot", {0, 0}, {0, 0, 0}, {1, 1, 1}, {}, true, {-1, 0.5f, 0}, {2, 1, 0}},
        SpriteBoundsCase{
            "MirroredByNegativeScale", {0.5f, 0.5f}, {1, 0, 0}, {-1, 1, 1}, {}, false, {1, 0, 0}, {2, 1, 0}},
        SpriteBoundsCase{
            "QuarterTurn", {0.5f, 0.5f}, {0, 0, 0}, {1, 1, 1}, {0, 0, 90}, false, {0, 0, 0}, {1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.title); });

// Bounds stay usable without a sprite: zero size at the object's position, not at the world
// origin.
TEST(RenderSprite, RendererWithoutSpriteIsAPointAtTheObject) {
    host::World world;
    host::GameObject& go = world.CreateGameObject("Empty");
    go.transform().SetPosition({5, 6, 0});
    ExpectBounds(go.AddComponent<host::SpriteRenderer>().bounds(), {5, 6, 0}, {0, 0, 0}, "no sprite");
}

TEST(RenderMaterial, OwnMaterialIsCopiedOnFirstUseSharedOneIsShared) {
    host::World world;
    auto cloud = std::make_shared<host::Material>("SolidCloud");
    cloud->SetTextureOffset("_MainTex", {0.5f, 0.25f});
    auto& a = world.CreateGameObject("A").AddComponent<host::SpriteRenderer>();
    auto& b = world.CreateGameObject("B").AddComponent<host::SpriteRenderer>();
    a.SetSharedMaterial(cloud);
    b.SetSharedMaterial(cloud);

    // The first call to material() makes the private copy; the next ones return that same copy, or
    // the value set here would not be read back.
    a.material().SetVector("_HSVAAdjust", {0.5f, -0.5f, 0.1f, 0});
    EXPECT_EQ(a.material().GetVector("_HSVAAdjust"), (host::Vector4{0.5f, -0.5f, 0.1f, 0}));
    EXPECT_EQ(a.material().mainTextureOffset(), (host::Vector2{0.5f, 0.25f}));  // copied from the shared one
    // HasProperty is asked because GetVector returns zeros for a name never set, which would not
    // tell a missing property from a zero one.
    EXPECT_FALSE(cloud->HasProperty("_HSVAAdjust"));
    EXPECT_EQ(b.sharedMaterial(), cloud);

    cloud->SetColor({1, 1, 1, 0.5f});  // a shared change shows on every user of it
    EXPECT_EQ(b.sharedMaterial()->color().a, 0.5f);
    // The copy was made before the shared colour changed, so it keeps its own alpha.
    EXPECT_EQ(a.material().color().a, 1.f);

    a.SetSharedMaterial(cloud);  // reassigning drops the private copy
    EXPECT_EQ(a.sharedMaterial(), cloud);
    EXPECT_EQ(cloud->GetVector("never set"), (host::Vector4{}));
}

TEST(RenderMaterial, MainTextureSizeComesFromItsSprite) {
    host::Sprite snow("SnowHills", host::Sprite::Shape::GradientQuad, {10.f, 4.f});
    host::Material m;
    // Without a main texture the size is 0; with one it is units times pixels per unit, here 10 *
    // 100 by 4 * 100.
    EXPECT_EQ(m.mainTextureWidth(), 0);
    m.SetMainTexture(&snow);
    EXPECT_EQ(m.mainTextureWidth(), 1000);
    EXPECT_EQ(m.mainTextureHeight(), 400);
}

TEST(RenderMesh, RefusesDataThatWouldDrawOutOfBounds) {
    host::LogCapture log;
    host::Mesh mesh("HeavenLight");
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {3, -4, 0}, {-1, -4, 0}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));
    // Four vertices allow the indices 0 to 3, so 4 is one past the end. The next two calls fail
    // for a count that is no multiple of three and for a negative index.
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 4}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_FALSE(mesh.SetTriangles({0, -1, 2}));
    // The refused lists did not replace the earlier one: its six indices are still there.
    EXPECT_EQ(mesh.triangles().size(), 6u);
    // UVs and colours need one entry per vertex.
    EXPECT_FALSE(mesh.SetUV({{0, 0}}));
    EXPECT_TRUE(mesh.SetUV({{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    EXPECT_FALSE(mesh.SetColors({host::Color::white()}));
    EXPECT_EQ(log.Lines().size(), 5u);
    // The vertices span -1 to 3 in x and -4 to 0 in y, hence the centre (1, -2) and a size of 4 x
    // 4.
    ExpectBounds(mesh.bounds(), {1, -2, 0}, {4, 4, 0}, "mesh bounds");

    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}});  // fewer vertices: what no longer fits goes
    EXPECT_TRUE(mesh.triangles().empty());
    EXPECT_TRUE(mesh.uv().empty());
}

TEST(RenderMesh, RendererBoundsAreTheMeshUnderTheTransform) {
    host::World world;
    host::GameObject& go = world.CreateGameObject("Light");
    go.transform().SetPosition({10, 0, 0});
    // Added before the filter on purpose of the next check: the renderer has no mesh yet and must
    // find the filter's mesh once there is one.
    auto& renderer = go.AddComponent<host::MeshRenderer>();
    EXPECT_EQ(renderer.mesh(), nullptr);
    auto& filter = go.AddComponent<host::MeshFilter>();
    filter.mesh().SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    EXPECT_EQ(renderer.mesh(), filter.sharedMesh().get());
    // The mesh is centred on (1, 1) in its own space, and the object's x of 10 moves that to (11,
    // 1).
    ExpectBounds(renderer.bounds(), {11, 1, 0}, {2, 2, 0}, "light");
}

TEST(RenderLine, PointsInLocalOrWorldSpace) {
    host::World world;
    host::LogCapture log;
    host::GameObject& go = world.CreateGameObject("PingPong");
    go.transform().SetPosition({5, 0, 0});
    auto& line = go.AddComponent<host::LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(0, {0, 0, 0});
    line.SetPosition(1, {2, 2, 0});
    line.SetPosition(2, {9, 9, 0});  // out of range: refused
    // Reading out of range gives a zero vector and a log line; together with the refused write
    // above that makes two.
    EXPECT_EQ(line.GetPosition(5), (Vector3{}));
    EXPECT_EQ(log.Lines().size(), 2u);
    line.SetWidth(0.5f);
    // The points span 0 to 2, and half the width, 0.25, is added on each side, giving 2.5. The
    // object's position of 5 plays no part while points are in world space.
    ExpectBounds(line.bounds(), {1, 1, 0}, {2.5f, 2.5f, 0}, "world space");
    line.SetUseWorldSpace(false);
    // The stored points are unchanged but now count from the object: (2, 2) becomes (7, 2).
    EXPECT_EQ(line.WorldPositions()[1], (Vector3{7, 2, 0}));
    ExpectBounds(line.bounds(), {6, 1, 0}, {2.5f, 2.5f, 0}, "local space");
    // A negative count is treated as 0 and empties the line.
    line.SetPositionCount(-3);
    EXPECT_EQ(line.positionCount(), 0);
}

}  // namespace
