#include "frontends/headless/HeadlessPlatform.h"

#include "host/audio/SoftwareMixer.h"
#include "host/object/World.h"

namespace headless {

bool HeadlessPlatform::NextFrame(host::FrameInput& in) {
    if (m_limit >= 0 && m_frame >= m_limit) return false;
    in.dt = m_dt;
    in.screenWidth = m_width;
    in.screenHeight = m_height;
    in.dpi = m_dpi;
    if (m_source) m_source(m_frame, in);
    ++m_frame;
    return true;
}

void HeadlessPlatform::Present(host::World& world) {
    ++m_presented;
    // The mixer rendered this frame at its end; a World that never made a source has none.
    if (const auto* mixer = world.Find<host::SoftwareMixer>())
        m_audio.Append(mixer->output());
}

}  // namespace headless
