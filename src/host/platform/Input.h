#pragma once

#include <vector>

#include "host/object/Vector.h"
#include "host/object/World.h"

namespace host {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // pixels, origin bottom left, y up
    TouchPhase phase = TouchPhase::Began;
};

/// What a frontend read this frame: the primary button, the pointer and touches.
struct InputFrame {
    bool buttonHeld = false;     // primary button state when the frame was sampled
    Vector2 pointer;             // pixels, origin bottom left, y up
    std::vector<Touch> touches;  // the first one drives the button while touches act as the mouse
    bool buttonPressed = false;  // it went down since the last frame (set it even when already up again)
};

/// Per-frame input state. Frontends and tests call Feed once per frame, before RunFrame.
///
/// A click or tap that starts and ends between two frames is not lost: that frame reads held
/// and pressed, the next one released. A frame that gets no Feed keeps the last state with
/// no new edges.
class Input : public Service {
public:
    explicit Input(host::World& w) : Service(w) {}

    /// Takes this frame's state; pressed / released are derived from the last frame.
    void Feed(const InputFrame& frame);

    /// Primary button (mouse button 0, or the first touch when touches act as mouse).
    bool GetMouseButton(int button = 0) const { return button == 0 && m_held; }
    /// The primary button went down this frame.
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && m_pressed; }
    /// The primary button came up this frame.
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && m_released; }
    /// Pointer in pixels, origin bottom left, y up; z is always 0.
    Vector3 mousePosition() const { return {m_pointer.x, m_pointer.y, 0.f}; }

    int touchCount() const { return static_cast<int>(m_touches.size()); }
    /// The i-th touch of this frame; out of range gives a cancelled touch and a log line.
    Touch GetTouch(int i) const;
    /// This frame's touch of a finger, or null when that finger is not down.
    const Touch* FindTouch(int fingerId) const;
    const std::vector<Touch>& touches() const { return m_touches; }

    /// While on (the default), the first touch drives the primary button and the pointer.
    bool simulateMouseWithTouches() const { return m_touchesAsMouse; }
    void SetSimulateMouseWithTouches(bool v) { m_touchesAsMouse = v; }

    /// Clears the edges of a frame that was not fed.
    void OnFrameBegin() override;

private:
    bool WasTouching(int fingerId) const;

    bool m_held = false;
    bool m_pressed = false;
    bool m_released = false;
    bool m_releasePending = false;  // the button was already up when its press was reported
    bool m_fed = false;
    Vector2 m_pointer;
    std::vector<Touch> m_touches;
    std::vector<Touch> m_previousTouches;
    bool m_touchesAsMouse = true;
};

}  // namespace host
