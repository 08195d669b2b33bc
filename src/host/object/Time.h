#pragma once

namespace host {

/// Frame and fixed-step clocks of one World. Advanced only by World::RunFrame.
class Time {
public:
    /// Scaled frame time; inside a fixed step it is the fixed step.
    float deltaTime() const { return m_inFixedStep ? fixedDeltaTime() : m_deltaTime; }
    float unscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float fixedDeltaTime() const { return m_fixedDeltaTime; }
    void SetFixedDeltaTime(float v) { m_fixedDeltaTime = v > 1e-4f ? v : 1e-4f; }
    /// How far the frame has run into the next fixed step, 0 to 1: where drawing puts a
    /// body between its last two steps.
    float stepFraction() const {
        float f = static_cast<float>(m_accumulator / static_cast<double>(m_fixedDeltaTime));
        return f < 0.f ? 0.f : f > 1.f ? 1.f : f;
    }
    float maximumDeltaTime() const { return m_maximumDeltaTime; }
    void SetMaximumDeltaTime(float v) { m_maximumDeltaTime = v; }

    float timeScale() const { return m_timeScale; }
    /// Negative scales are refused (kept at 0).
    void SetTimeScale(float s) { m_timeScale = s < 0.f ? 0.f : s; }

    /// Scaled seconds since the World started (fixed-step time inside a fixed step).
    float time() const { return static_cast<float>(m_inFixedStep ? m_fixedTime : m_time); }
    double timeAsDouble() const { return m_inFixedStep ? m_fixedTime : m_time; }
    float unscaledTime() const { return static_cast<float>(m_unscaledTime); }
    double unscaledTimeAsDouble() const { return m_unscaledTime; }
    float realtimeSinceStartup() const { return static_cast<float>(m_unscaledTime); }
    float fixedTime() const { return static_cast<float>(m_fixedTime); }
    long frameCount() const { return m_frameCount; }
    bool inFixedTimeStep() const { return m_inFixedStep; }

    int targetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    int vSyncCount() const { return m_vSyncCount; }
    void SetVSyncCount(int n) { m_vSyncCount = n < 0 ? 0 : n; }

private:
    friend class World;
    float m_deltaTime = 0.f;
    float m_unscaledDeltaTime = 0.f;
    float m_fixedDeltaTime = 0.02f;
    float m_maximumDeltaTime = 0.3333333f;
    float m_timeScale = 1.f;
    double m_time = 0.0;
    double m_unscaledTime = 0.0;
    double m_fixedTime = 0.0;
    double m_accumulator = 0.0;
    long m_frameCount = 0;
    bool m_inFixedStep = false;
    int m_targetFrameRate = -1;
    int m_vSyncCount = 1;
};

}  // namespace host
