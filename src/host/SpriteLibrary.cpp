/*
 * Reads sprite lists from JSON and indexes the sprites by name for lookup. Folder loads go through
 * LoadFile to LoadJson, which parses a whole list before passing its sprites to Add. Each list is
 * accepted or refused separately, so one bad file does not stop the rest of the folder.
 */
#include "host/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/Log.h"

namespace host {

const Sprite* SpriteLibrary::Add(Sprite sprite) {
    if (sprite.name().empty()) {
        Log::Error("SpriteLibrary: a sprite needs a name");
        return nullptr;
    }
    if (m_byName.count(sprite.name())) {
        Log::Error("SpriteLibrary: sprite '" + sprite.name() + "' is already loaded");
        return nullptr;
    }
    // Each sprite gets its own heap object, so pointers handed out earlier survive growth of the
    // vector.
    m_sprites.push_back(std::make_unique<Sprite>(std::move(sprite)));
    const Sprite* p = m_sprites.back().get();
    m_byName.emplace(p->name(), p);
    return p;
}

bool SpriteLibrary::LoadJson(std::string_view text, const std::string& file) {
    std::vector<Sprite> parsed;
    if (!Sprite::ParseList(text, file, parsed)) return false;
    // All names are checked before the first Add, because a clash found midway would leave part of
    // the list in the library.
    for (const Sprite& s : parsed) {
        if (m_byName.count(s.name())) {
            Log::Error(file + ": sprite '" + s.name() + "' is already loaded from another file");
            return false;
        }
    }
    for (Sprite& s : parsed) Add(std::move(s));
    return true;
}

bool SpriteLibrary::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error(path + ": cannot be read");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return LoadJson(ss.str(), path);
}

bool SpriteLibrary::LoadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<std::string> files;
    // A folder that cannot be opened gives an end iterator and sets ec, so the loop does nothing
    // and the error is reported below.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path().string());
    if (ec) {
        Log::Error(folder + ": cannot be read (" + ec.message() + ")");
        return false;
    }
    // Sorting makes the load order, and so the winner of a name clash between files, independent
    // of the file system.
    std::sort(files.begin(), files.end());
    bool ok = true;
    // LoadFile comes first in the && so that later files load even after a failure.
    for (const auto& f : files) ok = LoadFile(f) && ok;
    return ok;
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    // The map iterates in key order, so the names come out sorted.
    for (const auto& [n, s] : m_byName) out.push_back(n);
    return out;
}

}  // namespace host
