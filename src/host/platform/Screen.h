#pragma once

#include <optional>
#include <string>

#include "host/object/Log.h"
#include "host/object/World.h"

namespace host {

/// A display mode: size in pixels and refresh rate in hertz.
struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

/// A mode change the game asked for; the frontend applies it and reports the new size.
struct ResolutionRequest {
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    int refreshRate = 0;  // 0: keep the current rate
    bool operator==(const ResolutionRequest&) const = default;
};

/// The screen the game draws to, in pixels. Frontends set it; game code reads it.
class Screen : public Service {
public:
    explicit Screen(host::World& w) : Service(w) {}

    /// Largest side accepted by SetResolution.
    static constexpr int kMaxSide = 16384;

    int width() const { return m_width; }
    int height() const { return m_height; }
    float dpi() const { return m_dpi; }
    bool fullScreen() const { return m_fullScreen; }
    Resolution currentResolution() const { return {m_width, m_height, m_refreshRate}; }

    /// Called by the frontend when the window size or density changes.
    void SetSize(int width, int height, float dpi) {
        m_width = width > 0 ? width : 1;
        m_height = height > 0 ? height : 1;
        m_dpi = dpi;
    }
    /// Called by the frontend with the display's full-screen state and refresh rate.
    void SetDisplayMode(bool fullScreen, int refreshRate) {
        m_fullScreen = fullScreen;
        m_refreshRate = refreshRate > 0 ? refreshRate : m_refreshRate;
    }

    /// Asks for another rendering resolution. It is only recorded: the frontend picks it up
    /// (TakeResolutionRequest) and the new size shows in width()/height() once applied.
    /// Sizes outside 1..kMaxSide are refused with a log line.
    bool SetResolution(int width, int height, bool fullScreen, int refreshRate = 0) {
        if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || refreshRate < 0) {
            Log::Warning("Screen: refused resolution " + std::to_string(width) + "x" +
                         std::to_string(height) + " @" + std::to_string(refreshRate));
            return false;
        }
        m_request = ResolutionRequest{width, height, fullScreen, refreshRate};
        return true;
    }
    /// The last request not yet taken by the frontend.
    const std::optional<ResolutionRequest>& resolutionRequest() const { return m_request; }
    /// For the frontend: the pending request, which is then cleared.
    std::optional<ResolutionRequest> TakeResolutionRequest() {
        auto r = m_request;
        m_request.reset();
        return r;
    }

private:
    int m_width = 1280;
    int m_height = 720;
    float m_dpi = 96.f;
    bool m_fullScreen = false;
    int m_refreshRate = 60;
    std::optional<ResolutionRequest> m_request;
};

}  // namespace host
