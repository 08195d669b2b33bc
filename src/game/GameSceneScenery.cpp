// The landscape behind the road (sky, mountains, clouds, hills and near decor that
// scroll at their depths and change with distance, tinted by the colour table) and the
// rider's speech bubble. All of it is looks: built inside a CosmeticScope, it never
// moves the gameplay state hash or the game's random sequence.
#include <memory>

#include "character/CharacterEffects.h"
#include "character/GlobalVFX.h"
#include "character/MainCharacter.h"
#include "game/GameScene.h"
#include "game/SceneSprites.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteLibrary.h"
#include "host/render/TextMesh.h"
#include "scenery/HSVChangeOverdistance.h"
#include "scenery/SceneryBits.h"
#include "scenery/ScrollingBackground.h"
#include "scenery/ScrollingDecor.h"
#include "scenery/ScrollingGroupDecor.h"
#include "ui/Localization.h"

namespace game {

namespace {
// Local z under the camera (at z -10): the landscape lies at world z 0, behind the road.
constexpr float kDepth = 10.f;
}  // namespace

void GameScene::BuildScenery(host::World& w, host::GameObject& camObj) {
    host::World::CosmeticScope looksOnly(w);
    const auto& lib = w.Get<host::SpriteLibrary>();
    // One material for every layer, so one colour adjust tints the whole landscape.
    auto material = std::make_shared<host::Material>("Scenery");
    material->SetShader("Background/HSV");
    material->SetVector("_HSVAAdjust", {});

    // The sky: a quad over the widest view whose gradient texture slides with the camera.
    host::GameObject& sky = w.CreateGameObject("Sky", &camObj);
    sky.transform().SetLocalPosition({0.f, 0.f, kDepth});
    sky.transform().SetLocalScale({60.f, 34.f, 1.f});
    host::Mesh& quad = sky.AddComponent<host::MeshFilter>().mesh();
    quad.SetVertices({{-0.5f, -0.5f, 0.f}, {0.5f, -0.5f, 0.f}, {0.5f, 0.5f, 0.f}, {-0.5f, 0.5f, 0.f}});
    quad.SetUV({{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    auto& skyRenderer = sky.AddComponent<host::MeshRenderer>();
    // Sprites draw their own pictures: the main texture shows on the sky's mesh only.
    material->SetMainTexture(SpriteOf("WorldSky"));
    skyRenderer.SetSharedMaterial(material);
    auto& skyOrder = sky.AddComponent<MeshShortingLayer>();
    skyOrder.SortingLayerName = "Background";
    skyOrder.OrderInLayer = -100;
    auto& skyScroll = sky.AddComponent<ScrollingBackground>();
    skyScroll.DistanceWithMC = 40.f;
    skyScroll.material = material.get();

    // The ground the near decor stands on, wider than the widest view and deep below it.
    auto& ground = AddSprite(w, camObj, "Ground", SpriteOf("SceneryGround"), {0.f, scenery.ground.y, kDepth - 0.5f},
                             "Background", scenery.ground.order);
    ground.transform().SetLocalScale({60.f, 30.f, 1.f});
    ground.SetSharedMaterial(material);

    uint32_t seed = 0x51DE5u;
    for (const DecorLayer& layer : scenery.layers) {
        host::GameObject& row = w.CreateGameObject(layer.name, &camObj);
        row.transform().SetLocalPosition({0.f, 0.f, kDepth - 0.2f});
        std::vector<DecorFollowDistance> list;
        for (const auto& entry : layer.ListDecor) {
            DecorFollowDistance d{entry.Distance, {}};
            for (const std::string& name : entry.DecorSprites)
                if (const host::Sprite* s = lib.Find(name)) d.DecorSprites.push_back(s);
            list.push_back(std::move(d));
        }
        const host::Sprite* first = list.empty() || list[0].DecorSprites.empty() ? nullptr : list[0].DecorSprites[0];
        for (int i = 0; i < layer.count; ++i) {
            // Laid out from the left edge of the widest view rightwards; each then recycles.
            const float x = -14.f + static_cast<float>(i) * layer.spacing;
            const float y = layer.y + (i % 2 == 0 ? 0.f : layer.yStep);
            auto& r = AddSprite(w, row, layer.name + "Piece", first, {x, y, 0.f}, "Background", layer.order);
            r.SetSharedMaterial(material);
            auto& decor = r.gameObject().AddComponent<ScrollingDecor>();
            decor.ListDecor = list;
            decor.DistanceWithMC = layer.DistanceWithMC;
            decor.OffsetRandomX = layer.OffsetRandomX;
            decor.SetSeed(seed++);
        }
        row.AddComponent<DecorationGroup>();
    }

    // Landmarks that stand in the world for a stretch of the run, one group after another.
    for (const DecorGroup& group : scenery.groups) {
        host::GameObject& row = w.CreateGameObject(group.name, &camObj);
        row.transform().SetLocalPosition({0.f, group.y, kDepth - 0.3f});
        auto& g = row.AddComponent<ScrollingGroupDecor>();
        g.inGameData = &inGameData;
        g.RangeSpawn = group.RangeSpawn;
        g.OffsetBetweenDecor = group.OffsetBetweenDecor;
        g.SetSeed(seed++);
        for (const std::string& name : group.pieces) {
            const host::Sprite* sprite = lib.Find(name);
            g.pieces.push_back({name, [sprite, material, group](host::GameObject& o) {
                                    auto& r = o.AddComponent<host::SpriteRenderer>();
                                    r.SetSprite(sprite);
                                    r.SetSortingLayerName("Background");
                                    r.SetSortingOrder(group.order);
                                    r.SetSharedMaterial(material);
                                    auto& d = o.AddComponent<ScrollingDecor>();
                                    d.DistanceWithMC = group.DistanceWithMC;
                                }});
        }
    }

    host::GameObject& shiftObj = w.CreateGameObject("ColourShift", &camObj);
    colourShift = &shiftObj.AddComponent<HSVChangeOverdistance>();
    colourShift->m_inGameData = &inGameData;
    colourShift->m_gameSetting = &content.gameSetting;
    colourShift->HSVConfig = scenery.ColourTable();
    colourShift->TimeToChangeHSV = scenery.TimeToChangeHSV;
    colourShift->material = material.get();
}

void GameScene::BuildRiderEffects(host::World& w) {
    if (!rider) return;
    host::World::CosmeticScope looksOnly(w);
    auto sparks = [&](host::GameObject& parent, const char* name, host::Color a, host::Color b, int count,
                      float speed) -> host::ParticleSystem& {
        host::GameObject& o = w.CreateGameObject(name, &parent);
        auto& ps = o.AddComponent<host::ParticleSystem>();
        ps.SetStartColor(a, b);
        ps.SetLoop(true);
        ps.SetPlayOnAwake(false);
        ps.SetRateOverTime(static_cast<float>(count));
        ps.SetStartSize({0.08f, 0.2f});
        ps.SetStartLifetime({0.3f, 0.6f});
        ps.SetStartSpeed({speed * 0.5f, speed});
        ps.SetShapeRadius(0.35f);
        ps.SetSimulationSpace(host::ParticleSystem::SimulationSpace::World);
        ps.SetColorOverLifetime(true, {1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 0.f});
        ps.SetMaxParticles(count);
        ps.SetSortingLayerName("Effect");
        return ps;
    };
    // A ring of gold sparks while a perfect slide starts or ends.
    host::ParticleSystem& glow =
        sparks(rider->gameObject(), "TransformVFX", {1.f, 0.9f, 0.3f, 1.f}, {1.f, 1.f, 0.8f, 1.f}, 60, 3.f);
    transformVFX = &glow.gameObject().AddComponent<TransformVFX>();
    // Snow thrown up where the rider bounces off the cloud ceiling.
    host::GameObject& world = w.CreateGameObject("GlobalVFX");
    auto& global = world.AddComponent<GlobalVFX>();
    host::ParticleSystem& cloudHit =
        sparks(world, "HitSolidCloud", {1.f, 1.f, 1.f, 1.f}, {0.85f, 0.9f, 1.f, 1.f}, 40, 4.f);
    cloudHit.SetLoop(false);
    cloudHit.SetRateOverTime(0.f);
    cloudHit.SetDuration(0.2f);
    cloudHit.SetBursts({{0.f, 40}});
    global.VFXList = {&cloudHit};
}

void GameScene::BuildSpeechBubble(host::World& w) {
    host::World::CosmeticScope looksOnly(w);
    host::GameObject& holder = w.CreateGameObject("SpeechBubble");
    speechBubble = &holder.AddComponent<SpeechBubble>();
    host::GameObject& bubble = w.CreateGameObject("Bubble", &holder);
    AddSprite(w, bubble, "Back", SpriteOf("SpeechBubble"), {0.f, 0.f, 0.f}, "Effect", 20);
    // The tail points down-left at the rider; the bubble sits up and to the right, clear
    // of the bonus score that rises over the rider.
    AddSprite(w, bubble, "Tail", SpriteOf("SpeechBubbleTail"), {-1.4f, -0.38f, 0.f}, "Effect", 19);
    host::GameObject& textObj = w.CreateGameObject("Text", &bubble);
    auto& text = textObj.AddComponent<host::TextMesh>();
    text.SetAnchor(host::TextAnchor::MiddleCenter);
    text.SetAlignment(host::TextMesh::Alignment::Center);
    text.SetCharacterSize(0.1f);
    text.SetFontSize(36);
    text.SetRichText(false);
    text.SetSortingLayerName("Effect");
    text.SetSortingOrder(21);
    speechBubble->Bubble = &bubble;
    speechBubble->SpeechText = &text;
    speechBubble->speechContents = speech.speeches;
    speechBubble->followOffset = {1.9f, 2.5f, 0.f};
    if (rider) speechBubble->follow = &rider->transform();
}

}  // namespace game
