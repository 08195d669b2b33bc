/*
 * Turns a held pointer near a mark into a single fuel charge that can be refunded. Update tests
 * the pointer's distance and calls Touch, which raises USE_FUEL and records the drop in fuel;
 * Reset raises the same event with that amount negated.
 */
#include "tutorial/HandTouchCollider.h"

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/object/StateHasher.h"
#include "host/platform/Input.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "road/RoadMeshGenerator.h"
#include "scenery/GameCamera.h"

void HandTouchCollider::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<host::SpriteRenderer>();
    if (spriteRenderer) {
        spriteRenderer->SetEnabled(IsDebugMode);
        defaultColor = spriteRenderer->color();
    }
}

void HandTouchCollider::Update() {
    if (m_isTouched) return;
    host::World& world = World();
    auto& input = world.Get<host::Input>();
    if (!input.GetMouseButton(0) || RoadMeshGenerator::IsPointerOverGameObject(world)) return;
    host::Camera* cam = GameCamera::Instance ? GameCamera::Instance->GetCamera() : nullptr;
    if (!cam) return;
    host::Vector3 p = cam->ScreenToWorldPoint(input.mousePosition());
    host::Vector3 c = transform().position();
    // Depth is ignored; with radius 0.55, a pointer 0.3 across and 0.4 up compares 0.25 with
    // 0.3025, a hit.
    host::Vector2 d{p.x - c.x, p.y - c.y};
    if (d.sqrMagnitude() <= radius * radius) Touch();
}

void HandTouchCollider::Touch() {
    if (m_isTouched) return;
    float before = inGameData ? inGameData->CurrentFuel() : FUEL_USE;
    // Fuel is read on both sides of the raise because the tank may hold less than FUEL_USE: going
    // from 1.5 to 0 records 1.5. Without inGameData the full 2 is recorded.
    ActionExt::Raise(GameEvents::USE_FUEL, FUEL_USE);
    float after = inGameData ? inGameData->CurrentFuel() : 0.f;
    m_fuelTaken = before - after;
    m_isTouched = true;
    if (spriteRenderer) spriteRenderer->SetColor(mouseOverColor);
}

void HandTouchCollider::Reset() {
    // Clearing the flag and the amount below keeps a second Reset from refunding twice.
    if (m_isTouched && m_fuelTaken > 0.f) ActionExt::Raise(GameEvents::USE_FUEL, -m_fuelTaken);
    m_isTouched = false;
    m_fuelTaken = 0.f;
    if (!spriteRenderer) spriteRenderer = GetComponent<host::SpriteRenderer>();
    if (spriteRenderer) spriteRenderer->SetColor(defaultColor);
}

void HandTouchCollider::HashState(host::StateHasher& h) const {
    h.Add(m_isTouched);
    h.Add(m_fuelTaken);
}
