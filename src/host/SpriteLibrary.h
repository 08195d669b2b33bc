#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Sprite.h"
#include "host/World.h"

namespace host {

/// Owns every sprite of a World by name. Sprites are never removed while the World lives,
/// so components and records may keep plain pointers to them.
class SpriteLibrary : public Service {
public:
    explicit SpriteLibrary(host::World& w) : Service(w) {}

    /// Adds one sprite. Refused (nullptr, one log line) when the name is empty or taken.
    const Sprite* Add(Sprite sprite);
    /// Adds every sprite of a list file's text. All or nothing: a bad file, or a name
    /// already in the library, adds none and logs one line naming the file and field.
    bool LoadJson(std::string_view text, const std::string& file);
    /// Reads and adds one list file from disk.
    bool LoadFile(const std::string& path);
    /// Every "*.json" file of a folder, in name order. False when any file failed
    /// (the good ones are still added) or the folder cannot be read.
    bool LoadFolder(const std::string& folder);

    /// The sprite with that name, or nullptr.
    const Sprite* Find(std::string_view name) const;
    size_t count() const { return m_sprites.size(); }
    std::vector<std::string> Names() const;

private:
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::map<std::string, const Sprite*, std::less<>> m_byName;
};

}  // namespace host
