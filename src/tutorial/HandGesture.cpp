/*
 * Loops a hand along its path by linear interpolation, holding at the last point for the pause.
 */
#include "tutorial/HandGesture.h"

#include <algorithm>

#include "host/object/GameObject.h"
#include "host/object/Time.h"
#include "host/object/World.h"

void HandGesture::Update() {
    if (path.empty()) return;
    // Unscaled: the hand keeps showing the stroke while the rider waits frozen.
    m_t += World().time().unscaledDeltaTime();
    if (m_t > period + pause) m_t = 0.f;
    // Capped at the last point; with 3 points, a quarter of the period gives u = 0.5, halfway
    // along the first segment.
    float u = std::min(m_t / period, 1.f) * static_cast<float>(path.size() - 1);
    size_t i = std::min(static_cast<size_t>(u), path.size() - 1);
    size_t j = std::min(i + 1, path.size() - 1);
    float f = u - static_cast<float>(i);
    transform().SetLocalPosition(path[i] + (path[j] - path[i]) * f);
}
