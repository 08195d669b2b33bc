/*
 * Converts between WAV bytes and interleaved float samples. Decode first walks the chunks and
 * notes where the format and the samples lie, then checks the format fields, and converts last, so
 * a refusal leaves the output empty and a reason in error. Encode16 writes a fixed 44-byte header
 * and then the samples. Both go through the little-endian helpers byte by byte, so the host's byte
 * order and alignment don't matter.
 */
#include "host/audio/detail/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {

namespace {

uint32_t ReadU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 192000;

}  // namespace

bool Wav::Decode(std::span<const uint8_t> bytes, WavData& out, std::string& error) {
    out = WavData{};
    if (bytes.size() < 12) {
        error = "too short for a WAV header";
        return false;
    }
    const uint8_t* b = bytes.data();
    if (std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }

    // Chunks may come in any order and writers add their own (LIST, fact...), so walk them all.
    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    bool dataTruncated = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = b + pos;
        const size_t declared = ReadU32(chunk + 4);
        // Can't wrap below zero, as the loop condition has checked that the 8 header bytes fit.
        const size_t available = bytes.size() - pos - 8;
        // The sample chunk alone may run past the end: a file cut short still yields what is
        // there. If there are two, the later one wins.
        if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min(declared, available);
            dataTruncated = declared > available;
        } else if (declared > available) {
            error = "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' runs past the end";
            return false;
        } else if (std::memcmp(chunk, "fmt ", 4) == 0) {
            fmt = chunk + 8;
            fmtSize = declared;
        }
        if (declared > available) break;
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14. Without the pad byte the next tag would be
        // read one byte early.
        pos += 8 + declared + (declared & 1u);  // chunks are padded to even sizes
    }
    if (!fmt) {
        error = "no 'fmt ' chunk";
        return false;
    }
    if (fmtSize < 16) {
        error = "'fmt ' chunk is too small";
        return false;
    }
    uint16_t format = ReadU16(fmt);
    const int channels = ReadU16(fmt + 2);
    const uint32_t rate = ReadU32(fmt + 4);
    const int blockAlign = ReadU16(fmt + 12);
    const int bits = ReadU16(fmt + 14);
    // The extensible layout keeps the real format code in the first two bytes of that GUID.
    if (format == kFormatExtensible && fmtSize >= 40) format = ReadU16(fmt + 24);  // sub-format GUID
    if (format != kFormatPcm) {
        error = "unsupported sample format " + std::to_string(format) + " (only integer PCM)";
        return false;
    }
    if (bits != 16) {
        error = "unsupported " + std::to_string(bits) + "-bit samples (only 16-bit)";
        return false;
    }
    if (channels != 1 && channels != 2) {
        error = "unsupported channel count " + std::to_string(channels) + " (only 1 or 2)";
        return false;
    }
    if (rate < static_cast<uint32_t>(kMinRate) || rate > static_cast<uint32_t>(kMaxRate)) {
        error = "sample rate " + std::to_string(rate) + " Hz is out of range";
        return false;
    }
    // The sample loop below steps two bytes per value with no gaps, so padded frames would be
    // misread.
    if (blockAlign != channels * 2) {
        error = "block align " + std::to_string(blockAlign) + " does not match the channel count";
        return false;
    }
    if (!data) {
        error = "no 'data' chunk";
        return false;
    }
    // Rounds down to whole frames: 10 bytes of stereo give 2 frames, and the 2 bytes left over set
    // truncated.
    const size_t frames = dataSize / static_cast<size_t>(blockAlign);
    if (frames == 0) {
        error = "no samples";
        return false;
    }

    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    out.truncated = dataTruncated || frames * static_cast<size_t>(blockAlign) != dataSize;
    out.samples.resize(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < out.samples.size(); ++i) {
        auto s = static_cast<int16_t>(ReadU16(data + 2 * i));
        // Maps -32768 to exactly -1 and 32767 to just under 1.
        out.samples[i] = static_cast<float>(s) / 32768.f;
    }
    return true;
}

std::vector<uint8_t> Wav::Encode16(std::span<const float> interleaved, int channels, int sampleRate) {
    channels = std::clamp(channels, 1, 2);
    // A last sample that does not fill a stereo frame is left out.
    const size_t frames = interleaved.size() / static_cast<size_t>(channels);
    const auto dataBytes = static_cast<uint32_t>(frames * static_cast<size_t>(channels) * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    PutU32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutU32(b, 16);
    PutU16(b, kFormatPcm);
    PutU16(b, static_cast<uint16_t>(channels));
    PutU32(b, static_cast<uint32_t>(sampleRate));
    PutU32(b, static_cast<uint32_t>(sampleRate * channels * 2));
    PutU16(b, static_cast<uint16_t>(channels * 2));
    PutU16(b, 16);
    PutTag(b, "data");
    PutU32(b, dataBytes);
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) {
        float v = interleaved[i];
        // Infinity becomes silence too, not full scale, because lround gives no usable result for
        // it or for NaN.
        if (!std::isfinite(v)) v = 0.f;
        // The same scale as Decode, so a round trip is off by at most half a step.
        const long q = std::clamp(std::lround(v * 32768.f), -32768L, 32767L);
        // 1.0 scales to 32768 and is held at 32767, while -1.0 fits as -32768.
        PutU16(b, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    return b;
}

}  // namespace host
