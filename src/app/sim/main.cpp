// slopeline-sim: runs the game without a window at a fixed 1/60 s frame.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frontends/headless/HeadlessPlatform.h"
#include "host/Log.h"
#include "host/World.h"

namespace {

constexpr const char* kUsage =
    "usage: slopeline-sim [options]\n"
    "\n"
    "Runs Slopeline headless at a fixed 1/60 s frame and prints a summary as JSON.\n"
    "\n"
    "options:\n"
    "  --seed N      random seed (default 1)\n"
    "  --frames N    number of frames to run (default 600)\n"
    "  --help        show this text\n";

struct Options {
    uint32_t seed = 1;
    long frames = 600;
};

bool ParseLong(std::string_view text, long min, long max, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::string s(text);
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

// Returns 0 to run, 1 when help was shown, 2 on a bad command line.
int Parse(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "slopeline-sim: %.*s needs a value\n", static_cast<int>(name.size()),
                             name.data());
                return nullptr;
            }
            return argv[++i];
        };
        long v = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 1;
        } else if (a == "--seed") {
            const char* s = value(a);
            if (!s) return 2;
            if (!ParseLong(s, 0, 4294967295L, v)) {
                std::fprintf(stderr, "slopeline-sim: --seed wants a whole number from 0 to 4294967295, got '%s'\n", s);
                return 2;
            }
            opt.seed = static_cast<uint32_t>(v);
        } else if (a == "--frames") {
            const char* s = value(a);
            if (!s) return 2;
            if (!ParseLong(s, 0, 100000000L, v)) {
                std::fprintf(stderr, "slopeline-sim: --frames wants a whole number from 0 to 100000000, got '%s'\n", s);
                return 2;
            }
            opt.frames = v;
        } else {
            std::fprintf(stderr, "slopeline-sim: unknown option '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    int parsed = Parse(argc, argv, opt);
    if (parsed == 1) return 0;
    if (parsed == 2) return 2;

    host::World world(opt.seed);
    world.LoadScene([](host::World& w) { w.CreateGameObject("GameRoot"); });

    headless::HeadlessPlatform platform;
    platform.SetFrameLimit(opt.frames);
    long frames = host::RunLoop(world, platform);

    std::printf("{\"frames\":%ld,\"seed\":%u,\"seconds\":%.3f,\"stateHash\":\"%016llx\"}\n", frames, opt.seed,
                world.time().unscaledTime(), static_cast<unsigned long long>(world.StateHash()));
    return 0;
}
