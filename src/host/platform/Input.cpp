/*
 * Turns raw per-frame samples into button, pointer and touch state with press and release edges.
 * Feed replaces the state and derives the edges by comparing it with the last one. OnFrameBegin
 * then checks whether a Feed came and drops the old edges if none did. Both share m_fed and
 * m_releasePending, so Feed has to run before the OnFrameBegin of the same frame.
 */
#include "host/platform/Input.h"

#include <cmath>
#include <string>

#include "host/object/Log.h"

namespace host {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void Input::Feed(const InputFrame& frame) {
    m_fed = true;
    // The swap must come before the new touches are stored: WasTouching, called further down,
    // reads last frame's list.
    m_previousTouches.swap(m_touches);
    m_touches.assign(frame.touches.begin(), frame.touches.end());

    // Frames can come from replay files: a broken position must not travel into world maths.
    bool broken = !Finite(frame.pointer);
    Vector2 pointer = broken ? m_pointer : frame.pointer;
    for (Touch& t : m_touches) {
        if (Finite(t.position)) continue;
        t.position = {};
        broken = true;
    }
    if (broken) Log::Warning("Input: a pointer or touch position was not a finite number");

    bool held = frame.buttonHeld;
    bool pressEvent = frame.buttonPressed;
    if (m_touchesAsMouse && !m_touches.empty()) {
        const Touch& t = m_touches.front();
        bool down = t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        held = held || down;
        // A finger first seen already lifted touched and left between two frames: a tap.
        bool tap = t.phase == TouchPhase::Ended && !WasTouching(t.fingerId);
        pressEvent = pressEvent || t.phase == TouchPhase::Began || tap;
        pointer = t.position;
    }

    bool wasHeld = m_held;
    m_releasePending = false;
    // The button is up in both samples but went down in between. Reporting it held now leaves
    // wasHeld true for the next Feed, which then yields the release edge.
    if (!held && !wasHeld && pressEvent) {
        held = true;
        m_releasePending = true;
    }
    m_pressed = held && !wasHeld;
    m_released = !held && wasHeld;
    m_held = held;
    m_pointer = pointer;
}

void Input::OnFrameBegin() {
    if (!m_fed) {
        m_pressed = false;
        m_released = false;
        // No Feed came to end such a short press, so its release is made here; otherwise the
        // button would stay held.
        if (m_releasePending) {
            m_held = false;
            m_released = true;
            m_releasePending = false;
        }
        m_previousTouches = m_touches;
    }
    m_fed = false;
}

Touch Input::GetTouch(int i) const {
    if (i < 0 || i >= touchCount()) {
        Log::Warning("Input: GetTouch(" + std::to_string(i) + ") with " + std::to_string(touchCount()) +
                     " touches");
        return Touch{0, m_pointer, TouchPhase::Canceled};
    }
    return m_touches[static_cast<size_t>(i)];
}

const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : m_touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::WasTouching(int fingerId) const {
    for (const Touch& t : m_previousTouches)
        if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
            return true;
    return false;
}

}  // namespace host
