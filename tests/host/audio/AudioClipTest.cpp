/*
 * Checks WAV decoding, clip storage and tone synthesis through the clips they return and the lines
 * they log, with no mixer involved. The WAV tests encode a known signal with Wav::Encode16, or
 * patch bytes of such a file in place, and then hand the bytes to AudioClip::FromWav. The
 * synthesiser tests measure rendered clips by RMS level and by counting sign changes instead of
 * comparing them with stored audio. Refusals are seen as a null clip plus a line in a LogCapture,
 * which has to be alive before the refusing call is made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/AudioTestSupport.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioSynth.h"
#include "host/object/Log.h"
#include "host/audio/detail/Wav.h"

namespace {

using host::AudioClip;
using host::AudioSynth;
using host::SynthTone;
using host::Waveform;

// The argument of the sine jumps around between 0 and 9.76, so neighbouring samples differ and
// both signs occur. Swapped channels or a shifted frame therefore show up as a mismatch, while no
// sample leaves -1 to 1.
std::vector<float> TestSignal(size_t count) {
    std::vector<float> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = static_cast<float>(std::sin(0.01 * static_cast<double>(i * i % 977)));
    return s;
}

// Stores the low byte first, as WAV files do: 0xFFFE becomes FE FF. It overwrites in place and
// never grows the vector, so bytes at and at + 1 must already exist.
void PutU16(std::vector<uint8_t>& b, size_t at, uint16_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// ---- WAV ---------------------------------------------------------------------

struct RoundTripCase {
    int channels;
    int rate;
    // Counted per channel: 1000 frames of stereo need 2000 samples from TestSignal.
    size_t frames;
};

class WavRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(WavRoundTrip, DecodesWhatWasEncoded) {
    const RoundTripCase c = GetParam();
    const std::vector<float> samples = TestSignal(c.frames * static_cast<size_t>(c.channels));
    const std::vector<uint8_t> bytes = host::Wav::Encode16(samples, c.channels, c.rate);

    auto clip = AudioClip::FromWav("roundtrip", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    EXPECT_EQ(clip->samples(), static_cast<int>(c.frames));
    EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.rate));
    // A fatal check, because the loop below indexes the clip's data by the size of the source
    // signal.
    ASSERT_EQ(clip->data().size(), samples.size());
    // Within one 16-bit step: +1.0 itself can only reach 32767 / 32768.
    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR(clip->data()[i], samples[i], 1.01f / 32768.f) << i;
}

INSTANTIATE_TEST_SUITE_P(Wav, WavRoundTrip,
                         ::testing::Values(RoundTripCase{1, 48000, 4800}, RoundTripCase{2, 44100, 1000},
                                           RoundTripCase{1, 22050, 1}));

struct BadWavCase {
    const char* name;
    // Edits a valid file in place, so each case differs from a loadable WAV only in the damage it
    // names.
    std::function<void(std::vector<uint8_t>&)> corrupt;
    const char* reason;  // part of the logged reason
};

class BadWav : public ::testing::TestWithParam<BadWavCase> {};

// The offsets patched by the cases follow the 44-byte header: the fmt chunk starts at 12 with its
// size at 16, format at 20, channels at 22, rate at 24, block align at 32 and bit depth at 34. The
// data chunk starts at 36, with its size at 40. Changing the encoder's layout would make the cases
// damage the wrong fields.
TEST_P(BadWav, IsRefusedWithOneClearLine) {
    const BadWavCase& c = GetParam();
    std::vector<uint8_t> bytes = host::Wav::Encode16(TestSignal(200), 2, 48000);  // 44-byte header
    c.corrupt(bytes);
    host::LogCapture log;
    EXPECT_EQ(AudioClip::FromWav("coin", bytes), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, host::LogLevel::Error);
    EXPECT_TRUE(log.Contains("AudioClip 'coin': bad WAV data")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(c.reason)) << log.Lines()[0].text;
}

INSTANTIATE_TEST_SUITE_P(
    Wav, BadWav,
    ::testing::Values(
        BadWavCase{"Empty", [](auto& b) { b.clear(); }, "too short"},
        BadWavCase{"HeaderOnly", [](auto& b) { b.resize(4); }, "too short"},
        BadWavCase{"NotRiff", [](auto& b) { std::memcpy(b.data(), "RIFX", 4); }, "not a RIFF/WAVE"},
        BadWavCase{"NotWave", [](auto& b) { std::memcpy(b.data() + 8, "AVI ", 4); }, "not a RIFF/WAVE"},
        BadWavCase{"FloatSamples", [](auto& b) { PutU16(b, 20, 3); }, "sample format 3"},
        BadWavCase{"EightBit", [](auto& b) { PutU16(b, 34, 8); }, "8-bit"},
        BadWavCase{"ThreeChannels", [](auto& b) { PutU16(b, 22, 3); }, "channel count 3"},
        BadWavCase{"ZeroRate", [](auto& b) { PutU32(b, 24, 0); }, "sample rate 0"},
        BadWavCase{"BlockAlign", [](auto& b) { PutU16(b, 32, 2); }, "block align"},
        BadWavCase{"NoFmt", [](auto& b) { std::memcpy(b.data() + 12, "junk", 4); }, "no 'fmt '"},
        BadWavCase{"FmtTooSmall",
                   [](auto& b) {
                       // A 4-byte fmt chunk followed by a filler chunk that keeps the walk aligned.
                       PutU32(b, 16, 4);
                       // With fmt cut to 4 bytes its body ends at 24, where this chunk begins. Its
                       // 8-byte header and 4-byte body lead to 36, the untouched data chunk, so
                       // the short fmt is the only thing left to complain about.
                       std::memcpy(b.data() + 24, "pad ", 4);
                       PutU32(b, 28, 4);
                   },
                   "too small"},
        BadWavCase{"NoData", [](auto& b) { std::memcpy(b.data() + 36, "dat@", 4); }, "no 'data'"},
        BadWavCase{"NoFrames",
                   [](auto& b) {
                       b.resize(46);  // one byte of a four-byte frame
                       // The declared size is lowered along with the file, so the refusal comes
                       // from lacking one whole frame and not from a chunk that is longer than the
                       // file.
                       PutU32(b, 40, 2);
                   },
                   "no samples"},
        BadWavCase{"ChunkPastEnd",
                   [](auto& b) {
                       std::memcpy(b.data() + 12, "LIST", 4);  // the fmt chunk turns into a huge LIST
                       // Only a data chunk may be cut short and still load, as the truncation test
                       // shows; another chunk reaching beyond the file makes it bad.
                       PutU32(b, 16, 0x7FFFFFF0u);
                   },
                   "runs past the end"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Wav, TruncatedDataKeepsTheWholeFramesWithAWarning) {
    std::vector<uint8_t> bytes = host::Wav::Encode16(TestSignal(200), 2, 48000);
    // The header still promises 100 frames, or 400 bytes, but 43 remain. At 4 bytes a frame that
    // gives 10 whole frames, and the last 3 bytes are dropped.
    bytes.resize(44 + 10 * 4 + 3);  // ten stereo frames and a partial one
    host::LogCapture log;
    auto clip = AudioClip::FromWav("cut", bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 10);
    EXPECT_EQ(log.Count("truncated"), 1);
}

TEST(Wav, SkipsForeignChunksAndReadsExtensibleFormat) {
    // fmt as WAVE_FORMAT_EXTENSIBLE (40 bytes, PCM sub-format), then an odd-sized LIST chunk
    // with its pad byte, then data.
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    std::vector<uint8_t> fmt(40, 0);
    // This tag moves the real format code into the sub-format field at offset 24, so a reader that
    // looks only at the first field would refuse the file.
    PutU16(fmt, 0, 0xFFFE);
    PutU16(fmt, 2, 1);
    PutU32(fmt, 4, 16000);
    PutU32(fmt, 8, 32000);
    PutU16(fmt, 12, 2);
    PutU16(fmt, 14, 16);
    PutU16(fmt, 16, 22);
    PutU16(fmt, 24, 1);  // sub-format: PCM
    b.insert(b.end(), {40, 0, 0, 0});
    b.insert(b.end(), fmt.begin(), fmt.end());
    // The size says 3, yet the chunk takes 12 bytes: 8 of header, 3 of body and 1 of padding. A
    // walk that forgot the padding would look for the next chunk one byte early and miss the data.
    b.insert(b.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    b.insert(b.end(), {'d', 'a', 't', 'a', 4, 0, 0, 0, 0x00, 0x40, 0x00, 0xC0});  // +0.5, -0.5
    // The RIFF size field is still zero here, so the clip loads only if the reader goes by the
    // actual byte count.
    auto clip = AudioClip::FromWav("ext", b);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->samples(), 2);
    EXPECT_EQ(clip->frequency(), 16000);
    EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[1], -0.5f);
}

// ---- clips ---------------------------------------------------------------------

TEST(AudioClip, FactoriesRefuseBadShapes) {
    // The refused shapes are three channels, a 500 Hz rate, zero frames, negative frames, and
    // three samples that cannot fill whole stereo frames. Each one must log exactly one line.
    host::LogCapture log;
    EXPECT_EQ(AudioClip::Create("a", 100, 3, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("b", 100, 1, 500), nullptr);
    EXPECT_EQ(AudioClip::Create("c", 0, 1, 48000), nullptr);
    EXPECT_EQ(AudioClip::Create("d", -5, 2, 48000), nullptr);
    EXPECT_EQ(AudioClip::FromSamples("e", std::vector<float>(3), 2, 48000), nullptr);
    EXPECT_EQ(log.Lines().size(), 5u);
    EXPECT_TRUE(log.Contains("AudioClip 'e'"));
}

TEST(AudioClip, DataAccessStaysInsideTheClip) {
    auto clip = AudioClip::Create("buf", 4, 2, 48000);
    ASSERT_TRUE(clip);
    const std::vector<float> two = {0.1f, 0.2f, 0.3f, 0.4f};
    // Offsets count frames, not samples: four floats are two stereo frames, which exactly fill
    // frames 2 and 3 of the four-frame clip.
    EXPECT_TRUE(clip->SetData(two, 2));
    EXPECT_FALSE(clip->SetData(two, 3));                    // would run past the end
    EXPECT_FALSE(clip->SetData(std::vector<float>(3), 0));  // not whole frames
    std::vector<float> out(4);
    EXPECT_TRUE(clip->GetData(out, 2));
    EXPECT_EQ(out, two);
    EXPECT_FALSE(clip->GetData(out, -1));

    const std::vector<float> bad = {NAN, INFINITY};
    // Non-finite input does not fail the call; the samples are stored as zero instead.
    EXPECT_TRUE(clip->SetData(bad, 0));
    EXPECT_EQ(clip->data()[0], 0.f);  // non-finite samples never reach the mix
    EXPECT_EQ(clip->data()[1], 0.f);

    // Unloading drops the samples but keeps the shape. Reads then succeed and give silence, while
    // writes are refused because there is no storage to take them.
    clip->UnloadAudioData();
    EXPECT_FALSE(clip->audioDataLoaded());
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_TRUE(clip->GetData(out, 0));
    EXPECT_EQ(out, std::vector<float>(4, 0.f));
    EXPECT_FALSE(clip->SetData(two, 0));
}

// ---- synthesiser -------------------------------------------------------------------

int ZeroCrossings(std::span<const float> x, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if ((x[i - 1] < 0.f) != (x[i] < 0.f)) ++n;
    return n;
}

struct WaveCase {
    Waveform waveform;
    double rms;
};

class SynthWaves : public ::testing::TestWithParam<WaveCase> {};

// The 0.1 s tone is 4800 frames at 48 kHz. Two crossings per cycle make 200 for 100 cycles, with a
// margin of 2 for the clip's ends. The expected RMS is the textbook value of each full-scale
// waveform.
TEST_P(SynthWaves, ToneHasItsPitchAndLevel) {
    const WaveCase c = GetParam();
    auto clip = AudioSynth::Tone("tone", c.waveform, 1000.f, 0.1f);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->samples(), 4800);
    const std::span<const float> d = clip->data();
    std::vector<float> v(d.begin(), d.end());
    EXPECT_NEAR(audiotest::Rms(v, 0, v.size()), c.rms, 0.01);
    EXPECT_NEAR(ZeroCrossings(d, 0, d.size()), 200, 2);  // 100 cycles
}

INSTANTIATE_TEST_SUITE_P(AudioSynth, SynthWaves,
                         ::testing::Values(WaveCase{Waveform::Sine, std::sqrt(0.5)},
                                           WaveCase{Waveform::Square, 1.0},
                                           WaveCase{Waveform::Triangle, 1.0 / std::sqrt(3.0)},
                                           WaveCase{Waveform::Sawtooth, 1.0 / std::sqrt(3.0)}));

TEST(AudioSynth, TonesFadeGlideAndLandWhereTheySay) {
    SynthTone beep;
    beep.frequency = 500.f;
    beep.endFrequency = 2000.f;
    beep.start = 0.1f;
    beep.duration = 0.2f;
    beep.volume = 0.5f;
    beep.attack = 0.01f;
    beep.release = 0.05f;
    // A length of 0 lets the tones decide: 0.1 s of delay plus 0.2 s of sound is 0.3 s, or 14400
    // frames.
    auto clip = AudioSynth::Render("beep", {beep}, 0.f, 48000, 2);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 14400);  // ends with the tone
    const auto d = clip->data();
    float before = 0.f, peak = 0.f;
    for (size_t i = 0; i < 4800 * 2; ++i) before = std::max(before, std::fabs(d[i]));
    for (size_t i = 0; i < d.size(); ++i) peak = std::max(peak, std::fabs(d[i]));
    EXPECT_EQ(before, 0.f);
    EXPECT_NEAR(peak, 0.5f, 0.01f);
    // Index 2 * 4800 + 2 is the left sample of frame 4801, just after the tone begins.
    EXPECT_LT(std::fabs(d[2 * 4800 + 2]), 0.01f);  // attack starts from silence
    EXPECT_LT(std::fabs(d[d.size() - 2]), 0.01f);  // release ends in silence
    // The glide: the last tenth crosses zero far more often than the first.
    std::vector<float> left = audiotest::Channel(std::vector<float>(d.begin(), d.end()), 0);
    // Both windows are 1440 frames long. The pitch rises fourfold in total but already moves
    // inside each window, so the test asks for a factor of 3 only.
    EXPECT_GT(ZeroCrossings(left, 12960, 14400), 3 * ZeroCrossings(left, 4800, 6240));
}

TEST(AudioSynth, NoiseIsRepeatableBySeedAndColouredByFrequency) {
    SynthTone n;
    n.waveform = Waveform::Noise;
    n.frequency = 0.f;
    n.duration = 0.5f;
    // Without fades the whole clip stays at full level, which the RMS check below depends on.
    n.attack = n.release = 0.f;
    auto a = AudioSynth::Render("white", {n});
    auto b = AudioSynth::Render("white", {n});
    n.seed = 2;
    auto c = AudioSynth::Render("white2", {n});
    n.frequency = 300.f;
    auto dark = AudioSynth::Render("dark", {n});
    ASSERT_TRUE(a && b && c && dark);
    EXPECT_TRUE(std::equal(a->data().begin(), a->data().end(), b->data().begin()));
    EXPECT_FALSE(std::equal(a->data().begin(), a->data().end(), c->data().begin()));
    std::vector<float> white(a->data().begin(), a->data().end());
    // Uniform noise between -1 and 1 has an RMS of 1 / sqrt(3), about 0.577.
    EXPECT_NEAR(audiotest::Rms(white, 0, white.size()), 1.0 / std::sqrt(3.0), 0.02);
    EXPECT_LT(ZeroCrossings(dark->data(), 0, dark->data().size()) * 5,
              ZeroCrossings(a->data(), 0, a->data().size()));
}

TEST(AudioSynth, BadTonesRefuseTheClip) {
    const std::vector<std::function<void(SynthTone&)>> faults = {
        [](SynthTone& t) { t.frequency = NAN; },
        [](SynthTone& t) { t.duration = -1.f; },
        [](SynthTone& t) { t.volume = 2.f; },
        [](SynthTone& t) { t.frequency = 30000.f; },
        [](SynthTone& t) { t.start = 1e6f; },
        [](SynthTone& t) { t.attack = -0.1f; },
        [](SynthTone& t) { t.waveform = static_cast<Waveform>(9); },
    };
    for (size_t i = 0; i < faults.size(); ++i) {
        SynthTone ok, bad;
        faults[i](bad);
        host::LogCapture log;
        EXPECT_EQ(AudioSynth::Render("sfx", {ok, bad}), nullptr) << i;
        // Tones are numbered from zero, so the message must blame the second one. The capture
        // lives for one pass of the loop, which keeps the counts of different faults apart.
        EXPECT_EQ(log.Count("AudioSynth 'sfx': tone 1"), 1) << i;
    }
    host::LogCapture log;
    // With neither a tone nor a length there is nothing to render; the next call does give a
    // length, but one beyond what the synthesiser accepts.
    EXPECT_EQ(AudioSynth::Render("empty", {}), nullptr);
    EXPECT_EQ(AudioSynth::Render("long", {}, 1e5f), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
