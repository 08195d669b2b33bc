/*
 * Moves its object between two points using a triangle wave over world time. Init fixes both
 * points each time the object is enabled, and Update only interpolates between them.
 */
#include "items/MovePingPong.h"

#include <cmath>

#include "host/object/World.h"
#include "host/render/LineRenderer.h"
#include "host/render/SpriteRenderer.h"

void MovePingPong::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<host::LineRenderer>();
    if (destinationObject)
        if (auto* marker = destinationObject->gameObject().GetComponent<host::SpriteRenderer>())
            marker->SetEnabled(false);
}

void MovePingPong::OnEnable() { Init(); }

void MovePingPong::Init() {
    startPosition = transform().position();
    // An empty list leaves angle at its current value, which gives a fixed direction.
    if (!RandomAngleList.empty())
        angle = RandomAngleList[static_cast<size_t>(
            World().random().Range(0, static_cast<int>(RandomAngleList.size())))];
    float r = angle * host::kDeg2Rad;
    endPosition = startPosition + host::Vector3{std::cos(r), std::sin(r), 0.f} * distance;
    if (lineRenderer) lineRenderer->SetPositions({startPosition, endPosition});
}

float MovePingPong::Weight(float time) const {
    // The wave repeats every 2 units: at speed 1, time 0.75 gives 0.75 on the way out and time
    // 1.25 gives 0.75 on the way back.
    float t = std::fmod(std::fabs(time * speed), 2.f);
    return t > 1.f ? 2.f - t : t;
}

void MovePingPong::Update() {
    transform().SetPosition(host::Vector3::Lerp(startPosition, endPosition, Weight(World().time().time())));
}
