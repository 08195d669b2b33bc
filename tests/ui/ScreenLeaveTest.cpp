/*
 * Checks how a screen leaves: the game hides it at once, while the canvas goes on drawing its look
 * until it has faded and slid away. The parameterised test brings a screen up, lets it settle,
 * hides it as the game would, then follows opacity, position and touches frame by frame until
 * nothing of it is drawn. Two more tests cover a screen that is shown again, either halfway
 * through leaving or from inside its own answer. The helpers read what the canvas draws rather
 * than the active flags, because a leaving screen is already inactive.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UISceneFixture.h"
#include "core/ActionExt.h"
#include "core/GameManager.h"
#include "core/UIEvents.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "ui/ScreenTransition.h"

namespace {

using uitest::SceneWorld;

// Climbs the parents from `o`, starting with `o` itself, so a root counts as being under itself.
bool Under(const host::GameObject& o, const host::GameObject& root) {
    for (const host::GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

// What the frame draws of one screen: how many widgets, and the highest opacity.
struct Look {
    int widgets = 0;
    float opacity = 0.f;
};
// A screen that draws nothing gives zero widgets and zero opacity; the tests below take zero
// widgets to mean that the look has gone.
Look LookOf(const game::GameScene& g, const host::GameObject& screen) {
    Look l;
    for (const host::Canvas::Drawn& d : g.canvas->DrawnGraphics())
        if (Under(d.graphic->gameObject(), screen)) {
            ++l.widgets;
            l.opacity = std::max(l.opacity, d.opacity);
        }
    return l;
}

// One finger down at `at`: does the interface take it, and which control is under it.
struct Touch {
    bool overUI;
    const host::Selectable* control;
};
// Costs two frames, which callers that count time have to add. The finger goes down in the first
// and is cancelled in the second, so the probe does not end as a tap that would press the control
// it found.
Touch TouchAt(SceneWorld& s, host::Vector2 at) {
    host::InputFrame in;
    in.touches.push_back({5, at, host::TouchPhase::Began});
    s.Frame(in);
    auto& events = s.world.Get<host::EventSystem>();
    // Read between the two frames, while the finger is still down.
    Touch t{events.IsPointerOverGameObject(5), events.pressedBy(5)};
    host::InputFrame up;
    up.touches.push_back({5, at, host::TouchPhase::Canceled});
    s.Frame(up);
    return t;
}

host::Vector2 CentreOf(const host::Component& c) {
    return c.GetComponent<host::RectTransform>()->screenRect().center();
}

// One screen with its way in, its way out and what to probe meanwhile. The members are functions
// of the world because each test builds its own, long after the table of cases was made.
struct LeaveCase {
    const char* name;
    // Brings the screen up and returns it.
    std::function<host::GameObject&(SceneWorld&)> show;
    // Hides it as the game does.
    std::function<void(SceneWorld&)> hide;
    // Its controls, probed while its look leaves.
    std::function<std::vector<const host::Button*>(game::GameScene&)> controls;
    // The field under the screen is free once it is gone (a finger there would draw).
    bool fieldFree;
    bool paused = false;
};

class ScreenLeave : public ::testing::TestWithParam<LeaveCase> {};

// The moment a screen is hidden it is gone for the game: inactive, no touch lands on it;
// only its look stays, fading and sliding away, for a fifth of a second of unscaled time.
TEST_P(ScreenLeave, IsGoneAtOnceWhileItsLookEasesOut) {
    const LeaveCase& c = GetParam();
    SceneWorld::Seed seed;
    seed.consented = true;
    SceneWorld s(seed);
    game::GameScene& g = *s.scene;
    host::GameObject& screen = c.show(s);
    // Lets the entry glide finish, so that the look, the control centres and the panel height
    // taken below are those of a screen at rest.
    s.Frames(30);
    ASSERT_TRUE(screen.activeInHierarchy());
    const Look before = LookOf(g, screen);
    ASSERT_GT(before.widgets, 0);
    const std::vector<const host::Button*> controls = c.controls(g);
    std::vector<host::Vector2> spots;
    // The centres are kept as fixed screen points. The look slides away from them, but a finger at
    // the old place of a control is what has to be let through.
    for (const host::Button* b : controls) spots.push_back(CentreOf(*b));
    host::GameObject* panel = screen.Find("Panel");
    // A screen without a "Panel" reports a constant 0, which makes the slide check below hold
    // trivially; only the fade is then tested.
    auto panelY = [&] { return panel ? panel->GetComponent<host::RectTransform>()->screenRect().y : 0.f; };
    const float restY = panelY();
    // Time is stopped before the hide, so the look can only leave if it runs on unscaled time.
    if (c.paused) s.world.time().SetTimeScale(0.f);

    c.hide(s);
    EXPECT_FALSE(screen.activeSelf()) << "hidden at once, as the game asked";
    // (The about screen clears its credit lines itself when hidden; the rest of it stays.)
    EXPECT_GT(LookOf(g, screen).widgets, 0) << "its look is still drawn";
    EXPECT_GT(LookOf(g, screen).opacity, 0.8f) << "hardly faded yet (a tap hides it in a frame's pointer pass)";

    float lastOpacity = 1.f, lastY = restY;
    int frames = 0;
    // The limit of 60 frames ends the loop if a look never goes; the upper bound on `frames` then
    // fails the test.
    while (LookOf(g, screen).widgets > 0 && frames < 60) {
        for (size_t i = 0; i < spots.size(); ++i) {
            const Touch t = TouchAt(s, spots[i]);
            // A probe is two frames long, so the count moves in steps. With two controls a pass
            // takes four frames, and only 8 or 12 can meet the bounds of 8 to 14 checked after the
            // loop; with one control any even count in that range will do.
            frames += 2;
            // Another screen's control may well take the touch, as when the menu comes up under
            // the results; just the leaving screen's own are ruled out.
            EXPECT_FALSE(t.control && Under(t.control->gameObject(), screen))
                << "frame " << frames << ": a leaving control took a touch";
            if (c.fieldFree) {
                EXPECT_FALSE(t.overUI) << "frame " << frames << ": the field is blocked";
            }
        }
        if (spots.empty()) {
            s.Frame();
            ++frames;
        }
        const Look now = LookOf(g, screen);
        // Once the look has gone there is nothing left to compare, and `lastY` keeps the last
        // height at which it was still drawn.
        if (now.widgets == 0) break;
        EXPECT_LT(now.opacity, lastOpacity) << "frame " << frames << ": it fades";
        // Screen y grows upwards, so a falling value means that the panel sinks. Equal heights
        // pass here; the check after the loop demands that it moved at all.
        EXPECT_LE(panelY(), lastY) << "frame " << frames << ": it slides back the way it came";
        lastOpacity = now.opacity;
        lastY = panelY();
    }
    EXPECT_GE(frames, 8) << "it takes a moment";
    EXPECT_LE(frames, 14) << "and is gone after about 0.18 s";
    EXPECT_FALSE(screen.activeSelf());
    if (panel) {
        EXPECT_LT(lastY, restY) << "it moved";
    }
    // The canvas has to forget the screen as well, not merely draw it with no opacity.
    EXPECT_EQ(g.canvas->IsKeptDrawing(screen), false);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenLeave,
    ::testing::Values(
        LeaveCase{"ResultsOnRestart",
                  [](SceneWorld& s) -> host::GameObject& {
                      s.StartRun();
                      s.scene->gameManager->GameOver();
                      return *s.scene->results.object;
                  },
                  [](SceneWorld& s) {
                      // Restarts through the game manager instead of a tap, so the hide comes with
                      // no pointer pass before it.
                      s.scene->gameManager->StartGame();
                      EXPECT_TRUE(s.scene->gameManager->IsState(GameManager::State::PLAYING));
                  },
                  [](game::GameScene& g) {
                      return std::vector<const host::Button*>{g.results.homeButton, g.results.restartButton};
                  },
                  true},
        LeaveCase{"ResultsOnHome",
                  [](SceneWorld& s) -> host::GameObject& {
                      s.StartRun();
                      s.scene->gameManager->GameOver();
                      return *s.scene->results.object;
                  },
                  [](SceneWorld& s) { s.Tap(*s.scene->results.homeButton); },
                  [](game::GameScene& g) {
                      return std::vector<const host::Button*>{g.results.homeButton, g.results.restartButton};
                  },
                  false},  // the menu comes up under it
        LeaveCase{"MenuOnPlay",
                  [](SceneWorld& s) -> host::GameObject& { return *s.scene->menu.object; },
                  [](SceneWorld& s) { s.Tap(*s.scene->menu.playButton); },
                  [](game::GameScene& g) {
                      return std::vector<const host::Button*>{g.menu.playButton, g.menu.nextButton};
                  },
                  true},
        LeaveCase{"AboutOnBack",
                  [](SceneWorld& s) -> host::GameObject& {
                      // The about screen opens from the menu, which lies under it, so a finger
                      // there can still meet the interface once it has gone.
                      s.Tap(*s.scene->credits.openButton);
                      return *s.scene->credits.object;
                  },
                  [](SceneWorld& s) { s.Tap(*s.scene->credits.backButton); },
                  [](game::GameScene& g) { return std::vector<const host::Button*>{g.credits.backButton}; },
                  false},
        LeaveCase{"PopupOnOkWhilePaused",
                  [](SceneWorld& s) -> host::GameObject& {
                      s.StartRun();
                      // An empty callback is passed because this case is about the box leaving,
                      // not about its answer.
                      ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("hello"), UIEvents::Callback{});
                      return s.scene->popups.ok->gameObject();
                  },
                  [](SceneWorld& s) { s.Tap(*s.scene->popups.okButton); },
                  [](game::GameScene& g) { return std::vector<const host::Button*>{g.popups.okButton}; },
                  true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Shown again before its look has gone, a screen is live at once and glides back in from
// where it had got to: no jump, no second copy, nothing left easing out.
TEST(ScreenLeave, AScreenShownAgainWhileLeavingComesBackFromWhereItIs) {
    SceneWorld::Seed seed;
    seed.consented = true;
    SceneWorld s(seed);
    game::GameScene& g = *s.scene;
    host::GameObject& results = *g.results.object;
    host::RectTransform& panel = *results.Find("Panel")->GetComponent<host::RectTransform>();
    s.StartRun();
    g.gameManager->GameOver();
    s.Frames(30);
    const host::Vector2 rest = panel.anchoredPosition();
    const Look whole = LookOf(g, results);

    g.gameManager->StartGame();
    // Five frames are fewer than the eight that a leave takes at the least, so the look is caught
    // partway. The two assertions below make sure of that.
    s.Frames(5);
    const host::Vector2 left = panel.anchoredPosition();
    ASSERT_LT(left.y, rest.y);
    ASSERT_TRUE(g.canvas->IsKeptDrawing(results));

    // No frame runs between this call and the checks up to the loop, so they show that the return
    // takes effect in the call itself.
    g.gameManager->GameOver();
    EXPECT_TRUE(results.activeSelf());
    EXPECT_FALSE(g.canvas->IsKeptDrawing(results));
    EXPECT_EQ(g.canvas->gameObject().GetComponent<LeavingScreens>()->count(), 0u);
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, left.y) << "no jump";
    const Look back = LookOf(g, results);
    // Had the kept look stayed beside the live screen, its widgets would be counted twice here.
    EXPECT_EQ(back.widgets, whole.widgets) << "drawn once";
    // Only the position resumes from partway; the opacity is full again at once.
    EXPECT_EQ(back.opacity, 1.f);
    float lastY = left.y;
    for (int i = 0; i < 20; ++i) {
        s.Frame();
        EXPECT_GE(panel.anchoredPosition().y, lastY) << "frame " << i << ": on its way in";
        lastY = panel.anchoredPosition().y;
    }
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, rest.y);
    // Goes through the event system, so it shows that touches reach the button, not just that the
    // screen is active.
    EXPECT_EQ(TouchAt(s, CentreOf(*g.results.homeButton)).control, g.results.homeButton) << "live again";
}

// A box whose answer opens it again (a new message) stays up: it is not left easing out.
TEST(ScreenLeave, APopupReopenedByItsOwnAnswerStaysUp) {
    SceneWorld::Seed seed;
    seed.consented = true;
    SceneWorld s(seed);
    game::GameScene& g = *s.scene;
    int answers = 0;
    // The callback refers to itself and to `answers` by reference, so both must live as long as
    // the box may call it. The first answer raises the box again from inside its own callback; the
    // second raises nothing, and the box can close.
    std::function<void()> again = [&] {
        ++answers;
        if (answers < 2) ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("second"), UIEvents::Callback(again));
    };
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("first"), UIEvents::Callback(again));
    host::GameObject& box = g.popups.ok->gameObject();
    s.Frames(30);
    host::RectTransform& panel = *box.Find("Panel")->GetComponent<host::RectTransform>();
    const host::Vector2 rest = panel.anchoredPosition();
    s.Tap(*g.popups.okButton);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(box.activeSelf());
    EXPECT_FALSE(g.canvas->IsKeptDrawing(box));
    // The panel stands where it was: opening again from its own answer does not restart the glide
    // from below.
    EXPECT_FLOAT_EQ(panel.anchoredPosition().y, rest.y);
    s.Tap(*g.popups.okButton);
    EXPECT_EQ(answers, 2);
    EXPECT_FALSE(box.activeSelf());
    // With nothing to reopen it, the box now leaves like any other screen, its look still drawn
    // after it turned inactive.
    EXPECT_TRUE(g.canvas->IsKeptDrawing(box));
}

}  // namespace
