#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "../host/UITestSupport.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/render/Camera.h"
#include "scenery/MainCameraRig.h"
#include "ui/FadeUnderRider.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A 4:3 screen, a canvas that follows the screen's width (the height would scale it more),
// a panel near the top with a small element on it that fades, and the rider right behind
// the element, small enough on screen that moving the element a little moves it off.
struct FadeRig {
    uitest::CanvasWorld ui{1280, 960};
    GameSetting setting;
    InGameData data;
    GameCamera* cam = nullptr;
    host::RectTransform* panel = nullptr;
    host::RectTransform* element = nullptr;
    host::RectTransform* other = nullptr;  // another element, far from the first
    host::GameObject* elsewhere = nullptr;
    FadeUnderRider* fade = nullptr;

    FadeRig() {
        ui.canvas->SetScaleMode(host::Canvas::ScaleMode::MatchWidthOrHeight);
        ui.canvas->SetMatchWidthOrHeight(0.f);
        ui.world.LoadScene([&](host::World& w) {
            cam = &AddMainCamera(w, setting, {0.f, 0.f, -10.f});
            panel = &ui.Element("Panel", {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -40.f}, {0.f, 120.f}});
            element = &ui.Element("Element", {{0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {900.f, 0.f}, {24.f, 24.f}},
                                  &panel->gameObject());
            other = &ui.Element("Other", {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {100.f, 100.f}, {24.f, 24.f}});
            elsewhere = &ui.Element("Elsewhere", {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {300.f, 200.f}, {50.f, 50.f}})
                             .gameObject();
            fade = &element->gameObject().AddComponent<FadeUnderRider>();
            fade->inGameData = &data;
            fade->riderRadius = 0.1f;
        });
        PutRiderBehindTheElement();
        ui.world.RunFrame(kFrame);
    }

    // The rider's centre on the element's centre, where the element is now on screen.
    void PutRiderBehindTheElement() {
        const host::Rect r = element->screenRect();
        host::Vector3 at = cam->GetCamera()->ScreenToWorldPoint({r.center().x, r.center().y, 0.f});
        at.y -= fade->riderCentreHeight;
        data.SetPlayerPosition({at.x, at.y, 0.f});
    }

    // The answer worked out from nothing kept: the rider's circle on screen against the
    // element's rectangle as the RectTransform gives it now.
    bool UnderNow() const {
        const host::Camera& c = *cam->GetCamera();
        host::Vector3 p = data.PlayerPosition();
        p.y += fade->riderCentreHeight;
        const host::Vector3 centre = c.WorldToScreenPoint(p);
        const host::Vector3 edge = c.WorldToScreenPoint({p.x + fade->riderRadius, p.y, p.z});
        const float radius = std::max(0.f, edge.x - centre.x);
        const host::Rect r = (fade->area ? fade->area : element)->screenRect();
        const float dx = centre.x - std::clamp(centre.x, r.x, r.x + r.width);
        const float dy = centre.y - std::clamp(centre.y, r.y, r.y + r.height);
        return dx * dx + dy * dy <= radius * radius;
    }
};

// The element keeps its screen rectangle between frames; each case changes one thing the
// rectangle or the rider's place on screen is worked out from, and the next frame must
// judge as from nothing kept.
TEST(FadeUnderRider, JudgesTheRiderAsFromNothingKeptAfterEachChange) {
    enum class Then { Stays, LeavesTheRider };
    struct Case {
        const char* what;
        std::function<void(FadeRig&)> change;
        Then then;
    };
    const std::vector<Case> cases = {
        {"nothing", [](FadeRig&) {}, Then::Stays},
        {"a sibling of the panel", [](FadeRig& r) { r.elsewhere->transform().SetLocalScale({3.f, 3.f, 1.f}); },
         Then::Stays},
        {"the element's position", [](FadeRig& r) { r.element->SetAnchoredPosition({700.f, 0.f}); },
         Then::LeavesTheRider},
        {"the element's size", [](FadeRig& r) { r.element->SetSizeDelta({24.f, 400.f}); }, Then::Stays},
        {"the element's pivot", [](FadeRig& r) { r.element->SetPivot({-2.f, 0.5f}); }, Then::LeavesTheRider},
        {"the element's scale", [](FadeRig& r) { r.element->transform().SetLocalScale({0.1f, 0.1f, 1.f}); },
         Then::Stays},
        {"the panel's position", [](FadeRig& r) { r.panel->SetAnchoredPosition({0.f, -300.f}); },
         Then::LeavesTheRider},
        {"the panel's scale", [](FadeRig& r) { r.panel->transform().SetLocalScale({0.5f, 0.5f, 1.f}); },
         Then::LeavesTheRider},
        {"a new parent", [](FadeRig& r) { r.element->gameObject().SetParent(r.elsewhere, false); },
         Then::LeavesTheRider},
        {"the screen's size", [](FadeRig& r) { r.ui.world.Get<host::Screen>().SetSize(1920, 960, 96.f); },
         Then::LeavesTheRider},
        // The rider follows the element to where it is now: only a kept old rectangle misses it.
        {"the screen's width, the rider behind the element again",
         [](FadeRig& r) {
             r.ui.world.Get<host::Screen>().SetSize(1920, 960, 96.f);
             r.PutRiderBehindTheElement();
         },
         Then::Stays},
        {"the screen's height, the rider behind the element again",
         [](FadeRig& r) {
             r.ui.world.Get<host::Screen>().SetSize(1280, 480, 96.f);
             r.PutRiderBehindTheElement();
         },
         Then::Stays},
        {"the canvas's scale mode, the rider behind the element again",
         [](FadeRig& r) {
             r.ui.canvas->SetScaleMode(host::Canvas::ScaleMode::Expand);
             r.ui.canvas->SetMatchWidthOrHeight(1.f);
             r.PutRiderBehindTheElement();
         },
         Then::Stays},
        {"the canvas's reference resolution",
         [](FadeRig& r) { r.ui.canvas->SetReferenceResolution({683.f, 384.f}); }, Then::LeavesTheRider},
        {"the canvas's match", [](FadeRig& r) { r.ui.canvas->SetMatchWidthOrHeight(1.f); }, Then::LeavesTheRider},
        {"the canvas's scale mode",
         [](FadeRig& r) { r.ui.canvas->SetScaleMode(host::Canvas::ScaleMode::ConstantPixelSize); },
         Then::LeavesTheRider},
        {"the area asked about", [](FadeRig& r) { r.fade->area = r.other; }, Then::LeavesTheRider},
        {"the view", [](FadeRig& r) { r.cam->transform().Translate({0.f, 2.f, 0.f}); }, Then::LeavesTheRider},
        {"the rider", [](FadeRig& r) {
             host::Vector3 p = r.data.PlayerPosition();
             r.data.SetPlayerPosition({p.x + 1.f, p.y, p.z});
         }, Then::LeavesTheRider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FadeRig rig;
        ASSERT_TRUE(rig.UnderNow());
        ASSERT_TRUE(rig.fade->riderUnder());
        c.change(rig);
        rig.ui.world.RunFrame(kFrame);
        EXPECT_EQ(rig.fade->riderUnder(), rig.UnderNow());
        EXPECT_EQ(rig.fade->riderUnder(), c.then == Then::Stays);
        // A frame later, nothing changed since: the kept answer is still the right one.
        rig.ui.world.RunFrame(kFrame);
        EXPECT_EQ(rig.fade->riderUnder(), rig.UnderNow()) << "a frame later";
    }
}

}  // namespace
