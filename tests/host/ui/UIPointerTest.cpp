/*
 * Checks how pointer and touch input finds the topmost control and turns a press and release into
 * a click. The tests share a small HUD with one button that counts its clicks; input is fed frame
 * by frame, and the event system is then asked what lies under the pointer. Many cases first get
 * an answer, then change the tree and ask again, because results are kept between frames. The last
 * tests cover several canvases, the button's tint, a handler that destroys its own button, and a
 * hidden screen that goes on being drawn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/UITestSupport.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/render/RenderRegistry.h"
#include "host/ui/Text.h"

namespace {

using host::TouchPhase;
using host::Vector2;
using uitest::CanvasWorld;

// A HUD: a pause button in the top right corner over an otherwise empty screen.
struct Hud {
    Hud() {
        // The button covers x 1246 to 1346 and y 698 to 748 in pixels. The pointer positions used
        // in this file are chosen around these edges.
        auto& rt = ui.Element("PauseButton", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}});
        buttonImage = &rt.gameObject().AddComponent<host::Image>();
        button = &rt.gameObject().AddComponent<host::Button>();
        // The handler holds the address of this Hud, so a Hud must stay where it was built and not
        // be copied or moved.
        button->onClick.Subscribe([this] { ++clicks; });
    }
    // Finger -1 stands for the mouse; touches are asked for by their own finger id.
    bool OverUI(int finger = -1) { return ui.world.Get<host::EventSystem>().IsPointerOverGameObject(finger); }
    /// A full-screen panel with a 50-unit margin, drawn after the button.
    host::Image& StretchedPanel() {
        // It spans x 50 to 1316 and y 50 to 718, so it covers kOff but ends just below kOn at y
        // 720.
        auto& rt = ui.Element("Panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
        return rt.gameObject().AddComponent<host::Image>();
    }

    CanvasWorld ui;
    host::Image* buttonImage = nullptr;
    host::Button* button = nullptr;
    int clicks = 0;
};

const Vector2 kOn{1300, 720}, kOff{600, 400};

class UIPointer : public ::testing::Test {
protected:
    // Has to come first: the references below bind to its members when the fixture is built. They
    // are references to the pointers themselves, so they follow if the Hud's pointers change.
    Hud hud;
    CanvasWorld& ui = hud.ui;
    host::Button*& button = hud.button;
    host::Image*& buttonImage = hud.buttonImage;
    int& clicks = hud.clicks;
    bool OverUI(int finger = -1) { return hud.OverUI(finger); }
    const Vector2 onButton = kOn, offButton = kOff;
};

struct OverCase {
    const char* title;
    std::function<void(Hud&)> arrange;
    Vector2 pointer;
    bool over;
};

class UIPointerOver : public ::testing::TestWithParam<OverCase> {};

TEST_P(UIPointerOver, AnswersForRaycastTargetsOnLiveCanvases) {
    Hud hud;
    const auto& c = GetParam();
    // A case without preparation passes nullptr, and calling an empty std::function would throw.
    if (c.arrange) c.arrange(hud);
    // The answer belongs to a frame, so the pointer is moved with the button up before the
    // question is put.
    hud.ui.Mouse(false, c.pointer);
    EXPECT_EQ(hud.OverUI(-1), c.over) << c.title;
}

// Points on the edge count as inside: the button ends at x 1346 and y 748, so (1346, 748) hits and
// x 1347 misses. What blocks the pointer is a live image that is a raycast target on a live
// canvas. Whether the button on it is interactable makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIPointerOver,
    ::testing::Values(
        OverCase{"OnTheCornerButton", nullptr, {1300, 720}, true},
        OverCase{"OnItsEdge", nullptr, {1346, 748}, true},
        OverCase{"JustOutside", nullptr, {1347, 720}, false},
        OverCase{"EmptyScreen", nullptr, {600, 400}, false},
        OverCase{"StretchedPanelCoversTheMiddle", [](Hud& h) { h.StretchedPanel(); }, {600, 400}, true},
        OverCase{"PanelMarginIsFree", [](Hud& h) { h.StretchedPanel(); }, {20, 20}, false},
        OverCase{"PanelThatIsNoRaycastTarget",
                 [](Hud& h) { h.StretchedPanel().SetRaycastTarget(false); },
                 {600, 400},
                 false},
        OverCase{"TransparentPanelStillBlocks",
                 [](Hud& h) {
                     // Alpha 0 makes the panel invisible but does not open it to the pointer; only
                     // the raycast target flag does that.
                     h.StretchedPanel().SetColor({1, 1, 1, 0});
                 },
                 {600, 400},
                 true},
        OverCase{
            "InactiveButton", [](Hud& h) { h.button->gameObject().SetActive(false); }, {1300, 720}, false},
        OverCase{"DisabledImage", [](Hud& h) { h.buttonImage->SetEnabled(false); }, {1300, 720}, false},
        OverCase{"NonInteractableButtonStillBlocks",
                 [](Hud& h) { h.button->SetInteractable(false); },
                 {1300, 720},
                 true},
        OverCase{"InactiveCanvas", [](Hud& h) { h.ui.canvasObject->SetActive(false); }, {1300, 720}, false},
        OverCase{"DisabledCanvas", [](Hud& h) { h.ui.canvas->SetEnabled(false); }, {1300, 720}, false}),
    [](const auto& info) { return std::string(info.param.title); });

// The pointer test keeps what it found between frames: each change made after a first
// answer must show in the next one.
struct ChangeCase {
    const char* title;
    std::function<void(Hud&)> arrange;  // before the first answer
    std::function<void(Hud&)> change;   // after it
    // Used for both answers, so a different result can only come from the change.
    Vector2 pointer;
    bool before, after;
};

class UIPointerAfterChange : public ::testing::TestWithParam<ChangeCase> {};

// The button inside a group with a RectTransform, and a plain object without one between
// them, so that a change of the group has to reach the button through both.
host::RectTransform& Group(Hud& h) {
    // Looked up by path at each call, so it works only once GroupTheButton has made the object of
    // that name.
    return *h.ui.world.FindObject("Canvas/Group")->GetComponent<host::RectTransform>();
}
void GroupTheButton(Hud& h) {
    // Stretched over the whole canvas with no margins, so putting the button inside leaves it at
    // the same place on the screen.
    auto& group = h.ui.Element("Group", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    host::GameObject& plain = h.ui.world.CreateGameObject("Plain", &group.gameObject());
    h.button->gameObject().SetParent(&plain);
}

// Now a nested canvas, drawn (and hit) as part of the one above it: its own RectTransform
// (the default 100 x 100 box in the middle) places the button in the outer canvas.
void NestTheCanvas(Hud& h) {
    // The nested canvas then covers x 633 to 733 and y 334 to 434 around the middle of the screen.
    // The button, 20 units in from its top right corner, lands on x 613 to 713 and y 364 to 414:
    // (650, 390) hits it and kOn no longer does.
    host::GameObject& outer = h.ui.world.CreateGameObject("Outer");
    outer.AddComponent<host::Canvas>();
    h.ui.canvasObject->SetParent(&outer, false);
}

TEST_P(UIPointerAfterChange, ShowsInTheNextAnswer) {
    Hud hud;
    const auto& c = GetParam();
    if (c.arrange) c.arrange(hud);
    hud.ui.Mouse(false, c.pointer);
    // Fatal on purpose: without the right first answer the second one would say nothing about the
    // change.
    ASSERT_EQ(hud.OverUI(), c.before) << c.title;
    c.change(hud);
    hud.ui.Mouse(false, c.pointer);
    EXPECT_EQ(hud.OverUI(), c.after) << c.title;
    // The same answer from the list of every hit, which the frame pass does not ask for.
    EXPECT_EQ(!hud.ui.world.Get<host::EventSystem>().RaycastAll(c.pointer).empty(), c.after) << c.title;
}

// ParentMovedOver: the shift by (-700, -320) brings the button to x 546 to 646 and y 378 to 428,
// over kOff. ParentResized: the group shrinks by 100 on either side, so the button's right edge
// falls from 1346 to 1246, left of kOn. CanvasRescaled: at twice the scale the 20-unit margin is
// 40 pixels, so the button ends at (1326, 728) and (1340, 745), which it used to cover, is free.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIPointerAfterChange,
    ::testing::Values(
        ChangeCase{"ParentMovedAway", GroupTheButton,
                   [](Hud& h) { Group(h).SetAnchoredPosition({-400, 0}); }, kOn, true, false},
        ChangeCase{"ParentMovedOver", GroupTheButton,
                   [](Hud& h) { Group(h).SetAnchoredPosition({-700, -320}); }, kOff, false, true},
        ChangeCase{"ParentShrunk", GroupTheButton,
                   [](Hud& h) { Group(h).transform().SetLocalScale({0.5f, 0.5f, 1.f}); }, kOn, true, false},
        ChangeCase{"ParentResized", GroupTheButton,
                   [](Hud& h) { Group(h).SetSizeDelta({-200, -100}); }, kOn, true, false},
        ChangeCase{"ParentDeactivated", GroupTheButton,
                   [](Hud& h) { Group(h).gameObject().SetActive(false); }, kOn, true, false},
        ChangeCase{"ParentActivated",
                   [](Hud& h) {
                       // The group is switched off before the first answer, so the button has to
                       // be picked up when the group comes back and not merely remembered.
                       GroupTheButton(h);
                       Group(h).gameObject().SetActive(false);
                   },
                   [](Hud& h) { Group(h).gameObject().SetActive(true); }, kOn, false, true},
        ChangeCase{"ButtonMovedOutOfTheCanvas", nullptr,
                   [](Hud& h) { h.button->gameObject().SetParent(nullptr); }, kOn, true, false},
        ChangeCase{"ButtonMovedUnderAnInactiveObject", nullptr,
                   [](Hud& h) {
                       // The new parent is already inactive when the button arrives, so the move
                       // itself has to take the button out of the hits.
                       host::GameObject& off = h.ui.world.CreateGameObject("Off", h.ui.canvasObject);
                       off.SetActive(false);
                       h.button->gameObject().SetParent(&off, false);
                   },
                   kOn, true, false},
        ChangeCase{"ImageDisabled", nullptr, [](Hud& h) { h.buttonImage->SetEnabled(false); }, kOn, true,
                   false},
        ChangeCase{"ImageDestroyed", nullptr, [](Hud& h) { h.ui.world.Destroy(h.buttonImage); }, kOn, true,
                   false},
        ChangeCase{"ButtonObjectDestroyed", nullptr,
                   [](Hud& h) { h.ui.world.Destroy(&h.button->gameObject()); }, kOn, true, false},
        ChangeCase{"RaycastTargetTurnedOff", nullptr, [](Hud& h) { h.buttonImage->SetRaycastTarget(false); },
                   kOn, true, false},
        ChangeCase{"PanelAdded", nullptr, [](Hud& h) { h.StretchedPanel(); }, kOff, false, true},
        ChangeCase{"ImageAddedToAPlainObject", nullptr,
                   [](Hud& h) {
                       // The element exists for one answered frame without a picture. Only then is
                       // the image added, so the component alone, and not a new object, has to
                       // make the difference.
                       auto& rt = h.ui.Element("Late", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
                       h.ui.Mouse(false, kOff);
                       ASSERT_FALSE(h.OverUI());
                       rt.gameObject().AddComponent<host::Image>();
                   },
                   kOff, false, true},
        ChangeCase{"EmptyElementGrows",
                   [](Hud& h) {
                       // An element of no size is not hit at the start, but it must not be dropped
                       // for good, since it can grow later.
                       auto& rt = h.ui.Element("Empty", {.size = {0, 0}});  // in the middle, of no size
                       rt.gameObject().AddComponent<host::Image>();
                   },
                   [](Hud& h) {
                       // Found again by path, because the reference from the arranging step is out
                       // of reach here. At 300 x 300 the element surrounds the middle of the
                       // screen, (683, 384).
                       host::GameObject* empty = h.ui.world.FindObject("Canvas/Empty");
                       empty->GetComponent<host::RectTransform>()->SetSizeDelta({300, 300});
                   },
                   {683, 384}, false, true},
        ChangeCase{"ScreenResized", nullptr,
                   // Twice the width and height: the corner button is now far from the old point.
                   [](Hud& h) { h.ui.world.Get<host::Screen>().SetSize(2732, 1536, 96.f); }, kOn, true,
                   false},
        ChangeCase{"CanvasRescaled", nullptr,
                   // Twice the scale: the button grows from the corner, leaving the old one's edge.
                   [](Hud& h) { h.ui.canvas->SetReferenceResolution({683, 384}); }, {1340, 745}, true, false},
        ChangeCase{"CanvasDeactivated", nullptr, [](Hud& h) { h.ui.canvasObject->SetActive(false); }, kOn,
                   true, false},
        ChangeCase{"CanvasNestedUnderAnother", nullptr, NestTheCanvas, kOn, true, false},
        ChangeCase{"NestedCanvasHitWhereTheOuterPlacesIt", nullptr, NestTheCanvas, {650, 390}, false, true}),
    [](const auto& info) { return std::string(info.param.title); });

// The topmost control under the pointer decides the press, and the list of hits is
// topmost first, after the tree under a first answer changed.
TEST_F(UIPointer, TopmostHitAfterTheTreeChanged) {
    ui.Mouse(false, onButton);
    ASSERT_TRUE(OverUI());
    // Covers x 1066 to 1366 and y 468 to 768, so the whole button lies under it. It is added after
    // the button and therefore drawn over it.
    auto& cover = ui.Element("Cover", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300}});
    auto& coverImage = cover.gameObject().AddComponent<host::Image>();
    int coverClicks = 0;
    cover.gameObject().AddComponent<host::Button>().onClick.Subscribe([&] { ++coverClicks; });
    ui.Tap(onButton);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ui.world.Get<host::EventSystem>().RaycastAll(onButton),
              (std::vector<host::Graphic*>{&coverImage, buttonImage}));

    // Moved in front of the cover: the button is drawn last now.
    button->gameObject().SetParent(&cover.gameObject(), false);
    // The cover's corner is the canvas's corner, so the button keeps its screen position under the
    // new parent. The cover has a Button too, but the click goes to the one on the topmost hit and
    // is not passed on to the parent as well.
    ui.Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(ui.world.Get<host::EventSystem>().RaycastAll(onButton),
              (std::vector<host::Graphic*>{buttonImage, &coverImage}));
}

TEST_F(UIPointer, FingerIdsAreTestedSeparately) {
    host::InputFrame f;
    // The ids are not indexes: finger 3 is the second entry in the list, so a lookup by position
    // would give a wrong answer.
    f.touches.push_back({0, offButton, TouchPhase::Moved});
    f.touches.push_back({3, onButton, TouchPhase::Began});
    // The input has to be fed before the frame runs, since that frame's touches are what the
    // questions below refer to.
    ui.world.Get<host::Input>().Feed(f);
    ui.world.RunFrame(1.f / 60.f);
    EXPECT_FALSE(OverUI(0));
    EXPECT_TRUE(OverUI(3));
    EXPECT_FALSE(OverUI(7));  // no such touch this frame
}

struct ClickCase {
    const char* title;
    std::function<void(Hud&)> arrange;
    std::function<void(CanvasWorld&)> input;
    int clicks;
};

class UIClickTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(UIClickTest, PressAndReleaseOverTheSameButtonClicks) {
    Hud hud;
    const auto& c = GetParam();
    if (c.arrange) c.arrange(hud);
    c.input(hud.ui);
    // One more frame with the button up and away from the control. It ends whatever the case left
    // open, and a click that came late or twice would show in the count.
    hud.ui.Mouse(false, {0, 0});
    EXPECT_EQ(hud.clicks, c.clicks) << c.title;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UIClickTest,
    ::testing::Values(
        ClickCase{"MouseTap", nullptr, [](CanvasWorld& ui) { ui.Tap(kOn); }, 1},
        ClickCase{"HeldOverSeveralFramesClicksOnceOnRelease", nullptr,
                  [](CanvasWorld& ui) {
                      // Five frames with the button down are one press, so the click must come
                      // from the release and not from each frame spent over the button.
                      for (int i = 0; i < 5; ++i) ui.Mouse(true, kOn);
                      ui.Mouse(false, kOn);
                  },
                  1},
        ClickCase{"ReleasedElsewhere", nullptr,
                  [](CanvasWorld& ui) {
                      // The release has to land on the button that took the press. This case and
                      // the next break that rule from either end.
                      ui.Mouse(true, kOn);
                      ui.Mouse(true, kOff);
                      ui.Mouse(false, kOff);
                  },
                  0},
        ClickCase{"PressedElsewhereReleasedOnIt", nullptr,
                  [](CanvasWorld& ui) {
                      ui.Mouse(true, kOff);
                      ui.Mouse(false, kOn);
                  },
                  0},
        ClickCase{"TouchTap", nullptr,
                  [](CanvasWorld& ui) {
                      ui.Touch(2, TouchPhase::Began, kOn);
                      ui.Touch(2, TouchPhase::Stationary, kOn);
                      ui.Touch(2, TouchPhase::Ended, kOn);
                  },
                  1},
        ClickCase{"CancelledTouch", nullptr,
                  [](CanvasWorld& ui) {
                      ui.Touch(2, TouchPhase::Began, kOn);
                      ui.Touch(2, TouchPhase::Canceled, kOn);
                  },
                  0},
        ClickCase{"TouchThatVanishes", nullptr,
                  [](CanvasWorld& ui) {
                      // The finger is missing from the next frame without having ended or been
                      // cancelled. The mouse resting over the button in that frame must not be
                      // taken for its release.
                      ui.Touch(2, TouchPhase::Began, kOn);
                      ui.Mouse(false, kOn);
                  },
                  0},
        ClickCase{"NotInteractable", [](Hud& h) { h.button->SetInteractable(false); },
                  [](CanvasWorld& ui) { ui.Tap(kOn); }, 0},
        ClickCase{"Inactive", [](Hud& h) { h.button->gameObject().SetActive(false); },
                  [](CanvasWorld& ui) { ui.Tap(kOn); }, 0},
        ClickCase{"DisabledComponent", [](Hud& h) { h.button->SetEnabled(false); },
                  [](CanvasWorld& ui) { ui.Tap(kOn); }, 0},
        ClickCase{"PanelDrawnOverIt",
                  [](Hud& h) {
                      // The cover has no Button of its own, yet it is the topmost hit, so it
                      // swallows the tap instead of letting it through to what lies behind.
                      auto& cover = h.ui.Element("Cover", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300}});
                      cover.gameObject().AddComponent<host::Image>();
                  },
                  [](CanvasWorld& ui) { ui.Tap(kOn); }, 0},
        ClickCase{"LabelOnTheButtonPassesTheClickUp",
                  [](Hud& h) {
                      // The label fills the button and is the topmost hit. It has no Button, so
                      // the press goes up to its parent, which has one; the cover in the case
                      // above has no such parent.
                      auto& label = h.ui.Element("Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                                 &h.button->gameObject());
                      label.gameObject().AddComponent<host::Text>().SetText("II");
                  },
                  [](CanvasWorld& ui) { ui.Tap(kOn); }, 1},
        ClickCase{"DisabledWhileHeld", nullptr,
                  [](CanvasWorld& ui) {
                      // Going inactive drops the press. The button is active again for the last
                      // frame with the pointer still over it, and this must not complete the old
                      // press.
                      ui.Mouse(true, kOn);
                      ui.world.FindObject("Canvas/PauseButton")->SetActive(false);
                      ui.Mouse(false, kOn);
                      ui.world.FindObject("Canvas/PauseButton")->SetActive(true);
                      ui.Mouse(false, kOn);
                  },
                  0}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(UIPointer, HigherCanvasWinsAndDrawsLast) {
    host::GameObject& popupObj = ui.world.CreateGameObject("Popup");
    auto& popup = popupObj.AddComponent<host::Canvas>();
    // Order 10 lifts the popup over the HUD's canvas, and -1 further down puts it below. The order
    // decides both drawing and hits.
    popup.SetSortingOrder(10);
    host::GameObject& okObj = ui.world.CreateGameObject("Ok", &popupObj);
    auto& okRt = okObj.AddComponent<host::RectTransform>();
    // Centred by default and larger than 1366 x 768, so it covers the button wherever that is.
    okRt.SetSizeDelta({2000, 2000});  // covers the whole screen
    okObj.AddComponent<host::Image>();
    auto& ok = okObj.AddComponent<host::Button>();
    int okClicks = 0;
    ok.onClick.Subscribe([&] { ++okClicks; });

    ui.Tap(onButton);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(clicks, 0);
    // The canvases come in draw order, so the last is the one on top, and that is also the one
    // that got the tap.
    const auto& canvases = ui.world.Get<host::RenderRegistry>().Canvases();
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(canvases.back(), &popup);

    popup.SetSortingOrder(-1);
    // The same tap on the same point now reaches the HUD, so the new order has to count for hits
    // as well as for drawing.
    ui.Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui.world.Get<host::RenderRegistry>().Canvases().front(), &popup);
}

TEST_F(UIPointer, ClickCanBeTriggeredLikeATapAndPressShowsInTheTint) {
    // Click runs the handlers directly: the count is 1 before any frame has run.
    button->Click();
    EXPECT_EQ(clicks, 1);
    ui.Mouse(true, onButton);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(buttonImage->drawColor(), button->colors().pressedColor);
    // The release over the button is a click too and makes the count 2. It also brings the tint
    // back to white.
    ui.Mouse(false, onButton);
    EXPECT_EQ(buttonImage->drawColor(), host::Color::white());
    button->SetInteractable(false);
    // The disabled colour shows without another frame having run.
    EXPECT_EQ(buttonImage->drawColor(), button->colors().disabledColor);
    button->Click();
    EXPECT_EQ(clicks, 2);  // the tap above; the refused Click adds none
}

TEST_F(UIPointer, AHandlerThatDestroysTheButtonIsSafe) {
    // Subscribed after the counter from the Hud's constructor, and the first tap is still counted
    // although this handler destroys the button in the middle of the click. The second tap finds
    // nothing to hit, so the count stays at 1.
    button->onClick.Subscribe([this] { ui.world.Destroy(&button->gameObject()); });
    ui.Tap(onButton);
    ui.Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(OverUI());
}

// A hidden screen kept drawing: its look stays in the draw list, in its place in the draw
// order and with its opacity, while the pointer goes through it to what lies under it.
TEST_F(UIPointer, AHiddenScreenKeptDrawingIsDrawnButNeverTouched) {
    // Added after the button and stretched over the whole canvas, so while it is active it is
    // drawn over the HUD and takes its pointer hits.
    host::RectTransform& screen = ui.Element("Screen", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    host::Image& shade = screen.gameObject().AddComponent<host::Image>();
    // A button of the screen right over the HUD's, one switched off, one disabled picture.
    host::RectTransform& ok = ui.Element("Ok", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}}, &screen.gameObject());
    host::Image& okImage = ok.gameObject().AddComponent<host::Image>();
    int okClicks = 0;
    ok.gameObject().AddComponent<host::Button>().onClick.Subscribe([&] { ++okClicks; });
    // This picture and the next are off by themselves, not because of the screen. They must stay
    // out of the draw list even while the screen is kept drawing.
    ui.Element("Off", {}, &screen.gameObject()).gameObject().AddComponent<host::Image>().gameObject().SetActive(false);
    ui.Element("Disabled", {}, &screen.gameObject()).gameObject().AddComponent<host::Image>().SetEnabled(false);
    ui.Mouse(false, offButton);
    // Shows that the shade does take the pointer while the screen is active. Without this the
    // later miss at the same point would mean nothing.
    ASSERT_TRUE(OverUI());

    using Drawn = std::vector<std::pair<host::Graphic*, float>>;
    // Asks the canvas anew at each call and reduces the entries to pairs of graphic and opacity,
    // which can be compared in one go.
    const auto drawn = [&] {
        Drawn out;
        for (const host::Canvas::Drawn& d : ui.canvas->DrawnGraphics()) out.push_back({d.graphic, d.opacity});
        return out;
    };
    screen.gameObject().SetActive(false);
    EXPECT_EQ(drawn(), (Drawn{{buttonImage, 1.f}})) << "hidden and not kept: gone";

    // Called on the root of the hidden screen. The opacity of 0.4 then comes with each graphic
    // drawn below it, here the shade and the Ok picture.
    ui.canvas->KeepDrawing(screen.gameObject(), 0.4f);
    EXPECT_TRUE(ui.canvas->IsKeptDrawing(screen.gameObject()));
    EXPECT_EQ(drawn(), (Drawn{{buttonImage, 1.f}, {&shade, 0.4f}, {&okImage, 0.4f}}))
        << "drawn over the HUD as before, without what was off inside it";
    ui.Mouse(false, offButton);
    EXPECT_FALSE(OverUI()) << "the field under the look is free";
    ui.Tap(onButton);
    EXPECT_EQ(clicks, 1) << "the tap reaches the HUD's button under the look";
    EXPECT_EQ(okClicks, 0);

    // A second call for the same object replaces the opacity. It is held at 1 at most, so 2 comes
    // out as 1.
    ui.canvas->KeepDrawing(screen.gameObject(), 2.f);
    EXPECT_EQ(drawn().back().second, 1.f) << "opacity is clamped";
    // The object is active while it is still marked as kept. Its graphics must then appear once
    // and not twice, and the tap below goes to its Ok button again.
    screen.gameObject().SetActive(true);
    EXPECT_EQ(drawn(), (Drawn{{buttonImage, 1.f}, {&shade, 1.f}, {&okImage, 1.f}})) << "active again: as usual";
    ui.Tap(onButton);
    EXPECT_EQ(okClicks, 1);
    screen.gameObject().SetActive(false);
    // With the mark taken off, the inactive screen leaves the draw list just as it did before it
    // was kept.
    ui.canvas->StopDrawing(screen.gameObject());
    EXPECT_FALSE(ui.canvas->IsKeptDrawing(screen.gameObject()));
    EXPECT_EQ(drawn(), (Drawn{{buttonImage, 1.f}}));
}

}  // namespace
