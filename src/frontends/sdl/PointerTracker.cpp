/*
 * Merges mouse and touch events into one pointer and hands it out frame by frame. The first source
 * to press owns the pointer until it is released or cancelled; presses from others are dropped
 * meanwhile. Events update the position and set flags, and TakeFrame turns those flags into a
 * button state and a touch phase, then clears them. SetWindow has to be current before events
 * arrive, because positions are converted on arrival.
 */
#include "frontends/sdl/PointerTracker.h"

#include <cmath>

namespace sdl {

void PointerTracker::SetWindow(int pixelWidth, int pixelHeight, float scaleX, float scaleY) {
    m_width = pixelWidth > 0 ? pixelWidth : 1;
    m_height = pixelHeight > 0 ? pixelHeight : 1;
    m_scaleX = scaleX > 0.f && std::isfinite(scaleX) ? scaleX : 1.f;
    m_scaleY = scaleY > 0.f && std::isfinite(scaleY) ? scaleY : 1.f;
}

// With a height of 720 and a scale of 1, row 0 gives y = 719.5 and row 719 gives 0.5.
host::Vector2 PointerTracker::FromPoints(int x, int y) const {
    // The centre of the pixel under the pointer; rows count up from the bottom.
    float px = (static_cast<float>(x) + 0.5f) * m_scaleX;
    float py = (static_cast<float>(y) + 0.5f) * m_scaleY;
    return {px, static_cast<float>(m_height) - py};
}

host::Vector2 PointerTracker::FromFraction(float x, float y) const {
    // A broken coordinate leaves the pointer where it was, so a press or release still goes
    // through.
    if (!std::isfinite(x) || !std::isfinite(y)) return m_position;
    return {x * static_cast<float>(m_width), (1.f - y) * static_cast<float>(m_height)};
}

void PointerTracker::Press(Source source, int64_t finger, host::Vector2 p) {
    m_source = source;
    m_finger = finger;
    m_down = true;
    m_pressed = true;
    m_cancelled = false;
    m_position = p;
}

void PointerTracker::Release(host::Vector2 p) {
    m_position = p;
    m_down = false;
    m_released = true;
    m_source = Source::None;
}

void PointerTracker::MouseButton(bool down, int x, int y) {
    host::Vector2 p = FromPoints(x, y);
    if (down) {
        // A press is dropped while a finger holds the pointer, and the owner test below then drops
        // the matching release too.
        if (m_source == Source::None) Press(Source::Mouse, 0, p);
    } else if (m_source == Source::Mouse) {
        Release(p);
    }
}

void PointerTracker::MouseMotion(int x, int y) {
    // The pointer follows the mouse while it hovers too, unless a finger has it.
    if (m_source != Source::Finger) m_position = FromPoints(x, y);
}

void PointerTracker::FingerDown(int64_t finger, float x, float y) {
    if (m_source == Source::None) Press(Source::Finger, finger, FromFraction(x, y));
}

void PointerTracker::FingerMotion(int64_t finger, float x, float y) {
    if (m_source == Source::Finger && m_finger == finger) m_position = FromFraction(x, y);
}

void PointerTracker::FingerUp(int64_t finger, float x, float y) {
    if (m_source == Source::Finger && m_finger == finger) Release(FromFraction(x, y));
}

void PointerTracker::Cancel() {
    if (!m_down) return;
    // Still set means no TakeFrame has reported this press. It is read before Release, and the
    // position is kept because a cancel brings none of its own.
    bool unseen = m_pressed;
    Release(m_position);
    m_cancelled = true;
    // A press the game never saw is simply forgotten: reporting it would read as a tap.
    if (unseen) m_pressed = m_released = m_cancelled = false;
}

host::InputFrame PointerTracker::TakeFrame() {
    host::InputFrame f;
    f.pointer = m_position;
    if (m_releaseDue) {
        // Whatever happened since waits for the next frame.
        m_releaseDue = false;
        f.touches.push_back({0, m_lastReported, host::TouchPhase::Ended});
        f.pointer = m_lastReported;
        return f;
    }
    // Down and up again within one frame: the button is reported as held although it is already
    // up, so the game gets a full frame of press.
    const bool quickClick = !m_down && m_pressed && !m_cancelled;
    f.buttonHeld = m_down || quickClick;
    f.buttonPressed = m_pressed;
    if (m_down || m_pressed || m_released) {
        host::Touch t;
        t.fingerId = 0;
        t.position = m_position;
        // Began is tested first, so a quick click shows as a press and not as its release. A
        // finger that stays down is compared with the position last reported, which tells
        // Stationary from Moved.
        if (m_pressed && (m_down || quickClick))
            t.phase = host::TouchPhase::Began;
        else if (!m_down)
            t.phase = m_cancelled ? host::TouchPhase::Canceled : host::TouchPhase::Ended;
        else
            t.phase = m_position == m_lastReported ? host::TouchPhase::Stationary : host::TouchPhase::Moved;
        f.touches.push_back(t);
    }
    // The next call then reports Ended at this frame's position, even if the mouse has moved on,
    // so the click ends where it began.
    m_releaseDue = quickClick;
    m_lastReported = m_position;
    m_pressed = m_released = m_cancelled = false;
    return f;
}

}  // namespace sdl
