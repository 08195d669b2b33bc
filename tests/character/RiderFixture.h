/*
 * Builds a small world with a camera, one rider and whatever roads a test adds, then lets the test
 * drive the rider by hand. The constructor wires settings and run data together, registers their
 * events and loads the scene. A test then lays roads, calls Play, poses the rider and calls Steps.
 */
#pragma once

#include <vector>

#include "analytics/TrackingData.h"
#include "character/MainCharacter.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/ReviveSystemSetting.h"
#include "game/ProcessState.h"
#include "host/render/Camera.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/LayerMask.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"
#include "scenery/MainCameraRig.h"

// A rider, a camera and hand-placed roads; the rider is stepped directly.
struct RiderFixture {
    // The scene and the run data keep pointers to the members below, so a fixture must stay where
    // it was built.
    host::World world;
    GameSetting setting;
    ReviveSystemSetting revive;
    InGameData inGame;
    TrackingData tracking;
    GameCamera* cam = nullptr;
    MainCharacter* rider = nullptr;
    // Fifty steps make one second.
    static constexpr float kStep = 0.02f;

    explicit RiderFixture(host::Vector2 start = {0.f, 1.f}) {
        game::ProcessState::Reset();
        setting.ClimbUpSlopeAccelerateCurve = host::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        setting.SlideDownSlopeAccelerateCurve = host::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        inGame.gameSetting = &setting;
        inGame.reviveSetting = &revive;
        inGame.RegisterEvents();
        tracking.inGameData = &inGame;
        tracking.RegisterEvents();
        // A fixed screen size keeps the camera's left bound, which tests measure from, the same on
        // every machine.
        world.Get<host::Screen>().SetSize(1280, 720, 96.f);
        world.LoadScene([&](host::World& w) {
            cam = &AddMainCamera(w, setting);
            auto& r = w.CreateGameObject("Rider");
            r.SetTag("Player");
            r.transform().SetPosition({start.x, start.y, 0.f});
            r.AddComponent<host::CircleCollider2D>().SetRadius(0.3f);
            rider = &r.AddComponent<MainCharacter>();
            rider->gameSetting = &setting;
            rider->reviveSetting = &revive;
            rider->inGameData = &inGame;
            rider->trackingData = &tracking;
            // Also the snap distance: a road carries the rider only when it is nearer than this.
            rider->offsetFootWithGround = 0.35f;
            cam->target = &r.transform();
        });
        world.RunFrame(0.f);  // first frames: the rider reads its settings
    }

    // A road edge through world points, on the road layer.
    host::EdgeCollider2D& Road(std::vector<host::Vector2> pts, bool withPart = true) {
        auto& o = world.CreateGameObject("Road");
        o.SetLayer(host::LayerMask::NameToLayer("SnowRoad"));
        auto& edge = o.AddComponent<host::EdgeCollider2D>();
        edge.SetPoints(pts);
        if (withPart) o.AddComponent<RoadPart>();
        return edge;
    }
    // Puts the rider in play: past the intro, in the given state.
    void Play(MainCharacter::State state = MainCharacter::State::PLAYING) {
        // Reset comes first, so a pose, status or velocity meant for the test is set after Play.
        rider->Reset();
        rider->SetState(state);
        if (state != MainCharacter::State::RUN_INTRO) EndIntro();
    }
    void EndIntro() {
        // Leaving the intro road needs the rider past the camera's centre once.
        host::Vector3 p = rider->transform().position();
        host::Vector3 c = cam->transform().position();
        // Puts the camera's centre half a unit behind the rider, runs one update of zero length,
        // then restores the view so screen bounds are unchanged.
        cam->transform().SetPosition({p.x - 0.5f, c.y, c.z});
        rider->CommonUpdate(0.f);
        cam->transform().SetPosition(c);
    }
    void Steps(int n, float dt = kStep) {
        // Calls the rider directly, without world.RunFrame, so dt is the only time it is handed.
        for (int i = 0; i < n; ++i) rider->CommonUpdate(dt);
    }
    host::Vector3 pos() const { return rider->transform().position(); }
    // Moves the rider only; its status and velocity stay as they were.
    void Place(host::Vector2 p) { rider->transform().SetPosition({p.x, p.y, 0.f}); }
};
