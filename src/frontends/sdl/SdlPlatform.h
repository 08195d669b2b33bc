#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontends/sdl/AudioOutput.h"
#include "frontends/sdl/FrameTimeOverlay.h"
#include "frontends/sdl/PointerTracker.h"
#include "host/audio/AudioCapture.h"
#include "host/platform/Platform.h"

namespace sdl {

class GeometryBatch;
class TextRenderer;
class WorldPainter;
class CanvasPainter;

/// How the window is opened.
struct WindowOptions {
    int width = 1280;  // window points
    int height = 720;
    std::string title = "Slopeline";
    /// Above 0, every frame lasts exactly this long and frames are not paced (screenshots,
    /// recordings); otherwise frames take the real time between them.
    float fixedDt = 0.f;
    bool audio = true;
};

/// The desktop frontend: a resizable, high-DPI aware window drawn with SDL_Renderer, mouse
/// and touch as the game's finger, the real clock, and the sound card.
class SdlPlatform : public host::Platform {
public:
    /// Longest frame handed to the game: a hitch (a dragged window, a debugger) becomes
    /// slow motion for a moment instead of a jump.
    static constexpr float kMaxFrameSeconds = 0.1f;

    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// Opens the window, renderer, fonts and sound. False, with `error` set, when there is
    /// no window; missing fonts or sound only cost a log line each.
    bool Open(const WindowOptions& options, std::string& error);

    bool NextFrame(host::FrameInput& in) override;
    void Present(host::World& world) override;

    /// Tells the World about this window and machine: screen size and mode, graphics device
    /// and tier, and that links and shares go to the desktop. Call before building the scene.
    void Describe(host::World& world) const;

    /// Drawable size in pixels.
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    float dpi() const { return m_dpi; }

    /// The next Present also writes the finished picture to a PNG file, before showing it.
    void CaptureNextPresent(std::string path) { m_capturePath = std::move(path); }
    /// The outcome of the last capture: nullopt before one was made, "" when it was written,
    /// otherwise the reason it was not.
    const std::optional<std::string>& captureResult() const { return m_captureResult; }

    bool overlayVisible() const { return m_overlay.visible(); }
    /// Real seconds per frame, averaged over the last half second.
    float averageFrameSeconds() const { return m_overlay.averageSeconds(); }
    const PointerTracker& pointer() const { return m_pointer; }
    bool hasAudio() const { return m_audio.open(); }
    /// Seconds of sound waiting in the device's queue.
    double audioQueuedSeconds() const {
        return static_cast<double>(m_audio.queuedFrames()) / AudioOutput::kSampleRate;
    }
    bool hasText() const;
    /// Also keeps up to `frames` of the mixed sound (the most recent), device or not.
    void CaptureAudio(int64_t frames) { m_capture.SetLimit(frames); }
    const host::AudioCapture& audioCapture() const { return m_capture; }

private:
    void HandleEvent(const SDL_Event& e, host::FrameInput& in);
    void UpdateSize();
    void ApplyScreenRequests(host::World& world);
    void Capture();
    bool CreateWindowAndRenderer(const WindowOptions& options, std::string& error);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_videoStarted = false;
    std::string m_rendererName;
    bool m_software = false;
    std::unique_ptr<GeometryBatch> m_batch;
    std::unique_ptr<TextRenderer> m_text;
    std::unique_ptr<WorldPainter> m_world;
    std::unique_ptr<CanvasPainter> m_canvas;
    AudioOutput m_audio;
    host::AudioCapture m_capture;
    FrameTimeOverlay m_overlay;
    PointerTracker m_pointer;

    WindowOptions m_options;
    int m_pixelWidth = 1, m_pixelHeight = 1;
    float m_dpi = 96.f;
    int m_refreshRate = 60;
    int m_targetFrameRate = -1;
    int m_vsync = 1;
    uint64_t m_lastFrame = 0;    // performance counter at the last NextFrame
    uint64_t m_lastPresent = 0;  // and at the last Present
    bool m_firstFrame = true;
    bool m_quitDelivered = false;
    std::string m_capturePath;
    std::optional<std::string> m_captureResult;
};

}  // namespace sdl
