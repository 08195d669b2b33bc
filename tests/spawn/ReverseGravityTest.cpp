/*
 * Runs the reverse-gravity event frame by frame and compares what a player would notice, banner
 * texts and gravity flips, with an expected timeline. ReverseRig builds the scene and starts the
 * event in its constructor; Play then turns state changes into timed entries, and ExpectChanges
 * compares them within a small tolerance. No frame runs during construction, so the times count
 * from the start of the event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ui/Text.h"
#include "spawn/SpawnRig.h"
#include "ui/InGameHUD.h"
#include "ui/Localization.h"

namespace {

using spawntest::SpawnRig;

// The reverse-gravity spawner alone, on one stage, with a HUD whose banner text is watched.
struct ReverseRig : SpawnRig {
    InGameHUD* hud = nullptr;
    host::Text* banner = nullptr;
    std::shared_ptr<Stage> stage;
    int begins = 0, ends = 0;
    host::EventOwner listen;

    // WallDuration is written after RecomputeTimes because that call derives it from the
    // sub-stages and would overwrite the test's value. The counters subscribe before StartSpawn,
    // since an empty list raises both stage events during that call.
    explicit ReverseRig(std::vector<ReverseGravity> list, float wallDuration) {
        stage = MakeStage("Flip", {});
        stage->ActiveReverseGravity = true;
        stage->ReverseList = std::move(list);
        stage->RecomputeTimes();
        stage->WallDuration = wallDuration;
        Build();
        host::GameObject& hudObj = world.CreateGameObject("HUD");
        banner = &world.CreateGameObject("Banner", &hudObj).AddComponent<host::Text>();
        hud = &hudObj.AddComponent<InGameHUD>();
        hud->warningText = banner;
        hudObj.SetActive(true);  // as the screen switcher shows it
        GameEvents::STAGE_BEGIN.Subscribe(&listen, [this] { ++begins; });
        GameEvents::STAGE_END.Subscribe(&listen, [this] { ++ends; });
        ActionExt::Raise(GameEvents::GAME_SPAWN, true);
        ActionExt::Raise(GameEvents::GAME_SPAWN_CHANGE_STAGE, stage.get());
        reverse->StartSpawn();
    }
    // Text left in a hidden banner counts as nothing shown.
    std::string Shown() const { return banner->gameObject().activeSelf() ? banner->text() : std::string(); }
};

struct Change {
    float at;
    std::string what;
};

// Compares the state after a frame with that of the frame before and records the differences.
// Within one frame the order is warning, gravity, end, so a last switch and the end at 16 s come
// out as "down", then "end".
std::vector<Change> Play(ReverseRig& rig, float seconds) {
    std::vector<Change> out;
    std::string shown;
    ReverseGravityType gravity = rig.runState.GravityType();
    int ends = 0;
    for (int frame = 1; frame <= static_cast<int>(seconds * 60.f); ++frame) {
        rig.Frame();
        const float t = static_cast<float>(frame) / 60.f;
        if (rig.Shown() != shown && !rig.Shown().empty()) out.push_back({t, "warn " + rig.Shown()});
        shown = rig.Shown();
        if (rig.runState.GravityType() != gravity)
            out.push_back({t, rig.runState.GravityType() == ReverseGravityType::Up ? "up" : "down"});
        gravity = rig.runState.GravityType();
        if (rig.ends != ends) out.push_back({t, "end"});
        ends = rig.ends;
    }
    return out;
}

void ExpectChanges(const std::vector<Change>& got, const std::vector<Change>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].what, want[i].what) << i;
        EXPECT_NEAR(got[i].at, want[i].at, 2.5f / 60.f) << i << " " << want[i].what;
    }
}

TEST(ReverseGravity, TheTimelineWarnsAheadOfEachSwitchAndEndsWithNormalGravity) {
    // The first switch falls 2 s after the 10 s wall, at 12; the second 4 s later, at 16. Their
    // warnings come 3.5 s ahead, at 8.5 and 12.5.
    ReverseRig rig({{2.f, ReverseGravityType::Up}, {4.f, ReverseGravityType::Down}}, 10.f);
    const std::string start = "warn " + Localization::Instance().GetString("GUI_EVENT_START_2");
    const std::string end = "warn " + Localization::Instance().GetString("GUI_EVENT_END_2");
    EXPECT_TRUE(rig.reverse->IsLaunching());
    EXPECT_EQ(rig.begins, 1);
    ExpectChanges(Play(rig, 18.f),
                  {{8.5f, start}, {12.f, "up"}, {12.5f, end}, {16.f, "down"}, {16.f, "end"}});
    EXPECT_FALSE(rig.reverse->IsLaunching());
}

TEST(ReverseGravity, AListEndingUpGetsOneMoreSwitchDownAnnouncedWithTheEndText) {
    ReverseRig rig({{4.f, ReverseGravityType::Up}}, 0.f);
    const std::string end = "warn " + Localization::Instance().GetString("GUI_EVENT_END_2");
    std::vector<Change> got = Play(rig, 10.f);
    // The run appends the Down entry to the very stage it was given. It falls 4 s after the Up at
    // 4 s, hence 8; the five entries are warning, up, warning, down, end.
    ASSERT_EQ(rig.stage->ReverseList.size(), 2u);
    EXPECT_EQ(rig.stage->ReverseList[1].reverseType, ReverseGravityType::Down);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_EQ(got[2].what, end);
    EXPECT_NEAR(got[3].at, 8.f, 2.5f / 60.f);
    EXPECT_EQ(got[3].what, "down");
}

TEST(ReverseGravity, AnEmptyListBeginsAndEndsAtOnce) {
    ReverseRig rig({}, 10.f);
    EXPECT_EQ(rig.begins, 1);
    EXPECT_EQ(rig.ends, 1);
    EXPECT_FALSE(rig.reverse->IsLaunching());
}

TEST(ReverseGravity, ACutEventLeavesGravityAsLastApplied) {
    struct Case {
        const char* cut;
        float at;
        ReverseGravityType left;
    };
    for (Case k : {Case{"stage change", 13.f, ReverseGravityType::Up},
                   Case{"spawning off in the warning", 9.f, ReverseGravityType::Down}}) {
        ReverseRig rig({{2.f, ReverseGravityType::Up}, {4.f, ReverseGravityType::Down}}, 10.f);
        // At 13 s the Up of 12 s is in force and the Down of 16 s is pending; at 9 s the warning
        // of 8.5 s has shown but nothing has switched. The 8 s run afterwards pass the pending
        // switch times, so a routine still alive would show.
        rig.Seconds(k.at);
        if (std::string(k.cut) == "stage change") {
            auto next = SpawnRig::MakeStage("Next", {});
            ActionExt::Raise(GameEvents::GAME_SPAWN_CHANGE_STAGE, next.get());
        } else {
            ActionExt::Raise(GameEvents::GAME_SPAWN, false);
        }
        rig.Seconds(8.f);
        EXPECT_EQ(rig.runState.GravityType(), k.left) << k.cut;
        EXPECT_EQ(rig.ends, 0) << k.cut << ": no STAGE_END";
    }
}

}  // namespace
