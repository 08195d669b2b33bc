/*
 * Runs the game scene on a prefs store that can refuse writes and checks when the player sees the
 * save notice. The tests steer the store through a Control they share with it, then launch the
 * scene and play a run to the results screen. When a flag is set decides the case: before the
 * launch the store refuses from the start, after it only later saves fail.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "UISceneFixture.h"
#include "host/ui/Text.h"
#include "ui/SaveNotice.h"

namespace {

using uitest::SceneWorld;

// A store that keeps values until told to refuse, or refuses from the start as a read-only file does.
class Store : public host::PrefsBackend {
public:
    // Kept apart from the store because the prefs take the store over as a unique_ptr; through the
    // shared Control a test can still flip the flags afterwards.
    struct Control {
        bool refuseAtOpen = false;
        bool failWrites = false;
    };
    explicit Store(std::shared_ptr<Control> c) : m_control(std::move(c)) {}
    bool LoadAll(std::map<std::string, Value>& out) override {
        out = m_stored;
        return true;
    }
    bool WriteAll(const std::map<std::string, Value>& values) override {
        // A refused write leaves m_stored as it was, so LoadAll keeps returning the last accepted
        // values.
        if (m_control->refuseAtOpen || m_control->failWrites) return false;
        m_stored = values;
        return true;
    }
    std::string Describe() const override { return "test store"; }
    std::string LastError() const override { return "attempt to write a readonly database"; }
    // Gives a reason for refuseAtOpen alone; failWrites shows up only when WriteAll returns false.
    std::string WriteRefusal() const override {
        return m_control->refuseAtOpen ? "the file is read-only" : "";
    }

private:
    std::shared_ptr<Control> m_control;
    std::map<std::string, Value> m_stored;
};

struct Notice : ::testing::Test {
    std::shared_ptr<Store::Control> control = std::make_shared<Store::Control>();
    std::unique_ptr<SceneWorld> s;

    // refuseAtOpen has to be set before this call, since the SceneWorld constructor installs the
    // store, seeds the prefs and builds the scene. Consent is seeded to keep the consent gate from
    // covering the menu.
    void Launch() {
        SceneWorld::Seed seed;
        seed.consented = true;
        seed.backend = [c = control] { return std::make_unique<Store>(c); };
        s = std::make_unique<SceneWorld>(seed);
        s->Frame();
    }
    // Valid only after Launch, as s is null until then.
    game::GameScene& g() { return *s->scene; }
    bool NoticeShown() { return SceneWorld::Shown(g().saveNotice.notice->panel); }
    // Returns void because ASSERT_TRUE needs that in a helper.
    void EndRun() {
        g().gameManager->StartGame();
        s->Frames(2);
        g().gameManager->GameOver();
        s->Frames(2);
        ASSERT_TRUE(SceneWorld::Shown(g().results.menuResult));
    }
};

TEST_F(Notice, AStoreThatCannotBeWrittenIsToldOnceOnTheMenu) {
    control->refuseAtOpen = true;
    Launch();
    ASSERT_TRUE(SceneWorld::Shown(g().menu.menuMain));
    ASSERT_TRUE(NoticeShown());
    const host::Text* text = g().saveNotice.notice->panel->GetComponentInChildren<host::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "Your progress cannot be saved on this device.");

    EndRun();  // the run hides it; the failed save at game over is not told again
    EXPECT_FALSE(NoticeShown());
    g().results.homeButton->Click();
    s->Frames(2);
    EXPECT_TRUE(SceneWorld::Shown(g().menu.menuMain));
    EXPECT_FALSE(NoticeShown());
}

TEST_F(Notice, ASaveThatFailsLaterIsToldOnTheResults) {
    Launch();
    EXPECT_FALSE(NoticeShown());
    // The launch went through with writes accepted, so the first refusal can only come once the
    // run is under way or over.
    control->failWrites = true;
    EndRun();
    EXPECT_FALSE(s->world.Get<host::PlayerPrefs>().CanSave());
    EXPECT_TRUE(NoticeShown());
}

TEST_F(Notice, AHealthyStoreShowsNothing) {
    Launch();
    EndRun();
    // Thirty frames of 1/60 s give a late notice half a second to turn up.
    s->Frames(30);
    EXPECT_FALSE(NoticeShown());
}

}  // namespace
