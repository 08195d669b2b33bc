/*
 * Turns a recipe into a flat list of synth tones and has them rendered as one clip. Single tones
 * are copied over; each track's notes are cut into steps that move a time cursor, and each pitch
 * becomes one tone. The first unreadable step stops the render with a message.
 */
#include "audio/ClipRecipe.h"

#include <cmath>
#include <sstream>

#include "host/audio/AudioClip.h"
#include "host/audio/AudioSynth.h"

namespace {

host::SynthTone ToneOf(int waveform, float hz, float endHz, float start, float duration, float volume,
                       float attack, float release, uint32_t seed) {
    host::SynthTone t;
    t.waveform = static_cast<host::Waveform>(waveform);
    t.frequency = hz;
    t.endFrequency = endHz;
    t.start = start;
    t.duration = duration;
    t.volume = volume;
    t.attack = attack;
    t.release = release;
    t.seed = seed;
    return t;
}

std::vector<std::string> Split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, by)) parts.push_back(part);
    return parts;
}

// One step of a track: the pitches it starts (none for a rest), or false when unreadable.
bool ReadStep(const std::string& token, const ClipRecipe::Track& track, std::vector<float>& pitches) {
    pitches.clear();
    if (token == ".") return true;
    if (token == "x") {
        pitches.push_back(track.frequency);
        // Noise can do without a pitch, so only the other waveforms need a frequency above 0.
        return track.frequency > 0.f || track.waveform == static_cast<int>(host::Waveform::Noise);
    }
    for (const std::string& part : Split(token, '+')) {
        float hz = 0.f;
        if (!ClipRecipe::NoteFrequency(part, hz)) return false;
        pitches.push_back(hz);
    }
    return !pitches.empty();
}

}  // namespace

bool ClipRecipe::NoteFrequency(const std::string& name, float& hz) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must be left. For "C#" the length test fails first, so nothing is read
    // past the end.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return false;
    const int octave = name[i] - '0';
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; C4 gives 60, about 261.6 Hz. "Cb4" has semitone -1
    // and lands on 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    hz = 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
    return true;
}

std::shared_ptr<host::AudioClip> ClipRecipe::Render(const std::string& name, std::string& error) const {
    std::vector<host::SynthTone> all;
    for (const Tone& t : tones)
        all.push_back(ToneOf(t.waveform, t.frequency, t.endFrequency, t.start, t.duration, t.volume, t.attack,
                             t.release, static_cast<uint32_t>(t.seed)));
    const float beat = 60.f / bpm;
    // Runs on across tracks, so no two notes share a seed.
    uint32_t seed = 1;
    for (size_t k = 0; k < tracks.size(); ++k) {
        const Track& track = tracks[k];
        std::vector<std::string> steps;
        std::istringstream in(track.notes);
        for (std::string token; in >> token;)
            if (token != "|") steps.push_back(token);
        const float stepSeconds = track.step * beat;
        // Each track starts at 0; the cursor is not reset between repeats, so they follow one
        // another.
        float at = 0.f;
        for (int r = 0; r < track.repeat; ++r) {
            for (size_t s = 0; s < steps.size(); ++s, at += stepSeconds) {
                std::vector<float> pitches;
                // Already counted by the note it holds, but the cursor still advances. With no
                // note before it, it is silence.
                if (steps[s] == "-") continue;
                if (!ReadStep(steps[s], track, pitches)) {
                    error = "track " + std::to_string(k) + " step " + std::to_string(s + 1) + " '" +
                            steps[s] + "' is not a note, a chord, x, - or .";
                    return nullptr;
                }
                // Looks ahead only to the end of the notes, not into the next repeat. At 120 bpm,
                // step 1 and gate 0.9, "C4 - -" holds 3 steps of 0.5 s and sounds for 1.35 s.
                size_t held = 1;
                while (s + held < steps.size() && steps[s + held] == "-") ++held;
                const float duration = static_cast<float>(held) * stepSeconds * track.gate;
                // Chord notes share the track's loudness so a chord is not louder than a note.
                const float volume = track.volume / std::sqrt(static_cast<float>(pitches.size()));
                for (float hz : pitches)
                    all.push_back(ToneOf(track.waveform, hz, track.endFrequency, at, duration, volume,
                                         track.attack, track.release, seed++));
            }
        }
    }
    if (all.empty()) {
        error = "has no tones and no notes";
        return nullptr;
    }
    auto clip = host::AudioSynth::Render(name, all, length, sampleRate);
    if (!clip) error = "does not make a clip (see the line before)";
    return clip;
}
