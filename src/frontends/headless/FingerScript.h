#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/Input.h"

namespace headless {

/// A finger played from JSON lines {"f": frame, "down": bool, "x": px, "y": py}, in
/// screen pixels with the origin at the top left (as in a screenshot). A frame without a
/// line keeps the previous state; before the first line the finger is up.
class FingerScript {
public:
    struct Step {
        long frame = 0;
        bool down = false;
        float x = 0.f;
        float y = 0.f;
    };

    /// Largest script file read; a finger changes a few times a second, so this is hours of play.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    /// Parses the text; on the first bad line returns false with a message naming it.
    bool Parse(std::string_view text, std::string& error);
    /// Reads and parses a regular file of at most kMaxFileBytes (a folder, a device or a pipe
    /// is refused before it is read); false with a message naming the file otherwise.
    bool LoadFile(const std::string& path, std::string& error);

    /// The finger at `frame` (frames count from the run's start).
    Step At(long frame) const;
    /// Host input for that finger on a screen `height` pixels tall: the primary button
    /// and touch 0 (beginning, moving, or ending on the frame it lifts), with y flipped to
    /// the host's bottom-left origin. `previous` is the finger one frame earlier.
    static host::InputFrame ToInput(const Step& previous, const Step& s, float height);
    const std::vector<Step>& steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;  // sorted by frame
};

/// Writes the finger as played, one line per change, in FingerScript's format.
class FingerRecorder {
public:
    FingerRecorder() = default;
    FingerRecorder(const FingerRecorder&) = delete;
    FingerRecorder& operator=(const FingerRecorder&) = delete;
    ~FingerRecorder();

    bool Open(const std::string& path, std::string& error);
    /// Writes out what is buffered and closes the file; false with a message when any line
    /// could not be written (a full disk), so a broken recording is never taken for a good one.
    bool Close(std::string& error);
    /// Starts a new run: frames count from 0 again and the first state is written.
    void BeginRun() { m_hasLast = false; }
    void Record(long frame, const FingerScript::Step& s);
    bool isOpen() const { return m_file != nullptr; }

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    int m_writeError = 0;  // errno of the first failed write
    FingerScript::Step m_last;
    bool m_hasLast = false;
};

}  // namespace headless
