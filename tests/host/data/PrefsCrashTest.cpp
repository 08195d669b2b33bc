/*
 * Starts a helper process that prints a number after each finished save, kills it with SIGKILL
 * after a random number of lines, then opens the same file here and compares. The file must hold
 * the last printed number, or the next one when the kill fell between a save and its print. Six
 * rounds share one file, so later writers open a store that an earlier kill left behind. The child
 * must be dead before the pipe is drained and the file is opened.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "host/StoreTestSupport.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"

extern char** environ;

namespace {

// A writer child whose stdout we read line by line.
class Writer {
public:
    explicit Writer(const std::string& storePath) {
        int fds[2];
        // On failure both members keep -1, so started() is false and the destructor has nothing to
        // release.
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::string program = SLOPELINE_HELPER_prefs_crash_writer;
        std::vector<char*> argv{program.data(), const_cast<char*>(storePath.c_str()), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its write end. While it stayed open, read() would block after the
        // child's death instead of reporting the end of output.
        close(fds[1]);
        m_fd = fds[0];
    }
    ~Writer() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_fd >= 0) close(m_fd);
    }
    bool started() const { return m_pid > 0 && m_fd >= 0; }

    /// Next complete line, or false at the end of output.
    bool ReadLine(std::string& line) {
        for (;;) {
            // One read can bring several lines. With "7\n8\n9" buffered, two calls return 7 and 8
            // without reading, and 9 waits for its newline.
            if (size_t nl = m_buffer.find('\n'); nl != std::string::npos) {
                line = m_buffer.substr(0, nl);
                m_buffer.erase(0, nl + 1);
                return true;
            }
            char chunk[256];
            ssize_t n = read(m_fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;  // a partial last line is not an acknowledgement
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    /// Kills the child at once and waits for it. Returns its wait status.
    int Kill() {
        // Needs started() to be true and may run once, because kill() with pid -1 addresses every
        // process it may signal. Clearing m_pid afterwards stops the destructor from signalling a
        // reaped pid, while m_fd stays open so that ReadLine can still drain the pipe.
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_fd = -1;
    std::string m_buffer;
};

TEST(PrefsCrash, AKilledWriterLeavesItsLastAcknowledgedSaveOrTheNextOne) {
    storetest::TempDir dir;
    const std::string path = dir.File("prefs.sqlite3");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> acksBeforeKill(1, 40);

    int acknowledged = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Writer writer(path);
        ASSERT_TRUE(writer.started());
        int wanted = acksBeforeKill(rng);
        std::string line;
        for (int i = 0; i < wanted && writer.ReadLine(line); ++i) acknowledged = std::stoi(line);
        int status = writer.Kill();
        // A child that had already exited keeps its own exit status despite the later SIGKILL, so
        // this tells a real kill from an early stop.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        // Lines already in the pipe were printed after their save returned: they count too.
        while (writer.ReadLine(line)) acknowledged = std::stoi(line);

        host::World world;
        auto& prefs = world.Get<host::PlayerPrefs>();
        prefs.OpenFile(path);
        ASSERT_FALSE(prefs.InMemory());
        int stored = prefs.GetInt("counter", -1);
        EXPECT_TRUE(stored == acknowledged || stored == acknowledged + 1)
            << "stored " << stored << ", last acknowledged " << acknowledged;
        // Every key of one save lands together.
        EXPECT_EQ(prefs.GetString("payload"), std::string(9000, static_cast<char>('a' + stored % 26)));
        EXPECT_EQ(prefs.GetFloat("half"), static_cast<float>(stored) * 0.5f);
        acknowledged = stored;
    }
}

}  // namespace
