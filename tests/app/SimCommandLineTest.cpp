// The simulator's command line as a new user meets it: wrong folders and files, a full disk,
// and the content check pointed at a damaged copy of the content.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frontends/WindowTestSupport.h"
#include "frontends/headless/FingerScript.h"
#include "host/StoreTestSupport.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    // Stays -1 when the child cannot be started, a value that no test here expects, so such a
    // failure cannot pass for a result.
    int exitCode = -1;
    std::string out, err;
};

// Starts the simulator through the window tests' child helper. Output is collected after Finish,
// so it belongs to the completed run.
Outcome RunSim(const std::vector<std::string>& args) {
    std::vector<std::string> argv{SLOPELINE_SIM_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    windowtest::Child child;
    Outcome r;
    if (!child.Start(argv, windowtest::Environment({}, {}))) return r;
    r.exitCode = child.Finish(120.0);
    r.out = child.out();
    r.err = child.err();
    return r;
}

struct BadArguments {
    std::vector<std::string> args;  // "{tmp}" stands for a fresh temporary folder
    int exitCode;
    // May hold "{tmp}" as well; it is expanded like the arguments before it is compared.
    const char* message;  // on stderr, after "slopeline-sim: "
};

// Runs a table of bad command lines. Exit code 2 goes with arguments refused at the start, 1 with
// a record that opens but cannot be written. Several cases name a store folder that does not exist
// yet, which shows whether the arguments were checked before the store was made.
TEST(SimCommandLine, BadArgumentsGetOneClearLineAndTouchNoStore) {
    const std::vector<BadArguments> cases = {
        {{"--data-dir", ""}, 2, "--data-dir wants a folder, got ''"},
        {{"--data-dir", "{tmp}/file"}, 2, "cannot use --data-dir '{tmp}/file'"},
        {{"--content-dir", ""}, 2, "--content-dir wants a folder, got ''"},
        {{"--content-dir", "{tmp}/missing"},
         2,
         "--content-dir wants an existing folder, got '{tmp}/missing'"},
        {{"--runs", "1", "--data-dir", "{tmp}/store", "--input", "{tmp}"},
         2,
         "--input: '{tmp}' is not a regular file"},
        {{"--runs", "1", "--data-dir", "{tmp}/store", "--input", "/dev/zero"},
         2,
         "--input: '/dev/zero' is not a regular file"},
        {{"--runs", "1", "--data-dir", "{tmp}/store", "--input", "{tmp}/fifo"},
         2,
         "--input: '{tmp}/fifo' is not a regular file"},
        {{"--runs", "1", "--data-dir", "{tmp}/store", "--input", "{tmp}/huge.jsonl"},
         2,
         "--input: '{tmp}/huge.jsonl' is larger than 16 MB"},
        {{"--runs", "1", "--data-dir", "{tmp}/store", "--input", "{tmp}/missing.jsonl"},
         2,
         "--input: cannot open '{tmp}/missing.jsonl'"},
        {{"--runs", "1", "--data-dir", "{tmp}/store", "--record", "{tmp}/no/such/folder/rec.jsonl"},
         2,
         "--record: cannot write '{tmp}/no/such/folder/rec.jsonl'"},
        {{"--export-csv"}, 2, "--export-csv writes into the data folder: give --data-dir"},
        {{"--runs", "1", "--seconds", "1", "--record", "/dev/full"},
         1,
         "--record: cannot write '/dev/full': No space left on device"},
    };
    for (const BadArguments& c : cases) {
        // A new folder for each case, so a file or store left by one case cannot change the
        // outcome of the next.
        storetest::TempDir tmp;
        const std::string root = tmp.path().string();
        storetest::WriteFile(tmp.path() / "file", "x");
        // An ordinary open for reading blocks on a FIFO that has no writer, so this case could
        // hang if the simulator opened the path before looking at its type.
        ASSERT_EQ(mkfifo((tmp.path() / "fifo").c_str(), 0600), 0);
        storetest::WriteFile(tmp.path() / "huge.jsonl", "");
        // One byte over the limit, the smallest size that must be refused. Resizing sets the
        // length without writing the content out.
        fs::resize_file(tmp.path() / "huge.jsonl", headless::FingerScript::kMaxFileBytes + 1);
        auto expand = [&](std::string s) {
            // Replaces the five characters of "{tmp}" until none are left, so "{tmp}/fifo" becomes
            // the root followed by "/fifo". The loop ends because the root does not contain the
            // placeholder itself.
            for (size_t at; (at = s.find("{tmp}")) != std::string::npos;) s.replace(at, 5, root);
            return s;
        };
        std::vector<std::string> args;
        std::string label;
        for (const auto& a : c.args) {
            args.push_back(expand(a));
            // The quotes make an empty argument visible as '' in a failure message.
            label += "'" + a + "' ";
        }
        Outcome r = RunSim(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << label << r.err;
        // rfind limited to position 0 returns 0 only when stderr begins with this text. Together
        // with the newline count below, it means one line of output that starts with the expected
        // message.
        EXPECT_EQ(r.err.rfind("slopeline-sim: " + expand(c.message), 0), 0u) << label << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << label << r.err;
        EXPECT_FALSE(fs::exists(tmp.path() / "store")) << label << "the store was made before the check";
    }
}

TEST(SimCommandLine, ContentCheckNamesFileAndFieldOfADamagedCopy) {
    // The shipped content has to be free of errors first, or the count of exactly two for the
    // damaged copy would not hold.
    Outcome shipped = RunSim({"--check-content"});
    EXPECT_EQ(shipped.exitCode, 0) << shipped.err;
    EXPECT_TRUE(shipped.err.empty()) << shipped.err;
    EXPECT_NE(shipped.out.find("0 content error(s)"), std::string::npos) << shipped.out;

    storetest::TempDir tmp;
    fs::path content = tmp.path() / "content";
    // The damage is done to a copy, so the source folder stays as it is.
    fs::copy(SLOPELINE_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    std::ofstream(content / "GraphicProfiler/customDevice.txt", std::ios::app) << "pixel 7;yes\n";
    // Valid JSON with a field left out: the box has no size, so the error must name
    // sprites[0].size and not a syntax problem.
    std::ofstream(content / "Sprites/Broken.json")
        << "{\"sprites\": [{\"name\": \"X\", \"shape\": \"box\"}]}";
    Outcome damaged = RunSim({"--check-content", "--content-dir", content.string()});
    EXPECT_EQ(damaged.exitCode, 1);
    EXPECT_NE(damaged.err.find("content/GraphicProfiler/customDevice: line 15 flag 'yes' must be 0 or 1"),
              std::string::npos)
        << damaged.err;
    EXPECT_NE(damaged.err.find("content/Sprites/Broken: sprites[0].size"), std::string::npos) << damaged.err;
    // Both faults are counted, so the check must go on after the first one it finds.
    EXPECT_NE(damaged.out.find("2 content error(s) in " + content.string()), std::string::npos)
        << damaged.out;
}

}  // namespace
