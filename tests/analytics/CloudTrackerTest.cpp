// The remote play events in the assembled scene: names, parameter tables and types, and the
// moments they are sent, as both services receive them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/CloudTracker.h"
#include "character/CharacterProfile.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "game/ScriptedRun.h"
#include "host/data/EventOutbox.h"
#include "host/platform/AnalyticsSinks.h"

namespace {

std::string Input(const char* name) { return std::string(SLOPELINE_TEST_DATA_DIR) + "/input/" + name; }

struct Sent {
    std::string service;
    std::string name;
    host::EventParams params;
};

// Keeps the log by reference, so that both recorders append to one list and the order of their
// calls can be checked.
class RecordingSdk : public host::AppEventSdk {
public:
    RecordingSdk(std::vector<Sent>& log, bool initialized) : m_log(log), m_initialized(initialized) {}
    bool IsInitialized() const override { return m_initialized; }
    void Init(std::function<void()> done) override {
        ++inits;
        // Set before done() runs, so the callback already finds the SDK initialized.
        m_initialized = true;
        done();
    }
    void ActivateApp() override { ++activations; }
    void LogAppEvent(const std::string& name, std::optional<float> sum, const host::EventParams& p) override {
        EXPECT_FALSE(sum) << "no value to sum";
        m_log.push_back({"sdk", name, p});
    }
    int inits = 0;
    int activations = 0;

private:
    std::vector<Sent>& m_log;
    bool m_initialized;
};

class RecordingService : public host::AnalyticsService {
public:
    explicit RecordingService(std::vector<Sent>& log) : m_log(log) {}
    void CustomEvent(const std::string& name, const host::EventParams& p) override {
        m_log.push_back({"service", name, p});
    }

private:
    std::vector<Sent>& m_log;
};

// The scene with both services recording into `sent`.
struct RecordedRun {
    // The scene is a member and so exists before this body runs; its two services are replaced
    // here, with an SDK that already reports itself as initialized.
    RecordedRun() {
        auto& sinks = run.world.world.Get<host::AnalyticsSinks>();
        sinks.SetAppEventSdk(std::make_unique<RecordingSdk>(sent, true));
        sinks.SetAnalyticsService(std::make_unique<RecordingService>(sent));
    }
    // The event names, each checked to reach both services alike.
    std::vector<std::string> Names() const {
        // Reads the log in pairs, SDK entry first and service entry second, and returns one name
        // per pair: four entries give two names. An odd count fails the check, and the loop bound
        // leaves the unpaired entry unread.
        std::vector<std::string> names;
        EXPECT_EQ(sent.size() % 2, 0u);
        for (size_t i = 0; i + 1 < sent.size(); i += 2) {
            EXPECT_EQ(sent[i].service, "sdk");
            EXPECT_EQ(sent[i + 1].service, "service");
            EXPECT_EQ(sent[i].name, sent[i + 1].name);
            EXPECT_EQ(sent[i].params, sent[i + 1].params);
            names.push_back(sent[i].name);
        }
        return names;
    }
    // Searches from the newest entry backwards, so when a name was sent more than once the latest
    // parameters are returned. The reference points into the log and is valid only until the log
    // grows or is cleared.
    const host::EventParams& Last(const std::string& name) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->name == name) return it->params;
        // Static, so that the returned reference outlives the call; the failure is recorded
        // without stopping the test.
        static host::EventParams none;
        ADD_FAILURE() << "no " << name;
        return none;
    }
    scenetest::ScriptedRun run;
    std::vector<Sent> sent;
};

// The order must match the alternatives of host::EventValue, because ExpectTable compares these
// numbers with the variant's index(): String is 0, Float 1 and Int 2.
enum class Type { String, Float, Int };
struct Param {
    const char* name;
    Type type;
};

// Compares position by position, so the order of the parameters counts as well as their names and
// types.
void ExpectTable(const host::EventParams& p, const std::vector<Param>& want) {
    // Leaves this helper when the sizes differ, before the loop could index past the shorter list;
    // the calling test goes on.
    ASSERT_EQ(p.items.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(p.items[i].first, want[i].name);
        EXPECT_EQ(p.items[i].second.index(), static_cast<size_t>(want[i].type)) << want[i].name;
    }
}

template <class T>
T Value(const host::EventParams& p, const char* name) {
    // A missing name and a value of another type both give T{}, such as 0 or an empty string.
    // ExpectTable is what tells an absent parameter from a zero one.
    const host::EventValue* v = p.Find(name);
    return v && std::holds_alternative<T>(*v) ? std::get<T>(*v) : T{};
}

TEST(CloudTracker, ADeathSendsSessionThenRunOnceAndAHomeEndingSendsTheRunAlone) {
    RecordedRun r;
    r.run.StartRun();
    r.run.PlayScript(Input("two-strokes.jsonl"));
    GameManager& gm = *r.run.scene.gameManager;
    // The limit of 60 * 30 = 1800 makes the test fail instead of waiting forever for a run that
    // does not end.
    ASSERT_TRUE(r.run.FramesUntil([&] { return gm.IsState(GameManager::State::END); }, 60 * 30));
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"GameSessionInfo", "SingleRunPlayed"}));

    ExpectTable(r.Last("GameSessionInfo"), {{"Session_duration", Type::Float},
                                            {"Game_Session_Length", Type::Float},
                                            {"Player_profile", Type::Int},
                                            {"Game_Sessions_Num", Type::Int}});
    // A reference to the scene's live statistics: the checks after the second run read that run's
    // numbers through it.
    const TrackingData& t = r.run.scene.trackingData;
    EXPECT_EQ(Value<float>(r.Last("GameSessionInfo"), "Game_Session_Length"), t.ActionPhaseDuration());
    // Rules out the comparison above having passed with zero on both sides.
    EXPECT_GT(t.ActionPhaseDuration(), 1.f);
    EXPECT_EQ(Value<int>(r.Last("GameSessionInfo"), "Game_Sessions_Num"), 1);
    // Refers into the log, so it is used only up to the point where the log is cleared; the second
    // run's parameters are looked up afresh.
    const host::EventParams& run = r.Last("SingleRunPlayed");
    const std::vector<Param> runTable = {{"Character_chosen", Type::String},
                                         {"Energy_regen_num", Type::Int},
                                         {"Speed_boost_num", Type::Int},
                                         {"Multiplier_Highest", Type::Int},
                                         {"Stage_end", Type::String},
                                         {"Income_SC_earned_game", Type::Int},
                                         {"Death_cause", Type::String}};
    ExpectTable(run, runTable);
    EXPECT_EQ(Value<std::string>(run, "Death_cause"), "FALL");
    EXPECT_EQ(Value<std::string>(run, "Character_chosen"), t.CurrentCharacterID());
    EXPECT_EQ(Value<int>(run, "Energy_regen_num"), t.EnergyRegenNum());

    // Home from the results screen: that run was sent already.
    r.run.world.Tap(*r.run.scene.results.homeButton);
    // Still the two names from the death, so the tap added nothing.
    EXPECT_EQ(r.Names().size(), 2u);

    // A run left for home through the pause screen sends its run, with no session.
    r.sent.clear();
    // The log was emptied first, so the names checked below belong to this second run alone.
    r.run.StartRun();
    r.run.Frames(90);
    // The pause button is tapped only once the run is known to be in play, so that the ending
    // below is that of a live run.
    ASSERT_TRUE(gm.IsState(GameManager::State::PLAYING));
    r.run.world.Tap(*r.run.scene.hud.pauseButton);
    r.run.world.Tap(*r.run.scene.pause.homeButton);
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"SingleRunPlayed"}));
    EXPECT_EQ(Value<std::string>(r.Last("SingleRunPlayed"), "Death_cause"), "HOME");
    // The parameters of the second run are written over the first's: the same table, its values.
    ExpectTable(r.Last("SingleRunPlayed"), runTable);
    EXPECT_EQ(Value<int>(r.Last("SingleRunPlayed"), "Energy_regen_num"), t.EnergyRegenNum());
}

TEST(CloudTracker, FocusTutorialAndPurchaseEvents) {
    RecordedRun r;
    r.run.Frames(30);
    r.run.world.world.SetApplicationFocus(false);
    r.run.Frame();
    ASSERT_EQ(r.Names(), (std::vector<std::string>{"GameSessionInfo"}));
    // The clock is read after one more frame has run, so the values are compared with a tolerance
    // and not for equality.
    EXPECT_NEAR(Value<float>(r.Last("GameSessionInfo"), "Session_duration"),
                r.run.world.world.time().realtimeSinceStartup(), 0.05f)
        << "measured up to the loss of focus";

    r.sent.clear();
    // The arguments are tutorial and step. Step 0 stands for the whole tutorial and gives
    // "Tutorial2_complete", while step 3 gives "Tutorial2_step3_complete".
    ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 2, 0);
    ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 2, 3);
    CharacterProfile bought;
    bought.CharacterID = "NINJA";
    ActionExt::Raise(GameEvents::CHARACTER_BOUGHT, &bought);
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"Tutorial", "Tutorial", "PlayerIncomes"}));
    ExpectTable(r.sent[0].params, {{"TutorialID", Type::String}});
    EXPECT_EQ(Value<std::string>(r.sent[0].params, "TutorialID"), "Tutorial2_complete");
    // Each event takes two log entries, so the second event starts at index 2.
    EXPECT_EQ(Value<std::string>(r.sent[2].params, "TutorialID"), "Tutorial2_step3_complete");
    ExpectTable(r.Last("PlayerIncomes"), {{"Shop_character", Type::String}});
    EXPECT_EQ(Value<std::string>(r.Last("PlayerIncomes"), "Shop_character"), "NINJA");
}

TEST(CloudTracker, WakingStartsTheSdkAndTheDefaultServicesFillTheOutbox) {
    {
        // The inner scope destroys this World before the checks that follow it: the static
        // instance must be null again, and its trackers must no longer receive events.
        host::World world;
        std::vector<Sent> sent;
        // Starts uninitialized, so the first tracker has to call Init.
        auto sdk = std::make_unique<RecordingSdk>(sent, false);
        // Taken before ownership moves to the sinks; the object itself stays where it is, so its
        // counters can still be read.
        RecordingSdk& s = *sdk;
        world.Get<host::AnalyticsSinks>().SetAppEventSdk(std::move(sdk));
        auto& first = world.CreateGameObject("first").AddComponent<CloudTracker>();
        EXPECT_EQ(s.inits, 1);
        EXPECT_EQ(s.activations, 1) << "activated once the start completes";
        auto& second = world.CreateGameObject("second").AddComponent<CloudTracker>();
        // The SDK now reports itself as initialized, so the second tracker skips Init but still
        // activates, and the first tracker stays the registered instance.
        EXPECT_EQ(s.inits, 1);
        EXPECT_EQ(s.activations, 2);
        EXPECT_EQ(CloudTracker::instance, &first);
        (void)second;
    }
    EXPECT_EQ(CloudTracker::instance, nullptr);

    // The default services keep every event in the outbox, one entry per service.
    host::World plain;
    // No sinks are replaced in this World, so the tracker sends through the default services.
    plain.CreateGameObject("tracker").AddComponent<CloudTracker>();
    ActionExt::Raise(GameEvents::TUTORIAL_STEP_COMPLETE, 1, 0);
    const auto& events = plain.Get<host::EventOutbox>().events();
    ASSERT_EQ(events.size(), 2u) << "one tracker subscribed; the first World's were dropped with it";
    EXPECT_EQ(events[0].service, "app-events");
    EXPECT_EQ(events[1].service, "analytics");
    EXPECT_EQ(events[0].name, "Tutorial");
    EXPECT_LT(events[0].id, events[1].id);
    // Pins the exact line format, including the order of the keys; one event took two ids, and the
    // analytics entry holds the second.
    EXPECT_EQ(
        events[1].ToJsonLine(),
        R"({"id":2,"service":"analytics","name":"Tutorial","params":{"TutorialID":"Tutorial1_complete"}})");
}

}  // namespace
