/*
 * Keeps the latest frame times in a ring buffer and draws them as a bar graph under a line of
 * averaged figures. AddFrame writes the ring; averageSeconds walks it backwards from the newest
 * entry, while Draw walks it forwards from the oldest.
 */
#include "frontends/sdl/FrameTimeOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontends/sdl/GeometryBatch.h"
#include "frontends/sdl/ShapeTessellator.h"
#include "frontends/sdl/TextRenderer.h"

namespace sdl {

void FrameTimeOverlay::AddFrame(float seconds) {
    // One NaN or infinite entry would spoil every average that includes it.
    if (!std::isfinite(seconds) || seconds < 0.f) return;
    m_frames[static_cast<size_t>(m_next)] = seconds;
    m_next = (m_next + 1) % kHistory;
    m_count = std::min(m_count + 1, kHistory);
}

float FrameTimeOverlay::averageSeconds() const {
    float sum = 0.f;
    int n = 0;
    // The frame that reaches half a second is still counted: at 16 ms each, 32 frames are
    // averaged. Adding kHistory keeps the index from going negative when the walk wraps.
    for (int i = 1; i <= m_count && sum < 0.5f; ++i, ++n)
        sum += m_frames[static_cast<size_t>((m_next - i + kHistory) % kHistory)];
    return n > 0 ? sum / static_cast<float>(n) : 0.f;
}

void FrameTimeOverlay::Draw(GeometryBatch& batch, TextRenderer& text, int width, int height,
                            float uiScale) const {
    if (!m_visible || width <= 0 || height <= 0) return;
    const float s = std::clamp(uiScale, 1.f, 4.f);
    const float margin = 8.f * s, barWidth = 2.f * s, graphHeight = 48.f * s, pad = 6.f * s;
    const float panelWidth = barWidth * kHistory + 2.f * pad;
    const float textHeight = 18.f * s;
    const float panelHeight = textHeight + graphHeight + 3.f * pad;

    // Window pixels, y down: the panel sits in the top left corner.
    TriangleList list;
    ShapeTessellator::Box({margin, margin, panelWidth, panelHeight}, {0.f, 0.f, 0.f, 0.6f}, list);
    const float graphBottom = margin + panelHeight - pad;
    // A bar of graphHeight is 1/20 s; the lines mark 60 and 30 frames per second.
    const float pxPerSecond = graphHeight * 20.f;
    for (int i = 0; i < m_count; ++i) {
        float t = m_frames[static_cast<size_t>((m_next - m_count + i + kHistory) % kHistory)];
        // Frames of 50 ms or more all fill the full height.
        float h = std::min(t * pxPerSecond, graphHeight);
        // The limits lie a little beyond 1/60 and 1/30 s, so slight jitter keeps its colour: 17 ms
        // is green, 35 ms yellow, 40 ms red.
        host::Color c = t <= 1.f / 55.f   ? host::Color{0.4f, 0.9f, 0.4f, 0.9f}
                        : t <= 1.f / 28.f ? host::Color{1.f, 0.8f, 0.2f, 0.9f}
                                          : host::Color{1.f, 0.3f, 0.3f, 0.9f};
        // Until the history is full, bars are packed to the right, with the newest in the last
        // slot.
        float x = margin + pad + barWidth * static_cast<float>(kHistory - m_count + i);
        ShapeTessellator::Box({x, graphBottom - h, barWidth * 0.8f, h}, c, list);
    }
    for (float fps : {60.f, 30.f}) {
        float y = graphBottom - pxPerSecond / fps;
        ShapeTessellator::Box({margin + pad, y, barWidth * kHistory, std::max(1.f, s)},
                              {1.f, 1.f, 1.f, 0.35f}, list);
    }
    // The graph is queued before the text so that the text is drawn over the panel.
    batch.Add(list);

    float avg = averageSeconds();
    char line[64];
    // With no frames recorded the average is 0, and the check avoids dividing by it.
    std::snprintf(line, sizeof line, "%.1f ms  %.0f fps", avg * 1000.0, avg > 0.f ? 1.0 / avg : 0.0);
    TextRenderer::Block block;
    const TextRenderer::Run run{line, host::Color::white(), 14.f * s, false, false};
    block.runs = {&run, 1};
    const TextRenderer::Layout& layout = text.LayOut(block);
    text.Draw(layout, Affine2::Translate(std::round(margin + pad), std::round(margin + pad * 0.5f)), nullptr,
              batch);
}

}  // namespace sdl
