/*
 * Turns JSON text into animator controllers and registers them by name. A folder load calls
 * LoadFile for each file, LoadFile passes the text to LoadJson, and LoadJson parses it and ends in
 * Add, where the controller gets its owner and its index entry. A failure at any step gives
 * nullptr and leaves the controllers added earlier in place.
 */
#include "host/AnimatorLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/Log.h"
#include "host/SpriteLibrary.h"

namespace host {

const AnimatorController* AnimatorLibrary::Add(std::unique_ptr<AnimatorController> c) {
    if (!c || c->name().empty()) {
        Log::Error("AnimatorLibrary: a controller needs a name");
        return nullptr;
    }
    if (m_byName.count(c->name())) {
        Log::Error("AnimatorLibrary: controller '" + c->name() + "' is already loaded");
        return nullptr;
    }
    // The vector holds unique_ptrs, so its growth moves only those and the plain pointer indexed
    // in m_byName stays valid.
    m_controllers.push_back(std::move(c));
    const AnimatorController* p = m_controllers.back().get();
    m_byName.emplace(p->name(), p);
    return p;
}

const AnimatorController* AnimatorLibrary::LoadJson(std::string_view text, const std::string& file,
                                                    const std::string& defaultName) {
    auto c = AnimatorController::Parse(text, file, defaultName, World().Find<SpriteLibrary>());
    if (!c) return nullptr;
    // Add would refuse the duplicate too, but checking here lets the log line name the file.
    if (m_byName.count(c->name())) {
        Log::Error(file + ": controller '" + c->name() + "' is already loaded from another file");
        return nullptr;
    }
    return Add(std::move(c));
}

const AnimatorController* AnimatorLibrary::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot be read");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return LoadJson(ss.str(), path, std::filesystem::path(path).stem().string());
}

bool AnimatorLibrary::LoadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<std::string> files;
    // If the folder cannot be opened, the iterator starts at the end with ec set, so the loop is
    // skipped and the check below reports it.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    if (ec) {
        Log::Error(folder + ": cannot be read (" + ec.message() + ")");
        return false;
    }
    // Directory order is unspecified; sorting fixes which of two files with the same controller
    // name wins.
    std::sort(files.begin(), files.end());
    bool ok = true;
    // LoadFile stands left of && so that it still runs after an earlier failure.
    for (const auto& f : files) ok = (LoadFile(f) != nullptr) && ok;
    return ok;
}

const AnimatorController* AnimatorLibrary::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

}  // namespace host
