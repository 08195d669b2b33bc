#pragma once

#include <array>

namespace sdl {

class GeometryBatch;
class TextRenderer;

/// The F3 overlay: milliseconds per frame and frames per second, averaged over the last
/// half second, over a bar graph of the last frames (60 fps and 30 fps marked).
class FrameTimeOverlay {
public:
    static constexpr int kHistory = 120;

    void Toggle() { m_visible = !m_visible; }
    bool visible() const { return m_visible; }

    /// Records the real time one frame took.
    void AddFrame(float seconds);
    /// Average frame time in seconds over the last half second of frames (0 before any).
    float averageSeconds() const;

    /// Draws in the top left corner of a window of `width` x `height` pixels.
    void Draw(GeometryBatch& batch, TextRenderer& text, int width, int height, float uiScale) const;

private:
    bool m_visible = false;
    std::array<float, kHistory> m_frames{};
    int m_count = 0;
    int m_next = 0;
};

}  // namespace sdl
