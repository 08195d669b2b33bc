#pragma once

#include <cstdint>
#include <string>

namespace headless {

/// One hash over every content file under `root`: their paths relative to it and their
/// bytes, in path order. A replay carries it so that it is only played on the content it
/// was recorded on. Returns false (with a message) when a file cannot be read.
bool HashContent(const std::string& root, uint64_t& hash, std::string& error);

/// A hash as the 16 hex digits written in replays and reports.
std::string HashText(uint64_t hash);
/// The inverse of HashText; false for anything else.
bool ParseHashText(const std::string& text, uint64_t& hash);

}  // namespace headless
