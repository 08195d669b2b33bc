/*
 * Checks the step from written music to samples: note names become frequencies, a track's text
 * becomes sound placed on a time grid, and text that cannot be read gives no clip but an error.
 * The rendered clip is judged by its loudness at chosen moments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "audio/ClipRecipe.h"
#include "host/audio/AudioClip.h"

namespace {

TEST(ClipRecipe, NotesNameTheirPitch) {
    struct Case {
        const char* name;
        float hz;  // 0: not a note
    };
    // The refused names are an unknown letter, a missing octave, a two-digit octave, a lower-case
    // letter and an empty name.
    for (Case c : {Case{"A4", 440.f}, Case{"C4", 261.63f}, Case{"F#3", 185.f}, Case{"Bb2", 116.54f},
                   Case{"C8", 4186.f}, Case{"H4", 0.f}, Case{"C", 0.f}, Case{"C#", 0.f}, Case{"C44", 0.f},
                   Case{"c4", 0.f}, Case{"", 0.f}}) {
        float hz = 0.f;
        EXPECT_EQ(ClipRecipe::NoteFrequency(c.name, hz), c.hz > 0.f) << c.name;
        if (c.hz > 0.f) {
            EXPECT_NEAR(hz, c.hz, 0.05f) << c.name;
        }
    }
}

// A track of one step per beat at 60 bpm: where its sound starts and stops shows the grid.
TEST(ClipRecipe, TracksPlaceNotesHoldsAndRestsOnTheBeat) {
    ClipRecipe r;
    r.bpm = 60.f;
    r.sampleRate = 8000;
    r.length = 4.f;
    ClipRecipe::Track t;
    t.waveform = 1;  // square: full level wherever it sounds
    t.volume = 0.5f;
    t.gate = 1.f;
    t.attack = t.release = 0.f;
    // At 60 bpm each step lasts one second: A4 sounds from 0 to 2 because "-" holds it, "." is
    // silent from 2 to 3, and C5 sounds from 3 to 4.
    t.notes = "A4 - . C5";
    r.tracks = {t};
    std::string error;
    auto clip = r.Render("grid", error);
    ASSERT_NE(clip, nullptr) << error;
    ASSERT_EQ(clip->samples(), 4 * 8000);
    // Takes the peak of 400 samples, 0.05 seconds at this rate. level(2.3f) covers samples 18400
    // to 18799, well inside the rest.
    auto level = [&](float second) {
        float peak = 0.f;
        for (int i = 0; i < 400; ++i)
            peak = std::max(peak, std::fabs(clip->data()[static_cast<size_t>(second * 8000) + i]));
        return peak;
    };
    EXPECT_NEAR(level(0.2f), 0.5f, 1e-4f);
    EXPECT_NEAR(level(1.5f), 0.5f, 1e-4f) << "held into the second beat";
    EXPECT_EQ(level(2.3f), 0.f) << "the rest";
    EXPECT_NEAR(level(3.3f), 0.5f, 1e-4f);
}

TEST(ClipRecipe, UnreadableStepsAreRefusedWithTheirPlace) {
    ClipRecipe r;
    ClipRecipe::Track t;
    // The bar line is not counted as a step, so the faulty chord is step 2. One bad note in a
    // chord refuses the whole recipe.
    t.notes = "C4 | E4+G9 .";
    r.tracks = {t};
    std::string error;
    EXPECT_EQ(r.Render("bad", error), nullptr);
    EXPECT_NE(error.find("step 2 'E4+G9'"), std::string::npos) << error;

    ClipRecipe empty;
    EXPECT_EQ(empty.Render("empty", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
