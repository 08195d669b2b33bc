#include "frontends/headless/HeadlessPlatform.h"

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

void HeadlessPlatform::Present(host::World& /*world*/) { ++m_presented; }

}  // namespace headless
