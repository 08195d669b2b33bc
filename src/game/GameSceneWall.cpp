// The dead wall and the sky: the chasing wall, the fake wall of the intro road, the
// warning boards, the cloud ceiling with its hole, light beam, rainbow and sky coins, the
// dotted drawing ceiling and the camera shake.
#include "audio/SoundMgr.h"
#include "character/MCExpressionManager.h"
#include "game/GameScene.h"
#include "game/SceneSprites.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSource.h"
#include "host/physics/BoxCollider2D.h"
#include "host/render/Camera.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/StepInterpolator.h"
#include "items/BunchOfCoins.h"
#include "scenery/CameraShake.h"
#include "scenery/GameCamera.h"
#include "spawn/ObjectPool.h"
#include "wall/CloudBand.h"
#include "wall/DeadWallManager.h"
#include "wall/DotLineIndicator.h"
#include "wall/FakeDeadWall.h"
#include "wall/HeavenLight.h"
#include "wall/HoleOnCloud.h"
#include "wall/WarningSignManager.h"

namespace game {

namespace {
// The height the boards stand at: their post's foot sits on the lowest roads.
constexpr float kBoardY = -2.2f;
// Sky coins: a grid above the hole, reached only by flying up through it.
constexpr int kSkyCoinColumns = 10;
constexpr int kSkyCoinRows = 3;

/// The wall's looks: a jagged purple slab with red eyes and a row of teeth on its front,
/// which is at the display's x.
void WallLooks(GameScene& scene, host::GameObject& display, float alpha) {
    host::World& w = display.World();
    auto tint = [alpha](host::SpriteRenderer& r) { r.SetColor({1.f, 1.f, 1.f, alpha}); };
    tint(AddSprite(w, display, "Slab", scene.SpriteOf("WallSlab"), {-6.8f, 0.f, 0.f}, "Foreground", 0));
    for (float y : {1.6f, 3.2f}) {
        tint(AddSprite(w, display, "Eye", scene.SpriteOf("WallEye"), {-0.9f, y, 0.f}, "Foreground", 1));
        tint(AddSprite(w, display, "Pupil", scene.SpriteOf("WallPupil"), {-0.72f, y - 0.05f, 0.f},
                       "Foreground", 2));
    }
    for (int i = 0; i < 7; ++i)
        tint(AddSprite(w, display, "Tooth", scene.SpriteOf("WallTooth"), {0.05f, -1.2f + 0.55f * i, 0.f},
                       "Foreground", 1));
}

/// A roadside board on a post with its icon.
host::ObjectTemplate BoardTemplate(GameScene& scene, const char* name, const char* board, const char* icon) {
    const host::Sprite* post = scene.SpriteOf("BoardPost");
    const host::Sprite* face = scene.SpriteOf(board);
    const host::Sprite* mark = scene.SpriteOf(icon);
    return {name, [=](host::GameObject& o) {
                host::World& w = o.World();
                host::World::CosmeticScope looksOnly(w);
                AddSprite(w, o, "Post", post, {0.f, 0.f, 0.f}, "Background", 20);
                AddSprite(w, o, "Board", face, {0.f, 1.4f, 0.f}, "Background", 21);
                AddSprite(w, o, "Icon", mark, {0.f, 1.4f, 0.f}, "Background", 22);
            }};
}
}  // namespace

void GameScene::BuildWall(host::World& w) {
    host::GameObject& camObj = gameCamera->gameObject();
    // Half the widest view, on screens up to 2.4:1 (the camera works its own out when it wakes).
    const float half = content.gameSetting.ZoomOutSizeV3 * 2.4f;
    // Above the clouds the view follows the rider's depth too: the clipping range reaches
    // behind the camera so the world at depth 0 stays in view.
    camera->SetClipPlanes(-20.f, camera->farClipPlane());
    cameraShake = &camObj.AddComponent<CameraShake>();
    cameraShake->drawnView = gameCamera->drawnView;

    // Warning boards, pooled.
    wallBoard = BoardTemplate(*this, "WallBoard", "WallBoard", "WallBoardIcon");
    gravityBoard = BoardTemplate(*this, "GravityBoard", "GravityBoard", "GravityBoardIcon");
    objectPool->poolObjectList.push_back({&wallBoard, 1});
    objectPool->poolObjectList.push_back({&gravityBoard, 1});
    host::GameObject& signsObj = w.CreateGameObject("WarningSigns");
    signsObj.transform().SetPosition({0.f, kBoardY, 0.f});
    warningSigns = &signsObj.AddComponent<WarningSignManager>();
    warningSigns->inGameData = &inGameData;
    warningSigns->DeadWallSign = &wallBoard;
    warningSigns->ReverseGravitySign = &gravityBoard;

    // The dead wall: a tall trigger tagged "Wall" whose front edge kills the rider.
    host::GameObject& wallObj = w.CreateGameObject("DeadWall");
    wallObj.SetTag("Wall");
    auto& wallBox = wallObj.AddComponent<host::BoxCollider2D>();
    wallBox.SetSize({0.5f, 60.f});
    wallBox.SetIsTrigger(true);
    host::GameObject* wallDisplay = nullptr;
    {
        host::World::CosmeticScope looksOnly(w);
        wallDisplay = &w.CreateGameObject("Display", &wallObj);
        WallLooks(*this, *wallDisplay, 1.f);
    }
    deadWall = &wallObj.AddComponent<DeadWallManager>();
    deadWall->inGameData = &inGameData;
    deadWall->trackingData = &trackingData;
    deadWall->MainCamera = &camObj;
    deadWall->warningSigns = warningSigns;
    deadWall->wallCollider = &wallBox;
    deadWall->wallRenderer = wallDisplay->GetComponentInChildren<host::SpriteRenderer>();
    deadWall->wallLooks = wallDisplay;
    // The rider's face keeps its coin smile back while the wall chases.
    if (expressions) expressions->deadWallActive = [wall = deadWall] { return wall->LaunchingWall(); };

    // The fake wall of the intro road: looks and sound only.
    {
        host::World::CosmeticScope looksOnly(w);
        host::GameObject& fakeObj = w.CreateGameObject("FakeDeadWall");
        // It waits under the camera's start, its slab beyond the widest view's left edge.
        fakeObj.transform().SetPosition({camObj.transform().position().x, 0.f, 0.f});
        host::GameObject& display = w.CreateGameObject("Display", &fakeObj);
        WallLooks(*this, display, 0.92f);
        if (soundMgr) {
            // Its own rumble, kept low: at full volume it clipped the mix.
            auto& rumble = fakeObj.AddComponent<host::AudioSource>();
            rumble.SetClip(sound.FirstClip(SoundDefine::ID::DEAD_WALL_TRIGGER));
            rumble.SetLoop(true);
            rumble.SetVolume(0.2f);
            rumble.SetOutputAudioMixerGroup(gameMixer->FindGroup(SoundContent::kActionPhaseGroup));
        }
        fakeWall = &fakeObj.AddComponent<FakeDeadWall>();
        fakeWall->Display = &display.transform();
        display.transform().SetLocalPosition({-half, 0.f, 0.f});
    }

    // The cloud ceiling and its hole.
    const float cloud = content.gameSetting.SolidCloudHeight;
    host::GameObject& holeObj = w.CreateGameObject("HoleOnCloud");
    host::GameObject& container = w.CreateGameObject("Container", &holeObj);
    host::GameObject& holeDisplay = w.CreateGameObject("Display", &container);
    host::GameObject& skyCoinsObj = w.CreateGameObject("SkyCoins", &container);
    host::GameObject& coinGrid = w.CreateGameObject("Coins", &skyCoinsObj);
    // The grid starts four units above the hole and spans it.
    const float width = content.gameSetting.HeavenLightWidth;
    const float cell = width / kSkyCoinColumns;
    skyCoinsObj.transform().SetLocalPosition({cell / 2.f, 4.f, 0.f});
    auto& skyCoins = skyCoinsObj.AddComponent<BunchOfCoins>();
    skyCoins.GenerateCoinsContainer = &coinGrid;
    skyCoins.CoinLayers.push_back({&items.coin, 1.5f, cell, kSkyCoinRows, kSkyCoinColumns});
    // The rainbow at the cloud line across the hole: touching it lets the view lift.
    host::GameObject& rainbow = w.CreateGameObject("Rainbow", &container);
    rainbow.SetTag("Rainbow");
    rainbow.transform().SetLocalPosition({width / 2.f, -2.f, 0.f});
    auto& rainbowBox = rainbow.AddComponent<host::BoxCollider2D>();
    rainbowBox.SetSize({width, 2.f});
    rainbowBox.SetIsTrigger(true);
    host::GameObject& lightObj = w.CreateGameObject("HeavenLight", &container);
    auto& light = lightObj.AddComponent<HeavenLight>();
    {
        host::World::CosmeticScope looksOnly(w);
        const host::Color stripes[] = {{0.96f, 0.26f, 0.21f, 0.85f}, {1.f, 0.6f, 0.f, 0.85f},
                                       {1.f, 0.92f, 0.23f, 0.85f},   {0.3f, 0.69f, 0.31f, 0.85f},
                                       {0.13f, 0.59f, 0.95f, 0.85f}, {0.4f, 0.23f, 0.72f, 0.85f}};
        for (int i = 0; i < 6; ++i) {
            auto& band = AddSprite(w, rainbow, "Stripe", SpriteOf("RainbowStripe"),
                                   {0.f, 0.75f - 0.3f * i, 0.f}, "Background", 12);
            band.SetColor(stripes[i]);
            band.transform().SetLocalScale({width - 2.f * i * 0.3f, 0.3f, 1.f});
        }
        // The hole's edge: a faint blue rim marking where the clouds open.
        auto& rim = AddSprite(w, holeDisplay, "Rim", SpriteOf("CloudBank"), {}, "Background", 9);
        rim.SetColor({0.75f, 0.88f, 1.f, 0.35f});
        host::GameObject& corner = w.CreateGameObject("LeftBottomCorner", &lightObj);
        // Down to below the lowest roads, slanting left.
        corner.transform().SetLocalPosition({-6.f, -(cloud + 1.f) - 6.f, 0.f});
        light.LeftBottomCornerPosition = &corner.transform();
        light.meshFilter = &lightObj.AddComponent<host::MeshFilter>();
        auto& beam = lightObj.AddComponent<host::MeshRenderer>();
        beam.SetSortingLayerName("Background");
        beam.SetSortingOrder(5);
    }
    cloudHole = &holeObj.AddComponent<HoleOnCloud>();
    cloudHole->Container = &container;
    cloudHole->DisplayTransform = &holeDisplay.transform();
    cloudHole->m_gameSetting = &content.gameSetting;
    cloudHole->SkyCoins = &skyCoins;
    cloudHole->heavenLight = &light;
    holeDisplay.transform().SetLocalScale({1.f, 1.6f, 1.f});

    {
        host::World::CosmeticScope looksOnly(w);
        host::GameObject& cloudObj = w.CreateGameObject("SolidCloud");
        cloudObj.AddComponent<SolidCloud>().gameSetting = &content.gameSetting;
        auto& band = cloudObj.AddComponent<CloudBand>();
        band.hole = cloudHole;
        const int count = static_cast<int>(2.f * half / band.spacing) + 4;
        for (int i = 0; i < count; ++i) {
            host::GameObject& puff = w.CreateGameObject("Puff", &cloudObj);
            const float lift = (i % 3) * 0.18f;
            AddSprite(w, puff, "Bank", SpriteOf("CloudBank"), {0.f, 1.2f, 0.f}, "Foreground", 3)
                .transform()
                .SetLocalScale({band.spacing + 0.05f, 2.4f, 1.f});
            // Puffs along both faces: the underside seen from the ground, the top from the sky.
            for (float y : {lift, 2.4f - lift})
                AddSprite(w, puff, "Puff", SpriteOf("CloudPuff"), {0.f, y, 0.f}, "Foreground", 4)
                    .transform()
                    .SetLocalScale({2.2f, 1.5f + lift, 1.f});
            band.puffs.push_back(&puff);
        }

        // The drawing ceiling: a dotted line across the screen, riding along with the camera.
        host::GameObject& dotsObj = w.CreateGameObject("DotLineIndicator");
        drawCeiling = &dotsObj.AddComponent<DotLineIndicator>();
        drawCeiling->gameSetting = &content.gameSetting;
        for (float x = -half; x <= half; x += 0.45f)
            AddSprite(w, dotsObj, "Dot", SpriteOf("CeilingDot"), {x, 0.f, 0.f}, "Effect", 0);
    }
}

}  // namespace game
