/*
 * Checks which log lines reach stderr and which reach a LogCapture, with the log switch on and
 * off. The switch is shared by the whole program, so the fixture saves it before each test and
 * puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/object/Log.h"
#include "host/object/World.h"

namespace {

// The search resumes one character after each match, so overlapping matches count: "aa" occurs
// twice in "aaa".
int Occurrences(const std::string& text, const std::string& needle) {
    int n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

// Restores the switch whatever the test did.
struct LogSwitch : ::testing::Test {
    bool wasOn = host::Log::Enabled();
    void TearDown() override { host::Log::SetEnabled(wasOn); }
};

// The switch belongs to the program (the scene sets it from its options); a World leaves it be.
TEST_F(LogSwitch, BuildingAWorldLeavesTheSwitchAlone) {
    for (bool on : {false, true}) {
        host::Log::SetEnabled(on);
        host::World world;
        EXPECT_EQ(host::Log::Enabled(), on);
    }
}

TEST_F(LogSwitch, OffSilencesInformationButNeverWarningsOrErrors) {
    host::LogCapture capture;
    host::Log::SetEnabled(false);
    ::testing::internal::CaptureStderr();
    host::Log::Info("log switch test: a debug line");
    host::Log::Warning("log switch test: a save failed");
    host::Log::Error("log switch test: a language file is missing");
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Occurrences(err, "a debug line"), 0) << err;
    EXPECT_EQ(Occurrences(err, "warning: log switch test: a save failed\n"), 1) << err;
    EXPECT_EQ(Occurrences(err, "error: log switch test: a language file is missing\n"), 1) << err;
    EXPECT_EQ(capture.Lines().size(), 3u) << "captures receive every line";
}

TEST_F(LogSwitch, AWarningMetEveryFrameIsOneLine) {
    host::LogCapture capture;
    for (bool on : {false, true}) {
        host::Log::SetEnabled(on);
        ::testing::internal::CaptureStderr();
        // The ending differs between the two passes, so the second pass starts with a text not yet
        // printed rather than a repeat.
        std::string text = std::string("log switch test: a per-frame fault, log ") + (on ? "on" : "off");
        for (int frame = 0; frame < 120; ++frame) host::Log::Warning(text);
        // This line begins with the repeated text, so it counts as an occurrence of it too.
        host::Log::Warning(text + ", another fault");
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Occurrences(err, text), 2) << err;  // the repeated text once, and the other line
        EXPECT_EQ(Occurrences(err, "\n"), 2) << err;
    }
    // Two passes of 120 repeats and one other line make 2 * 121 = 242: captures also receive the
    // repeats kept from stderr.
    EXPECT_EQ(capture.Count("log switch test: a per-frame fault"), 242);
}

}  // namespace
