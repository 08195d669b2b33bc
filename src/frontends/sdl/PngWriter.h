#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sdl {

/// Writes 8-bit RGB pictures as PNG files without a compression library: the image data
/// goes in uncompressed ("stored") deflate blocks, which every PNG reader accepts.
class PngWriter {
public:
    /// The PNG file's bytes for `rgb` (width x height x 3 bytes, rows top to bottom).
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgb);
    /// Writes the file through a temporary beside it, so a failed write never leaves half a
    /// picture under the name. Only a regular file or a new one is written: anything else under
    /// the name (a device, a folder) is left alone. False with `error` set on failure.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                      std::string& error);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};

}  // namespace sdl
