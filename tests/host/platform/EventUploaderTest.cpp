// Delivery of analytics events to an endpoint: a small HTTP server on 127.0.0.1, started by the
// test on a port the system picks, answers with scripted codes. Nothing leaves the machine.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "host/StoreTestSupport.h"
#include "host/data/EventOutbox.h"
#include "host/object/World.h"
#include "host/platform/EventUploader.h"

namespace {

using storetest::TempDir;

/// Answers up to `maxConnections` posts with the scripted codes (then 200), for at most 20 s.
class LoopbackServer {
public:
    // Binds and listens before the thread starts. If a socket call fails, the constructor returns
    // early with m_port still 0 and no thread, which is why a test can check port() before relying
    // on the server.
    explicit LoopbackServer(std::deque<int> codes, int maxConnections = 16) : m_codes(std::move(codes)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the system for a free port; getsockname below reads back the one it chose.
        a.sin_port = 0;
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(m_fd, 4) != 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
        // Started last: m_fd and m_port are written before the thread exists and not changed
        // afterwards, so they need no lock.
        m_thread = std::thread([this, maxConnections] { Serve(maxConnections); });
    }
    ~LoopbackServer() {
        // The order matters: the thread polls m_fd until it is joined, so the socket is closed
        // only after that. An idle Serve sees m_stop within one 50 ms poll.
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        if (m_fd >= 0) ::close(m_fd);
    }
    int port() const { return m_port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/events"; }
    /// The bodies received so far, each with the request line.
    std::vector<std::pair<std::string, std::string>> posts() {
        // Returns a copy made under the lock, so a test can index into it while the server thread
        // may still be appending.
        std::lock_guard lock(m_mutex);
        return m_posts;
    }

private:
    void Serve(int maxConnections) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Connections are handled one after another, and each accepted one counts even if it never
        // delivers a full request. With maxConnections 0 the loop ends at once, yet the port stays
        // bound until the destructor runs.
        for (int served = 0; served < maxConnections && !m_stop && std::chrono::steady_clock::now() < end;) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0) continue;
            ++served;
            Handle(c);
            ::close(c);
        }
    }
    // Reads one request, records it and answers it. A client that closes early or stays silent for
    // 2 s is dropped without a reply, and neither a scripted code nor a post is used up.
    void Handle(int c) {
        std::string in;
        size_t bodyStart = std::string::npos, length = 0;
        char buf[4096];
        while (true) {
            pollfd p{c, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) return;
            ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0) return;
            in.append(buf, static_cast<size_t>(n));
            // Searches all the bytes so far, so a blank line split between two reads is still
            // found. The 4 added next skips the "\r\n\r\n" itself.
            if (bodyStart == std::string::npos && (bodyStart = in.find("\r\n\r\n")) != std::string::npos) {
                bodyStart += 4;
                const size_t at = in.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". Without that header length stays 0 and
                // the body is recorded as empty.
                if (at != std::string::npos) length = std::stoul(in.substr(at + 16));
            }
            if (bodyStart != std::string::npos && in.size() >= bodyStart + length) break;
        }
        int code = 200;
        {
            // Taking the code and storing the post share one lock, and both come before the reply.
            // A test that has seen the uploader react to an answer will therefore find the post in
            // posts().
            std::lock_guard lock(m_mutex);
            if (!m_codes.empty()) {
                code = m_codes.front();
                m_codes.pop_front();
            }
            m_posts.emplace_back(in.substr(0, in.find("\r\n")), in.substr(bodyStart, length));
        }
        // The zero length tells the client that no body follows. MSG_NOSIGNAL keeps a client that
        // has already hung up from ending the test process with SIGPIPE.
        const std::string reply = "HTTP/1.1 " + std::to_string(code) + " X\r\nContent-Length: 0\r\n\r\n";
        ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::deque<int> m_codes;
    std::vector<std::pair<std::string, std::string>> m_posts;
};

host::UploadSetting Setting(const std::string& url, int batch = 50) {
    host::UploadSetting s;
    s.endpoint = url;
    s.batchSize = batch;
    // No wait before a retry, so a failed batch can go out again within the frames a test runs.
    s.retrySeconds = 0.f;
    s.timeoutSeconds = 2.f;
    return s;
}

// Runs frames until `done` holds, letting the worker answer; false after about 10 s.
template <class Pred>
bool FramesUntil(host::World& w, Pred done) {
    // 2000 rounds of 5 ms give the 10 s of real time. The condition is checked after each frame,
    // so at least one frame runs even if it already holds.
    for (int i = 0; i < 2000; ++i) {
        w.RunFrame(1.f / 60.f);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

void AddEvents(host::EventOutbox& outbox, int n) {
    // Each event carries a text, a whole number and a float. The counter restarts at 0 on every
    // call, which the restart test relies on when it compares parameters.
    for (int i = 0; i < n; ++i)
        outbox.Add(
            "analytics", "SingleRunPlayed",
            host::EventParams().Add("Death_cause", "FALL").Add("Energy_regen_num", i).Add("Speed", 1.5f));
}

std::vector<uint64_t> Ids(const std::string& body) {
    std::vector<uint64_t> ids;
    const nlohmann::json parsed = nlohmann::json::parse(body);
    for (const auto& e : parsed["events"]) ids.push_back(e["id"].get<uint64_t>());
    return ids;
}

TEST(EventUploader, BatchesArriveAFailedPostKeepsItsEventsAndNothingIsSentTwice) {
    LoopbackServer server({500});  // the first post fails, the rest succeed
    ASSERT_GT(server.port(), 0);
    host::World world;
    auto& outbox = world.Get<host::EventOutbox>();
    AddEvents(outbox, 5);
    auto& uploader = world.Get<host::EventUploader>();
    // Five events in batches of two make posts of 2, 2 and 1; with the refused first post
    // repeated, the server sees four.
    ASSERT_TRUE(uploader.Configure(Setting(server.url(), 2)));

    ASSERT_TRUE(FramesUntil(world, [&] { return uploader.failedPosts() == 1; }));
    EXPECT_EQ(outbox.events().size(), 5u) << "a failed post keeps every event";
    EXPECT_NE(uploader.lastError().find("500"), std::string::npos) << uploader.lastError();

    // Waiting for busy() to clear as well means the counts below are read with no post under way.
    ASSERT_TRUE(FramesUntil(world, [&] { return outbox.events().empty() && !uploader.busy(); }));
    const auto posts = server.posts();
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(posts[0].first, "POST /events HTTP/1.1");
    EXPECT_EQ(Ids(posts[0].second), (std::vector<uint64_t>{1, 2}));
    EXPECT_EQ(Ids(posts[1].second), (std::vector<uint64_t>{1, 2})) << "retried";
    EXPECT_EQ(Ids(posts[2].second), (std::vector<uint64_t>{3, 4}));
    EXPECT_EQ(Ids(posts[3].second), (std::vector<uint64_t>{5}));
    EXPECT_EQ(uploader.deliveredPosts(), 3);
    const auto first = nlohmann::json::parse(posts[1].second)["events"][0];
    EXPECT_EQ(first["name"], "SingleRunPlayed");
    // The number kinds must survive the trip: 0 arrives as an integer and 1.5 as a float.
    EXPECT_TRUE(first["params"]["Energy_regen_num"].is_number_integer());
    EXPECT_TRUE(first["params"]["Speed"].is_number_float());

    for (int i = 0; i < 10; ++i) world.RunFrame(1.f / 60.f);
    EXPECT_EQ(server.posts().size(), 4u) << "nothing more once the outbox is empty";
}

TEST(EventUploader, OffUnlessAnEndpointIsSetAndBadEndpointsAreRefused) {
    LoopbackServer server({});
    TempDir dir;
    host::World world;
    AddEvents(world.Get<host::EventOutbox>(), 2);
    auto& uploader = world.Get<host::EventUploader>();
    EXPECT_TRUE(uploader.LoadSetting(dir.File("AnalyticsUpload.json"))) << "no setting file: off, no error";
    EXPECT_FALSE(uploader.enabled());

    const std::string port = std::to_string(server.port());
    // One endpoint per rule: a scheme other than http, a user and password, ports 0 and 70000
    // (outside 1 to 65535), a space, a line break that would start a new header, a bracketed IPv6
    // host, a fragment and an empty host.
    for (const std::string& bad :
         {"https://127.0.0.1:" + port + "/events", std::string("ftp://127.0.0.1/x"),
          "http://user:pw@127.0.0.1:" + port, std::string("http://127.0.0.1:0/"),
          std::string("http://127.0.0.1:70000/"), std::string("http://127.0.0.1/a b"),
          std::string("http://127.0.0.1/a\r\nX-Evil: 1"), std::string("http://[::1]:80/"),
          std::string("http://127.0.0.1/#frag"), std::string("http:///x")}) {
        std::string why;
        EXPECT_FALSE(uploader.Configure(Setting(bad), &why)) << bad;
        EXPECT_FALSE(uploader.enabled()) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
    std::string why;
    uploader.Configure(Setting("https://127.0.0.1/"), &why);
    EXPECT_NE(why.find("https"), std::string::npos) << why;

    // Unlike a missing file, a file that is there but unusable makes LoadSetting return false:
    // first a refused scheme, then an endpoint that is not a string.
    storetest::WriteFile(dir.path() / "AnalyticsUpload.json", R"({"endpoint": "https://127.0.0.1/x"})");
    EXPECT_FALSE(uploader.LoadSetting(dir.File("AnalyticsUpload.json")));
    storetest::WriteFile(dir.path() / "AnalyticsUpload.json", R"({"endpoint": 7})");
    EXPECT_FALSE(uploader.LoadSetting(dir.File("AnalyticsUpload.json")));
    EXPECT_FALSE(uploader.enabled());

    for (int i = 0; i < 30; ++i) world.RunFrame(1.f / 60.f);
    // Leaves time for a post sent from another thread to show up before the server is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(server.posts().empty()) << "nothing is sent while off";
    EXPECT_EQ(world.Get<host::EventOutbox>().events().size(), 2u);
}

TEST(EventUploader, TheOutboxSurvivesARestartAndAnUnreachableEndpoint) {
    TempDir dir;
    const std::string file = dir.File("AnalyticsOutbox.jsonl");
    // A port with nothing listening: every post fails.
    int closedPort = 0;
    {
        // The server accepts nothing, and its destructor closes the socket at the end of the
        // block; only the port number is kept.
        LoopbackServer gone({}, 0);
        closedPort = gone.port();
    }
    {
        host::World world;
        auto& outbox = world.Get<host::EventOutbox>();
        // This event must reach the file too: the second world reads back ids 1 to 3, and this one
        // is id 1.
        AddEvents(outbox, 1);  // added before the file is opened
        ASSERT_TRUE(outbox.Open(file));
        AddEvents(outbox, 2);
        auto& uploader = world.Get<host::EventUploader>();
        host::UploadSetting setting = Setting("http://127.0.0.1:" + std::to_string(closedPort) + "/e");
        setting.retrySeconds = 1000.f;  // one try in this test
        ASSERT_TRUE(uploader.Configure(setting));
        ASSERT_TRUE(FramesUntil(world, [&] { return uploader.failedPosts() >= 1 && !uploader.busy(); }));
        EXPECT_EQ(outbox.events().size(), 3u);
    }
    storetest::WriteFile(file, storetest::ReadFile(file) + "{\"id\":9,\"serv");  // a line torn by a crash

    LoopbackServer server({});
    {
        host::World world;
        auto& outbox = world.Get<host::EventOutbox>();
        ASSERT_TRUE(outbox.Open(file));
        ASSERT_EQ(outbox.events().size(), 3u);
        EXPECT_EQ(outbox.events()[0].id, 1u);
        EXPECT_EQ(outbox.events()[2].id, 3u);
        // Index 1 is the first event of the second AddEvents call, so its counter is 0 again.
        EXPECT_EQ(
            outbox.events()[1].params,
            host::EventParams().Add("Death_cause", "FALL").Add("Energy_regen_num", 0).Add("Speed", 1.5f));
        EXPECT_EQ(storetest::ReadFile(file + ".bad"), "{\"id\":9,\"serv\n");
        // The torn line was moved to the .bad file and its id 9 does not count: numbering goes on
        // from the last whole event, 3.
        EXPECT_EQ(outbox.Add("analytics", "Tutorial", {}), 4u);

        storetest::WriteFile(dir.path() / "AnalyticsUpload.json",
                             "{\"endpoint\": \"" + server.url() + "\", \"retrySeconds\": 0}");
        // The outbox is already open on its file in this directory. The single post of ids 1 to 4
        // below shows that this call neither loses nor doubles its events.
        host::OpenAnalytics(world, dir.path().string());
        ASSERT_TRUE(world.Get<host::EventUploader>().enabled());
        ASSERT_TRUE(FramesUntil(
            world, [&] { return outbox.events().empty() && !world.Get<host::EventUploader>().busy(); }));
        EXPECT_EQ(Ids(server.posts().at(0).second), (std::vector<uint64_t>{1, 2, 3, 4}));
    }
    host::World again;
    ASSERT_TRUE(again.Get<host::EventOutbox>().Open(file));
    EXPECT_TRUE(again.Get<host::EventOutbox>().events().empty()) << "delivered events are gone from the file";
}

}  // namespace
