#pragma once

#include <cstdint>

#include "host/platform/Input.h"

namespace sdl {

/// Turns the window's mouse and touch events into the game's one finger. The left mouse
/// button, or the first finger on a touch screen, is the primary button and touch 0 at
/// once: the game reads "held" from the button and asks touch 0 whether it is over the
/// UI, so both must tell the same story. Further fingers are ignored (the game is played
/// with one). Positions are pixels with the origin at the bottom left, y up.
class PointerTracker {
public:
    /// Window points to drawable pixels: `scaleX` / `scaleY` pixels per point.
    void SetWindow(int pixelWidth, int pixelHeight, float scaleX, float scaleY);

    /// The left mouse button went down or up at a window point.
    void MouseButton(bool down, int x, int y);
    void MouseMotion(int x, int y);
    /// A finger event; x and y are 0..1 across the window, from its top left.
    void FingerDown(int64_t finger, float x, float y);
    void FingerMotion(int64_t finger, float x, float y);
    void FingerUp(int64_t finger, float x, float y);
    /// The window lost focus: a held finger is cancelled (it never clicks).
    void Cancel();

    /// This frame's input; the frame's presses and releases are then forgotten. A press
    /// and release both since the last frame (a quick click) show as a press this frame and
    /// the release the next, so that buttons see the finger go down and up over them.
    host::InputFrame TakeFrame();

    bool down() const { return m_down; }
    host::Vector2 position() const { return m_position; }

private:
    enum class Source { None, Mouse, Finger };

    host::Vector2 FromPoints(int x, int y) const;
    host::Vector2 FromFraction(float x, float y) const;
    void Press(Source source, int64_t finger, host::Vector2 p);
    void Release(host::Vector2 p);

    int m_width = 1, m_height = 1;
    float m_scaleX = 1.f, m_scaleY = 1.f;

    Source m_source = Source::None;
    int64_t m_finger = 0;
    bool m_down = false;
    bool m_pressed = false;   // went down since the last frame
    bool m_released = false;  // came up since the last frame
    bool m_cancelled = false;
    bool m_releaseDue = false;  // a quick click's release, reported the frame after its press
    host::Vector2 m_position;
    host::Vector2 m_lastReported;
};

}  // namespace sdl
