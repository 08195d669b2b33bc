#pragma once

#include <vector>

#include "host/Vector.h"
#include "host/World.h"

namespace host {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;  // pixels, origin bottom left, y up
    TouchPhase phase = TouchPhase::Began;
};

/// What a frontend read this frame: the primary button, the pointer and touches.
struct InputFrame {
    bool buttonHeld = false;
    Vector2 pointer;  // pixels, origin bottom left, y up
    std::vector<Touch> touches;
};

/// Per-frame input state. Frontends and tests call Feed once per frame, before RunFrame.
class Input : public Service {
public:
    explicit Input(host::World& w) : Service(w) {}

    /// Takes this frame's state; pressed / released are derived from the last frame.
    void Feed(const InputFrame& frame);

    /// Primary button (mouse button 0, or the first touch when touches act as mouse).
    bool GetMouseButton(int button = 0) const { return button == 0 && m_held; }
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && m_pressed; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && m_released; }
    Vector3 mousePosition() const { return {m_pointer.x, m_pointer.y, 0.f}; }

    int touchCount() const { return static_cast<int>(m_touches.size()); }
    Touch GetTouch(int i) const { return m_touches.at(static_cast<size_t>(i)); }
    const std::vector<Touch>& touches() const { return m_touches; }

    bool simulateMouseWithTouches() const { return m_touchesAsMouse; }
    void SetSimulateMouseWithTouches(bool v) { m_touchesAsMouse = v; }

private:
    bool m_held = false;
    bool m_pressed = false;
    bool m_released = false;
    Vector2 m_pointer;
    std::vector<Touch> m_touches;
    bool m_touchesAsMouse = true;
};

}  // namespace host
