// Items and hazards of the stages: each a pooled template with its behaviour, collider
// and looks. Looks are cosmetic; colliders and behaviour are gameplay.
#include "game/ItemTemplates.h"

#include <cmath>

#include "character/MainCharacter.h"
#include "game/GameScene.h"
#include "game/SceneSprites.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/render/Animator.h"
#include "host/render/AnimatorLibrary.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "items/BunchCoinItem.h"
#include "items/CoinFly.h"
#include "items/CoinFromSky.h"
#include "items/EffectLifetime.h"
#include "items/FuelItem.h"
#include "items/IndicatorUI.h"
#include "items/IndicatorUIContainer.h"
#include "items/LaserItem.h"
#include "items/NearMissDetector.h"
#include "items/RocketItem.h"
#include "items/SoftCurrencyItem.h"
#include "items/SpeedBoostItem.h"
#include "items/SpeedReduceItem.h"
#include "items/StateLook.h"
#include "ui/UIBuilder.h"

namespace game {

namespace {
using host::Color;
using host::GameObject;
using host::Sprite;
using host::Vector3;

// All item sprites share one sorting layer, so `order` alone decides which part of an item covers
// another.
host::SpriteRenderer& Look(GameObject& parent, const char* name, const Sprite* sprite, Vector3 local,
                           int order) {
    return AddSprite(parent.World(), parent, name, sprite, local, "Item", order);
}

// Makes a child object that throws out one round puff of particles, blended between two colours.
// With a speed of 5, particles start at 2.5 to 5 units a second and live at most 0.6 seconds, so
// the fastest travel about 3 units.
host::ParticleSystem& Burst(GameObject& parent, const char* name, Color a, Color b, int count, float speed) {
    GameObject& o = parent.World().CreateGameObject(name, &parent);
    auto& ps = o.AddComponent<host::ParticleSystem>();
    ps.SetStartColor(a, b);
    ps.SetLoop(false);
    ps.SetDuration(0.2f);
    ps.SetRateOverTime(0.f);
    // With the steady rate at zero, this single burst at time 0 is the only emission.
    ps.SetBursts({{0.f, count}});
    ps.SetStartSize({0.1f, 0.25f});
    ps.SetStartLifetime({0.3f, 0.6f});
    ps.SetStartSpeed({speed * 0.5f, speed});
    ps.SetShapeRadius(0.2f);
    ps.SetShapeAngle(180.f);
    // Particles are simulated in world space, so those already released stay behind when the
    // parent moves on.
    ps.SetSimulationSpace(host::ParticleSystem::SimulationSpace::World);
    ps.SetColorOverLifetime(true, {1.f, 1.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 0.f});
    // The cap equals the burst size: there is room for exactly one full burst. A larger count also
    // has to fit the particle storage sized by kLargestEffect.
    ps.SetMaxParticles(count);
    ps.SetSortingLayerName("Effect");
    return ps;
}

// The collider reports overlaps without pushing anything, so items can be flown through.
host::CircleCollider2D& Trigger(GameObject& o, float radius) {
    auto& c = o.AddComponent<host::CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(true);
    return c;
}
}  // namespace

// Fills the templates with builder functions, which run later, when an instance is made. Sprites,
// animators and settings are looked up once here and captured as pointers, not searched for per
// instance. Some builders also keep the address of another template in this struct, such as the
// coin or the pick-up effect, so the struct must stay at the same address once this has run.
void ItemTemplates::Make(GameScene& scene) {
    InGameData* run = &scene.inGameData;
    GameSetting* settings = &scene.content.gameSetting;
    auto& animators = scene.World().Get<host::AnimatorLibrary>();
    const Sprite* coinSprite = scene.SpriteOf("Coin");

    // A rocket: a yellow warning mark that blinks red before launch, then a grey body with a
    // red nose and a flame behind it (pointing right; a right rocket is mirrored).
    const Sprite* mark = scene.SpriteOf("WarningMark");
    const Sprite* body = scene.SpriteOf("Rocket");
    const Sprite* nose = scene.SpriteOf("RocketNose");
    const Sprite* flame = scene.SpriteOf("RocketFlame");
    const host::AnimatorController* markAnim = animators.Find("RocketIndicator");
    rocket = {
        "Rocket", [=](GameObject& o) {
            // The gameplay parts come first: the item component on the root, then a marker and a
            // projectile as separate children. Both children start inactive, so a new rocket shows
            // nothing and can hit nothing until they are switched on.
            host::World& w = o.World();
            auto& item = o.AddComponent<RocketItem>();
            item.inGameData = run;
            item.gameSetting = settings;
            GameObject& marker = w.CreateGameObject("Indicator", &o);
            marker.SetActive(false);
            item.indicator = &marker;
            GameObject& projectile = w.CreateGameObject("Rocket", &o);
            // The tag is on the object that carries the collider, so whatever touches the box can
            // recognise it as a rocket.
            projectile.SetTag("Rocket");
            projectile.SetActive(false);
            auto& box = projectile.AddComponent<host::BoxCollider2D>();
            // The box reaches 0.65 either side of the centre. The flame is centred at -0.9, so it
            // trails mostly outside the area that hits.
            box.SetSize({1.3f, 0.42f});
            box.SetIsTrigger(true);
            item.rocket = &projectile;
            // The scope lasts until the end of the builder, so everything created below counts as
            // looks only. Anything that affects play has to be created above it.
            host::World::CosmeticScope looksOnly(w);
            auto& markLook = marker.AddComponent<host::SpriteRenderer>();
            markLook.SetSprite(mark);
            markLook.SetSortingLayerName("Effect");
            marker.transform().SetLocalScale({1.2f, 1.2f, 1.f});
            auto& anim = marker.AddComponent<host::Animator>();
            anim.SetController(markAnim);
            item.indicatorAnimator = &anim;
            auto& blink = marker.AddComponent<StateLook>();
            blink.animator = &anim;
            blink.renderers = {&markLook};
            // Each entry names an animator state and gives the two colours used in it. Idle stays
            // between two opaque yellows, while Flash goes from red to a mostly transparent white.
            // Renaming a state in the controller means renaming it here too.
            blink.looks = {{"Idle", {1.f, 0.76f, 0.03f, 1.f}, {1.f, 0.9f, 0.4f, 1.f}, 1.f, 1.f, 0.6f},
                           {"Flash", {1.f, 0.1f, 0.1f, 1.f}, {1.f, 1.f, 1.f, 0.25f}, 1.f, 1.f, 0.18f}};
            Look(projectile, "Body", body, {}, 1);
            Look(projectile, "Nose", nose, {0.55f, 0.f, 0.f}, 2);
            // Order 0 puts the flame behind the body at 1, and the nose at 2 covers the joint at
            // the front.
            Look(projectile, "Flame", flame, {-0.9f, 0.f, 0.f}, 0);
            // The burst hangs on the root and not on the projectile, so it can still be seen after
            // the projectile is hidden.
            item.Explode_VFX = &Burst(o, "Explode", {1.f, 0.6f, 0.1f, 1.f}, {0.4f, 0.4f, 0.4f, 1.f}, kExplodeParticles, 5.f);
            // The burst's object is active from the start, so without this it would go off as soon
            // as the rocket appears.
            item.Explode_VFX->SetPlayOnAwake(false);
        }};

    // A laser: two red caps pinned to the screen edges and a beam between them that flickers
    // thin and pale while it charges and glows thick once it fires.
    const Sprite* cap = scene.SpriteOf("LaserCap");
    const Sprite* beam = scene.SpriteOf("LaserBeam");
    const host::AnimatorController* laserAnim = animators.Find("Laser");
    laser = {"Laser", [=](GameObject& o) {
                 host::World& w = o.World();
                 GameObject& left = w.CreateGameObject("CircleLeft", &o);
                 GameObject& right = w.CreateGameObject("CircleRight", &o);
                 GameObject& line = w.CreateGameObject("LaserLine", &o);
                 // The collider gets its own child under the line, so it follows the line's
                 // position, rotation and scale while staying separate from the sprite that is
                 // drawn.
                 GameObject& hit = w.CreateGameObject("Beam", &line);
                 hit.SetTag("Laser");
                 auto& box = hit.AddComponent<host::BoxCollider2D>();
                 // The box is one unit long, so the scale along x equals the beam's length in
                 // units.
                 box.SetSize({1.f, 0.3f});
                 box.SetIsTrigger(true);
                 auto& item = o.AddComponent<LaserItem>();
                 item.circleLeft = &left;
                 item.circleRight = &right;
                 item.laserLine = &line;
                 item.beamCollider = &box;
                 // The beam's looks follow its animator; whether it hurts follows its state.
                 host::World::CosmeticScope looksOnly(w);
                 auto& anim = line.AddComponent<host::Animator>();
                 anim.SetController(laserAnim);
                 item.animator = &anim;
                 for (GameObject* end : {&left, &right}) {
                     auto& r = end->AddComponent<host::SpriteRenderer>();
                     r.SetSprite(cap);
                     r.SetSortingLayerName("Item");
                     // The caps are drawn above the glow, which has order 2, and so cover the
                     // beam's ends.
                     r.SetSortingOrder(3);
                 }
                 auto& glow = Look(line, "Glow", beam, {}, 2);
                 auto& look = line.AddComponent<StateLook>();
                 look.animator = &anim;
                 look.renderers = {&glow};
                 // The same sprite takes both the colour and the thickness changes. It is a
                 // sibling of the collider's object, so a beam drawn thin or thick leaves the
                 // 0.3-high hit box as it is.
                 look.thick = &glow;
                 look.looks = {
                     {"LaserGetIn", {1.f, 0.3f, 0.3f, 0.f}, {1.f, 0.3f, 0.3f, 0.5f}, 0.25f, 0.35f, 0.6f},
                     {"Charging", {1.f, 0.25f, 0.25f, 0.3f}, {1.f, 0.45f, 0.45f, 0.7f}, 0.25f, 0.45f, 0.25f},
                     {"Firing", {1.f, 0.15f, 0.15f, 1.f}, {1.f, 0.85f, 0.85f, 1.f}, 1.3f, 1.6f, 0.1f}};
             }};

    // Coins: a gold disc with a sparkle burst left where it was taken.
    coin = {"Coin", [=](GameObject& o) {
                // The trigger is on the root, while the disc and the sparkle are separate
                // children. The disc can therefore vanish when the coin is taken while the sparkle
                // is still playing.
                auto& item = o.AddComponent<SoftCurrencyItem>();
                item.inGameData = run;
                item.gameSetting = settings;
                Trigger(o, 0.32f);
                GameObject& display = o.World().CreateGameObject("Display", &o);
                item.Display = &display;
                host::World::CosmeticScope looksOnly(o.World());
                auto& r = display.AddComponent<host::SpriteRenderer>();
                r.SetSprite(coinSprite);
                r.SetSortingLayerName("Item");
                auto& fx = Burst(o, "CollectFX", {1.f, 0.9f, 0.3f, 1.f}, {1.f, 1.f, 1.f, 1.f}, kCollectParticles, 2.5f);
                // The sparkle is held back by keeping its whole object inactive, unlike the
                // rocket's explosion, which stays active and only has its automatic start turned
                // off.
                fx.gameObject().SetActive(false);
                item.SC_CollectFX = &fx.gameObject();
            }};
    // Makes a template that builds a group of coins from the single-coin template. The positions
    // are copied into the builder because the vectors passed in are locals of Make. The coin
    // template is kept by address, so it is read when a group is built.
    auto bunch = [this, run](const char* name, std::vector<host::Vector2> places) {
        const host::ObjectTemplate* one = &coin;
        return host::ObjectTemplate{name, [one, places](GameObject& o) {
                                        o.AddComponent<BunchCoinItem>();
                                        for (host::Vector2 p : places) {
                                            GameObject& c = o.World().Instantiate(*one, &o, false);
                                            c.SetName("Coin");
                                            // The position is set before the coin is activated, so
                                            // it never wakes at the group's origin.
                                            c.transform().SetLocalPosition({p.x, p.y, 0.f});
                                            c.SetActive(true);
                                        }
                                    }};
    };
    std::vector<host::Vector2> line, arc;
    // Six coins at x 0, 1.1, 2.2 and so on up to 5.5. With a radius of 0.32 their triggers stay
    // 0.46 apart.
    for (int i = 0; i < 6; ++i) line.push_back({i * 1.1f, 0.f});
    // Seven coins along half a sine wave: the heights are 0, 0.8, about 1.39, 1.6, then the same
    // back down to 0. Dividing by 6.f matters, since integer division would flatten all but the
    // last step.
    for (int i = 0; i < 7; ++i) arc.push_back({i * 1.0f, 1.6f * std::sin(i / 6.f * host::kPi)});
    coinLine = bunch("CoinLine", line);
    coinArc = bunch("CoinArc", arc);

    const Sprite* can = scene.SpriteOf("FuelCan");
    fuel = {"Fuel", [=](GameObject& o) {
                auto& item = o.AddComponent<FuelItem>();
                item.inGameData = run;
                Trigger(o, 0.45f);
                host::World::CosmeticScope looksOnly(o.World());
                Look(o, "Display", can, {}, 1);
            }};

    // A template of its own and not a child of the pickup, so the burst does not depend on the
    // pickup's object staying active. Automatic start is left alone here.
    pickUpFX = {"PickUpFX", [](GameObject& o) {
                    Burst(o, "Burst", {1.f, 1.f, 1.f, 1.f}, {0.6f, 1.f, 0.6f, 1.f}, kPickupParticles, 4.f);
                    o.AddComponent<EffectLifetime>();
                }};
    const host::ObjectTemplate* fx = &pickUpFX;
    // Shared recipe for both speed pickups. The first argument is used only for its type, which
    // selects the component to add. That type needs inGameData, gameSetting and pickUpFX members.
    auto pickup = [=](auto tag, const char* name, const Sprite* sprite) {
        using Item = decltype(tag);
        return host::ObjectTemplate{name, [=](GameObject& o) {
                                        auto& item = o.AddComponent<Item>();
                                        item.inGameData = run;
                                        item.gameSetting = settings;
                                        item.pickUpFX = fx;
                                        Trigger(o, 0.5f);
                                        host::World::CosmeticScope looksOnly(o.World());
                                        Look(o, "Display", sprite, {}, 1);
                                    }};
    };
    speedBoost = pickup(SpeedBoostItem{}, "SpeedBoost", scene.SpriteOf("SpeedBoost"));
    speedReduce = pickup(SpeedReduceItem{}, "SpeedReduce", scene.SpriteOf("Barrel"));

    coinFly = {"CoinFly", [=](GameObject& o) {
                   auto& r = o.AddComponent<host::SpriteRenderer>();
                   r.SetSprite(coinSprite);
                   r.SetSortingLayerName("Foreground");
                   // The sprite starts invisible, and CoinFly holds the pointer needed to show it.
                   r.SetEnabled(false);
                   o.AddComponent<CoinFly>().sprite = &r;
               }};

    // Off-screen indicators: an arrow at the screen's right side with a bar beside it that
    // shrinks as the pickup comes closer and a small warning mark while it is still far.
    const Sprite* arrow = scene.SpriteOf("IndicatorArrow");
    const Sprite* bar = scene.SpriteOf("IndicatorBar");
    // Shared recipe for the off-screen arrows, which differ only in name, tag and colours. These
    // are UI objects with a RectTransform, so they belong under the canvas and not in the stage.
    auto indicator = [=](const char* name, const char* tag, Color arrowColor, Color barColor) {
        return host::ObjectTemplate{
            name, [=](GameObject& o) {
                o.SetTag(tag);
                auto& rect = o.AddComponent<host::RectTransform>();
                rect.SetSizeDelta({60.f, 60.f});
                auto& ui = o.AddComponent<IndicatorUI>();
                ui.rectTransform = &rect;
                ui.gameSetting = settings;
                // The canvas's half height: a pickup at the view's top edge
                // shows at the top of the screen.
                ui.maxCanvasY = 384.f;
                UIBuilder b(o.World());
                b.Picture("Arrow", o, UILayout::Fill(), arrow, arrowColor);
                // The bar's pivot is at its bottom edge, so its foot stays put as it gets shorter.
                // At full size it spans x -20 to -8, just left of the arrow, and y -20 to 80.
                host::Image& barImage =
                    b.Picture("Bar", o, {{0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.f}, {-14.f, -20.f}, {12.f, 100.f}},
                              bar, barColor);
                ui.indicatorBar = &barImage;
                ui.littleWarning =
                    &b.Picture("Warning", o, UILayout::At({0.5f, 1.f}, {0.f, 26.f}, {34.f, 30.f}), mark)
                         .gameObject();
            }};
    };
    speedBoostIndicator = indicator("SpeedBoostIndicator", "SpeedBoostIndicator", {0.26f, 0.63f, 0.28f, 1.f},
                                    {0.3f, 0.9f, 0.35f, 1.f});
    barelIndicator =
        indicator("BarelIndicator", "Untagged", {0.55f, 0.33f, 0.14f, 1.f}, {1.f, 0.5f, 0.f, 1.f});
}

void ItemTemplates::AddRiderParts(host::World& w, MainCharacter& rider) const {
    // The ring is a child object with its own trigger, so it follows the rider while its contacts
    // stay apart from those of the rider's own collider.
    GameObject& ring = w.CreateGameObject("NearMiss", &rider.gameObject());
    Trigger(ring, 2.2f);
    ring.AddComponent<NearMissDetector>();
}

// The reward's object is a child of the camera, so it keeps its place on the screen as the view
// moves. It takes the address of the coinFly template, which ties it to the lifetime of this
// struct.
void ItemTemplates::AddSkyReward(host::World& w, GameScene& scene, GameObject& camera) {
    GameObject& sky = w.CreateGameObject("CoinFromSky", &camera);
    // Near the gold counter at the top right of the screen.
    sky.transform().SetLocalPosition({9.f, 5.f, 10.f});
    coinFromSky = &sky.AddComponent<CoinFromSky>();
    coinFromSky->inGameData = &scene.inGameData;
    coinFromSky->gameSetting = &scene.content.gameSetting;
    coinFromSky->coinFlyTemplate = &coinFly;
}

void ItemTemplates::AddIndicators(host::World& w, GameScene&, GameObject& hud) {
    // The span is 0.86 of a third of a 1366-wide canvas, about 391.6. The origin lies 441.6 left
    // of the right edge, so an indicator at the full span is still 50 units inside the screen.
    UIBuilder ui(w);
    // The indicators' x runs over the right third of the canvas from this origin.
    const float span = 0.86f * 1366.f / 3.f;
    auto& box = ui.Element("Indicators", hud, UILayout::At({1.f, 0.5f}, {-span - 50.f, 0.f}, {0.f, 0.f}));
    indicators = &box.gameObject().AddComponent<IndicatorUIContainer>();
    // The container gets pointers to templates, not copies. The default, medium and large slots
    // all share the barrel one, so a change to that template shows in four places.
    indicators->SpeedBoostIndicator = &speedBoostIndicator;
    indicators->BarelIndicator = &barelIndicator;
    indicators->DefaultIndicator = &barelIndicator;
    indicators->MediumIndicator = &barelIndicator;
    indicators->LargeIndicator = &barelIndicator;
}

}  // namespace game
