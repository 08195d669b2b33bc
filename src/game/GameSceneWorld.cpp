// The world half of the scene: camera, roads, the intro road and its slow-motion zone,
// the rider with its looks and abilities, the revive offer's logic and the preview.
#include "character/Magnet.h"
#include "core/GameEvents.h"
#include "character/MainCharacter.h"
#include "character/PerfectScoreText.h"
#include "character/MCExpressionManager.h"
#include "character/RiderFace.h"
#include "spawn/SpawnReverseManager.h"
#include "character/Shield.h"
#include "character/SpeedVFX.h"
#include "character/SplashVFX.h"
#include "character/TrajectoryMgr.h"
#include "core/ReviveSystemManager.h"
#include "game/GameScene.h"
#include "game/SceneSprites.h"
#include "host/render/Animator.h"
#include "host/render/AnimatorLibrary.h"
#include "host/physics/BoxCollider2D.h"
#include "host/render/Camera.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/LayerMask.h"
#include "host/render/LineRenderer.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/render/StepInterpolator.h"
#include "host/render/TextMesh.h"
#include "items/SlowmotionTrigger.h"
#include "road/RoadMeshGenerator.h"
#include "road/RoadOutline.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"
#include "tutorial/IntroRoad.h"
#include "tutorial/TutorialManager.h"

namespace game {

namespace {
// Both lines of a road, the surface and its rim, are styled here. They share the "Road" sorting
// layer, so the order argument alone settles which is on top. World space is the starting choice
// and suits pieces that get their points later; a road with fixed points has to switch it off
// again afterwards.
void StyleLine(host::LineRenderer& line, float width, host::Color color, int order) {
    line.SetUseWorldSpace(true);
    line.SetWidth(width);
    line.SetStartColor(color);
    line.SetEndColor(color);
    line.SetNumCapVertices(4);
    line.SetNumCornerVertices(2);
    line.SetSortingLayerName("Road");
    line.SetSortingOrder(order);
}
}  // namespace

// Gives back a recipe, not a road: the function inside runs when the template is instantiated. It
// captures copies of the layout and the points, so the template holds no reference into the scene,
// and later changes to content.layout don't reach templates already made. The point list also
// picks the kind of road: empty means a piece that starts with no points, anything else a finished
// road.
host::ObjectTemplate GameScene::RoadTemplate(const std::string& name, std::vector<host::Vector2> fixedPoints) {
    const SceneLayout& layout = content.layout;
    return {name, [layout, fixedPoints](host::GameObject& o) {
                host::World& w = o.World();
                o.SetLayer(host::LayerMask::NameToLayer("SnowRoad"));
                auto& line = o.AddComponent<host::LineRenderer>();
                StyleLine(line, layout.roadWidth, layout.roadColor, 1);
                auto& edge = o.AddComponent<host::EdgeCollider2D>();
                host::GameObject& rim = w.CreateGameObject("Outline", &o);
                auto& rimLine = rim.AddComponent<host::LineRenderer>();
                // Order 0 puts the rim beneath the road's order 1, so it shows only where it
                // reaches past the road's own width.
                StyleLine(rimLine, layout.roadOutlineWidth, layout.roadOutlineColor, 0);
                auto& outline = rim.AddComponent<RoadOutline>();
                outline.source = &line;
                outline.outline = &rimLine;
                // A piece stops here with a line and an edge collider that have no points yet, and
                // RoadPart joins them on the same object. It is added after both, so they already
                // exist when it arrives. The lines stay in world space.
                if (fixedPoints.empty()) {
                    o.AddComponent<RoadPart>();
                    return;
                }
                // A fixed road: its points are its own, in its local space.
                line.SetUseWorldSpace(false);
                // The rim must change together with the road line. Both receive the same local
                // points, so a rim left in world space would be drawn near the world's origin as
                // soon as the road stood anywhere else.
                rimLine.SetUseWorldSpace(false);
                std::vector<host::Vector3> pts;
                for (auto p : fixedPoints) pts.push_back({p.x, p.y, 0.f});
                line.SetPositions(pts);
                rimLine.SetPositions(pts);
                // The collider takes the very points the lines were given, so what is ridden on
                // matches what is seen. Change the shape through fixedPoints, not in one of the
                // three.
                edge.SetPoints(fixedPoints);
            }};
}

// The order of steps matters. tutorialManager must be set before the call, as it is used
// unchecked. BuildRider has to run before the lines that use rider, and the whole method before
// BuildWall, which reads camera, gameCamera and its drawnView, and expressions. Components get the
// addresses of content and inGameData, not copies, so those must outlive the world's objects.
void GameScene::BuildWorld(host::World& w) {
    const SceneLayout& layout = content.layout;

    host::GameObject& camObj = w.CreateGameObject("Main Camera");
    camObj.SetTag("MainCamera");
    camObj.transform().SetPosition(layout.cameraPosition);
    camera = &camObj.AddComponent<host::Camera>();
    camera->SetBackgroundColor(layout.cameraBackground);
    gameCamera = &camObj.AddComponent<GameCamera>();
    gameCamera->gameSetting = &content.gameSetting;
    gameCamera->m_camera = camera;
    // The sky and the landscape travel with the camera (GameSceneScenery.cpp).

    host::GameObject& roads = w.CreateGameObject("Roads");
    host::GameObject& drawerObj = w.CreateGameObject("RoadDrawer");
    roadDrawer = &drawerObj.AddComponent<RoadMeshGenerator>();
    roadDrawer->gameSetting = &content.gameSetting;
    roadDrawer->inGameData = &inGameData;
    // The empty list selects RoadTemplate's RoadPart branch, the one for pieces whose points come
    // later.
    roadDrawer->roadPartTemplate = RoadTemplate("RoadPiece", {});
    roadDrawer->roadParent = &roads;

    // The intro road every run starts on, with the zone that waits for the first stroke.
    host::GameObject& intro = w.Instantiate(RoadTemplate("IntroRoad", layout.introRoadPoints), nullptr, true);
    intro.SetName("IntroRoad");
    introRoad = &intro.AddComponent<IntroRoad>();
    tutorialManager->RoadIntro = &intro;
    host::GameObject& zone = w.CreateGameObject("SlowMotionZone", &intro);
    // The zone is a child of the road but not part of its surface. On the Default layer, a test
    // for SnowRoad alone passes over this box.
    zone.SetLayer(host::LayerMask::NameToLayer("Default"));
    // A world position, so the layout's rectangle is meant in world units wherever the road
    // stands. The box is centred on its object, hence the centre here and the full size below: a
    // rectangle from x = 10 with width 4 gives centre 12 and a box from 10 to 14.
    zone.transform().SetPosition({layout.introSlowZone.center().x, layout.introSlowZone.center().y, 0.f});
    auto& zoneBox = zone.AddComponent<host::BoxCollider2D>();
    zoneBox.SetSize({layout.introSlowZone.width, layout.introSlowZone.height});
    zoneBox.SetIsTrigger(true);
    introSlowZone = &zone.AddComponent<SlowmotionTrigger>();
    introSlowZone->collider = &zoneBox;

    BuildSpawning(w);

    // Sets rider and expressions. The two items calls and the camera's target below rely on it
    // having finished.
    BuildRider(w);
    items.AddRiderParts(w, *rider);
    items.AddSkyReward(w, *this, camObj);
    gameCamera->target = &rider->transform();
    // The rider moves on fixed steps and is drawn between them; the drawn view goes with it.
    {
        host::World::CosmeticScope looksOnly(w);
        auto& drawnView = camObj.AddComponent<host::StepInterpolator>();
        // Found on the rider because BuildRider adds a StepInterpolator there. With the rider as
        // leader, camera and rider are drawn at matching moments between steps; otherwise the
        // rider would seem to jitter against the view.
        drawnView.leader = rider->GetComponent<host::StepInterpolator>();
        // BuildWall copies this pointer into the camera shake, so it has to be set before the wall
        // is built.
        gameCamera->drawnView = &drawnView;
    }

    host::GameObject& reviveObj = w.CreateGameObject("ReviveSystem");
    reviveSystem = &reviveObj.AddComponent<ReviveSystemManager>();
    reviveSystem->setting = &content.reviveSetting;
    reviveSystem->inGameData = &inGameData;
    // This relies on reviveRoadPoints not being empty: with no points RoadTemplate would produce a
    // drawable piece instead of a finished road.
    reviveSystem->reviveRoadTemplate = RoadTemplate("ReviveRoad", layout.reviveRoadPoints);
    reviveSystem->reviveRoadParent = &roads;

    host::GameObject& preview = w.CreateGameObject("Trajectory");
    trajectory = &preview.AddComponent<TrajectoryMgr>();
    trajectory->m_inGameData = &inGameData;
    host::GameObject& dots = w.CreateGameObject("Dots", &preview);
    // Only the container is switched off. TrajectoryMgr sits on its parent, which stays active, so
    // it can still run while the dots are hidden.
    dots.SetActive(false);
    trajectory->container = &dots;
    const host::Sprite* dotSprite = SpriteOf("TrajectoryDot");
    // The sprite is looked up once and its pointer captured by value, so making a dot needs
    // neither the scene nor another lookup.
    trajectory->dotTemplate = {"TrajectoryDot", [dotSprite](host::GameObject& o) {
                                   auto& r = o.AddComponent<host::SpriteRenderer>();
                                   r.SetSprite(dotSprite);
                                   r.SetSortingLayerName("Effect");
                               }};
}

// Builds the rider from the inside out: collider, figure and face, abilities, then MainCharacter,
// which is handed pointers to those parts, and last the effects that are looks only. The rider
// object itself carries the collider and the logic, while the figure hangs on a child, so it can
// be moved or scaled without touching the physics.
void GameScene::BuildRider(host::World& w) {
    const SceneLayout& layout = content.layout;
    host::GameObject& riderObj = w.CreateGameObject("Rider");
    riderObj.SetTag("Player");
    riderObj.transform().SetPosition({layout.riderStart.x, layout.riderStart.y, 0.f});
    auto& body = riderObj.AddComponent<host::CircleCollider2D>();
    body.SetRadius(layout.riderRadius);
    {
        host::World::CosmeticScope looksOnly(w);
        riderObj.AddComponent<host::StepInterpolator>();
    }

    // Looks: a round rider on a ski, with a scarf and a face. The display sits so that the
    // ski rests on the road at the riding height.
    float rideHeight = layout.riderFootOffset - 0.11f;
    const float look = 1.3f;  // the figure's size; the ski's underside (0.405 below its centre) meets the road
    host::GameObject& display = w.CreateGameObject("Display", &riderObj);
    // The scaled ski's underside lies 0.405 * 1.3 = 0.5265 below the display's centre, so raising
    // the display by that much less rideHeight puts it exactly rideHeight below the rider's
    // centre. With a foot offset of 0.5, rideHeight is 0.39, the display sits at 0.1365 and the
    // underside at 0.1365 - 0.5265 = -0.39. The result holds for any value of look.
    display.transform().SetLocalPosition({0.f, 0.405f * look - rideHeight, 0.f});
    display.transform().SetLocalScale({look, look, 1.f});
    auto& bodyRenderer = display.AddComponent<host::SpriteRenderer>();
    bodyRenderer.SetSprite(SpriteOf("RiderBody"));
    bodyRenderer.SetSortingLayerName("Character");
    bodyRenderer.SetSortingOrder(1);
    auto& animator = display.AddComponent<host::Animator>();
    animator.SetController(w.Get<host::AnimatorLibrary>().Find("Expression"));
    // Offsets from here on are in the display's space and grow with its scale. Sorting runs ski 0,
    // body 1, scarf 2, eyes and mouth 3. The face parts sit right of centre, so the rider looks
    // the way it travels.
    auto& ski = AddSprite(w, display, "Ski", SpriteOf("RiderSki"), {0.f, -0.36f, 0.f}, "Character", 0);
    auto& scarf = AddSprite(w, display, "Scarf", SpriteOf("RiderScarf"), {-0.02f, -0.2f, 0.f}, "Character", 2);
    auto& leftEye = AddSprite(w, display, "LeftEye", SpriteOf("RiderEye"), {0.06f, 0.08f, 0.f}, "Character", 3);
    auto& rightEye = AddSprite(w, display, "RightEye", SpriteOf("RiderEye"), {0.2f, 0.08f, 0.f}, "Character", 3);
    auto& mouth = AddSprite(w, display, "Mouth", SpriteOf("RiderMouthNormal"), {0.14f, -0.07f, 0.f}, "Character", 3);
    auto& face = display.AddComponent<RiderFace>();
    face.animator = &animator;
    face.body = &bodyRenderer;
    face.scarf = &scarf;
    face.board = &ski;
    // The same sprites the body and ski were given above. Replace one there and it has to be
    // replaced here too, or the plain look will differ from the starting one.
    face.plainBody = SpriteOf("RiderBody");
    face.plainBoard = SpriteOf("RiderSki");
    face.mouth = &mouth;
    face.leftEye = &leftEye;
    face.rightEye = &rightEye;
    face.mouthNormal = SpriteOf("RiderMouthNormal");
    face.mouthHappy = SpriteOf("RiderMouthHappy");
    face.mouthSad = SpriteOf("RiderMouthSad");
    face.eyeOpen = SpriteOf("RiderEye");
    face.eyeHappy = SpriteOf("RiderEyeHappy");
    // The face follows what happens; the wall's chase is wired where the wall is built.
    expressions = &display.AddComponent<MCExpressionManager>();
    expressions->inGameData = &inGameData;
    expressions->setting = &content.expressionSetting;
    // Reads reverseSpawner at the time of the call, not now, so it follows the field if that
    // changes and answers false while there is no spawner. It captures the scene itself, which
    // must therefore outlive the expression manager.
    expressions->reverseLaunching = [this] { return reverseSpawner && reverseSpawner->IsLaunching(); };

    // Abilities: a shield bubble and a magnet field, shown when the character has them.
    host::GameObject& shieldObj = w.CreateGameObject("Shield", &riderObj);
    auto& shieldCircle = shieldObj.AddComponent<host::CircleCollider2D>();
    // Shield and magnet circles are triggers: they report overlaps but don't push against
    // anything, so the body's circle remains the rider's solid shape.
    shieldCircle.SetIsTrigger(true);
    auto& shieldLook = AddSprite(w, shieldObj, "Bubble", SpriteOf("ShieldBubble"), {0.f, 0.15f, 0.f}, "Effect", 0);
    auto& shield = shieldObj.AddComponent<Shield>();
    shield.m_display = &shieldLook;
    shield.circleCollider = &shieldCircle;
    host::GameObject& magnetObj = w.CreateGameObject("Magnet", &riderObj);
    // A tag of its own lets a trigger hit tell the field from the rider's body, which is tagged
    // "Player".
    magnetObj.SetTag("Magnet");
    auto& magnetCircle = magnetObj.AddComponent<host::CircleCollider2D>();
    magnetCircle.SetIsTrigger(true);
    auto& magnetLook = AddSprite(w, magnetObj, "Field", SpriteOf("MagnetField"), {}, "Effect", 0);
    auto& magnet = magnetObj.AddComponent<Magnet>();
    magnet.Display = &magnetLook.gameObject();
    magnet.circleCollider = &magnetCircle;

    // Effects: snow sparkles while a long flight refuels, a burst on a perfect landing and
    // a puff on a downhill landing.
    auto particles = [&](const char* name, host::Color color, int burst) -> host::ParticleSystem& {
        host::GameObject& o = w.CreateGameObject(name, &riderObj);
        auto& ps = o.AddComponent<host::ParticleSystem>();
        ps.SetStartColor(color);
        ps.SetLoop(false);
        ps.SetPlayOnAwake(false);
        // Despite its name, burst is a rate here: 20 means twenty particles a second while the
        // system plays, not twenty at once. The splash helper further down does emit its count in
        // one go.
        ps.SetRateOverTime(static_cast<float>(burst));
        ps.SetStartSize({0.06f, 0.14f});
        ps.SetStartLifetime({0.25f, 0.55f});
        ps.SetStartSpeed({0.6f, 1.8f});
        ps.SetShapeRadius(0.2f);
        // Plenty of headroom: at the highest rate, 60 a second, and the longest life, 0.55
        // seconds, about 33 particles are alive together.
        ps.SetMaxParticles(80);
        ps.SetSortingLayerName("Effect");
        return ps;
    };

    rider = &riderObj.AddComponent<MainCharacter>();
    rider->gameSetting = &content.gameSetting;
    rider->reviveSetting = &content.reviveSetting;
    rider->inGameData = &inGameData;
    rider->trackingData = &trackingData;
    // The same layout value that set the figure's height above, so changing it moves the logic and
    // the looks together.
    rider->offsetFootWithGround = layout.riderFootOffset;
    rider->Display = &display;
    rider->DisplayRenderer = &bodyRenderer;
    rider->AirBonus_VFX = &particles("AirBonus", {0.f, 1.f, 1.f, 1.f}, 20);
    rider->perfectLandingFX = &particles("PerfectLanding", {1.f, 0.85f, 0.2f, 1.f}, 60);
    rider->normalAccelerateFX = &particles("LandingPuff", {1.f, 1.f, 1.f, 1.f}, 30);
    rider->ShieldObject = &shieldObj;
    rider->m_shield = &shield;
    rider->MagnetObject = &magnetObj;
    rider->perfectScoreBonusText = {"PerfectScoreText", [](host::GameObject& o) {
                                        o.transform().SetLocalPosition({0.f, 1.4f, 0.f});
                                        auto& text = o.AddComponent<host::TextMesh>();
                                        // About a unit tall: reads at a glance at any zoom.
                                        text.SetFontSize(64);
                                        text.SetCharacterSize(0.16f);
                                        text.SetAnchor(host::TextAnchor::MiddleCenter);
                                        text.SetAlignment(host::TextMesh::Alignment::Center);
                                        text.SetColor({1.f, 0.55f, 0.05f, 1.f});
                                        text.SetSortingLayerName("Effect");
                                        // Above the shield bubble and the magnet field, which use
                                        // order 0 on the same layer.
                                        text.SetSortingOrder(10);
                                        o.AddComponent<PerfectScoreText>().textMesh = &text;
                                    }};
    // Every perfect landing shows the bonus text; the texts are looks only.
    GameEvents::CHARACTER_LAND_PERFECT_ROAD.Subscribe(rider, [r = rider](host::Vector3) {
        // The scope has to be opened inside the handler. It runs at a landing, long after any
        // scope from the building code has closed. The handler keeps its own copy of the rider
        // pointer, so it needs rider to be assigned before subscribing.
        host::World::CosmeticScope looksOnly(r->World());
        r->AddPerfectLandingScore();
    });

    // Landing splashes by kind and speed streaks: looks only.
    host::World::CosmeticScope looksOnly(w);
    // The scope opened just above lasts until the method returns, so it covers both the splashes
    // and the streaks. Anything that affects play belongs before it.
    host::GameObject& splashObj = w.CreateGameObject("Splashes", &riderObj);
    auto& splash = splashObj.AddComponent<SplashVFX>();
    auto burst = [&](const char* name, host::Color a, host::Color b, int count, host::ParticleSystem::Range size,
                     host::ParticleSystem::Range speed, float angle, float gravity) -> host::ParticleSystem& {
        host::GameObject& o = w.CreateGameObject(name, &splashObj);
        auto& ps = o.AddComponent<host::ParticleSystem>();
        ps.SetStartColor(a, b);
        ps.SetLoop(false);
        ps.SetPlayOnAwake(false);
        ps.SetDuration(0.2f);
        ps.SetRateOverTime(0.f);
        // With a rate of zero, this one burst at time 0 is the whole splash.
        ps.SetBursts({{0.f, count}});
        ps.SetStartSize(size);
        ps.SetStartLifetime({0.45f, 0.8f});
        ps.SetStartSpeed(speed);
        ps.SetShapeRadius(0.25f);
        ps.SetShapeAngle(angle);
        ps.SetGravityModifier(gravity);
        // The system is a child of the rider, but its particles live in world space: a splash
        // stays at the landing spot while the rider moves on.
        ps.SetSimulationSpace(host::ParticleSystem::SimulationSpace::World);
        ps.SetColorOverLifetime(true, {1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 0.f});
        ps.SetSizeOverLifetime(true, 1.f, 0.4f);
        // Exactly one burst's worth: 18, 26 or 60 for the three kinds. Raising count raises the
        // cap with it.
        ps.SetMaxParticles(count);
        ps.SetSortingLayerName("Effect");
        return ps;
    };
    using Splash = SplashVFX::SplashType;
    // Turns a splash kind into its index in SplashFXs. The slots are filled by kind, not by
    // position, so the order of the three assignments doesn't matter, but a new kind needs its
    // own.
    auto at = [](Splash t) { return static_cast<size_t>(t); };
    // A bounce throws up dull grey chunks; a landing a white puff; a perfect one a big gold fountain.
    splash.SplashFXs[at(Splash::BAD)] = &burst("BadSplash", {0.45f, 0.5f, 0.58f, 1.f}, {0.3f, 0.33f, 0.4f, 1.f}, 18,
                                               {0.12f, 0.26f}, {2.f, 4.f}, 50.f, 0.6f);
    splash.SplashFXs[at(Splash::NORMAL)] = &burst("NormalSplash", {1.f, 1.f, 1.f, 1.f}, {0.8f, 0.92f, 1.f, 1.f},
                                                  26, {0.14f, 0.3f}, {1.5f, 3.5f}, 70.f, 0.35f);
    // The fountain comes from the narrowest angle, 40, and the highest speeds, 3 to 7. The normal
    // puff, at 70 and 1.5 to 3.5, stays low and wide.
    splash.SplashFXs[at(Splash::PERFECT)] = &burst("PerfectSplash", {1.f, 0.85f, 0.2f, 1.f},
                                                   {1.f, 1.f, 0.7f, 1.f}, 60, {0.18f, 0.4f}, {3.f, 7.f}, 40.f, 0.5f);

    host::GameObject& streakObj = w.CreateGameObject("SpeedStreaks", &riderObj);
    // Streaks fly out backwards (the system's up is the rider's left) and stay where they were left.
    streakObj.transform().SetLocalPosition({-0.3f, 0.35f, 0.f});
    streakObj.transform().SetLocalEulerAngles({0.f, 0.f, 90.f});
    auto& streaks = streakObj.AddComponent<host::ParticleSystem>();
    streaks.SetStartColor({1.f, 1.f, 1.f, 0.85f}, {0.75f, 0.9f, 1.f, 0.7f});
    streaks.SetLoop(true);
    streaks.SetPlayOnAwake(false);
    // Looping but with a zero rate and no automatic start, so the streaks stay invisible until
    // something plays the system and raises its rate.
    streaks.SetRateOverTime(0.f);
    streaks.SetStartSize({0.07f, 0.14f});
    streaks.SetStartSpeed({1.f, 2.5f});
    streaks.SetShapeRadius(0.35f);
    streaks.SetShapeAngle(8.f);
    streaks.SetSimulationSpace(host::ParticleSystem::SimulationSpace::World);
    streaks.SetColorOverLifetime(true, {1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 0.f});
    streaks.SetMaxParticles(120);
    streaks.SetSortingLayerName("Effect");
    // Shares the object with the particle system and is given the settings and the run's data, but
    // no pointer to the system, so take care before moving either to another object.
    auto& speed = streakObj.AddComponent<SpeedVFX>();
    speed.gameSetting = &content.gameSetting;
    speed.inGameData = &inGameData;
}

}  // namespace game
