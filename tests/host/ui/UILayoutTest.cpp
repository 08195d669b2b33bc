/*
 * Checks where elements end up on the screen, from anchors, pivot, offsets and size through
 * parents, local scales, nested canvases and the canvas's own scale factor. Each test builds a
 * small tree in its own world and compares screen rectangles with numbers worked out by hand, in
 * pixels from the lower left corner with y growing upwards. The last tests go the other way and
 * set edges, a size or a screen position, then read the result back.
 */
#include <gtest/gtest.h>

#include "host/UITestSupport.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"

namespace {

using host::Rect;
using host::Vector2;
using uitest::CanvasWorld;
using uitest::Layout;

void ExpectRect(const Rect& got, const Rect& want, const char* title) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << title;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << title;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << title;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << title;
}

struct LayoutCase {
    const char* title;
    // Filled in the order anchor minimum, anchor maximum, pivot, position and size. The size is
    // added to the span between the anchors, so it is the plain size only where the two anchors
    // coincide.
    Layout layout;
    Rect expected;  // screen pixels on a 1366 x 768 screen
};

class UILayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(UILayout, ScreenRectFollowsAnchorsAndPivot) {
    CanvasWorld ui;
    const auto& c = GetParam();
    ExpectRect(ui.Element("E", c.layout).screenRect(), c.expected, c.title);
}

// TopRightCorner: the right edge is 1366 - 20 = 1346, less the width of 100 gives x 1246, and 768
// - 20 - 50 gives y 698. StretchedPanelWithMargins: the width is 1366 - 40 = 1326, and the centred
// pivot splits the missing 40 into 20 on each side. The titles become test names, so they have to
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, UILayout,
    ::testing::Values(
        LayoutCase{"TopRightCorner", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}}, {1246, 698, 100, 50}},
        LayoutCase{"BottomLeftCorner", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {80, 80}}, {10, 10, 80, 80}},
        LayoutCase{"CentreWithOwnPivotAtLowerLeft",
                   {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 0}, {200, 100}},
                   {693, 384, 200, 100}},
        LayoutCase{"StretchedPanelWithMargins",
                   {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
                   {20, 20, 1326, 728}},
        LayoutCase{
            "BottomBarStretchedAcross", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}}, {0, 10, 1366, 80}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(UILayoutNesting, ChildIsPlacedInItsParentsRectAndScale) {
    CanvasWorld ui;
    // The panel covers x 50 to 1316 and y 50 to 718. Five units in from its top right corner is
    // (1311, 713), and taking off the 40 x 40 size leaves (1271, 673).
    auto& panel = ui.Element("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
    auto& close = ui.Element("Close", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}}, &panel.gameObject());
    ExpectRect(close.screenRect(), {1271, 673, 40, 40}, "in panel corner");

    // A bar scaled down vertically shrinks about its pivot, and so do its children.
    auto& bar = ui.Element("Bar", {{0, 0}, {0, 0}, {0.5f, 0}, {100, 100}, {20, 200}});
    // The pivot is at the middle of the bottom edge, so the bottom stays at y 100 and the height
    // of 200 shrinks to 100.
    bar.transform().SetLocalScale({1, 0.5f, 1});
    ExpectRect(bar.screenRect(), {90, 100, 20, 100}, "scaled bar");
    // Anchored at the bar's top middle, which is (100, 200) after scaling. Its own height of 10 is
    // halved to 5 by the bar's scale.
    auto& tip = ui.Element("Tip", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0}, {10, 10}}, &bar.gameObject());
    ExpectRect(tip.screenRect(), {95, 200, 10, 5}, "child of scaled bar");
}

// A canvas inside another is an element of the root canvas; whatever lies above the root
// canvas does not move it; an object without a RectTransform passes its parent's frame on.
TEST(UILayoutNesting, NestedCanvasesAndPlainObjectsBetween) {
    CanvasWorld ui(2732, 1536);  // twice the reference: 2 px per canvas unit
    // Its top right corner lies at (300, 150) in canvas units, so the 10-unit dot starts at (290,
    // 140), which is (580, 280) in pixels.
    auto& inner = ui.Element("Inner", {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}});
    inner.gameObject().AddComponent<host::Canvas>();
    auto& dot = ui.Element("Dot", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}}, &inner.gameObject());
    ExpectRect(dot.screenRect(), {580, 280, 20, 20}, "in the nested canvas's corner");
    // The nested canvas does not scale a second time: the factor is that of the root canvas.
    EXPECT_FLOAT_EQ(dot.scaleFactor(), 2.f);

    host::GameObject& plain = ui.world.CreateGameObject("Plain", &inner.gameObject());
    auto& under = ui.Element("Under", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}}, &plain);
    ExpectRect(under.screenRect(), {210, 110, 20, 20}, "through an object without a RectTransform");

    // Moving the root canvas's object under a placed element changes nothing.
    auto& holder = ui.Element("Holder", {{0, 0}, {0, 0}, {0, 0}, {300, 300}, {10, 10}});
    holder.gameObject().SetParent(nullptr, false);
    ui.canvasObject->SetParent(&holder.gameObject(), false);
    ExpectRect(dot.screenRect(), {580, 280, 20, 20}, "root canvas under a placed element");
    // The holder is no longer below a canvas, so its child is laid out at one pixel per unit: 10
    // units give 10 pixels here, where the dot's 10 units give 20.
    ExpectRect(ui.Element("Free", {{0, 0}, {0, 0}, {0, 0}, {}, {10, 10}}, &holder.gameObject()).screenRect(),
               {300, 300, 10, 10}, "beside the root canvas, placed on the screen");
}

struct ScaleCase {
    const char* title;
    int width, height;
    host::Canvas::ScaleMode mode;
    // Matters for MatchWidthOrHeight, where 0 follows the width alone and 1 the height alone.
    float match;
    float scale;
};

class UICanvasScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(UICanvasScale, FitsTheReferenceScreen) {
    const auto& c = GetParam();
    CanvasWorld ui(c.width, c.height);
    ui.canvas->SetScaleMode(c.mode);
    ui.canvas->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-4f);
    Vector2 size = ui.canvas->size();
    // The canvas size is in canvas units, so size times scale must give back the screen. At 1024 x
    // 768 with Expand the canvas stays 1366 units wide and becomes 768 * 1366 / 1024 = 1024.5
    // units high.
    EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.height), 1e-2f);
    // A corner button keeps its canvas size and its distance to the corner in canvas units.
    auto& b = ui.Element("B", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}});
    Rect r = b.screenRect();
    EXPECT_NEAR(r.xMax(), c.width - 20 * c.scale, 1e-2f);
    EXPECT_NEAR(r.yMax(), c.height - 20 * c.scale, 1e-2f);
    EXPECT_NEAR(r.width, 100 * c.scale, 1e-2f);
}

using Mode = host::Canvas::ScaleMode;
// Expand takes the smaller of the two ratios, so that the reference area always fits. For 2560 x
// 1080 these are 1.874 by width and 1.406 by height, so the height decides; for 1024 x 768 they
// are 0.750 and 1, so the width does.
INSTANTIATE_TEST_SUITE_P(
    Cases, UICanvasScale,
    ::testing::Values(ScaleCase{"Reference", 1366, 768, Mode::Expand, 0.5f, 1.f},
                      ScaleCase{"DoubleDensity", 2732, 1536, Mode::Expand, 0.5f, 2.f},
                      ScaleCase{"HD", 1280, 720, Mode::Expand, 0.5f, 1280.f / 1366.f},
                      ScaleCase{"FourByThreeKeepsWidth", 1024, 768, Mode::Expand, 0.5f, 1024.f / 1366.f},
                      ScaleCase{"UltraWideKeepsHeight", 2560, 1080, Mode::Expand, 0.5f, 1080.f / 768.f},
                      ScaleCase{"MatchWidth", 1024, 768, Mode::MatchWidthOrHeight, 0.f, 1024.f / 1366.f},
                      ScaleCase{"MatchHeight", 1024, 768, Mode::MatchWidthOrHeight, 1.f, 1.f},
                      ScaleCase{"ConstantPixels", 2732, 1536, Mode::ConstantPixelSize, 0.5f, 1.f}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(UIRectTransform, OffsetsMoveOneCornerAndKeepTheOther) {
    CanvasWorld ui;
    auto& rt = ui.Element("Container", {{0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    rt.SetOffsetMax({0, 300});  // the credits roll pushes its top edge up
    ExpectRect(rt.screenRect(), {0, 0, 1366, 1068}, "top moved");
    EXPECT_EQ(rt.offsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(rt.offsetMax(), (Vector2{0, 300}));
    // The lower left corner moves while the top edge stays at 1068, so the height becomes 1068 +
    // 50 = 1118 and the width 1366 - 10 = 1356.
    rt.SetOffsetMin({10, -50});
    ExpectRect(rt.screenRect(), {10, -50, 1356, 1118}, "bottom left moved");
    EXPECT_EQ(rt.offsetMax(), (Vector2{0, 300}));

    // The anchors span the canvas height of 768, so a height of 500 means a size of -268 relative
    // to them.
    rt.SetSizeWithCurrentAnchors(host::RectTransform::Axis::Vertical, 500);
    EXPECT_NEAR(rt.rect().height, 500.f, 1e-3f);
}

TEST(UIRectTransform, SetPositionPlacesThePivotOnAScreenPointAcrossParentsAndScales) {
    CanvasWorld ui(2732, 1536);  // 2 pixels per canvas unit
    auto& button = ui.Element("Buy", {{1, 0}, {1, 0}, {1, 0}, {-40, 60}, {200, 80}});
    auto& panel = ui.Element("HandLayer", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {30, -10}, {0, 0}});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto& hand =
        ui.Element("Hand", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 0}, {50, 50}}, &panel.gameObject());
    // The hand sits under a parent at half scale and shifted, so the screen point has to be taken
    // back through both before it can become an anchored position.
    hand.SetPosition(button.position());
    EXPECT_NEAR(hand.position().x, button.position().x, 1e-2f);
    EXPECT_NEAR(hand.position().y, button.position().y, 1e-2f);
    // Checks the target itself, so that two equally wrong positions cannot pass. The pivot is the
    // lower right corner: (1366 - 40) * 2 = 2652 and 60 * 2 = 120.
    EXPECT_NEAR(button.position().x, 2732 - 80, 1e-2f);
    EXPECT_NEAR(button.position().y, 120, 1e-2f);
}

}  // namespace
