#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "game/SoundContent.h"
#include "host/audio/AudioClip.h"
#include "host/data/Resources.h"
#include "host/object/World.h"

/// Listening to the window's mixed sound (its --audio-out WAV): content clips as the mixer
/// plays them, where a clip sits in the mix, how loud a stretch is, and which sounds the
/// game reported on which frame (its --dump-state lines).
namespace soundcheck {

constexpr int kFrameSamples = 800;  // 48 kHz at 60 frames a second

/// The first sample of a frame's share of the mix (frames count from 1).
inline long StartOf(long frame) { return (frame - 1) * kFrameSamples; }

/// The left channel of a WAV file.
inline std::vector<float> ReadWavLeft(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = host::AudioClip::FromWav("run", bytes);
    std::vector<float> left;
    if (!clip || clip->channels() != 2) return left;
    for (size_t i = 0; i < clip->data().size(); i += 2) left.push_back(clip->data()[i]);
    return left;
}

/// A content clip as the mixer plays it: at 48 kHz (clips made at a lower rate stretched).
inline std::vector<float> ContentClip(const std::string& path) {
    host::World world;
    auto asset = world.Get<host::Resources>().Load("Audios/Clips/" + path);
    std::vector<float> out;
    auto clip = asset ? game::DecodeClip(*asset) : nullptr;
    if (!clip) return out;
    const double step = static_cast<double>(clip->frequency()) / 48000.0;
    const auto data = clip->data();
    const auto stride = static_cast<size_t>(clip->channels());
    const size_t frames = data.size() / stride;
    for (double at = 0.0; at + 1.0 < static_cast<double>(frames); at += step) {
        const auto i = static_cast<size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(i));
        out.push_back(data[i * stride] + (data[(i + 1) * stride] - data[i * stride]) * t);
    }
    return out;
}

/// The best normalised correlation of `ref` (its first `length` samples, from `refFrom` on)
/// with the mix, for starts within `slack` samples of `at`.
inline double Match(const std::vector<float>& mix, long at, const std::vector<float>& ref, size_t length,
                    size_t refFrom = 0, long slack = 2 * kFrameSamples) {
    double best = 0.0, refEnergy = 0.0;
    if (refFrom >= ref.size()) return 0.0;
    length = std::min(length, ref.size() - refFrom);
    for (size_t i = 0; i < length; ++i) refEnergy += double{ref[refFrom + i]} * ref[refFrom + i];
    for (long start = std::max(0L, at - slack); start <= at + slack; ++start) {
        if (static_cast<size_t>(start) + length > mix.size()) break;
        double dot = 0.0, energy = 0.0;
        for (size_t i = 0; i < length; ++i) {
            const double x = mix[static_cast<size_t>(start) + i];
            dot += x * ref[refFrom + i];
            energy += x * x;
        }
        if (energy > 0.0 && refEnergy > 0.0) best = std::max(best, dot / std::sqrt(energy * refEnergy));
    }
    return best;
}

/// Match for a clip played at a random pitch: the best over pitches `lo` .. `hi` (a channel
/// at pitch p reads the clip p times as fast), on the clip's first `length` samples.
inline double PitchedMatch(const std::vector<float>& mix, long at, const std::vector<float>& ref,
                           size_t length, float lo, float hi, long slack = 2 * kFrameSamples) {
    double best = 0.0;
    for (float pitch = lo; pitch <= hi + 1e-6f; pitch += 0.002f) {
        std::vector<float> played;
        for (double x = 0.0; x + 1.0 < static_cast<double>(ref.size()) && played.size() < length;
             x += pitch) {
            const auto i = static_cast<size_t>(x);
            played.push_back(ref[i] + (ref[i + 1] - ref[i]) * static_cast<float>(x - static_cast<double>(i)));
        }
        best = std::max(best, Match(mix, at, played, played.size(), 0, slack));
    }
    return best;
}

inline double Rms(const std::vector<float>& x, long from, long count) {
    double sum = 0.0;
    for (long i = std::max(0L, from); i < from + count && i < static_cast<long>(x.size()); ++i)
        sum += double{x[static_cast<size_t>(i)]} * x[static_cast<size_t>(i)];
    return std::sqrt(sum / static_cast<double>(count));
}

/// Every sound the game reported starting, as (frame, name), from its --dump-state lines.
inline std::vector<std::pair<long, std::string>> SoundsPlayed(const std::string& out) {
    std::vector<std::pair<long, std::string>> sounds;
    for (size_t start = 0; start < out.size();) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos) end = out.size();
        auto j = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
        if (j.is_object() && j["sounds"].is_array())
            for (const auto& s : j["sounds"]) sounds.emplace_back(s[0].get<long>(), s[1].get<std::string>());
        start = end + 1;
    }
    return sounds;
}

/// The first frame at or after `after` on which `name` started; -1 when it never did.
inline long FirstFrame(const std::vector<std::pair<long, std::string>>& sounds, const std::string& name,
                       long after = 0) {
    for (const auto& [frame, n] : sounds)
        if (n == name && frame >= after) return frame;
    return -1;
}

}  // namespace soundcheck
