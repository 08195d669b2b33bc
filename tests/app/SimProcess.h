#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace simtest {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> lines;  // the JSON lines of stdout
};

/// Runs the simulator with an argument vector and collects what it prints.
inline Result RunSim(const std::vector<std::string>& args) {
    std::vector<std::string> all{SLOPELINE_SIM_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    Result r;
    // stderr goes to a file: reading two pipes in turn could stall on a full one.
    char errPath[] = "/tmp/slopeline-sim-err-XXXXXX";
    int errFd = mkstemp(errPath);
    int fds[2];
    if (errFd < 0 || pipe(fds) != 0) return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, errFd, 2);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (spawned == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        lseek(errFd, 0, SEEK_SET);
        while ((n = read(errFd, buf, sizeof buf)) > 0) r.err.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    close(errFd);
    unlink(errPath);
    size_t start = 0;
    while (start < r.out.size()) {
        size_t end = r.out.find('\n', start);
        if (end == std::string::npos) end = r.out.size();
        nlohmann::json j = nlohmann::json::parse(r.out.substr(start, end - start), nullptr, false);
        if (!j.is_discarded()) r.lines.push_back(j);
        start = end + 1;
    }
    return r;
}

/// The JSON lines without the summary's wall-clock member, the only part that differs
/// between two alike runs.
inline std::vector<nlohmann::json> Deterministic(const Result& r) {
    std::vector<nlohmann::json> out = r.lines;
    for (auto& j : out) j.erase("wall");
    return out;
}

}  // namespace simtest
