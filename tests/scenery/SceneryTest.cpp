#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/ActionExt.h"
#include "core/CharacterExpression.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "game/ProcessState.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "host/platform/Screen.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Sprite.h"
#include "host/render/SpriteRenderer.h"
#include "scenery/HSVChangeOverdistance.h"
#include "scenery/MainCameraRig.h"
#include "scenery/ScrollingBackground.h"
#include "scenery/ScrollingDecor.h"
#include "scenery/ScrollingGroupDecor.h"
#include "game/ScriptedRun.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

// A camera and whatever the case hangs under it; camera moves are raised by hand.
struct SceneryRig {
    host::World world;
    GameSetting setting;
    GameCamera* gc = nullptr;

    SceneryRig() {
        game::ProcessState::Reset();
        world.Get<host::Screen>().SetSize(1280, 720, 96.f);
    }
    ~SceneryRig() { game::ProcessState::Reset(); }
    template <class F>
    void Build(F&& f) {
        world.LoadScene([&](host::World& w) {
            gc = &AddMainCamera(w, setting, {0.f, 0.f, -10.f});
            f(w, gc->gameObject());
        });
        world.RunFrame(kFrame);
    }
    // The camera stepped `dx` to the right.
    void Move(float dx) {
        host::Vector3 p = gc->transform().position();
        p.x += dx;
        gc->transform().SetPosition(p);
        gc->DeltaPositionX = dx;
        ActionExt::Raise(GameCamera::CAMERA_MOVE_POSITION, p);
    }
};

TEST(ScrollingBackgroundTest, TextureSlidesByTheStepOverDepthAndWrapsPastTwo) {
    SceneryRig rig;
    // 10 world units at 100 pixels a unit: a 1000-pixel texture.
    host::Sprite texture("Strip", host::Sprite::Shape::GradientQuad, {10.f, 1.f});
    ScrollingBackground* bg = nullptr;
    std::shared_ptr<host::Material> material = std::make_shared<host::Material>("M");
    material->SetMainTexture(&texture);
    material->SetTextureOffset("_MainTex", {0.f, 0.25f});
    rig.Build([&](host::World& w, host::GameObject& cam) {
        host::GameObject& o = w.CreateGameObject("Bg", &cam);
        o.AddComponent<host::MeshFilter>();
        o.AddComponent<host::MeshRenderer>().SetSharedMaterial(material);
        bg = &o.AddComponent<ScrollingBackground>();
    });
    const host::Material& own = bg->GetComponent<host::MeshRenderer>()->material();
    EXPECT_FLOAT_EQ(bg->textureWide(), 10.f);
    rig.Move(3.f);
    EXPECT_NEAR(bg->offsetX(), 3.f / 20.f, 1e-6);
    EXPECT_NEAR(own.GetTextureOffset("_MainTex").x, 0.15f, 1e-6);
    EXPECT_FLOAT_EQ(own.GetTextureOffset("_MainTex").y, 0.25f);  // the vertical offset it woke with
    rig.Move(37.f);  // 40 / 20 = 2: not above 2 yet
    EXPECT_NEAR(bg->offsetX(), 2.f, 1e-5);
    rig.Move(2.f);  // 2.1 wraps back by 2
    EXPECT_NEAR(bg->offsetX(), 0.1f, 1e-5);
    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_EQ(bg->offsetX(), 0.f);
}

TEST(ScrollBoostTest, PerfectSlideScrollsFasterThenEasesBackToOne) {
    ScrollBoost b;
    b.Step(kFrame);
    EXPECT_FLOAT_EQ(b.m_multipleSpeedBoostValue, 1.f);  // no slide seen yet: plain speed
    b.OnExpression(CharacterExpression::PERFECT_SLIDE);
    b.Step(kFrame);
    EXPECT_FLOAT_EQ(b.m_multipleSpeedBoostValue, 10.f);
    b.OnExpression(CharacterExpression::NORMAL);
    b.Step(0.5f);
    EXPECT_FLOAT_EQ(b.m_multipleSpeedBoostValue, 10.f);  // the ease starts from the boost
    b.Step(0.f);
    EXPECT_FLOAT_EQ(b.m_multipleSpeedBoostValue, 5.5f);  // halfway through one second
    b.Step(0.5f);
    b.Step(0.f);
    EXPECT_FLOAT_EQ(b.m_multipleSpeedBoostValue, 1.f);
}

TEST(ScrollingDecorTest, PicksTheEntryForTheCameraX) {
    ScrollingDecor d;
    d.ListDecor = {{100.f, {}}, {300.f, {}}, {600.f, {}}};
    const std::pair<float, int> cases[] = {{0.f, 0}, {50.f, 0}, {150.f, 0}, {300.f, 0}, {301.f, 1}, {650.f, 2}};
    for (auto [x, entry] : cases) EXPECT_EQ(d.EntryFor(x), entry) << "camera x " << x;
    d.ListDecor.clear();
    EXPECT_EQ(d.EntryFor(50.f), -1);
}

struct DecorRig : SceneryRig {
    host::Sprite small{"Small", host::Sprite::Shape::Box, {2.f, 1.f}};
    host::Sprite wide{"Wide", host::Sprite::Shape::Box, {4.f, 1.f}};
    std::vector<ScrollingDecor*> decor;
    DecorationGroup* group = nullptr;

    // Decor at local xs under the camera, grouped or not.
    void Make(std::vector<float> xs, bool grouped) {
        Build([&](host::World& w, host::GameObject& cam) {
            host::GameObject& parent = grouped ? w.CreateGameObject("Group", &cam) : cam;
            for (float x : xs) {
                host::GameObject& o = w.CreateGameObject("Decor", &parent);
                o.transform().SetLocalPosition({x, -3.f, 5.f});
                o.AddComponent<host::SpriteRenderer>().SetSprite(&small);
                auto& d = o.AddComponent<ScrollingDecor>();
                d.ListDecor = {{0.f, {&small}}, {50.f, {&wide}}};
                d.OffsetRandomX = 0.f;
                decor.push_back(&d);
            }
            if (grouped) group = &parent.AddComponent<DecorationGroup>();
        });
    }
};

TEST(ScrollingDecorTest, DriftsAtHalfTheCameraSpeedAndComesBackRightWithTheNewPicture) {
    DecorRig rig;
    rig.Make({0.f}, false);
    ScrollingDecor& d = *rig.decor[0];
    rig.Move(4.f);
    EXPECT_FLOAT_EQ(d.transform().localPosition().x, -2.f);  // depth 1: half the step
    EXPECT_FLOAT_EQ(d.transform().localPosition().y, -3.f);
    EXPECT_FLOAT_EQ(d.transform().position().x, 2.f);  // half the camera's way through the world
    // Far enough for the second picture, and left of even the widest view.
    rig.Move(60.f);
    ASSERT_LT(d.transform().position().x, rig.gc->LeftBoundMaxX());
    const float before = d.transform().localPosition().x;
    rig.Move(1.f);
    EXPECT_EQ(d.spriteRenderer()->sprite(), &rig.wide);
    EXPECT_FLOAT_EQ(d.sizeWidth(), 4.f);
    EXPECT_FLOAT_EQ(d.transform().localPosition().x, rig.gc->MaxHalfOfScreenWidth() + 4.f);
    EXPECT_GT(d.transform().localPosition().x, before);
    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_FLOAT_EQ(d.transform().localPosition().x, 0.f);
}

TEST(ScrollingDecorTest, AGroupMemberComesBackAfterTheRightMostAndNeverLeftOfItsWidth) {
    DecorRig rig;
    // Every member left of 0: the group's base is still 0.
    rig.Make({-30.f, -20.f}, true);
    rig.world.RunFrame(kFrame);  // the group tells its members the right-most x
    EXPECT_FLOAT_EQ(rig.decor[0]->LastXOfGroupDecor, 0.f);
    rig.Move(1.f);
    ScrollingDecor& first = *rig.decor[0];
    EXPECT_FLOAT_EQ(first.transform().localPosition().x, 0.f + first.sizeWidth());
}

TEST(HSVChangeOverdistanceTest, BandsRepeatAndAuthoredValuesBecomeShaderValues) {
    InGameData data;
    GameSetting setting;
    setting.Distance2ScoreFactor = 0.5f;
    data.gameSetting = &setting;
    host::Material material;
    HSVChangeOverdistance c;
    c.material = &material;
    c.m_inGameData = &data;
    c.m_gameSetting = &setting;
    c.HSVConfig = {{100.f, {180.f, -100.f, 40.f, 9.f}, {}}, {300.f, {}, {}}, {600.f, {}, {}}};
    c.Awake();
    EXPECT_FLOAT_EQ(c.HSVConfig[0].HSVValue.x, 0.5f);
    EXPECT_FLOAT_EQ(c.HSVConfig[0].HSVValue.y, -0.5f);
    EXPECT_FLOAT_EQ(c.HSVConfig[0].HSVValue.z, 0.2f);
    EXPECT_FLOAT_EQ(c.HSVConfig[0].HSVValue.w, 0.f);
    struct Case {
        float distance;
        int index;
        float minus;
    };
    // Distances in the order a run reaches them: one repeat is 600 + 100 = 700.
    const Case cases[] = {{50.f, 0, 0.f}, {250.f, 1, 0.f}, {650.f, 2, 0.f}, {700.f, 2, 0.f}, {750.f, 0, 700.f}, {1050.f, 2, 700.f}};
    for (const Case& k : cases) {
        data.IncreaseDistance(k.distance - data.CurrentDistance());
        EXPECT_EQ(c.GetHSVIndex(), k.index) << "distance " << k.distance;
        EXPECT_FLOAT_EQ(c.distanceMinus(), k.minus) << "distance " << k.distance;
    }
}

TEST(HSVChangeOverdistanceTest, ABandChangeBlendsFromTheColourShown) {
    SceneryRig rig;
    InGameData data;
    rig.setting.Distance2ScoreFactor = 1.f;
    data.gameSetting = &rig.setting;
    host::Material material;
    HSVChangeOverdistance* c = nullptr;
    rig.Build([&](host::World& w, host::GameObject& cam) {
        c = &w.CreateGameObject("Shift", &cam).AddComponent<HSVChangeOverdistance>();
        c->m_inGameData = &data;
        c->m_gameSetting = &rig.setting;
        c->material = &material;
        c->TimeToChangeHSV = 1.f;
        // Hue shifts of 0, 36 and 72 degrees: 0, 0.1 and 0.2 of a turn.
        c->HSVConfig = {{100.f, {0.f, 0.f, 0.f, 0.f}, {}}, {200.f, {36.f, 0.f, 0.f, 0.f}, {}},
                        {300.f, {72.f, 0.f, 0.f, 0.f}, {}}};
    });
    auto hue = [&] { return material.GetVector("_HSVAAdjust").x; };
    EXPECT_FLOAT_EQ(hue(), 0.f);
    rig.world.RunFrame(kFrame);
    EXPECT_EQ(c->currentIndex(), 0);
    // Frames of a quarter second (a frame never counts more than a third).
    auto quarters = [&](int n) {
        for (int i = 0; i < n; ++i) rig.world.RunFrame(0.25f);
    };
    data.IncreaseDistance(150.f);
    quarters(2);
    EXPECT_EQ(c->state(), HSVChangeOverdistance::State::CHANGING);
    EXPECT_NEAR(hue(), 0.05f, 1e-5);  // halfway, not switched at once
    quarters(1);
    EXPECT_NEAR(hue(), 0.075f, 1e-5);
    // The distance reaches the next band mid-blend: it carries on from 0.075, no jump.
    data.IncreaseDistance(100.f);
    quarters(1);
    EXPECT_NEAR(hue(), 0.075f + (0.2f - 0.075f) * 0.25f, 1e-5);
    EXPECT_EQ(c->targetIndex(), 2);
    EXPECT_EQ(c->currentIndex(), 0);
    quarters(3);
    EXPECT_FLOAT_EQ(hue(), 0.2f);
    EXPECT_EQ(c->state(), HSVChangeOverdistance::State::IDLE);
    EXPECT_EQ(c->currentIndex(), 2);
    // A new run blends back to the first band from the night it ended in.
    data.ResetNewGame();
    ActionExt::Raise(GameEvents::GAME_START);
    quarters(2);
    EXPECT_NEAR(hue(), 0.1f, 1e-5);
}

// The assembled scene, with the landscape and without it as the simulator builds it: the
// same finger gives the same run frame by frame. (One scene at a time: scenes share the
// class-wide events and instances.)
TEST(ScenerySceneTest, ARunTravelsThroughTheLandscapeWithoutChangingThePlay) {
    constexpr int kFrames = 400;  // the run ends (and the camera goes home) at 430
    auto play = [](const game::SceneOptions& options, std::vector<uint64_t>& hashes, bool looks) {
        scenetest::ScriptedRun run(options);
        EXPECT_EQ(run.scene.colourShift != nullptr, looks);
        std::vector<ScrollingDecor*> pieces;
        if (host::GameObject* trees = run.scene.camera->gameObject().Find("NearDecor"))
            pieces = trees->GetComponentsInChildren<ScrollingDecor>();
        EXPECT_EQ(pieces.empty(), !looks);
        run.StartRun();
        run.PlayScript(SLOPELINE_TEST_DATA_DIR "/input/long-stroke.jsonl");
        std::vector<float> startX;
        for (auto* p : pieces) startX.push_back(p->transform().position().x);
        for (int i = 0; i < kFrames; ++i) {
            run.Frame();
            hashes.push_back(run.world.world.StateHash());
        }
        const float camX = run.scene.camera->transform().position().x;
        if (!looks) return;
        EXPECT_GT(camX, 10.f);
        // Near decor stays nearly still in the world while the camera passes it; what left
        // the view on the left came back ahead of the camera.
        int ahead = 0;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const float x = pieces[i]->transform().position().x;
            EXPECT_NE(x, startX[i]);
            if (x > camX) ++ahead;
        }
        EXPECT_GT(ahead, 0);
    };
    std::vector<uint64_t> withLooks, without;
    play({}, withLooks, true);
    game::SceneOptions bare;
    bare.scenery = false;
    play(bare, without, false);
    ASSERT_EQ(withLooks.size(), without.size());
    for (size_t i = 0; i < withLooks.size(); ++i) ASSERT_EQ(withLooks[i], without[i]) << "run frame " << i;
}

}  // namespace

namespace {

// Two groups of pieces under the camera: the first for distances 10 to 100, the second from 100 on.
struct GroupRig : SceneryRig {
    InGameData data;
    host::Sprite box{"Box", host::Sprite::Shape::Box, {2.f, 1.f}};
    ScrollingGroupDecor* first = nullptr;
    ScrollingGroupDecor* second = nullptr;

    GroupRig() {
        data.gameSetting = &setting;
        Build([&](host::World& w, host::GameObject& cam) {
            auto make = [&](const char* name, host::Vector2 range) {
                auto& g = w.CreateGameObject(name, &cam).AddComponent<ScrollingGroupDecor>();
                g.inGameData = &data;
                g.RangeSpawn = range;
                g.OffsetBetweenDecor = {1.f, 1.f};
                for (int i = 0; i < 3; ++i)
                    g.pieces.push_back({"Piece", [this](host::GameObject& o) {
                                            o.AddComponent<host::SpriteRenderer>().SetSprite(&box);
                                            o.AddComponent<ScrollingDecor>().DistanceWithMC = 0.f;
                                        }});
                return &g;
            };
            first = make("First", {10.f, 100.f});
            second = make("Second", {100.f, 0.f});
        });
    }
    // The run goes on: distance and camera move together.
    void Run(float dx) {
        data.IncreaseDistance(dx);
        Move(dx);
        world.RunFrame(kFrame);
    }
};

TEST(ScrollingGroupDecorTest, AGroupLaysOutAheadRecyclesItsPiecesAndHandsOverWhenItsRangeEnds) {
    GroupRig rig;
    rig.world.RunFrame(kFrame);
    EXPECT_TRUE(rig.first->DecorList.empty()) << "before its range";
    rig.Run(10.5f);
    ASSERT_EQ(rig.first->DecorList.size(), 3u);
    EXPECT_EQ(ScrollingGroupDecor::CurrentGroupDecor, rig.first);
    EXPECT_TRUE(rig.second->DecorList.empty()) << "waits for the first group";
    // Side by side, 2 wide with a gap of 1, the group placed past the right edge.
    const auto& list = rig.first->DecorList;
    EXPECT_FLOAT_EQ(list[1]->transform().position().x - list[0]->transform().position().x, 3.f);
    EXPECT_FLOAT_EQ(list[2]->transform().position().x - list[1]->transform().position().x, 3.f);
    EXPECT_EQ(ScrollingGroupDecor::LastDecor, list[2]);
    EXPECT_GT(list[0]->transform().position().x, rig.gc->GetCameraRightBoundX());
    // Pieces stand still in the world (depth 0) and come back after the right-most one.
    const float x0 = list[0]->transform().position().x;
    rig.Run(1.f);
    EXPECT_FLOAT_EQ(list[0]->transform().position().x, x0);
    host::GameObject* leaving = list[0];
    float passed = 0.f;  // camera x when the piece was last seen left of the view's edge
    for (int i = 0; i < 60 && ScrollingGroupDecor::LastDecor != leaving; ++i) {
        passed = rig.gc->GetCameraLeftBoundX();
        rig.Run(1.f);
    }
    ASSERT_EQ(ScrollingGroupDecor::LastDecor, leaving);
    EXPECT_GT(passed, x0 + 1.f) << "it went once it had left the view";
    EXPECT_GT(leaving->transform().position().x, rig.gc->GetCameraRightBoundX());
    // Past 100 the first group lets its pieces go as they leave, then gives way.
    for (int i = 0; i < 400 && rig.first->enabled(); ++i) rig.Run(1.f);
    EXPECT_TRUE(rig.first->stop);
    EXPECT_TRUE(rig.first->DecorList.empty());
    rig.Run(1.f);
    EXPECT_EQ(ScrollingGroupDecor::CurrentGroupDecor, rig.second);
    EXPECT_EQ(rig.second->DecorList.size(), 3u);
    // A range that ends at 0 never stops.
    for (int i = 0; i < 200; ++i) rig.Run(5.f);
    EXPECT_FALSE(rig.second->stop);
    EXPECT_EQ(rig.second->DecorList.size(), 3u);
    // A new run: every group waits for its range again.
    rig.data.ResetNewGame();
    ActionExt::Raise(GameEvents::GAME_START);
    EXPECT_TRUE(rig.first->enabled());
    EXPECT_TRUE(rig.second->DecorList.empty());
    rig.Run(10.5f);
    EXPECT_EQ(rig.first->DecorList.size(), 3u);
}

}  // namespace
