#pragma once

#include <string>

namespace host {

/// File name of the preferences store inside the data folder.
inline constexpr const char* kPrefsFileName = "prefs.sqlite3";

/// Per-user data folder, with a trailing '/': `$XDG_DATA_HOME/slopeline/`, else
/// `~/.local/share/slopeline/`. Created on demand; a folder that cannot be made is logged once per call.
std::string DefaultDataDir();

}  // namespace host
