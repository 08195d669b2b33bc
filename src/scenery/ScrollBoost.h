#pragma once

#include <algorithm>

#include "core/CharacterExpression.h"

/// The scroll speed multiplier the scenery shares: `ScrollSpeedBoost` while the rider's
/// expression is `PERFECT_SLIDE`, then back to 1 in a straight line over
/// `SmoothTransitionTime` seconds once the slide ends.
struct ScrollBoost {
    float ScrollSpeedBoost = 10.f;
    float SmoothTransitionTime = 1.f;
    bool m_isSpeedBoostFX = false;
    float m_multipleSpeedBoostValue = 1.f;
    /// Starts past the transition, so a layer that never saw a slide scrolls at 1.
    float m_SmoothScrollBoostTimer = 1e9f;
    CharacterExpression m_cacheExpression = CharacterExpression::COUNT;

    void OnExpression(CharacterExpression e) {
        m_isSpeedBoostFX = e == CharacterExpression::PERFECT_SLIDE;
        if (!m_isSpeedBoostFX && m_cacheExpression == CharacterExpression::PERFECT_SLIDE)
            m_SmoothScrollBoostTimer = 0.f;
        m_cacheExpression = e;
    }
    /// Once per frame, after every update.
    void Step(float dt) {
        if (m_isSpeedBoostFX) {
            m_multipleSpeedBoostValue = ScrollSpeedBoost;
            return;
        }
        float t = SmoothTransitionTime > 0.f ? std::clamp(m_SmoothScrollBoostTimer / SmoothTransitionTime, 0.f, 1.f)
                                             : 1.f;
        m_multipleSpeedBoostValue = ScrollSpeedBoost + (1.f - ScrollSpeedBoost) * t;
        m_SmoothScrollBoostTimer += dt;
    }
    void Reset() {
        m_isSpeedBoostFX = false;
        m_multipleSpeedBoostValue = 1.f;
        m_SmoothScrollBoostTimer = 1e9f;
        m_cacheExpression = CharacterExpression::COUNT;
    }
};
