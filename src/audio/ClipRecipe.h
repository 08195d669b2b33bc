#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/FieldRange.h"

namespace host {
class AudioClip;
}

/// How a clip is made without recorded audio: single tones placed in time, and tracks of
/// notes written on a beat grid. A track's `notes` are steps separated by spaces: a note
/// ("C4", "F#3", "Bb2"), a chord ("C4+E4+G4"), "x" for a hit at the track's own pitch, "-" to
/// hold the step before one step longer, "." for a rest; "|" marks bars and is skipped.
struct ClipRecipe {
    struct Tone {
        int waveform = 0;  // host::Waveform
        float frequency = 440.f;
        float endFrequency = 0.f;
        float start = 0.f;
        float duration = 0.2f;
        float volume = 0.5f;
        float attack = 0.005f;
        float release = 0.02f;
        int seed = 1;

        static constexpr FieldRange kFieldRanges[] = {
            {"waveform", 0, 4}, {"frequency", 0, 20000}, {"endFrequency", 0, 20000},
            {"start", 0, 600},  {"duration", 0, 600},    {"volume", 0, 1},
            {"attack", 0, 60},  {"release", 0, 60},      {"seed", 0, 2147483647},
        };
        template <class V>
        void Fields(V& v) {
            v("waveform", waveform);
            v("frequency", frequency);
            v("endFrequency", endFrequency);
            v("start", start);
            v("duration", duration);
            v("volume", volume);
            v("attack", attack);
            v("release", release);
            v("seed", seed);
        }
    };

    struct Track {
        int waveform = 0;
        float volume = 0.2f;
        /// Beats per step.
        float step = 1.f;
        /// Share of its steps a note sounds (the rest is silence before the next).
        float gate = 0.9f;
        float attack = 0.01f;
        float release = 0.05f;
        /// Pitch of "x" hits (for noise: its colour) and where they glide to (0: none).
        float frequency = 0.f;
        float endFrequency = 0.f;
        /// How many times the notes play back to back.
        int repeat = 1;
        std::string notes;

        static constexpr FieldRange kFieldRanges[] = {
            {"waveform", 0, 4},      {"volume", 0, 1},           {"step", 0.0625, 64},
            {"gate", 0.01, 1},       {"attack", 0, 60},          {"release", 0, 60},
            {"frequency", 0, 20000}, {"endFrequency", 0, 20000}, {"repeat", 1, 256},
        };
        template <class V>
        void Fields(V& v) {
            v("waveform", waveform);
            v("volume", volume);
            v("step", step);
            v("gate", gate);
            v("attack", attack);
            v("release", release);
            v("frequency", frequency);
            v("endFrequency", endFrequency);
            v("repeat", repeat);
            v("notes", notes);
        }
    };

    /// Seconds; 0 ends the clip with its last sound. A loop sets it to a whole number of bars.
    float length = 0.f;
    /// Beats per minute of the tracks.
    float bpm = 120.f;
    int sampleRate = 48000;
    std::vector<Tone> tones;
    std::vector<Track> tracks;

    static constexpr FieldRange kFieldRanges[] = {
        {"length", 0, 600},
        {"bpm", 10, 400},
        {"sampleRate", 8000, 96000},
    };
    template <class V>
    void Fields(V& v) {
        v("length", length);
        v("bpm", bpm);
        v("sampleRate", sampleRate);
        v("tones", tones);
        v("tracks", tracks);
    }

    /// Pitch of a note name ("A4" is 440 Hz); false when `name` is no note.
    static bool NoteFrequency(const std::string& name, float& hz);
    /// Renders the clip; null, with `error` set, when a track has a step it cannot read or
    /// the tones do not make a clip.
    std::shared_ptr<host::AudioClip> Render(const std::string& name, std::string& error) const;
};
