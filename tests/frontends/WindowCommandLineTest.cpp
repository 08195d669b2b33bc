// The windowed game's command line: help, bad flags and a missing display, none of
// which needs a window to check.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontends/WindowTestSupport.h"
#include "frontends/headless/FingerScript.h"
#include "host/StoreTestSupport.h"

namespace {

using windowtest::Child;

// The exit code stays at -1 when the game could not be started. No test here expects that value,
// so a failed start shows up as a wrong code.
struct Outcome {
    int exitCode = -1;
    std::string out, err;
};

// The program's path goes in front of the flags as the first argument. Output is read after Finish
// has returned, so that it covers the whole run.
Outcome RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> argv{windowtest::GamePath().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    Child child;
    Outcome r;
    if (!child.Start(argv, env)) return r;
    r.exitCode = child.Finish(60.0);
    r.out = child.out();
    r.err = child.err();
    return r;
}

// No display at all: whatever the flags, a parse error must come before any window.
std::vector<std::string> NoDisplay() {
    // Naming x11 keeps SDL from trying other drivers, such as KMSDRM, that need neither of the two
    // display variables.
    return windowtest::Environment({"DISPLAY", "WAYLAND_DISPLAY"}, {"SDL_VIDEODRIVER=x11"});
}

class WindowCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(windowtest::GamePath()))
            GTEST_SKIP() << "slopeline was not built (SDL2 or SDL2_ttf missing)";
    }
};

TEST_F(WindowCommandLine, HelpListsEveryFlagAndExitsZero) {
    Outcome r = RunGame({"--help"}, NoDisplay());
    EXPECT_EQ(r.exitCode, 0);
    // Help belongs on standard output with nothing on the error stream, the reverse of what bad
    // flags give.
    EXPECT_TRUE(r.err.empty()) << r.err;
    for (const char* flag : {"--data-dir", "--seed", "--frames", "--screenshot", "--frame-stats",
                             "--dump-state", "--verbose", "--help"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

struct BadFlags {
    std::vector<std::string> args;
    std::string mentions;  // the message names the flag or the value at fault
};

TEST_F(WindowCommandLine, BadFlagsGetOneClearLineAndExitTwo) {
    // The values probe the edges of parsing: 4294967296 is 2^32, one more than 32 unsigned bits
    // hold, and 12abc begins with a valid number, so the whole text has to be checked. A missing
    // value and an empty one are separate cases.
    const std::vector<BadFlags> cases = {
        {{"--bogus"}, "--bogus"},
        {{"--seed"}, "--seed"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "1.5"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "12abc"}, "12abc"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "many"}, "many"},
        {{"--data-dir"}, "--data-dir"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--screenshot", "/no/such/folder/shot.png"}, "/no/such/folder/shot.png"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--frames", "10", "--screenshot"}, "--screenshot"},
        {{"--frame-stats", "/no/such/folder/frames.tsv"}, "/no/such/folder/frames.tsv"},
        {{"--frame-stats"}, "--frame-stats"},
    };
    for (const BadFlags& c : cases) {
        std::string label;
        for (const auto& a : c.args) label += "'" + a + "' ";
        Outcome r = RunGame(c.args, NoDisplay());
        EXPECT_EQ(r.exitCode, 2) << label << r.err;
        // Exactly one line break means a single message, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << label << r.err;
        // A reverse search from position 0 can match only at the very start, so this checks the
        // prefix.
        EXPECT_EQ(r.err.rfind("slopeline: ", 0), 0u) << label << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << label << r.err;
        EXPECT_TRUE(r.out.empty()) << label << r.out;
    }
}

// Files that are not plain files are refused before any window or store; the store's folder
// is not even made.
TEST_F(WindowCommandLine, FilesThatAreNotRegularAreRefusedBeforeTheStore) {
    storetest::TempDir tmp;
    const std::string root = tmp.path().string(), store = tmp.File("store");
    // Opening a FIFO for reading normally blocks until a writer comes, so the game has to look at
    // the kind of file before it opens it, or this run would hang.
    ASSERT_EQ(mkfifo(tmp.File("fifo").c_str(), 0600), 0);
    // A folder with a picture's name shows that the kind of the file decides, not its ending.
    std::filesystem::create_directory(tmp.File("shot.png"));
    storetest::WriteFile(tmp.File("huge.jsonl"), "");
    // One byte over the limit. Resizing sets the length without the test having to write 16 MB.
    std::filesystem::resize_file(tmp.File("huge.jsonl"), headless::FingerScript::kMaxFileBytes + 1);
    // Every row also names a store that does not exist yet, which lets the loop check that the
    // refusal came before the folder was made.
    const std::vector<BadFlags> cases = {
        {{"--input", root, "--data-dir", store}, "--input: '" + root + "' is not a regular file"},
        {{"--input", "/dev/zero", "--data-dir", store}, "--input: '/dev/zero' is not a regular file"},
        {{"--input", tmp.File("fifo"), "--data-dir", store}, "is not a regular file"},
        {{"--input", tmp.File("huge.jsonl"), "--data-dir", store}, "is larger than 16 MB"},
        {{"--screenshot", tmp.File("fifo"), "--data-dir", store},
         "--screenshot wants a regular file or a new one"},
        {{"--screenshot", tmp.File("shot.png"), "--data-dir", store},
         "--screenshot wants a regular file or a new one"},
        {{"--screenshot", "/dev/null", "--data-dir", store},
         "--screenshot wants a regular file or a new one"},
        {{"--frame-stats", tmp.File("fifo"), "--data-dir", store},
         "--frame-stats wants a regular file or a new one"},
    };
    for (const BadFlags& c : cases) {
        Outcome r = RunGame(c.args, NoDisplay());
        // The second argument is the path given to the flag under test, so it labels the failing
        // row.
        EXPECT_EQ(r.exitCode, 2) << c.args[1] << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args[1] << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args[1] << r.err;
        EXPECT_FALSE(std::filesystem::exists(store)) << c.args[1];
    }
    // Writing a picture under another name and renaming it over the target would replace the
    // device with a plain file, where the user has the right to do so. The device must still be
    // one after the runs.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST_F(WindowCommandLine, DataDirThatIsAFileIsRefused) {
    storetest::TempDir tmp;
    std::string file = tmp.File("not-a-folder");
    // The content is read back at the end, to show that the refused file was neither emptied nor
    // overwritten.
    storetest::WriteFile(file, "x");
    Outcome r = RunGame({"--data-dir", file}, NoDisplay());
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    EXPECT_EQ(storetest::ReadFile(file), "x");
}

TEST_F(WindowCommandLine, NoDisplayIsReportedNotCrashed) {
    storetest::TempDir tmp;
    Outcome r = RunGame({"--data-dir", tmp.path().string()}, NoDisplay());
    // The flags are valid here, so the code is 1 for a failed start and not the 2 of a bad command
    // line.
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("slopeline: cannot open a window"), std::string::npos) << r.err;
    // Nothing was played, so nothing was saved.
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "prefs.sqlite3"));
}

}  // namespace
