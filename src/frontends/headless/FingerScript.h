#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/Input.h"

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

/// Reads a regular file of at most `maxBytes` into `text`. A folder, a device or a pipe is
/// refused before anything is read; false with a message naming the file otherwise.
bool ReadInputFile(const std::string& path, std::uintmax_t maxBytes, std::string& text, std::string& error);

}  // namespace headless
