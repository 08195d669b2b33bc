#pragma once

#include <string>
#include <vector>

namespace sdl {

/// Finds the game's typeface (DejaVu Sans) on this machine: asks fontconfig (`fc-match`)
/// first and falls back to the Debian package's paths. No font ships with the game.
class FontLocator {
public:
    enum class Face { Regular, Bold, Italic, BoldItalic };

    /// Path of a readable font file for the face, or "" when there is none.
    static std::string Find(Face face);
    /// What fc-match answers for a pattern ("" when it cannot be run or answers nothing).
    static std::string AskFontconfig(const std::string& pattern);
    /// Where the Debian package puts the face.
    static std::string DebianPath(Face face);
    /// True for a regular file that can be opened for reading.
    static bool Readable(const std::string& path);
    /// Runs a program (looked up on PATH) with these arguments and returns what it wrote to
    /// stdout (at most `limit` bytes); false when it could not be run or did not exit with 0.
    static bool Capture(const std::vector<std::string>& argv, std::string& out, size_t limit = 4096);
};

}  // namespace sdl
