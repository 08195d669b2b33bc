// The tutorial half of the scene: the guided roads of the first run and of the
// upside-down lesson with their marks, hands and slow-motion zones, the hint after the
// lesson, the laser hint, the sentence bubble, and the prompt for the first free road.
#include <memory>

#include "character/MainCharacter.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "game/GameScene.h"
#include "game/SceneSprites.h"
#include "game/ScreenKit.h"
#include "host/object/GameObject.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/LayerMask.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "items/SlowmotionTrigger.h"
#include "tutorial/FollowTarget.h"
#include "tutorial/HandGesture.h"
#include "tutorial/HandTouchCollider.h"
#include "tutorial/IntroRoadAfterTutorial.h"
#include "tutorial/LaserTutorialCheck.h"
#include "tutorial/PreDefineRoadTutorial.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialTextOverlay.h"
#include "ui/Localization.h"
#include "ui/UIBuilder.h"

namespace game {

namespace {

constexpr host::Color kGuideDot{0.2f, 0.55f, 1.f, 0.75f};
constexpr float kZoneSize = 2.4f;

// A slow-motion zone at `local` of `parent`, hidden until something shows it.
SlowmotionTrigger& AddZone(host::World& w, host::GameObject& parent, host::Vector3 local, float size) {
    host::GameObject& zone = w.CreateGameObject("SlowMotionZone", &parent);
    zone.SetActive(false);
    zone.SetLayer(host::LayerMask::NameToLayer("Default"));
    zone.transform().SetLocalPosition(local);
    auto& box = zone.AddComponent<host::BoxCollider2D>();
    box.SetSize({size, size});
    box.SetIsTrigger(true);
    auto& trigger = zone.AddComponent<SlowmotionTrigger>();
    trigger.collider = &box;
    // A traced guided road counts as the road drawn: leaving the zone then does not freeze.
    GameEvents::TUTORIAL_ROAD_DRAWED.Subscribe(&trigger, &SlowmotionTrigger::OnRoadDrawn);
    return trigger;
}

}  // namespace

host::GameObject& GameScene::BuildGuidedRoad(host::World& w, const TutorialRoadContent& c, host::GameObject& parent) {
    host::GameObject& obj = w.Instantiate(RoadTemplate("TutorialRoad", c.points), &parent, false);
    obj.SetName("TutorialRoad " + c.name);
    auto& follow = obj.AddComponent<FollowTarget>();
    follow.target = &rider->transform();
    follow.offset = {c.waitOffset.x, c.waitOffset.y, 0.f};
    follow.followWhenEnabled = true;

    host::GameObject& marks = w.CreateGameObject("Marks", &obj);
    marks.SetActive(false);
    std::vector<host::Vector3> stroke;
    for (host::Vector2 m : c.marks) {
        host::GameObject& mark = w.CreateGameObject("HandMark", &marks);
        mark.transform().SetLocalPosition({m.x, m.y, 0.f});
        auto& debugLook = mark.AddComponent<host::SpriteRenderer>();
        debugLook.SetSprite(SpriteOf("Circle"));
        debugLook.SetSortingLayerName("Effect");
        auto& touch = mark.AddComponent<HandTouchCollider>();
        touch.spriteRenderer = &debugLook;
        touch.inGameData = &inGameData;
        // What the player sees: a dot on the way to trace.
        host::World::CosmeticScope looksOnly(w);
        auto& dot = AddSprite(w, mark, "Guide", SpriteOf("Circle"), {}, "Effect", 1);
        dot.SetColor(kGuideDot);
        dot.transform().SetLocalScale({0.3f, 0.3f, 1.f});
        stroke.push_back({m.x, m.y, 0.f});
    }

    host::GameObject& hand = w.CreateGameObject("Hand", &obj);
    {
        host::World::CosmeticScope looksOnly(w);
        auto& look = AddSprite(w, hand, "Look", SpriteOf("Hand"), {0.f, 0.f, 0.f}, "Effect", 5);
        look.transform().SetLocalScale({1.2f, 1.2f, 1.f});
        hand.AddComponent<HandGesture>().path = stroke;
    }

    auto& road = obj.AddComponent<PreDefineRoadTutorial>();
    road.HandTutorial = &hand;
    road.m_display = &marks;
    road.m_inGameData = &inGameData;
    road.tutorialTextId = c.text;
    // The zone waits where the rider is: shown as the rider starts falling, it is met at once.
    SlowmotionTrigger& zone = AddZone(w, obj, {-c.waitOffset.x, -c.waitOffset.y, 0.f}, kZoneSize);
    road.SlowmotionObj = &zone.gameObject();
    zone.EnterEvent.Subscribe(&road, [r = &road] {
        if (r->IsCompleted()) return;
        r->SnapPositionWithMC();
        r->ShowDisplay();
        r->BeginDraw();
        r->ShowTutorialText(r->tutorialTextId);
    });
    return obj;
}

void GameScene::BuildTutorial(host::World& w) {
    host::GameObject& guided = w.CreateGameObject("GuidedRoads");
    for (const TutorialRoadContent& c : content.tutorials.firstRun.roads)
        tutorialManager->FirstTutorialRoads.push_back(&BuildGuidedRoad(w, c, guided));
    for (const TutorialRoadContent& c : content.tutorials.upsideDownLesson.roads)
        tutorialManager->SecondTutorialRoads.push_back(&BuildGuidedRoad(w, c, guided));
    // The intro's zone freezes the rider for a stroke; a traced guided road is that stroke.
    if (introSlowZone) GameEvents::TUTORIAL_ROAD_DRAWED.Subscribe(introSlowZone, &SlowmotionTrigger::OnRoadDrawn);

    // The hint after the upside-down lesson: a hand that follows the rider, with a zone
    // that slows the ride and opens drawing once it has caught up.
    host::GameObject& hintObj = w.CreateGameObject("IntroHandAfterTutorial");
    hintObj.SetActive(false);
    const host::Vector3 hintOffset{2.2f, -1.2f, 0.f};
    auto& hintFollow = hintObj.AddComponent<FollowTarget>();
    hintFollow.target = &rider->transform();
    hintFollow.offset = hintOffset;
    host::GameObject& hintDisplay = w.CreateGameObject("Display", &hintObj);
    hintDisplay.SetActive(false);
    {
        host::World::CosmeticScope looksOnly(w);
        host::GameObject& hand = w.CreateGameObject("Hand", &hintDisplay);
        AddSprite(w, hand, "Look", SpriteOf("Hand"), {}, "Effect", 5).transform().SetLocalScale({1.2f, 1.2f, 1.f});
        hand.AddComponent<HandGesture>().path = {{-0.8f, 0.3f, 0.f}, {0.f, -0.3f, 0.f}, {0.9f, 0.1f, 0.f}};
    }
    SlowmotionTrigger& hintZone = AddZone(w, hintDisplay, hintOffset * -1.f, kZoneSize);
    hintZone.gameObject().SetActive(true);  // shown with the display
    hintZone.NeedFreezeWhenExit = false;
    auto& hint = hintObj.AddComponent<IntroRoadAfterTutorial>();
    hint.Display = &hintDisplay;
    hint.m_followComponent = &hintFollow;
    hint.CaughtEvent.Subscribe(&hint, [d = &hintDisplay] { d->SetActive(true); });
    hintZone.EnterEvent.Subscribe(&hint, [h = &hint] {
        h->OnEnterSlowmotion();
        h->ShowTutorialText();
    });
    tutorialManager->IntroHandAfterTutorial = &hintObj;
    introHint = &hint;
    // The lesson's road is traced after the rider has left the intro road, so the hint does
    // not wait for that: it catches up a moment after the road is traced.
    GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(&hint, [h = &hint, r = rider](int tutorial, int step) {
        if (tutorial == 2 && step == 2 && !r->isIntroRoad()) h->CatchingMC(1.f);
    });

    // The laser hint: a zone around the rider armed when gravity first turns over.
    host::GameObject& laserObj = w.CreateGameObject("LaserTutorial");
    auto& laserFollow = laserObj.AddComponent<FollowTarget>();
    laserFollow.target = &rider->transform();
    laserFollow.followWhenEnabled = true;
    auto& laserBox = laserObj.AddComponent<host::BoxCollider2D>();
    laserBox.SetSize({kZoneSize, kZoneSize});
    laserBox.SetIsTrigger(true);
    laserBox.SetEnabled(false);
    auto& laserZone = laserObj.AddComponent<SlowmotionTrigger>();
    laserZone.collider = &laserBox;
    laserZone.NeedFreezeWhenExit = false;
    laserZone.SetEnabled(false);
    host::GameObject& laserHand = w.CreateGameObject("HandTutorialLaser", &laserObj);
    laserHand.transform().SetLocalPosition({1.6f, 1.2f, 0.f});
    {
        host::World::CosmeticScope looksOnly(w);
        AddSprite(w, laserHand, "Look", SpriteOf("Hand"), {}, "Effect", 5).transform().SetLocalScale({1.2f, 1.2f, 1.f});
        laserHand.AddComponent<HandGesture>().path = {{-0.8f, -0.2f, 0.f}, {0.f, 0.3f, 0.f}, {0.9f, 0.f, 0.f}};
    }
    laserTutorial = &laserObj.AddComponent<LaserTutorialCheck>();
    laserTutorial->slowmotionTrigger = &laserZone;
    laserTutorial->HandTutorialLaser = &laserHand;
    laserZone.EnterEvent.Subscribe(laserTutorial, [hand = &laserHand] { hand->SetActive(true); });

    // The first free road after the last guided road finishes the lesson: the rider's next
    // fall after it slows down and the bubble asks for that road.
    // Tracing spends the tank; a lesson ends with it full again, for the player's own road.
    GameEvents::TUTORIAL_STEP_COMPLETE.Subscribe(tutorialManager, [this](int tutorial, int step) {
        bool lessonDone = (tutorial == 1 && tutorialManager->WaitingForFreeRoad()) || (tutorial == 2 && step == 2);
        if (lessonDone) inGameData.SetCurrentFuel(inGameData.CurrentMaxFuel());
    });
    auto prompted = std::make_shared<bool>(false);
    GameEvents::MC_STATUS_CHANGED.Subscribe(tutorialManager, [tm = tutorialManager, prompted](MainCharacterTypes::MC_STATUS s) {
        if (s != MainCharacterTypes::MC_STATUS::ON_AIR_DOWN || !tm->WaitingForFreeRoad() || *prompted) return;
        *prompted = true;
        ActionExt::Raise(GameEvents::SLOW_MOTION_ENABLE);
        ActionExt::Raise(UIEvents::SHOW_TUTORIAL_TEXT_OVERLAY, Localization::Instance().GetString("GUI_TUTO_1_5"));
    });
    GameEvents::ROAD_DRAWN.Subscribe(tutorialManager, [prompted] {
        if (!*prompted) return;
        *prompted = false;
        ActionExt::Raise(UIEvents::HIDE_TUTORIAL_TEXT_OVERLAY);
    });
    GameEvents::GAME_START.Subscribe(tutorialManager, [prompted] { *prompted = false; });

    // The sentence bubble, over the world and under the screens' panels.
    UIBuilder ui(w);
    host::GameObject& overlayObj = ui.Element("TutorialTextOverlay", canvas->gameObject(), UILayout::Fill()).gameObject();
    host::Image& bubble = ui.Picture("Bubble", overlayObj, UILayout::At({0.5f, 0.7f}, {0.f, 0.f}, {980.f, 120.f}),
                                     SpriteOf("UIPanelSolid"));
    host::Text& text = ui.Label("Text", bubble.gameObject(), UILayout::Fill(16.f), "", kPanelBody);
    textOverlay = &overlayObj.AddComponent<TutorialTextOverlay>();
    textOverlay->m_text = &text;
    textOverlay->img_bubble = &bubble.gameObject();
}

}  // namespace game
