/*
 * Fills 16 bytes from std::random_device, four per draw, stamps the version and variant bits over
 * them and prints them as hex.
 */
#include "host/platform/Guid.h"

#include <cstdint>
#include <random>

namespace host {

std::string NewGuid() {
    static thread_local std::random_device device;
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        uint32_t r = device();
        for (int k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(r >> (8 * k));
    }
    // The high digit becomes 4: 0xab turns into 0x4b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40);
    // The top two bits become 10: 0xff turns into 0xbf.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0f];
    }
    return out;
}

}  // namespace host
