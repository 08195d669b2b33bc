/*
 * Opens an SDL window with its renderer and sound, then runs the game's frames against it. Open
 * must succeed first. NextFrame then begins a frame: it waits if the loop runs ahead, feeds
 * pending events to the pointer tracker and hands over elapsed time, input and screen size.
 * Present ends it: it applies the game's screen and vsync requests, draws through one shared
 * batch, shows the picture and queues the mixed sound. UpdateSize keeps the drawable size in
 * pixels that pointer mapping, drawing and capture all work from.
 */
#include "frontends/sdl/SdlPlatform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frontends/sdl/CanvasPainter.h"
#include "frontends/sdl/GeometryBatch.h"
#include "frontends/sdl/PngWriter.h"
#include "frontends/sdl/TextRenderer.h"
#include "frontends/sdl/WorldPainter.h"
#include "host/render/Camera.h"
#include "host/render/DrawInterpolation.h"
#include "host/platform/Device.h"
#include "host/object/Log.h"
#include "host/platform/Screen.h"
#include "host/audio/SoftwareMixer.h"
#include "host/object/World.h"

namespace sdl {

namespace {

// Window points, not pixels. SDL enforces this as the limit for resizing, and ApplyScreenRequests
// uses it as the floor for sizes the game asks for.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 180;

}  // namespace

// Defined here because the header only forward-declares the batch, text renderer and painters, and
// their unique_ptr members need the complete types.
SdlPlatform::SdlPlatform() = default;

SdlPlatform::~SdlPlatform() {
    // Textures belong to the renderer: they go first.
    m_canvas.reset();
    m_world.reset();
    // The painters were built on references to the text renderer and the batch, so these two must
    // outlive them.
    m_text.reset();
    m_batch.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    m_audio.Close();
    // This object started SDL for the process; a full quit also lets go of the system
    // services SDL connected to (the session bus, the display's libraries).
    if (m_videoStarted) SDL_Quit();
}

// Tries three renderers in falling order of preference: accelerated with vsync, software with
// vsync, software without. On failure `error` is set and m_window is null again, which makes
// NextFrame return false.
bool SdlPlatform::CreateWindowAndRenderer(const WindowOptions& options, std::string& error) {
    m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    return true;
}

// The order matters: hints come before the window and renderer they influence, and the batch and
// text renderer before the painters that take references to both.
bool SdlPlatform::Open(const WindowOptions& options, std::string& error) {
    m_options = options;
    // Mouse and touch stay apart: the mouse makes no touch events, and the mouse events
    // SDL makes from touches are skipped (they carry SDL_TOUCH_MOUSEID).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Set before the window is tried, so that the destructor still shuts SDL down when creating
    // the window or renderer fails.
    m_videoStarted = true;
    if (!CreateWindowAndRenderer(options, error)) return false;
    SDL_SetWindowMinimumSize(m_window, kMinWindowWidth, kMinWindowHeight);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) {
        m_rendererName = info.name ? info.name : "unknown";
        m_software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }

    m_batch = std::make_unique<GeometryBatch>(m_renderer);
    // An accelerated renderer is taken to light pixels by their centres, which lets the batch drop
    // triangles that hold none; for the software renderer those are kept.
    m_batch->SetCentreSampled(!m_software);
    m_text = std::make_unique<TextRenderer>(m_renderer);
    m_text->Open();
    m_world = std::make_unique<WorldPainter>(*m_batch, *m_text);
    m_canvas = std::make_unique<CanvasPainter>(*m_batch, *m_text);
    if (options.audio) m_audio.Open();

    SDL_DisplayMode mode{};
    int display = SDL_GetWindowDisplayIndex(m_window);
    // SDL reports a rate of 0 when it does not know it; m_refreshRate then keeps its default of
    // 60, so NextFrame never divides by zero.
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        m_refreshRate = mode.refresh_rate;
    UpdateSize();
    m_lastFrame = m_lastPresent = SDL_GetPerformanceCounter();
    return true;
}

bool SdlPlatform::hasText() const { return m_text && m_text->available(); }

// Refreshes size, pointer scale and dpi together, since all of them can change when the window
// moves to a display of another density. A window 1280 points wide with 2560 drawable pixels gives
// sx = 2, and a dpi of 192 if the display reports none.
void SdlPlatform::UpdateSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    if (SDL_GetRendererOutputSize(m_renderer, &pw, &ph) != 0 || pw <= 0 || ph <= 0)
        SDL_GetWindowSize(m_window, &pw, &ph);
    SDL_GetWindowSize(m_window, &ww, &wh);
    // The floor of 1 keeps divisions and buffer sizes above zero even if both size queries give
    // nothing.
    m_pixelWidth = std::max(pw, 1);
    m_pixelHeight = std::max(ph, 1);
    float sx = ww > 0 ? static_cast<float>(m_pixelWidth) / static_cast<float>(ww) : 1.f;
    float sy = wh > 0 ? static_cast<float>(m_pixelHeight) / static_cast<float>(wh) : 1.f;
    m_pointer.SetWindow(m_pixelWidth, m_pixelHeight, sx, sy);
    float ddpi = 0.f, hdpi = 0.f, vdpi = 0.f;
    int display = SDL_GetWindowDisplayIndex(m_window);
    m_dpi = (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, &hdpi, &vdpi) == 0 && hdpi > 0.f) ? hdpi
                                                                                                 : 96.f * sx;
}

// Writes `quit` and `focus` only when their event arrives; otherwise the values the caller passed
// in stand.
void SdlPlatform::HandleEvent(const SDL_Event& e, host::FrameInput& in) {
    switch (e.type) {
        case SDL_QUIT:
            in.quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                in.focus = true;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                in.focus = false;
                m_pointer.Cancel();
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       e.window.event == SDL_WINDOWEVENT_RESIZED) {
                // Done at once rather than after the queue is empty, so that mouse events later in
                // the same queue are mapped with the new scale.
                UpdateSize();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                m_pointer.MouseButton(e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) m_pointer.MouseMotion(e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN:
            m_pointer.FingerDown(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            m_pointer.FingerMotion(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_FINGERUP:
            m_pointer.FingerUp(e.tfinger.fingerId, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding F3 would flick the overlay on and off.
            if (e.key.keysym.sym == SDLK_F3 && e.key.repeat == 0) m_overlay.Toggle();
            break;
        default:
            break;
    }
}

// The frame that sees the quit event is still delivered, with in.quit set; the call after it
// returns false.
bool SdlPlatform::NextFrame(host::FrameInput& in) {
    if (!m_window || m_quitDelivered) return false;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (m_options.fixedDt <= 0.f) {
        // Vsync normally paces the loop; where it does not (a hidden window, a virtual
        // display) frames are held to the display's rate or the game's target rate.
        int fps = m_targetFrameRate > 0 ? m_targetFrameRate : m_refreshRate;
        double minSeconds = 1.0 / std::clamp(fps, 10, 1000);
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - m_lastFrame) / freq;
        // Half a millisecond of slack lets a frame that is nearly due go straight on. The wait is
        // rounded down to whole milliseconds: at 60 fps with 10 ms elapsed, 6.67 ms remain and the
        // delay is 6 ms.
        if (!m_firstFrame && elapsed + 0.0005 < minSeconds)
            SDL_Delay(static_cast<Uint32>(std::floor((minSeconds - elapsed) * 1000.0)));
    }

    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, in);
    UpdateSize();

    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(static_cast<double>(now - m_lastFrame) / freq);
    m_lastFrame = now;
    // A fixed step replaces the measured time. The first frame, which would otherwise count the
    // time since Open, and unusable measurements get one refresh interval: 1/60 s at 60 Hz.
    if (m_options.fixedDt > 0.f)
        dt = m_options.fixedDt;
    else if (m_firstFrame || !std::isfinite(dt) || dt <= 0.f)
        dt = 1.f / static_cast<float>(m_refreshRate);
    m_firstFrame = false;
    in.dt = std::min(dt, kMaxFrameSeconds);
    // Comes after the polling loop, because TakeFrame also forgets the presses and releases it
    // reports.
    in.input = m_pointer.TakeFrame();
    in.screenWidth = m_pixelWidth;
    in.screenHeight = m_pixelHeight;
    in.dpi = m_dpi;
    if (in.quit) m_quitDelivered = true;
    return true;
}

void SdlPlatform::ApplyScreenRequests(host::World& world) {
    auto& screen = world.Get<host::Screen>();
    if (auto request = screen.TakeResolutionRequest()) {
        if (request->fullScreen) {
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            SDL_SetWindowFullscreen(m_window, 0);
            int ww = 0, wh = 0;
            SDL_GetWindowSize(m_window, &ww, &wh);
            // The request is in pixels; the window is sized in points.
            float sx = ww > 0 ? static_cast<float>(m_pixelWidth) / static_cast<float>(ww) : 1.f;
            float sy = wh > 0 ? static_cast<float>(m_pixelHeight) / static_cast<float>(wh) : 1.f;
            SDL_SetWindowSize(
                m_window, std::max(kMinWindowWidth, static_cast<int>(std::lround(request->width / sx))),
                std::max(kMinWindowHeight, static_cast<int>(std::lround(request->height / sy))));
        }
        UpdateSize();
        host::Log::Info("Window: " + std::to_string(m_pixelWidth) + "x" + std::to_string(m_pixelHeight) +
                        (request->fullScreen ? " full screen" : " windowed"));
    }
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
    // holds for the desktop mode set above.
    bool fullScreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    screen.SetDisplayMode(fullScreen, m_refreshRate);

    int vsync = world.time().vSyncCount() > 0 ? 1 : 0;
    if (vsync != m_vsync) {
        SDL_RenderSetVSync(m_renderer, vsync);
        m_vsync = vsync;
    }
    // Paces the next NextFrame; 0 or less falls back to the display's refresh rate.
    m_targetFrameRate = world.time().targetFrameRate();
}

// Relies on the size, dpi and renderer details gathered by Open; before that they are only the
// members' defaults.
void SdlPlatform::Describe(host::World& world) const {
    world.Get<host::Screen>().SetSize(m_pixelWidth, m_pixelHeight, m_dpi);
    bool fullScreen = m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    world.Get<host::Screen>().SetDisplayMode(fullScreen, m_refreshRate);
    auto& device = world.Get<host::Device>();
    device.SetHeadless(false);
    device.SetGraphicsDeviceName("SDL " + m_rendererName + (m_software ? " (software)" : ""));
    device.SetGraphicsTier(m_software ? host::GraphicsTier::Tier1 : host::GraphicsTier::Tier3);
}

// Reads the frame back as tightly packed RGB, m_pixelWidth * 3 bytes per row, the layout PngWriter
// takes. It must run before SDL_RenderPresent, after which the back buffer's contents are
// undefined.
void SdlPlatform::Capture() {
    std::vector<uint8_t> rgb(static_cast<size_t>(m_pixelWidth) * static_cast<size_t>(m_pixelHeight) * 3);
    std::string error;
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB24, rgb.data(), m_pixelWidth * 3) != 0) {
        m_captureResult = std::string("cannot read the window's pixels: ") + SDL_GetError();
    } else if (!PngWriter::Write(m_capturePath, m_pixelWidth, m_pixelHeight, rgb, error)) {
        m_captureResult = error;
    } else {
        m_captureResult = std::string();
    }
    // Cleared on failure too: one request makes one attempt.
    m_capturePath.clear();
}

void SdlPlatform::Present(host::World& world) {
    if (!m_renderer) return;
    ApplyScreenRequests(world);

    host::Color background = host::Color::black();
    if (host::Camera* camera = host::Camera::main(world)) background = camera->backgroundColor();
    SDL_Color bg = GeometryBatch::ToSdl(background);
    SDL_SetRenderDrawColor(m_renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(m_renderer);

    m_batch->ResetStats();
    m_batch->SetWindowSize(m_pixelWidth, m_pixelHeight);
    {
        // Bodies moved on fixed steps are drawn between their last two steps.
        host::DrawInterpolation::Scope drawn(world);
        m_world->Draw(world, m_pixelWidth, m_pixelHeight);
    }
    // One batch runs through the world, the interface and the overlay: the batch keeps
    // their order where it matters.
    m_canvas->Draw(world, m_pixelWidth, m_pixelHeight);
    // The overlay is scaled relative to a picture 720 pixels high: 1.5 at 1080.
    m_overlay.Draw(*m_batch, *m_text, m_pixelWidth, m_pixelHeight, static_cast<float>(m_pixelHeight) / 720.f);
    // Everything queued must reach the renderer before the capture reads the picture, and before
    // the text renderer ends its frame below, as queued textures must still exist when they are
    // sent.
    m_batch->Flush();

    if (!m_capturePath.empty()) Capture();
    SDL_RenderPresent(m_renderer);

    // The capture takes the mix whether or not the sound device is open.
    if (const auto* mixer = world.Find<host::SoftwareMixer>()) {
        m_audio.Queue(mixer->output());
        if (m_capture.limit() > 0) m_capture.Append(mixer->output());
    }
    m_text->EndFrame();

    // Measured from one Present to the next, so the overlay's figure includes pacing and any wait
    // for vsync.
    uint64_t now = SDL_GetPerformanceCounter();
    m_overlay.AddFrame(static_cast<float>(static_cast<double>(now - m_lastPresent) /
                                          static_cast<double>(SDL_GetPerformanceFrequency())));
    m_lastPresent = now;
}

}  // namespace sdl
