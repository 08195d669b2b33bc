#include <gtest/gtest.h>

#include <algorithm>

#include "character/MainCharacter.h"
#include "core/GameManager.h"
#include "progress/InventoryManager.h"
#include "game/ScriptedRun.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "ui/InGameHUD.h"
#include "ui/ScreenTransition.h"
#include "ui/SpeechBubble.h"

namespace {

using uitest::SceneWorld;

// The darkest full-screen shade the frame draws (a hidden screen's look easing out counts).
float DrawnShade(const game::GameScene& g) {
    const host::Vector2 screen = g.canvas->CanvasToScreen(g.canvas->size());
    float shade = 0.f;
    for (const host::Canvas::Drawn& d : g.canvas->DrawnGraphics()) {
        const host::RectTransform* rt = d.graphic->rectTransform();
        const host::Rect r = rt ? rt->screenRect() : host::Rect{};
        if (r.x <= 0.f && r.y <= 0.f && r.xMax() >= screen.x && r.yMax() >= screen.y)
            shade = std::max(shade, d.graphic->drawColor().a * d.opacity);
    }
    return shade;
}

// A run that falls: with gold the revive offer runs out as a player who does not answer
// it; without gold it is skipped at once. Either way the results follow a dimmed frame.
TEST(ResultLayoutTest, FromTheReviveOfferToTheResultsTheScreenStaysDimmed) {
  for (bool gold : {true, false}) {
    SCOPED_TRACE(gold ? "offer times out" : "no gold: skipped at once");
    scenetest::ScriptedRun run;
    game::GameScene& g = run.scene;
    if (gold) g.inventoryManager->IncreaseGold(g.content.reviveSetting.Price);
    run.StartRun();
    run.PlayScript(SLOPELINE_TEST_DATA_DIR "/input/long-stroke.jsonl");
    if (gold) {
        ASSERT_TRUE(run.FramesUntil([&] { return SceneWorld::Shown(g.revive.offer); }, 3000));
    }
    bool covered = true;
    int gapFrames = 0;
    ASSERT_TRUE(run.FramesUntil(
        [&] {
            const bool offer = SceneWorld::Shown(g.revive.offer);
            const bool results = SceneWorld::Shown(g.results.object);
            const bool gap = SceneWorld::Shown(g.results.gapShade);
            const bool lost = g.rider->IsState(MainCharacter::State::DEATH) ||
                              g.rider->IsState(MainCharacter::State::WAIT_FOR_REVIVE);
            if (!offer && !results && lost) {
                EXPECT_TRUE(gap) << "frame " << run.runFrame() << ": nothing covers the run";
                covered = covered && gap;
                ++gapFrames;
            }
            if (offer || results || lost) {
                EXPECT_GE(DrawnShade(g), 0.6f) << "frame " << run.runFrame() << ": the bare run shows";
            }
            return results;
        },
        3000));
    EXPECT_TRUE(covered);
    for (int i = 0; i < 20; ++i) {
        run.Frame();
        EXPECT_GE(DrawnShade(g), 0.6f) << "frame " << run.runFrame() << ": the shade flickers as the offer leaves";
    }
    // A timed-out offer is followed by the game over a frame later; with no gold the
    // results come in the very frame the run is lost.
    EXPECT_EQ(gapFrames, gold ? 1 : 0);
    EXPECT_FALSE(SceneWorld::Shown(g.results.gapShade)) << "the results bring their own backdrop";
    // The results card leaves the HUD's score pill whole above it.
    host::GameObject* panel = g.results.object->Find("Panel");
    host::GameObject* score = g.hud.object ? g.hud.object->Find("Score") : nullptr;
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(score, nullptr);
    const host::Rect card = panel->GetComponent<host::RectTransform>()->screenRect();
    const host::Rect pill = score->GetComponent<host::RectTransform>()->screenRect();
    EXPECT_LE(card.yMax(), pill.yMin()) << "screen y grows upwards";
    // The tip under the scores says something for this fall.
    ASSERT_NE(g.toolTip, nullptr);
    EXPECT_EQ(g.toolTip->tipText->text().rfind("TIP_", 0), std::string::npos);
    EXPECT_FALSE(g.toolTip->tipText->text().empty());
    // Two lines of tip fit between the gold earned and the buttons.
    const host::Rect tip = g.toolTip->tipText->rectTransform()->screenRect();
    for (const host::Button* b : {g.results.homeButton, g.results.restartButton}) {
        const host::Rect button = b->gameObject().GetComponent<host::RectTransform>()->screenRect();
        EXPECT_GE(tip.yMin(), button.yMax()) << b->gameObject().name() << " under the tip";
    }
    EXPECT_GE(tip.height, 2.f * 22.f);
    EXPECT_LE(tip.xMax(), card.xMax());
    EXPECT_GE(tip.xMin(), card.xMin());
  }
}

}  // namespace

namespace {

// A panel eases in on unscaled time, so it arrives while the game is paused too.
TEST(ScreenTransitionTest, APanelGlidesInOnUnscaledTimeEachTimeItIsShown) {
    host::World world;
    host::RectTransform* rect = nullptr;
    ScreenTransition* t = nullptr;
    world.LoadScene([&](host::World& w) {
        host::GameObject& o = w.CreateGameObject("Panel");
        rect = &o.AddComponent<host::RectTransform>();
        rect->SetAnchoredPosition({10.f, 20.f});
        t = &o.AddComponent<ScreenTransition>();
        t->duration = 0.2f;
    });
    world.time().SetTimeScale(0.f);
    for (int shown = 0; shown < 2; ++shown) {
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20.f - 90.f) << "starts below its place";
        world.RunFrame(0.1f);
        const float half = 20.f - 90.f * (1.f - ScreenTransition::Ease(0.5f));
        EXPECT_NEAR(rect->anchoredPosition().y, half, 1e-4);
        EXPECT_GT(half, 20.f - 45.f) << "eases out: more than half the way at half the time";
        world.RunFrame(0.15f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20.f);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 10.f);
        t->gameObject().SetActive(false);
        t->gameObject().SetActive(true);
    }
}

}  // namespace
