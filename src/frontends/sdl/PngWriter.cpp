/*
 * Builds a PNG in memory and puts it on disk by way of a temporary. Encode turns the pixels into
 * filter-tagged scanlines, wraps them in a zlib stream of stored blocks closed by an Adler-32, and
 * packs that into chunks, each closed by a CRC-32. Write calls Encode first, so bad dimensions
 * fail before the disk is touched, and renames the temporary over the target once its bytes are
 * flushed and closed.
 */
#include "frontends/sdl/PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sdl {

namespace {

// CRC of each byte value for the reflected CRC-32 polynomial, so Crc32 can take a byte at a time
// instead of a bit. Built once, on the first call.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Most significant byte first, as PNG fields and the zlib checksum need: 13 becomes 00 00 00 0D.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// The length counts `data` alone, while the CRC covers the type and the data; `start` is therefore
// taken after the length is written.
void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, PngWriter::Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// The inversion on entry undoes the one on return, so passing an earlier result as `crc` continues
// that checksum over more data.
uint32_t PngWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& table = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Reducing at each byte keeps both sums below 65521, so each fits its 16-bit half of the result.
uint32_t PngWriter::Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFFu, b = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgb) {
    // The sizes are widened before multiplying, so a large picture does not overflow int. The
    // empty result is what Write takes as failure.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
        return {};
    const size_t row = static_cast<size_t>(width) * 3;

    // Scanlines, each led by filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* src = rgb.data() + row * static_cast<size_t>(y);
        raw.insert(raw.end(), src, src + row);
    }

    // A zlib stream of stored blocks of at most 65535 bytes each.
    std::vector<uint8_t> z = {0x78, 0x01};
    // A 1280x720 picture has 720 rows of 3841 bytes, 2765520 in all: 42 full blocks and a last one
    // of 13050.
    for (size_t pos = 0; pos < raw.size();) {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(last ? 1 : 0);
        // Block lengths go low byte first, unlike Put32, and are followed by their complement,
        // which a reader checks.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    }
    Put32(z, Adler32(raw.data(), raw.size()));

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, adaptive filters, no interlace
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
                      std::string& error) {
    std::vector<uint8_t> png = Encode(width, height, rgb);
    if (png.empty()) {
        error = "no picture to write";
        return false;
    }
    // The rename below would put the picture in place of whatever has the name, a device included.
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        error = path + " is not a regular file; it is not replaced";
        return false;
    }
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // Flushing here brings out errors still hidden in the buffer, such as a full disk. The call
    // stands left of `&& ok` so that it runs even after a short write; the close below does the
    // same and so never leaks the file.
    ok = std::fflush(f) == 0 && ok;
    int saved = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        error = "cannot write " + tmp + ": " + std::strerror(saved ? saved : errno);
        std::remove(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + tmp + " to " + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace sdl
