/*
 * Plays the intro wall's slide, driven by events. The end of the intro road sets m_startChasing,
 * LateUpdate then moves the root with the camera and the Display across it, and the first road
 * drawn clears the flag. Game start, game over, going home and a confirmed revive all put both
 * back to their starting places.
 */
#include "wall/FakeDeadWall.h"

#include <algorithm>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/UIEvents.h"
#include "host/audio/AudioSource.h"
#include "host/object/GameObject.h"
#include "host/object/Transform.h"
#include "host/object/World.h"
#include "scenery/GameCamera.h"

void FakeDeadWall::Awake() {
    m_audioSource = GetComponent<host::AudioSource>();
    m_defaultPosition = transform().position();
    GameEvents::GAME_START.Subscribe(this, &FakeDeadWall::OnGameStart);
    GameEvents::GAME_OVER.Subscribe(this, &FakeDeadWall::OnGameOver);
    GameEvents::BACK_HOME.Subscribe(this, &FakeDeadWall::OnGameOver);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &FakeDeadWall::OnGameOver);
    GameEvents::END_RUN_ON_INTRO_ROAD.Subscribe(this, &FakeDeadWall::OnEndRunIntroRoad);
    GameEvents::ROAD_DRAWN.Subscribe(this, &FakeDeadWall::OnRoadDrawn);
}

void FakeDeadWall::Start() { ParkDisplay(); }

void FakeDeadWall::StopSound() {
    if (m_audioSource) m_audioSource->Stop();
}

void FakeDeadWall::OnGameStart() {
    StopSound();
    transform().SetPosition(m_defaultPosition);
    ParkDisplay();
    // The only place the timer is zeroed: OnEndRunIntroRoad does not do it, so a slide relies on a
    // game start before it to begin from the left.
    m_timer = 0.f;
    m_startChasing = false;
}

void FakeDeadWall::OnGameOver() {
    transform().SetPosition(m_defaultPosition);
    ParkDisplay();
    m_startChasing = false;
    StopSound();
}

void FakeDeadWall::ParkDisplay() {
    // Where the slide starts: left at the last slide's end, the wall stood over the menu.
    if (!Display) return;
    const float half = GameCamera::Instance ? GameCamera::Instance->MaxHalfOfScreenWidth() : 0.f;
    const host::Vector3 local = Display->localPosition();
    Display->SetLocalPosition({-half, local.y, local.z});
}

void FakeDeadWall::OnEndRunIntroRoad() {
    if (m_audioSource) m_audioSource->Play();
    m_startChasing = true;
    ActionExt::Raise(GameEvents::SHAKE_CAMERA);
}

void FakeDeadWall::OnRoadDrawn() {
    // Only the stroke that ends this wall's own slide stops the shake: later roads would
    // otherwise cut the chasing dead wall's shake short.
    if (!m_startChasing) return;
    StopSound();
    // The Display stays where the slide left it until the next ParkDisplay.
    m_startChasing = false;
    ActionExt::Raise(GameEvents::STOP_SHAKE_CAMERA);
}

void FakeDeadWall::LateUpdate() {
    if (!m_startChasing) return;
    const GameCamera* cam = GameCamera::Instance;
    const host::Vector3 p = transform().position();
    if (cam) transform().SetPosition({cam->transform().position().x, p.y, p.z});
    m_timer += World().time().deltaTime();
    if (!Display) return;
    const float half = cam ? cam->MaxHalfOfScreenWidth() : 0.f;
    // The cap stops the wall short of the middle. With 3 seconds to reach and a half width of 10,
    // it is at -5 after 1.5 seconds and rests at -2 from 2.4 seconds on.
    const float t = std::min(m_timer / time_To_Reach_MC, 0.8f);
    const host::Vector3 local = Display->localPosition();
    Display->SetLocalPosition({host::Mathf::Lerp(-half, 0.f, t), local.y, local.z});
}
