/*
 * Checks which links Device will open, how links and shared files reach xdg-open, how the language
 * and data folder follow from the environment, and how Screen holds a resolution request. Device
 * is expected to start headless, where it records links and shares without launching anything; the
 * DeviceDesktop tests turn that off after changing PATH. Tests that change the environment do so
 * before building the World whose Device they ask.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/StoreTestSupport.h"
#include "host/platform/Device.h"
#include "host/object/Log.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"

namespace {

using host::Device;

// The allowed flag is the expected return value and also picks which record is checked: the opened
// links or the refusal in the log.
struct UrlCase {
    const char* url;
    bool allowed;
};

// Accepted rows have an http or https scheme in either letter case, then two slashes and a host.
// The others break one rule: a different scheme, too few slashes, no host, whitespace or control
// characters, quotes or angle brackets, bytes outside ASCII, or text before the scheme.
const UrlCase kUrls[] = {
    {"https://example.com/privacy?lang=en#top", true},
    {"HTTP://Example.com", true},
    {"http://localhost:8080/", true},
    {"https://short.link/Rate_GooglePlay", true},
    {"https://x.com/a;b$(id)&c='d'", true},  // legal URL characters; no shell ever sees them
    {"ftp://example.com/file", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"mailto:someone@example.com", false},
    {"https:example.com", false},
    {"http://", false},
    {"https:///path", false},
    {"https://exa mple.com", false},
    {"https://example.com/\n--help", false},
    {"https://example.com/\t", false},
    {"https://example.com/\"quoted\"", false},
    {"https://example.com/<script>", false},
    {"https://ex\xc3\xa4mple.com", false},
    {"-https://example.com", false},
    {"", false},
};

class DeviceUrl : public ::testing::TestWithParam<UrlCase> {};

TEST_P(DeviceUrl, OnlyWebLinksAreOpened) {
    host::World world;
    Device& device = world.Get<Device>();
    // An ASSERT, because going on with headless off would launch a real opener for the accepted
    // rows.
    ASSERT_TRUE(device.headless());  // tests must never start a browser
    // Capturing starts once the Device exists, so the exact checks below see just what OpenURL
    // logs.
    host::LogCapture log;
    EXPECT_EQ(device.OpenURL(GetParam().url), GetParam().allowed);
    if (GetParam().allowed) {
        EXPECT_EQ(device.openedURLs(), std::vector<std::string>{GetParam().url});
        EXPECT_TRUE(log.Lines().empty());
    } else {
        EXPECT_TRUE(device.openedURLs().empty());
        EXPECT_EQ(log.Count("OpenURL refused"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceUrl, ::testing::ValuesIn(kUrls));

TEST(DeviceShare, HeadlessSharesAreRecordedAndMissingFilesRefused) {
    storetest::TempDir dir;
    const std::string report = dir.File("Share/Report_Tutorial.csv");
    storetest::WriteFile(report, "\"UserID\", ");
    host::World world;
    Device& device = world.Get<Device>();
    EXPECT_TRUE(device.Share(report, "Pixel 7", "text/*", true));
    ASSERT_EQ(device.shared().size(), 1u);
    EXPECT_EQ(device.shared()[0], (host::ShareRequest{report, "Pixel 7", "text/*", true}));

    // Starts after the accepted share, so the count of 2 belongs to the two refusals that follow.
    host::LogCapture log;
    EXPECT_FALSE(device.Share(dir.File("Share/none.csv"), "", "text/*", true));
    EXPECT_FALSE(device.Share(dir.File("Share"), "", "text/*", true));  // a folder is not a file
    EXPECT_EQ(log.Count("Share refused"), 2);
    EXPECT_EQ(device.shared().size(), 1u);
}

// Puts a stand-in `xdg-open` first on PATH that writes its arguments, one per line and then an
// end mark, to a pipe the test reads.
class FakeOpener {
public:
    // Members are initialized in declaration order, so m_dir exists before m_fifo and NewPath make
    // use of it.
    FakeOpener() : m_fifo(m_dir.File("args.fifo")), m_path("PATH", NewPath().c_str()) {
        mkfifo(m_fifo.c_str(), 0600);
        // The braces put all output of a run behind one opening of the pipe. For a single link the
        // pipe receives the link, a newline, the end mark and another newline. The quoted "$@"
        // keeps an argument with spaces on one line.
        storetest::WriteFile(m_dir.path() / "xdg-open",
                             "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo " +
                                 std::string(kEnd) + "; } > '" + m_fifo + "'\n");
        // Without the execute permission the PATH search would pass over the script.
        std::filesystem::permissions(m_dir.path() / "xdg-open", std::filesystem::perms::owner_all);
        // Held open for writing too, so the pipe never reports an end between runs.
        m_fd = open(m_fifo.c_str(), O_RDWR | O_NONBLOCK);
    }
    ~FakeOpener() {
        if (m_fd >= 0) close(m_fd);
    }

    /// The arguments of the next run, waiting up to a few seconds for it to write them.
    std::string Arguments() {
        const std::string end = std::string(kEnd) + "\n";
        // One run may arrive in several pieces, or may already be in the buffer from an earlier
        // read, so the loop looks for the mark before it waits.
        while (m_buffer.find(end) == std::string::npos) {
            pollfd p{m_fd, POLLIN, 0};
            // After 5 seconds without data, or on a poll error, the text so far is returned with a
            // prefix, so the comparison fails with a readable message and the test does not hang.
            // The wait starts afresh for each piece.
            if (poll(&p, 1, 5000) <= 0) return "(no run) " + m_buffer;
            char buf[512];
            ssize_t n = read(m_fd, buf, sizeof buf);
            // The descriptor is non-blocking, so read can return -1; nothing is appended then and
            // the loop polls again.
            if (n > 0) m_buffer.append(buf, static_cast<size_t>(n));
        }
        size_t at = m_buffer.find(end);
        std::string args = m_buffer.substr(0, at);
        // Removes this run together with its mark and keeps any bytes of a later run for the next
        // call.
        m_buffer.erase(0, at + end.size());
        return args;
    }

private:
    // Needed because the pipe gives no end of file between runs. An argument ending in this text
    // would cut the result short.
    static constexpr const char* kEnd = "--end-of-arguments--";
    std::string NewPath() const {
        // The old entries stay behind the folder so that other programs can still be found; a
        // plain default is used when PATH is unset.
        const char* old = getenv("PATH");
        return m_dir.path().string() + ":" + (old ? old : "/usr/bin:/bin");
    }
    storetest::TempDir m_dir;
    std::string m_fifo;
    storetest::ScopedEnv m_path;
    int m_fd = -1;
    std::string m_buffer;
};

TEST(DeviceDesktop, LinksAndSharesGoToXdgOpenAsOneArgument) {
    FakeOpener opener;
    host::World world;
    Device& device = world.Get<Device>();
    device.SetHeadless(false);

    // Shell syntax in a link is only text when no shell is involved.
    const std::string url = "https://x.com/a;b$(reboot)&c='d'";
    // An ASSERT, because after a failed start nothing is written and Arguments would wait out its
    // full 5 seconds.
    ASSERT_TRUE(device.OpenURL(url));
    EXPECT_EQ(opener.Arguments(), url + "\n");

    storetest::TempDir files;
    const std::string report = files.File("Share/Report Income.csv");
    storetest::WriteFile(report, "x");
    host::LogCapture log;
    ASSERT_TRUE(device.Share(report, "model", "text/*", true));
    // The opener is given the folder that holds the report, while the path of the file itself goes
    // to the log.
    EXPECT_EQ(opener.Arguments(), files.File("Share") + "\n");
    EXPECT_EQ(log.Count(report), 1);
    world.RunFrame(1.f / 60.f);
}

TEST(DeviceDesktop, AMissingOpenerIsReportedNotFatal) {
    storetest::TempDir empty;
    // The folder is empty, so the search for xdg-open finds nothing.
    storetest::ScopedEnv path("PATH", empty.path().c_str());
    host::World world;
    Device& device = world.Get<Device>();
    device.SetHeadless(false);
    host::LogCapture log;
    EXPECT_FALSE(device.OpenURL("https://example.com"));
    EXPECT_EQ(log.Count("xdg-open"), 1);
    // A link that could not be handed over must not be listed as opened.
    EXPECT_TRUE(device.openedURLs().empty());
}

TEST(DeviceFacts, LanguageComesFromTheLocale) {
    // The language code before any underscore, dot or at sign decides, whatever its letter case:
    // "pt_BR.UTF-8@euro" is looked up as pt. C, POSIX and an empty locale count as English, and an
    // unlisted code gives Unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"fr_FR.UTF-8", "French"},
        {"de", "German"},
        {"pt_BR.UTF-8@euro", "Portuguese"},
        {"th_TH", "Thai"},
        {"zh_CN.GB2312", "Chinese"},
        {"ID_id", "Indonesian"},
        {"C", "English"},
        {"C.UTF-8", "English"},
        {"POSIX", "English"},
        {"", "English"},
        {"xx_YY", "Unknown"},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(Device::LanguageFromLocale(locale), language) << locale;

    // Cleared because LC_ALL outranks the other two, and a value from the machine running the test
    // would decide the result.
    storetest::ScopedEnv all("LC_ALL", nullptr);
    storetest::ScopedEnv messages("LC_MESSAGES", "vi_VN.UTF-8");
    storetest::ScopedEnv lang("LANG", "ko_KR.UTF-8");
    {
        host::World world;
        EXPECT_EQ(world.Get<Device>().systemLanguage(), "Vietnamese");  // messages win over LANG
    }
    storetest::ScopedEnv noMessages("LC_MESSAGES", nullptr);
    // A new World for the new setting, so the check holds even if a Device keeps the language it
    // found first.
    host::World world;
    EXPECT_EQ(world.Get<Device>().systemLanguage(), "Korean");
}

TEST(DeviceFacts, VersionModelAndDataFolder) {
    storetest::TempDir dir;
    storetest::ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
    host::World world;
    Device& device = world.Get<Device>();
    EXPECT_EQ(device.version(), SLOPELINE_VERSION);
    EXPECT_FALSE(device.deviceModel().empty());
    device.SetDeviceModel("Pixel 7");
    EXPECT_EQ(device.deviceModel(), "Pixel 7");

    EXPECT_EQ(device.persistentDataPath(), dir.File("slopeline"));
    // The test never creates this folder, so Device must have done so by the time it returned the
    // path.
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("slopeline")));
    // An explicit path replaces the derived one and loses its trailing slash; setting an empty
    // path afterwards brings the derived one back.
    device.SetPersistentDataPath("/data/user/0/game/files/");
    EXPECT_EQ(device.persistentDataPath(), "/data/user/0/game/files");
    device.SetPersistentDataPath("");
    EXPECT_EQ(device.persistentDataPath(), dir.File("slopeline"));
}

TEST(DeviceFacts, DataFolderFallsBackToTheHomeFolder) {
    storetest::TempDir home;
    // The XDG base directory rules tell programs to ignore a relative path here, so the folder has
    // to come from HOME.
    storetest::ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
    storetest::ScopedEnv homeEnv("HOME", home.path().c_str());
    host::World world;
    EXPECT_EQ(world.Get<Device>().persistentDataPath(), home.File(".local/share/slopeline"));
}

TEST(ScreenResolution, RequestsAreRecordedForTheFrontend) {
    host::World world;
    host::Screen& screen = world.Get<host::Screen>();
    screen.SetSize(1080, 1920, 480.f);
    EXPECT_TRUE(screen.SetResolution(733, 1304, true, 60));
    EXPECT_EQ(screen.width(), 1080);  // unchanged until the frontend applies it
    ASSERT_TRUE(screen.resolutionRequest().has_value());
    EXPECT_EQ(*screen.resolutionRequest(), (host::ResolutionRequest{733, 1304, true, 60}));

    host::LogCapture log;
    // Zero, negative and oversized values are each refused with a log line. None may replace the
    // pending request, which is still returned below.
    EXPECT_FALSE(screen.SetResolution(0, 100, false));
    EXPECT_FALSE(screen.SetResolution(100, -1, false));
    EXPECT_FALSE(screen.SetResolution(100000, 100, false));
    EXPECT_EQ(log.Count("refused resolution"), 3);
    // Taking the request also clears it, so it is handed over once.
    EXPECT_EQ(screen.TakeResolutionRequest(), (host::ResolutionRequest{733, 1304, true, 60}));
    EXPECT_FALSE(screen.resolutionRequest().has_value());
}

}  // namespace
