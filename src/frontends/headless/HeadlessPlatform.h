#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "host/audio/AudioCapture.h"

#include "host/platform/Platform.h"

namespace headless {

/// Fixed-step frontend without a window: tests, the simulator, replays and bots.
/// Input comes from a per-frame source; as much of the mixed audio as asked for is kept
/// for inspection (none by default, so long runs stay small).
class HeadlessPlatform : public host::Platform {
public:
    /// Called before each frame with the 0-based frame index; fills the frame's input.
    using InputSource = std::function<void(long frame, host::FrameInput& in)>;

    explicit HeadlessPlatform(int width = 1280, int height = 720, float dpi = 96.f, float dt = 1.f / 60.f)
        : m_width(width), m_height(height), m_dpi(dpi), m_dt(dt) {}

    void SetInputSource(InputSource src) { m_source = std::move(src); }
    /// Stops after this many frames (< 0: never).
    void SetFrameLimit(long frames) { m_limit = frames; }

    bool NextFrame(host::FrameInput& in) override;
    void Present(host::World& world) override;

    long framesPresented() const { return m_presented; }
    /// Keeps up to `frames` of the most recent mixed audio (0: none).
    void KeepAudio(int64_t frames) { m_audio.SetLimit(frames); }
    /// The kept interleaved stereo samples, oldest first.
    std::span<const float> audio() const { return m_audio.samples(); }
    const host::AudioCapture& audioCapture() const { return m_audio; }

private:
    int m_width, m_height;
    float m_dpi, m_dt;
    long m_frame = 0;
    long m_limit = -1;
    long m_presented = 0;
    InputSource m_source;
    host::AudioCapture m_audio;
};

}  // namespace headless
