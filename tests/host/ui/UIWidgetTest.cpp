/*
 * Sets values on images, sliders and scroll views and checks what is kept, which events go out and
 * where the rectangles end up. Every test gets a new canvas, and the slider and scroll fixtures
 * add a fixed layout to it. The expected numbers are worked out from that layout, so changing an
 * anchor, pivot or size in a setup changes the figures in the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "host/UITestSupport.h"
#include "host/ui/Image.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Slider.h"
#include "host/render/Sprite.h"

namespace {

using host::Vector2;
using uitest::CanvasWorld;

TEST(UIImage, FillAmountIsClampedAndNonFiniteValuesAreRefused) {
    CanvasWorld ui;
    auto& img = ui.Element("Fuel", {}).gameObject().AddComponent<host::Image>();
    img.SetType(host::Image::Type::Filled);
    img.SetFillMethod(host::Image::FillMethod::Horizontal);
    struct Case {
        float in, out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The rows share one image and depend on their order: NaN and infinity are refused, so they
    // read back the 0.6 left by the row before them, while finite values out of range go to the
    // nearest end.
    for (Case c : std::vector<Case>{{0.25f, 0.25f},
                                    {-0.5f, 0.f},
                                    {1.7f, 1.f},
                                    {1.f, 1.f},
                                    {0.6f, 0.6f},
                                    {nan, 0.6f},
                                    {inf, 0.6f},
                                    {0.f, 0.f}}) {
        img.SetFillAmount(c.in);
        EXPECT_FLOAT_EQ(img.fillAmount(), c.out) << "in " << c.in;
    }
}

TEST(UIImage, FillOriginFollowsTheMethod) {
    CanvasWorld ui;
    auto& img = ui.Element("Dial", {}).gameObject().AddComponent<host::Image>();
    img.SetFillMethod(host::Image::FillMethod::Radial360);
    img.SetFillOrigin(host::Image::kOrigin360Top);
    EXPECT_EQ(img.fillOrigin(), host::Image::kOrigin360Top);
    img.SetFillMethod(host::Image::FillMethod::Vertical);  // only bottom or top
    EXPECT_EQ(img.fillOrigin(), host::Image::kOriginTop);
    // An origin below the valid range settles on the bottom instead of being ignored.
    img.SetFillOrigin(-4);
    EXPECT_EQ(img.fillOrigin(), host::Image::kOriginBottom);
}

TEST(UIImage, NativeSizeIsTheSpritesPixelSize) {
    CanvasWorld ui(2732, 1536);
    // A sprite of 1.2 by 0.8 units comes out as 120 by 80, so one unit counts as 100 pixels.
    host::Sprite face("Face", host::Sprite::Shape::Circle, {1.2f, 0.8f});
    // The anchors stretch to the parent, where a zero sizeDelta means the parent's full size. That
    // is why the checks after the sprite is set read the resulting rect and not sizeDelta.
    auto& rt = ui.Element("Card", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto& img = rt.gameObject().AddComponent<host::Image>();
    img.SetNativeSize();  // no sprite yet: nothing changes
    EXPECT_EQ(rt.sizeDelta(), (Vector2{0, 0}));
    img.SetSprite(&face);
    img.SetNativeSize();
    EXPECT_NEAR(rt.rect().width, 120.f, 1e-3f);
    EXPECT_NEAR(rt.rect().height, 80.f, 1e-3f);
    EXPECT_NEAR(rt.screenRect().width, 240.f, 1e-3f);  // canvas units, then the screen's density
}

class UISlider : public ::testing::Test {
protected:
    void SetUp() override {
        // Anchored at the bottom centre with its pivot in the lower left corner, the bar spans x
        // 683 to 1083 and y 100 to 120. The pointer positions used below rely on this.
        auto& rt = ui.Element("Super", {{0.5f, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {400, 20}});
        rt.gameObject().AddComponent<host::Image>();  // the bar's background catches the pointer
        slider = &rt.gameObject().AddComponent<host::Slider>();
        fill = &ui.Element("Fill", {}, &rt.gameObject());
        slider->SetFillRect(fill);
        // Subscribed after the fill is attached, so the record holds just what the test's own
        // calls raise.
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }
    CanvasWorld ui;
    host::Slider* slider = nullptr;
    host::RectTransform* fill = nullptr;
    std::vector<float> changes;
};

TEST_F(UISlider, ValueStaysInRangeAndReportsRealChanges) {
    slider->SetMaxValue(12.f);
    slider->SetValue(6.f);
    slider->SetValue(6.f);   // no change, no event
    slider->SetValue(15.f);  // super energy above the gauge
    EXPECT_FLOAT_EQ(slider->value(), 12.f);
    EXPECT_TRUE(slider->value() == slider->maxValue());
    // NaN is refused without an event, and the silent 3 after it is stored but not recorded
    // either.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    slider->SetValueWithoutNotify(3.f);
    slider->SetMaxValue(2.f);  // shrinking the range pulls the value in
    EXPECT_FLOAT_EQ(slider->value(), 2.f);
    slider->SetWholeNumbers(true);
    // 1.6 rounds to 2, which is already the value, so no fourth event follows.
    slider->SetValue(1.6f);
    EXPECT_FLOAT_EQ(slider->value(), 2.f);
    // 6 is the first set, 12 is 15 cut to the maximum, and 2 comes from shrinking the range while
    // the value was 3.
    EXPECT_EQ(changes, (std::vector<float>{6.f, 12.f, 2.f}));
}

TEST_F(UISlider, FillFollowsTheValueAndThePointerSetsIt) {
    slider->SetMaxValue(12.f);
    slider->SetValue(3.f);
    EXPECT_EQ(fill->anchorMin(), (Vector2{0, 0}));
    // The fill is sized through its anchors: 3 of 12 puts its right edge at a quarter of the bar,
    // over the full height.
    EXPECT_EQ(fill->anchorMax(), (Vector2{0.25f, 1}));

    // Pressing three quarters along the bar (x = 683 + 300) moves the value there.
    ui.Mouse(true, {983, 110});
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.75f);
    // The button is still down, so this is a drag: 100 of 400 units is a quarter, and a quarter of
    // 12 is 3.
    ui.Mouse(true, {683 + 100, 110});
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
    ui.Mouse(false, {683 + 100, 110});
    slider->SetInteractable(false);
    // The release above makes this a new press. It lands at the far end of the bar, yet the value
    // stays 3 because the slider no longer takes input.
    ui.Mouse(true, {1083, 110});
    EXPECT_FLOAT_EQ(slider->value(), 3.f);
}

class UIScrollRect : public ::testing::Test {
protected:
    void SetUp() override {
        // A 400 x 300 view onto content four views wide and twice as high.
        auto& view = ui.Element("View", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300}});
        scroll = &view.gameObject().AddComponent<host::ScrollRect>();
        // Anchor and pivot are both the top left corner, so the content starts level with the
        // view's top left, with 1200 units hidden across and 300 down.
        content = &ui.Element("Content", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {1600, 600}}, &view.gameObject());
        scroll->SetContent(content);
        viewRect = view.canvasRect();
    }
    CanvasWorld ui;
    host::ScrollRect* scroll = nullptr;
    host::RectTransform* content = nullptr;
    host::Rect viewRect;
};

TEST_F(UIScrollRect, HorizontalPositionPicksWhichPartShows) {
    struct Case {
        float position;
        float contentLeftMinusViewLeft;
    };
    // 1200 units are hidden: position p shows the content shifted left by p x 1200.
    for (Case c :
         std::vector<Case>{{0.f, 0.f}, {1.f, -1200.f}, {0.25f, -300.f}, {-0.25f, 300.f}, {1.25f, -1500.f}}) {
        // Positions outside 0 to 1 are kept as given: 1.25 moves the content 300 units past its
        // end and reads back as 1.25. Carrying on past the ends is allowed here, unlike with the
        // scrollbar value.
        scroll->SetHorizontalNormalizedPosition(c.position);
        EXPECT_NEAR(content->canvasRect().x - viewRect.x, c.contentLeftMinusViewLeft, 1e-2f) << c.position;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.position, 1e-5f);
    }
}

TEST_F(UIScrollRect, VerticalScrollbarOneShowsTheTop) {
    std::vector<Vector2> seen;
    scroll->onValueChanged.Subscribe([&](Vector2 v) { seen.push_back(v); });
    // Zero shows the bottom, where the lower edges of content and view meet.
    scroll->SetVerticalScrollbarValue(0.f);
    EXPECT_NEAR(content->canvasRect().y, viewRect.y, 1e-2f);
    scroll->SetVerticalScrollbarValue(1.7f);  // clamped to the top
    EXPECT_NEAR(content->canvasRect().yMax(), viewRect.yMax(), 1e-2f);
    EXPECT_FLOAT_EQ(scroll->verticalScrollbarValue(), 1.f);
    // Moving the content by hand (the credits roll) moves the bar with it.
    content->SetOffsetMax(content->offsetMax() + Vector2{0, 150});
    // Both offsets rise by the same 150, which moves the content without resizing it. From the
    // top, 150 of the 300 hidden units is half.
    content->SetOffsetMin(content->offsetMin() + Vector2{0, 150});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // The two scrollbar calls account for both events; moving the offsets raised none.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(UIScrollRectWithoutContent, KeepsThePositionItIsGiven) {
    CanvasWorld ui;
    auto& s = ui.Element("Carousel", {}).gameObject().AddComponent<host::ScrollRect>();
    // With no content there is no rectangle to work the position out from, so the number itself
    // has to be remembered. It is not clamped, but infinity is refused and leaves 1.25.
    s.SetHorizontalNormalizedPosition(1.25f);
    EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 1.25f);
    s.SetHorizontalNormalizedPosition(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(s.horizontalNormalizedPosition(), 1.25f);
}

}  // namespace
