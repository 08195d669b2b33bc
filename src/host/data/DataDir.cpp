/*
 * Picks a per-user folder for game data, creates it and returns its path. An absolute
 * XDG_DATA_HOME wins, then the home folder, then the temporary folder. A failure to create the
 * folder is logged and the path is still returned, so callers can't take it as proof that the
 * folder exists.
 */
#include "host/data/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "host/object/Log.h"

namespace host {

namespace {

std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
    // No usable HOME (services, stripped environments): ask the user database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd pw{};
    passwd* result = nullptr;
    // A user with no entry gives 0 with a null result, so both are checked. pw_dir points into
    // buf, and the returned string copies it before buf goes.
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &result) == 0 && result && result->pw_dir &&
        result->pw_dir[0] == '/')
        return result->pw_dir;
    return {};
}

}  // namespace

std::string DefaultDataDir() {
    std::filesystem::path base;
    // Relative values are to be ignored by the XDG rules.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else if (std::string home = HomeDir(); !home.empty()) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        std::error_code tmpError;
        // The error_code overload reports a failure instead of throwing.
        base = std::filesystem::temp_directory_path(tmpError);
        if (tmpError) base = "/tmp";
        Log::Warning("No home folder found; keeping game data under " + base.string());
    }
    std::filesystem::path dir = base / "slopeline";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) Log::Warning("Cannot create data folder " + dir.string() + ": " + ec.message());
    std::string out = dir.string();
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

}  // namespace host
