#pragma once

#include "host/World.h"

namespace host {

/// The screen the game draws to, in pixels. Frontends set it; game code reads it.
class Screen : public Service {
public:
    explicit Screen(host::World& w) : Service(w) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    float dpi() const { return m_dpi; }
    /// Called by the frontend when the window size or density changes.
    void SetSize(int width, int height, float dpi) {
        m_width = width > 0 ? width : 1;
        m_height = height > 0 ? height : 1;
        m_dpi = dpi;
    }

private:
    int m_width = 1280;
    int m_height = 720;
    float m_dpi = 96.f;
};

}  // namespace host
