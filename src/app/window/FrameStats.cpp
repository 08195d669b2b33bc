/*
 * Writes one line of CPU time and allocation count per frame. Without an open file, BeginFrame and
 * EndFrame do nothing, so callers need no check of their own. BeginFrame stores two starting
 * readings and EndFrame writes the differences; both must run on the same thread, because the
 * clock is per thread.
 */
#include "app/window/FrameStats.h"

#include <cerrno>
#include <cstring>
#include <ctime>

#include "app/AllocationCounter.h"

namespace app {

namespace {
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

FrameStats::~FrameStats() {
    if (m_file) std::fclose(m_file);
}

bool FrameStats::Open(const std::string& path, std::string& error) {
    m_file = std::fopen(path.c_str(), "w");
    if (!m_file) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    m_path = path;
    std::fputs("frame\tcpu_us\tallocations\n", m_file);
    return true;
}

void FrameStats::BeginFrame() {
    if (!m_file) return;
    m_allocStart = AllocationCount();
    m_cpuStart = ThreadCpuSeconds();
}

void FrameStats::EndFrame(long frame) {
    if (!m_file) return;
    const double us = (ThreadCpuSeconds() - m_cpuStart) * 1e6;
    const uint64_t allocs = AllocationCount() - m_allocStart;
    std::fprintf(m_file, "%ld\t%.1f\t%llu\n", frame, us, static_cast<unsigned long long>(allocs));
}

bool FrameStats::Close(std::string& error) {
    if (!m_file) return true;
    // Asked before fclose, which ends the stream's life; fclose itself reports a failure to write
    // what was still buffered.
    const bool ok = !std::ferror(m_file);
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (ok && closed) return true;
    error = "writing '" + m_path + "' failed";
    return false;
}

}  // namespace app
