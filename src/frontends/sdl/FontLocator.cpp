/*
 * Turns a face into the path of a font file that can be opened. Find sends a fontconfig pattern
 * through AskFontconfig, which runs fc-match by way of Capture and trims the answer. That path is
 * used only if Readable accepts it; otherwise the fixed Debian path gets the same test. When both
 * fail the result is an empty string.
 */
#include "frontends/sdl/FontLocator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

extern char** environ;

namespace sdl {

namespace {

const char* PatternOf(FontLocator::Face face) {
    switch (face) {
        case FontLocator::Face::Regular:
            return "DejaVu Sans:style=Book";
        case FontLocator::Face::Bold:
            return "DejaVu Sans:style=Bold";
        case FontLocator::Face::Italic:
            return "DejaVu Sans:style=Oblique";
        case FontLocator::Face::BoldItalic:
            return "DejaVu Sans:style=Bold Oblique";
    }
    return "DejaVu Sans";
}

}  // namespace

bool FontLocator::Readable(const std::string& path) {
    struct stat st {};
    // An empty path is what a failed fc-match query gives, so it is turned down here. stat follows
    // links, so a link to a regular file passes.
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool FontLocator::Capture(const std::vector<std::string>& argv, std::string& out, size_t limit) {
    out.clear();
    if (argv.empty()) return false;
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the spawned program. The copy that
    // dup2 makes on stdout does not inherit the flag, so it stays open there.
    if (pipe2(fds, O_CLOEXEC) != 0) return false;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end before reading, or read would never report end of file
    // and the loop below would hang.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }

    char buf[512];
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Zero means the writers have closed the pipe; any error other than an interrupted call
        // also ends the reading.
        if (n <= 0) break;
        // Keep draining past the limit so the child never blocks on a full pipe.
        if (out.size() < limit) out.append(buf, std::min(static_cast<size_t>(n), limit - out.size()));
    }
    close(fds[0]);
    int status = 0;
    // Waiting collects the child so that it does not linger as a zombie, and a signal merely
    // restarts the wait.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FontLocator::AskFontconfig(const std::string& pattern) {
    std::string out;
    if (!Capture({"fc-match", "--format=%{file}", pattern}, out)) return {};
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ')) out.pop_back();
    return out;
}

std::string FontLocator::DebianPath(Face face) {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    switch (face) {
        case Face::Regular:
            return dir + "DejaVuSans.ttf";
        case Face::Bold:
            return dir + "DejaVuSans-Bold.ttf";
        case Face::Italic:
            return dir + "DejaVuSans-Oblique.ttf";
        case Face::BoldItalic:
            return dir + "DejaVuSans-BoldOblique.ttf";
    }
    return dir + "DejaVuSans.ttf";
}

std::string FontLocator::Find(Face face) {
    std::string path = AskFontconfig(PatternOf(face));
    // fc-match's answer is a path from its configuration, so the file itself is checked before
    // use.
    if (Readable(path)) return path;
    path = DebianPath(face);
    return Readable(path) ? path : std::string();
}

}  // namespace sdl
