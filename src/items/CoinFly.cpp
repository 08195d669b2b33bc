/*
 * Flies a coin between two screen points and calls back when it lands. StartFly stores the
 * endpoints, picks a control point and switches the state to FLYING; from then on Update does the
 * work each frame until FlyDone ends the flight. The path is computed in screen pixels and turned
 * into a world position through the main camera every frame, so the coin keeps its course while
 * the camera moves.
 */
#include "items/CoinFly.h"

#include <algorithm>

#include "host/object/World.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"
#include "scenery/GameCamera.h"

void CoinFly::Init() {
    if (!sprite) sprite = GetComponent<host::SpriteRenderer>();
    if (sprite) sprite->SetEnabled(false);
    // The scale it had before its first flight: each flight scales the copy by the zoom, so
    // taking its scale again at every start grew a pooled copy with every reuse.
    if (!m_hasDefaultScale) {
        defaultScale = transform().localScale();
        m_hasDefaultScale = true;
    }
}

void CoinFly::StartFly(host::Vector3 startPos, host::Vector3 desPos, float duration,
                       std::function<void()> actionDone) {
    Init();
    transform().SetLocalPosition({});
    if (sprite) sprite->SetColor({1.f, 1.f, 1.f, 0.f});
    startPoint = startPos;
    endPoint = desPos;
    SetControlPoint();
    currentTime = 0.f;
    durationTime = duration;
    currentState = State::FLYING;
    m_action_done = std::move(actionDone);
    if (sprite) sprite->SetEnabled(true);
}

void CoinFly::SetControlPoint() {
    // Half the path's length behind the start: flying from x 100 to x 500 puts it at -100 before
    // the random offset, so the coin first backs away.
    controlStartPoint = startPoint - (endPoint - startPoint) / 2.f;
    controlStartPoint.x += m_random.Range(randomRangeValueX.x, randomRangeValueX.y);
    controlStartPoint.y += m_random.Range(randomRangeValueY.x, randomRangeValueY.y);
}

host::Vector3 CoinFly::StraightFly(float p) const { return startPoint + (endPoint - startPoint) * p; }

host::Vector3 CoinFly::SimpleBezier(float t) const {
    return (startPoint * (1.f - t) + controlStartPoint * t) * (1.f - t) +
           (controlStartPoint * (1.f - t) + endPoint * t) * t;
}

float CoinFly::AlphaAt(float p) {
    // Fades in over the first tenth and out over the last: 0.05 gives 0.5, 0.95 gives about 0.5.
    if (p <= 0.1f) return p / 0.1f;
    if (p >= 0.9f) return (1.f - p) / 0.1f;
    return -1.f;
}

void CoinFly::FlyDone() {
    currentState = State::INACTIVE;
    if (sprite) sprite->SetEnabled(false);
    if (m_action_done) {
        // Moved out before the call, so a callback that starts this coin again does not lose its
        // new action.
        auto done = std::move(m_action_done);
        m_action_done = nullptr;
        done();
    }
}

void CoinFly::Update() {
    if (currentState != State::FLYING) return;
    currentTime = std::min(currentTime + World().time().deltaTime(), durationTime);
    // A duration of zero counts as finished, which avoids dividing by zero.
    float p = durationTime > 0.f ? currentTime / durationTime : 1.f;
    if (p >= 1.f) {
        FlyDone();
        return;
    }
    if (float a = AlphaAt(p); a >= 0.f && sprite) {
        host::Color c = sprite->color();
        c.a = a;
        sprite->SetColor(c);
    }
    host::Vector3 screen = isCurve ? SimpleBezier(p) : StraightFly(p);
    if (host::Camera* cam = host::Camera::main(World()))
        transform().SetPosition(cam->ScreenToWorldPoint(screen));
    float ratio = GameCamera::Instance ? GameCamera::Instance->RatioScale() : 1.f;
    transform().SetLocalScale(defaultScale * ratio);
}
