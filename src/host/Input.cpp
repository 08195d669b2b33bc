/*
 * Turns each frame's raw input into held, pressed and released states by comparing it with the
 * previous call.
 */
#include "host/Input.h"

namespace host {

void Input::Feed(const InputFrame& frame) {
    m_touches = frame.touches;
    bool held = frame.buttonHeld;
    Vector2 pointer = frame.pointer;
    if (m_touchesAsMouse && !m_touches.empty()) {
        const Touch& t = m_touches.front();
        held = held || (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled);
        // An ended touch still moves the pointer, so a release is reported where the finger
        // lifted.
        pointer = t.position;
    }
    // Both edges need the old m_held, so it is overwritten only afterwards.
    m_pressed = held && !m_held;
    m_released = !held && m_held;
    m_held = held;
    m_pointer = pointer;
}

}  // namespace host
