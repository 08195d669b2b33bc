/*
 * Answers questions about the machine and user, and passes links and shared files to the desktop.
 * Model and language are worked out once at construction from a system file and the locale
 * variables. OpenURL and Share check their input first, then start a helper through Launch unless
 * headless, and record the request only if that succeeded. Launch does not wait for the helper:
 * its process id goes into a list that Reap clears out at the end of a frame and on destruction.
 */
#include "host/platform/Device.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "host/data/DataDir.h"
#include "host/object/Log.h"

extern char** environ;

namespace host {

namespace {

constexpr size_t kMaxURLLength = 2048;

std::string Trim(std::string s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Takes the first line of the file, trimmed. An unreadable file, an empty line, 128 bytes or more,
// or a control character gives the fallback name. Bytes from 0x80 up are let through, so UTF-8
// names survive.
std::string ReadMachineModel() {
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string line;
    if (in && std::getline(in, line)) {
        line = Trim(line);
        bool printable = !line.empty() && line.size() < 128;
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20) printable = false;
        if (printable) return line;
    }
    return "Linux PC";
}

std::string LocaleFromEnvironment() {
    // The order the C library uses to pick the language of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && v[0] != '\0') return v;
    return {};
}

bool IsURLCharacter(unsigned char c) {
    if (std::isalnum(c)) return true;
    // Unreserved, reserved and the percent sign; nothing a launcher could misread.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// Makes refused input fit for one log line: at most 200 bytes, with control and non-ASCII bytes,
// line breaks included, turned into '?'.
std::string Printable(std::string_view text) {
    std::string out(text.substr(0, 200));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return out;
}

}  // namespace

int Device::dayOfMonth() const {
    // A day that was set wins over both the headless default and the clock.
    if (m_dayOfMonth > 0) return m_dayOfMonth;
    if (m_headless) return 1;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) return 1;
    return local.tm_mday;
}

Device::Device(host::World& w)
    : Service(w),
      m_model(ReadMachineModel()),
      m_language(LanguageFromLocale(LocaleFromEnvironment())),
      m_version(SLOPELINE_VERSION) {}

Device::~Device() { Reap(); }

std::string Device::LanguageFromLocale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
    // Only the part before territory, encoding or modifier counts: "pt_BR.UTF-8" is cut to "pt"
    // and gives "Portuguese". With none of these marks, as in "fr", the end is npos and the whole
    // text is kept.
    size_t end = locale.find_first_of("_.@");
    std::string code(locale.substr(0, end));
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, const char*> kLanguages[] = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
        {"da", "Danish"},     {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
        {"fo", "Faroese"},    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
        {"el", "Greek"},      {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
        {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
        {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
        {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
        {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
    };
    for (const auto& [iso, name] : kLanguages)
        if (code == iso) return name;
    return "Unknown";
}

// Strips every trailing slash, so "/data/saves//" becomes "/data/saves", but a lone "/" stays as
// the root.
std::string Device::persistentDataPath() const {
    std::string path = m_dataPath.empty() ? DefaultDataDir() : m_dataPath;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

void Device::SetPersistentDataPath(std::string path) { m_dataPath = std::move(path); }

bool Device::IsAllowedURL(std::string_view url, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (url.empty()) return refuse("empty link");
    if (url.size() > kMaxURLLength) return refuse("link too long");
    for (char ch : url)
        if (!IsURLCharacter(static_cast<unsigned char>(ch))) return refuse("character not allowed in a link");
    size_t colon = url.find(':');
    if (colon == std::string_view::npos) return refuse("no scheme");
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return refuse("only http and https links are opened");
    std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") return refuse("no host");
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    if (authority.empty() || authority.front() == '@' || authority.front() == ':') return refuse("no host");
    return true;
}

bool Device::OpenURL(std::string_view url) {
    std::string why;
    if (!IsAllowedURL(url, &why)) {
        Log::Warning("OpenURL refused '" + Printable(url) + "': " + why);
        return false;
    }
    std::string link(url);
    if (!m_headless && !Launch({"xdg-open", link})) return false;
    m_openedURLs.push_back(std::move(link));
    return true;
}

bool Device::Share(const std::string& filePath, const std::string& message, const std::string& mimeType,
                   bool chooser) {
    // The error_code forms of the filesystem calls keep a failed lookup from throwing; it then
    // counts as no file.
    std::error_code ec;
    if (filePath.empty() || !std::filesystem::is_regular_file(filePath, ec)) {
        Log::Warning("Share refused: no file at '" + Printable(filePath) + "'");
        return false;
    }
    std::filesystem::path absolute = std::filesystem::absolute(filePath, ec);
    if (ec) absolute = filePath;
    if (!m_headless) {
        Log::Info("Share: " + absolute.string());
        // The desktop has no share sheet; showing the file's folder lets the user pass it on.
        if (!Launch({"xdg-open", absolute.parent_path().string()})) return false;
    }
    m_shared.push_back(ShareRequest{absolute.string(), message, mimeType, chooser});
    return true;
}

bool Device::Launch(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // The array only borrows the strings of argv, which outlive the spawn call. It must end in a
    // null pointer, pushed below.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with no blocked signals and default handling of the ones games ignore.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // The mask and the default-signal set take effect only with these flags.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number itself rather than through errno, hence strerror(rc).
    if (rc != 0) {
        Log::Warning("Could not start " + argv[0] + ": " + std::strerror(rc));
        return false;
    }
    m_children.push_back(pid);
    return true;
}

// Asks about each child without blocking. waitpid returns 0 for one still running, which stays
// listed for a later pass. ECHILD means there is no such child left to wait for, so its id is
// dropped as well.
void Device::Reap() {
    std::erase_if(m_children, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void Device::OnEndOfFrame() {
    if (!m_children.empty()) Reap();
}

}  // namespace host
