#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "analytics/TrackingData.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "character/MainCharacter.h"
#include "game/GameScene.h"
#include "game/ProcessState.h"
#include "game/SceneryContent.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/render/Camera.h"
#include "host/render/TextMesh.h"
#include "host/ui/Text.h"
#include "ui/Localization.h"
#include "ui/SpeechBubble.h"
#include "ui/UISceneFixture.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A bubble on a rig of its own; Localization has no texts, so a line reads as its key.
struct BubbleRig {
    host::World world;
    SpeechBubble* bubble = nullptr;
    host::TextMesh* text = nullptr;

    explicit BubbleRig(std::vector<SpeechContent> contents) {
        game::ProcessState::Reset();
        world.LoadScene([&](host::World& w) {
            host::GameObject& o = w.CreateGameObject("Speech");
            host::GameObject& b = w.CreateGameObject("Bubble", &o);
            text = &b.AddComponent<host::TextMesh>();
            bubble = &o.AddComponent<SpeechBubble>();
            bubble->Bubble = &b;
            bubble->SpeechText = text;
            bubble->speechContents = std::move(contents);
        });
        world.RunFrame(kFrame);
    }
    ~BubbleRig() { game::ProcessState::Reset(); }
    void Say(Speech s) { ActionExt::Raise(GameEvents::SAY_SOMETHING, s); }
    bool Shown() const { return bubble->Bubble->activeSelf(); }
    Speech Current() const { return bubble->current() ? bubble->current()->id : Speech::NONE; }
};

SpeechContent Content(Speech id, int priority, std::vector<std::string> keys, float duration = 0.f,
                      float changeTime = 0.f) {
    SpeechContent c;
    c.id = id;
    c.priority = priority;
    c.stringIDs = std::move(keys);
    c.duration = duration;
    c.changeTime = changeTime;
    return c;
}

std::vector<SpeechContent> Table() {
    return {Content(Speech::CAKE_WALL, 0, {"WALL_A", "WALL_B"}, 0.f, 0.5f),
            Content(Speech::CAKE_WALL_GOOD_MOVE, 1, {"GOOD"}, 2.f),
            Content(Speech::PERFECT_LANDING, 2, {"PERFECT_A", "PERFECT_B", "PERFECT_C"}, 1.5f, 0.4f),
            Content(Speech::ROCKET_PASSED, 2, {"ROCKET"}, 1.5f)};
}

TEST(SpeechBubbleTest, AMoreImportantRemarkStaysAndALesserOneIsDropped) {
    struct Case {
        Speech showing, raised, after;
    };
    const Case cases[] = {
        {Speech::PERFECT_LANDING, Speech::CAKE_WALL, Speech::CAKE_WALL},  // more important replaces
        {Speech::PERFECT_LANDING, Speech::ROCKET_PASSED, Speech::ROCKET_PASSED},  // equal replaces
        {Speech::CAKE_WALL, Speech::PERFECT_LANDING, Speech::CAKE_WALL},  // lesser is dropped
        {Speech::CAKE_WALL, Speech::NONE, Speech::CAKE_WALL},
        // No entry for the rainbow in this table: ignored, the bubble is unchanged.
        {Speech::ROCKET_PASSED, Speech::ENTER_RAINBOW, Speech::ROCKET_PASSED},
    };
    for (const Case& c : cases) {
        BubbleRig rig(Table());
        rig.Say(c.showing);
        rig.Say(c.raised);
        EXPECT_EQ(rig.Current(), c.after) << static_cast<int>(c.showing) << " then " << static_cast<int>(c.raised);
        EXPECT_TRUE(rig.Shown());
    }
    // Dropped, not queued: once the important one ends nothing follows.
    BubbleRig rig(Table());
    rig.Say(Speech::CAKE_WALL);
    rig.Say(Speech::PERFECT_LANDING);
    ActionExt::Raise(GameEvents::END_SAY_SOMETHING);
    EXPECT_FALSE(rig.Shown());
    EXPECT_EQ(rig.Current(), Speech::NONE);
    rig.world.RunFrame(kFrame);
    EXPECT_EQ(rig.Current(), Speech::NONE);
    // An unknown remark on an empty bubble leaves it shut.
    rig.Say(Speech::ENTER_RAINBOW);
    EXPECT_FALSE(rig.Shown());
}

TEST(SpeechBubbleTest, LinesArePickedAgainOnTheScheduleAndTheRemarkEndsAfterItsDuration) {
    BubbleRig rig(Table());
    rig.Say(Speech::PERFECT_LANDING);
    EXPECT_FLOAT_EQ(rig.bubble->nextTimeUpdateText(), 0.4f);
    std::set<std::string> seen{rig.text->text()};
    for (int i = 0; i < 60; ++i) {
        rig.world.RunFrame(kFrame);
        if (rig.Shown()) seen.insert(rig.text->text());
    }
    // Re-picked past 0.4 and 0.8 s: the schedule grew by changeTime each time.
    EXPECT_FLOAT_EQ(rig.bubble->nextTimeUpdateText(), 1.2f);
    EXPECT_GE(seen.size(), 2u);
    for (const std::string& line : seen) EXPECT_NE(line.find("PERFECT_"), std::string::npos) << line;
    for (int i = 0; i < 40 && rig.Shown(); ++i) rig.world.RunFrame(kFrame);
    EXPECT_FALSE(rig.Shown()) << "1.5 s is its duration";
    EXPECT_EQ(rig.bubble->nextTimeUpdateText(), 0.f);

    // A remark that replaces another goes on with the schedule where the first left it.
    rig.Say(Speech::PERFECT_LANDING);
    rig.Say(Speech::ROCKET_PASSED);
    EXPECT_FLOAT_EQ(rig.bubble->nextTimeUpdateText(), 0.4f);
    EXPECT_EQ(rig.text->text(), "ROCKET");
}

TEST(SpeechBubbleTest, TheWallChaseLineFollowsTheDistanceNotTheTimer) {
    BubbleRig rig(Table());
    rig.Say(Speech::CAKE_WALL);
    // The line from the table shows until the wall reports its distance.
    EXPECT_TRUE(rig.text->text() == "WALL_A" || rig.text->text() == "WALL_B") << rig.text->text();
    const std::pair<float, const char*> cases[] = {
        {0.1f, "SPEECH_CAKE_WALL_75"}, {0.74f, "SPEECH_CAKE_WALL_75"}, {0.75f, "SPEECH_CAKE_WALL_25"}, {1.f, "SPEECH_CAKE_WALL_25"}};
    for (auto [percent, line] : cases) {
        ActionExt::Raise(GameEvents::DEADWALL_DISTANCE_WITH_MC_PERCENTAGE, percent);
        EXPECT_EQ(rig.text->text(), line) << percent;
    }
    // changeTime 0.5 is never used for the chase: two seconds on, the line is unchanged.
    for (int i = 0; i < 120; ++i) rig.world.RunFrame(kFrame);
    EXPECT_EQ(rig.text->text(), "SPEECH_CAKE_WALL_25");
    EXPECT_TRUE(rig.Shown());  // duration 0: until an event ends it
    // Another remark does not follow the distance.
    ActionExt::Raise(GameEvents::GAME_START);
    rig.Say(Speech::ROCKET_PASSED);
    ActionExt::Raise(GameEvents::DEADWALL_DISTANCE_WITH_MC_PERCENTAGE, 0.1f);
    EXPECT_EQ(rig.text->text(), "ROCKET");
}

TEST(ToolTipBubbleTest, EachWayOfLosingHasItsTipsAndTheRestTakeTheFallback) {
    using DT = MainCharacterTypes::DeadType;
    game::ProcessState::Reset();
    host::World world;
    TrackingData tracking;
    tracking.SetDeadType(DT::ROCKET);
    ToolTipBubble* tip = nullptr;
    host::Text* text = nullptr;
    world.LoadScene([&](host::World& w) {
        host::GameObject& o = w.CreateGameObject("Tip");
        text = &o.AddComponent<host::Text>();
        tip = &o.AddComponent<ToolTipBubble>();
        tip->trackingData = &tracking;
        tip->tipText = text;
        tip->deadTips = {{DT::FALL, {"TIP_FALL"}}, {DT::ROCKET, {"TIP_ROCKET"}}};
        tip->randomDeadTips = {DT::HOME, {"TIP_ANY_1", "TIP_ANY_2"}};
    });
    EXPECT_EQ(text->text(), "TIP_ROCKET");  // shown at once for the stored cause
    // Each tip follows another: the text shown is the new tip's whole, never part of the last.
    const std::pair<DT, const char*> cases[] = {{DT::FALL, "TIP_FALL"},         {DT::ROCKET, "TIP_ROCKET"},
                                                {DT::WALL, "TIP_ANY_"},         {DT::FALL, "TIP_FALL"},
                                                {DT::LASER_STATIC, "TIP_ANY_"}, {DT::FALL, "TIP_FALL"}};
    for (auto [cause, prefix] : cases) {
        ActionExt::Raise(UIEvents::DEAD_TOOL_TIP, cause);
        const std::string& shown = text->text();
        if (std::string(prefix) == "TIP_ANY_")
            EXPECT_TRUE(shown == "TIP_ANY_1" || shown == "TIP_ANY_2") << MainCharacterTypes::Name(cause) << ": " << shown;
        else
            EXPECT_EQ(shown, prefix) << MainCharacterTypes::Name(cause);
    }
    game::ProcessState::Reset();
}

// The tip's text gets room for the longest tip when the bubble wakes, and what it showed
// before stays; a tip shown later is shown whole.
TEST(ToolTipBubbleTest, RoomForTheLongestTipLeavesTheShownTextAsItWas) {
    using DT = MainCharacterTypes::DeadType;
    game::ProcessState::Reset();
    const std::string longest = "TIP_WHEN_THE_ROCKET_CAUGHT_THE_RIDER_FROM_BEHIND";
    for (const char* before : {"", "shown before"}) {
        host::World world;
        ToolTipBubble* tip = nullptr;
        host::Text* text = nullptr;
        world.LoadScene([&](host::World& w) {
            host::GameObject& o = w.CreateGameObject("Tip");
            text = &o.AddComponent<host::Text>();
            text->SetText(before);
            tip = &o.AddComponent<ToolTipBubble>();
            tip->tipText = text;  // no cause stored: nothing is shown at once
            tip->deadTips = {{DT::FALL, {"TIP_FALL"}}, {DT::ROCKET, {longest}}};
            tip->randomDeadTips = {DT::HOME, {"TIP_ANY"}};
        });
        EXPECT_EQ(text->text(), before);
        EXPECT_GE(text->text().capacity(), longest.size()) << before;
        ActionExt::Raise(UIEvents::DEAD_TOOL_TIP, DT::FALL);
        EXPECT_EQ(text->text(), "TIP_FALL");
        ActionExt::Raise(UIEvents::DEAD_TOOL_TIP, DT::ROCKET);
        EXPECT_EQ(text->text(), longest);
    }
    game::ProcessState::Reset();
}

TEST(SpeechContentTest, ARemarkWithoutAnEntryIsReportedAndTheShippedTableIsComplete) {
    game::ProcessState::Reset();
    {
        host::World world;
        game::SpeechTable table;
        EXPECT_EQ(game::LoadSpeechContent(world.Get<host::Resources>(), table), 0);
        std::set<Speech> ids;
        for (const SpeechContent& c : table.speeches) ids.insert(c.id);
        EXPECT_EQ(ids.size(), 5u);
        Localization& english = Localization::Instance();
        english.SetLanguage(world, Language::English);
        EXPECT_EQ(game::CheckSpeechTexts(table, [&](const std::string& k) { return english.HasString(k); }), 0);
        EXPECT_EQ(game::CheckSpeechTexts(table, [](const std::string& k) { return k != "TIP_ANY_2"; }), 1);
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("speech-content-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Speech");
    std::ofstream(dir / "Speech" / "Speech.json") << R"({"speeches": [
        {"id": "CAKE_WALL", "stringIDs": ["A"], "duration": 0, "changeTime": 0, "priority": 0, "colorText": [0, 0, 0]},
        {"id": "SNEEZE", "stringIDs": ["B"], "duration": 0, "changeTime": 0, "priority": 0, "colorText": [0, 0, 0]}],
        "deadTips": [{"type": "BORED", "stringIDs": ["C"]}], "randomDeadTips": ["D"]})";
    host::World world;
    auto& res = world.Get<host::Resources>();
    res.SetRoot(dir.string());
    host::LogCapture log;
    game::SpeechTable table;
    // SNEEZE and BORED are unknown; four remarks have no entry.
    EXPECT_EQ(game::LoadSpeechContent(res, table), 6);
    EXPECT_EQ(table.speeches.size(), 1u);
    EXPECT_TRUE(log.Contains("has no entry for PERFECT_LANDING"));
    EXPECT_TRUE(log.Contains("'SNEEZE' is not a remark the rider makes"));
    fs::remove_all(dir);
    game::ProcessState::Reset();
}

// In the assembled scene: a perfect landing's remark reads as English and floats over
// the rider, and high flights do not push the bubble over the HUD's top band.
TEST(SpeechSceneTest, TheBubbleSaysEnglishOverTheRiderAndStaysUnderTheHud) {
    uitest::SceneWorld world;
    game::GameScene& scene = *world.scene;
    ASSERT_NE(scene.speechBubble, nullptr);
    world.StartRun();
    ActionExt::Raise(GameEvents::SAY_SOMETHING, Speech::PERFECT_LANDING);
    world.Frame();
    SpeechBubble& b = *scene.speechBubble;
    ASSERT_TRUE(uitest::SceneWorld::Shown(b.Bubble));
    const std::string line = b.SpeechText->text();
    EXPECT_EQ(line.find("SPEECH_"), std::string::npos) << line;
    EXPECT_FALSE(line.empty());
    host::Camera& cam = *scene.camera;
    const float top = cam.transform().position().y + cam.orthographicSize();
    EXPECT_LT(b.Bubble->transform().position().y, top);
    // The rider far above the view: the bubble stays below the top quarter.
    host::Vector3 p = scene.rider->transform().position();
    scene.rider->transform().SetPosition({p.x, p.y + 40.f, p.z});
    b.LateUpdate();
    const float size = cam.orthographicSize();
    EXPECT_LE(b.Bubble->transform().position().y, cam.transform().position().y + size - 2.f * size * b.topBandShare + 1e-4f);
}

}  // namespace
