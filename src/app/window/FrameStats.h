#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace app {

/// `slopeline --frame-stats FILE`: one line per frame with the main thread's CPU time for
/// the frame (game step and drawing, not the wait for the display) and the heap
/// allocations made meanwhile. Tab-separated, with a header line.
class FrameStats {
public:
    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    /// Creates (or replaces) the file; false with the reason in `error`.
    bool Open(const std::string& path, std::string& error);
    bool isOpen() const { return m_file != nullptr; }
    /// Around one frame's work.
    void BeginFrame();
    void EndFrame(long frame);
    /// Flushes and closes; false with the reason when something was not written.
    bool Close(std::string& error);

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    double m_cpuStart = 0.0;
    uint64_t m_allocStart = 0;
};

}  // namespace app
