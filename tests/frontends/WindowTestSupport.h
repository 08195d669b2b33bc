#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

/// Helpers for tests that run the windowed game as a child process: a private X server,
/// child processes with captured output, and a reader for the PNG files the game writes.
namespace windowtest {

/// Where the windowed game was built: beside the simulator.
inline std::filesystem::path GamePath() {
    return std::filesystem::path(SLOPELINE_SIM_PATH).parent_path() / "slopeline";
}

/// The full path of a program found on PATH, or "" when there is none.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

/// The current environment with some variables dropped and others set.
inline std::vector<std::string> Environment(const std::vector<std::string>& drop,
                                            const std::vector<std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        std::string key = kv.substr(0, kv.find('='));
        bool dropped = false;
        for (const auto& d : drop) dropped = dropped || key == d;
        for (const auto& s : set) dropped = dropped || key == s.substr(0, s.find('='));
        if (!dropped) env.push_back(kv);
    }
    env.insert(env.end(), set.begin(), set.end());
    return env;
}

/// ASAN_OPTIONS for a child that opens a window: leak checking off, everything else as
/// set. The desktop libraries SDL loads (D-Bus, X11) keep allocations until the process
/// ends and unload before the leak check can name them; memory errors are still caught.
inline std::string QuietLeaksVariable() {
    const char* current = std::getenv("ASAN_OPTIONS");
    std::string v = current && current[0] ? std::string(current) + ":" : std::string();
    return "ASAN_OPTIONS=" + v + "detect_leaks=0";
}

inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// Asks `done` every 10 ms until it holds, for at most `seconds`; whether it held.
template <class Done>
bool PollFor(double seconds, Done done) {
    const double deadline = Now() + seconds;
    for (;;) {
        if (done()) return true;
        if (Now() >= deadline) return false;
        timespec ts{0, 10 * 1000 * 1000};
        nanosleep(&ts, nullptr);
    }
}

/// A child process with its standard output and error on pipes. Killed and reaped when
/// it goes away.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Wait(10.0);
        }
        if (m_out >= 0) close(m_out);
        if (m_err >= 0) close(m_err);
    }

    /// Starts `argv` (argv[0] a path) with `env`. False when it could not be started.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        int out[2], err[2];
        if (pipe2(out, O_CLOEXEC) != 0) return false;
        if (pipe2(err, O_CLOEXEC) != 0) {
            close(out[0]), close(out[1]);
            return false;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&fa, err[1], STDERR_FILENO);
        posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        std::vector<char*> args, envp;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        int rc = posix_spawn(&m_pid, args[0], &fa, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        close(err[1]);
        m_out = out[0];
        m_err = err[0];
        if (rc != 0) m_pid = -1;
        return rc == 0;
    }

    /// The next line of standard output, waiting at most `seconds`; nullopt at its end or
    /// on time out. Standard error is collected meanwhile.
    std::optional<std::string> ReadLine(double seconds) {
        double deadline = Now() + seconds;
        for (;;) {
            size_t nl = m_outBuf.find('\n');
            if (nl != std::string::npos) {
                std::string line = m_outBuf.substr(0, nl);
                m_outBuf.erase(0, nl + 1);
                return line;
            }
            if (m_outClosed) return std::nullopt;
            double left = deadline - Now();
            if (left <= 0) return std::nullopt;
            Pump(left);
        }
    }

    /// Reads both pipes to their end and reaps the child, waiting at most `seconds` (then
    /// it is killed). Returns the exit code, or -1 when it did not exit by itself.
    int Finish(double seconds) {
        double deadline = Now() + seconds;
        while (!(m_outClosed && m_errClosed) && Now() < deadline) Pump(deadline - Now());
        return Wait(std::max(0.0, deadline - Now()));
    }

    void Signal(int sig) {
        if (m_pid > 0) kill(m_pid, sig);
    }

    /// What is left of standard output, and all of standard error, after Finish.
    const std::string& out() const { return m_outBuf; }
    const std::string& err() const { return m_errBuf; }

private:
    void Pump(double seconds) {
        pollfd fds[2] = {{m_outClosed ? -1 : m_out, POLLIN, 0}, {m_errClosed ? -1 : m_err, POLLIN, 0}};
        int ms = static_cast<int>(std::min(seconds, 1.0) * 1000.0) + 1;
        if (poll(fds, 2, ms) <= 0) return;
        char buf[4096];
        if (fds[0].revents) {
            ssize_t n = read(m_out, buf, sizeof buf);
            if (n > 0)
                m_outBuf.append(buf, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                m_outClosed = true;
        }
        if (fds[1].revents) {
            ssize_t n = read(m_err, buf, sizeof buf);
            if (n > 0)
                m_errBuf.append(buf, static_cast<size_t>(n));
            else if (n == 0 || errno != EINTR)
                m_errClosed = true;
        }
    }

    int Wait(double seconds) {
        if (m_pid <= 0) return m_exit;
        int status = 0;
        bool lost = false;  // waitpid failed: the child is not ours to reap
        const bool exited = PollFor(seconds, [&] {
            pid_t r = waitpid(m_pid, &status, WNOHANG);
            lost = r < 0 && errno != EINTR;
            return r == m_pid || lost;
        });
        if (lost) {
            m_pid = -1;
            return -1;
        }
        if (!exited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            return m_exit = -1;
        }
        m_pid = -1;
        m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_exit;
    }

    pid_t m_pid = -1;
    int m_out = -1, m_err = -1;
    bool m_outClosed = false, m_errClosed = false;
    std::string m_outBuf, m_errBuf;
    int m_exit = -1;
};

/// Reads the game's state lines (--dump-state: one JSON object a line) until `done` accepts
/// one, for at most `seconds` in all and at most `lines` lines (0: no limit). Returns a
/// discarded value when none did: the game ended, or was too slow even for that.
template <class Done>
nlohmann::json WaitForState(Child& child, Done done, double seconds = 120.0, long lines = 0) {
    const double deadline = Now() + seconds;
    for (long n = 0; lines <= 0 || n < lines; ++n) {
        auto line = child.ReadLine(std::max(0.0, deadline - Now()));
        if (!line) break;
        nlohmann::json j = nlohmann::json::parse(*line, nullptr, false);
        if (!j.is_discarded() && done(j)) return j;
    }
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

/// The next state line, or a discarded value when none came in time.
inline nlohmann::json NextState(Child& child, double seconds = 20.0) {
    return WaitForState(
        child, [](const nlohmann::json&) { return true; }, seconds, 1);
}

/// A private X server (Xvfb) on a display number it picks itself; stopped and reaped with
/// this object.
class VirtualDisplay {
public:
    VirtualDisplay() = default;
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay() { Stop(); }

    /// Starts Xvfb and waits until it accepts clients. False (with `why`) when it cannot.
    bool Start(std::string& why) {
        std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) {
            why = "Xvfb is not installed";
            return false;
        }
        // Xvfb writes the display number it took to this pipe once it is ready.
        int ready[2];
        if (pipe(ready) != 0) {
            why = std::string("pipe: ") + std::strerror(errno);
            return false;
        }
        fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        std::vector<std::string> argv = {xvfb,        "-displayfd", std::to_string(ready[1]),
                                         "-screen",   "0",          "1280x720x24",
                                         "-nolisten", "tcp",        "-noreset"};
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawn(&m_pid, args[0], &fa, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        close(ready[1]);
        if (rc != 0) {
            close(ready[0]);
            m_pid = -1;
            why = std::string("cannot start Xvfb: ") + std::strerror(rc);
            return false;
        }
        std::string number;
        double deadline = Now() + 20.0;
        while (Now() < deadline && number.find('\n') == std::string::npos) {
            pollfd p{ready[0], POLLIN, 0};
            if (poll(&p, 1, 200) <= 0) continue;
            char buf[32];
            ssize_t n = read(ready[0], buf, sizeof buf);
            if (n <= 0) break;
            number.append(buf, static_cast<size_t>(n));
        }
        close(ready[0]);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) {
            why = "Xvfb did not report a display";
            Stop();
            return false;
        }
        m_display = ":" + number;
        return true;
    }

    void Stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        if (!PollFor(10.0, [&] { return waitpid(m_pid, &status, WNOHANG) != 0; })) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
        }
        m_pid = -1;
    }

    /// "DISPLAY=:N" for a child's environment.
    std::string DisplayVariable() const { return "DISPLAY=" + m_display; }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

/// A scripted finger for the window's --input: JSON lines of frame, finger down and pixel
/// position (origin top left), frames counted from launch.
class FingerLines {
public:
    struct Point {
        double x, y;
    };

    /// Down on `frame`, up two frames later, at one point: a tap as a button sees it.
    void Tap(long frame, double x, double y) {
        Add(frame, true, {x, y});
        Add(frame + 2, false, {x, y});
    }
    /// Down at `from` on `frame`, then one sample a frame along a straight line to `to`
    /// (`samples` in all), and up on the frame after the last.
    void Stroke(long frame, Point from, Point to, int samples) {
        Point at = from;
        for (int i = 0; i < samples; ++i) {
            const double t = samples > 1 ? static_cast<double>(i) / (samples - 1) : 0.0;
            at = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            Add(frame + i, true, at);
        }
        Add(frame + samples, false, at);
    }
    bool Write(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::trunc);
        out << m_lines;
        return static_cast<bool>(out.flush());
    }

private:
    void Add(long frame, bool down, Point p) {
        m_lines += "{\"f\": " + std::to_string(frame) + ", \"down\": " + (down ? "true" : "false") +
                   ", \"x\": " + std::to_string(p.x) + ", \"y\": " + std::to_string(p.y) + "}\n";
    }
    std::string m_lines;
};

/// An 8-bit RGB or RGBA picture read from a PNG whose data is in stored (uncompressed)
/// deflate blocks, as the game writes them. Every checksum is verified.
struct Png {
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels;  // rows top to bottom

    static uint32_t Be32(const uint8_t* p) {
        return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    }
    static uint32_t Crc(const uint8_t* p, size_t n) {
        uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    }

    /// Reads a file; false (with `why`) for anything this reader does not accept.
    bool Read(const std::filesystem::path& path, std::string& why) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (d.size() < 8 || std::memcmp(d.data(), sig, 8) != 0) return (why = "not a PNG signature"), false;
        std::vector<uint8_t> z;
        bool ended = false;
        for (size_t pos = 8; pos + 12 <= d.size() && !ended;) {
            uint32_t len = Be32(&d[pos]);
            if (pos + 12 + len > d.size()) return (why = "chunk runs past the end"), false;
            std::string type(reinterpret_cast<const char*>(&d[pos + 4]), 4);
            if (Crc(&d[pos + 4], len + 4) != Be32(&d[pos + 8 + len]))
                return (why = "bad CRC in " + type), false;
            const uint8_t* c = &d[pos + 8];
            if (type == "IHDR") {
                width = static_cast<int>(Be32(c));
                height = static_cast<int>(Be32(c + 4));
                if (c[8] != 8 || (c[9] != 2 && c[9] != 6) || c[12] != 0)
                    return (why = "unsupported IHDR"), false;
                channels = c[9] == 2 ? 3 : 4;
            } else if (type == "IDAT") {
                z.insert(z.end(), c, c + len);
            } else if (type == "IEND") {
                ended = true;
            }
            pos += 12 + len;
        }
        if (!ended || width <= 0 || height <= 0) return (why = "missing IHDR or IEND"), false;
        if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0)
            return (why = "bad zlib header"), false;
        std::vector<uint8_t> raw;
        size_t p = 2;
        for (bool last = false; !last;) {
            if (p + 5 > z.size()) return (why = "deflate data cut short"), false;
            last = (z[p] & 1) != 0;
            if ((z[p] >> 1 & 3) != 0) return (why = "not a stored deflate block"), false;
            size_t n = z[p + 1] | (z[p + 2] << 8), nn = z[p + 3] | (z[p + 4] << 8);
            if ((n ^ 0xFFFF) != nn || p + 5 + n > z.size()) return (why = "bad stored block length"), false;
            raw.insert(raw.end(), z.begin() + static_cast<long>(p + 5),
                       z.begin() + static_cast<long>(p + 5 + n));
            p += 5 + n;
        }
        if (p + 4 > z.size()) return (why = "no Adler-32"), false;
        uint32_t a = 1, b = 0;
        for (uint8_t v : raw) a = (a + v) % 65521u, b = (b + a) % 65521u;
        if (((b << 16) | a) != Be32(&z[p])) return (why = "bad Adler-32"), false;
        size_t row = static_cast<size_t>(width) * static_cast<size_t>(channels);
        if (raw.size() != (row + 1) * static_cast<size_t>(height))
            return (why = "wrong amount of image data"), false;
        pixels.clear();
        for (int y = 0; y < height; ++y) {
            const uint8_t* line = &raw[static_cast<size_t>(y) * (row + 1)];
            if (line[0] != 0) return (why = "unexpected scanline filter"), false;
            pixels.insert(pixels.end(), line + 1, line + 1 + row);
        }
        return true;
    }

    uint32_t Pixel(int x, int y) const {
        const uint8_t* p =
            &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                    static_cast<size_t>(channels)];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
};

/// A test suite that plays the built window on a virtual display of its own, started once
/// for the suite. A case is skipped when the window was not built or no display starts.
class WindowFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_display = std::make_unique<VirtualDisplay>();
        if (!s_display->Start(s_why)) s_display.reset();
    }
    static void TearDownTestSuite() { s_display.reset(); }

    void SetUp() override {
        if (!std::filesystem::exists(GamePath()))
            GTEST_SKIP() << "slopeline was not built (SDL2 or SDL2_ttf missing)";
        if (!s_display) GTEST_SKIP() << "no virtual display: " << s_why;
    }

    // The game's environment: this display only, and a sound driver that needs no card.
    static std::vector<std::string> Env(const std::string& audioDriver = "dummy") {
        return Environment(
            {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
            {s_display->DisplayVariable(), "SDL_AUDIODRIVER=" + audioDriver, QuietLeaksVariable()});
    }

    bool StartGame(Child& child, const std::vector<std::string>& args,
                   const std::string& audioDriver = "dummy") {
        std::vector<std::string> argv{GamePath().string()};
        argv.insert(argv.end(), args.begin(), args.end());
        return child.Start(argv, Env(audioDriver));
    }

    static inline std::unique_ptr<VirtualDisplay> s_display;
    static inline std::string s_why;
};

}  // namespace windowtest
