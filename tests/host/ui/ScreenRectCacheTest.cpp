/*
 * Checks that an element's screen rectangle never goes stale once it has been asked for. Two
 * identical trees go through the same change; one was asked for its rectangle beforehand and the
 * other was not, and both must then agree. The changes touch the leaf, its ancestors, the canvas
 * and the screen, and a sibling that must have no effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../UITestSupport.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"

namespace {

// canvas > panel > plain (no RectTransform) > leaf, on a canvas that scales with the screen.
struct Tree {
    uitest::CanvasWorld ui{1366, 768};
    host::RectTransform* panel = nullptr;
    host::GameObject* plain = nullptr;
    host::RectTransform* leaf = nullptr;
    host::GameObject* elsewhere = nullptr;

    Tree() {
        ui.canvas->SetScaleMode(host::Canvas::ScaleMode::Expand);
        ui.canvas->SetReferenceResolution({1366.f, 768.f});
        panel = &ui.Element("Panel", {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {10.f, -20.f}, {-100.f, -50.f}});
        plain = &ui.world.CreateGameObject("Plain", &panel->gameObject());
        // With the scale at 1 the panel spans x 60 to 1326 and y 5 to 723. The leaf hangs 8 units
        // inside its top right corner, so it starts out at x 1198, y 675, 120 wide and 40 high.
        leaf = &ui.Element("Leaf", {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-8.f, -8.f}, {120.f, 40.f}}, plain);
        elsewhere = &ui.Element("Elsewhere", {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {300.f, 300.f}, {50.f, 50.f}})
                         .gameObject();
    }
};

// The leaf's rectangle is asked for, something on its way up changes, and it is asked for
// again: it must be the rectangle a twin tree that never asked gives after the same change.
TEST(ScreenRectCache, FollowsEveryChangeOnTheWayUp) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        bool moves;  // whether the change moves the leaf at all
    };
    const std::vector<Case> cases = {
        {"nothing", [](Tree&) {}, false},
        {"the leaf's size", [](Tree& t) { t.leaf->SetSizeDelta({60.f, 40.f}); }, true},
        {"the leaf's pivot", [](Tree& t) { t.leaf->SetPivot({0.f, 0.f}); }, true},
        {"the panel's anchors", [](Tree& t) { t.panel->SetAnchors({0.f, 0.f}, {0.5f, 0.5f}); }, true},
        {"the panel's position", [](Tree& t) { t.panel->SetAnchoredPosition({0.f, 0.f}); }, true},
        {"the panel's offset", [](Tree& t) { t.panel->SetOffsetMax({-30.f, -30.f}); }, true},
        {"the panel's size on one axis",
         [](Tree& t) { t.panel->SetSizeWithCurrentAnchors(host::RectTransform::Axis::Horizontal, 500.f); }, true},
        {"the panel moved to a screen point", [](Tree& t) { t.panel->SetPosition({200.f, 200.f}); }, true},
        {"the panel's scale", [](Tree& t) { t.panel->transform().SetLocalScale({0.5f, 0.5f, 1.f}); }, true},
        {"a RectTransform on the plain object", [](Tree& t) { t.plain->AddComponent<host::RectTransform>(); }, true},
        {"the panel's RectTransform destroyed", [](Tree& t) { t.ui.world.Destroy(t.panel); }, true},
        {"a new parent", [](Tree& t) { t.plain->SetParent(t.elsewhere, false); }, true},
        {"the screen's size", [](Tree& t) { t.ui.world.Get<host::Screen>().SetSize(2732, 1536, 96.f); }, true},
        {"the canvas's scaling", [](Tree& t) { t.ui.canvas->SetReferenceResolution({683.f, 384.f}); }, true},
        {"a sibling", [](Tree& t) { t.elsewhere->transform().SetLocalScale({3.f, 3.f, 1.f}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh trees for each case, so that changes do not add up from one case to the next.
        Tree asked, twin;
        // This first question is what gives the tree something to remember. Without it both trees
        // would be in the same state and the comparison would prove nothing.
        const host::Rect before = asked.leaf->screenRect();
        c.change(asked);
        c.change(twin);
        // No frame runs between the change and this question, so even a destroyed component or a
        // new screen size has to show at once.
        const host::Rect after = asked.leaf->screenRect();
        const host::Rect fresh = twin.leaf->screenRect();
        // Exact comparison is possible because both trees hold the same values and go through the
        // same arithmetic.
        EXPECT_EQ(after.x, fresh.x);
        EXPECT_EQ(after.y, fresh.y);
        EXPECT_EQ(after.width, fresh.width);
        EXPECT_EQ(after.height, fresh.height);
        // Guards the table itself: a change that was meant to move the leaf but did not would let
        // the comparison above pass for nothing.
        EXPECT_EQ(!(after.x == before.x && after.y == before.y && after.width == before.width &&
                    after.height == before.height),
                  c.moves);
    }
}

}  // namespace
