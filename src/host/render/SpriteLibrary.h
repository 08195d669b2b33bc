#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/Sprite.h"
#include "host/object/World.h"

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
    /// Reads and adds one list file through the World's resources ("Sprites/Common"), with
    /// their path checks and size cap.
    bool LoadContentFile(std::string_view path);
    /// Every "*.json" list of a content folder ("Sprites"), in name order, through the
    /// World's resources. Returns how many files failed (the good ones are still added); a
    /// folder that cannot be read counts as one.
    int LoadContentFolder(std::string_view folder);

    /// The sprite with that name, or nullptr.
    const Sprite* Find(std::string_view name) const;
    size_t count() const { return m_sprites.size(); }
    std::vector<std::string> Names() const;

private:
    std::vector<std::unique_ptr<Sprite>> m_sprites;
    std::map<std::string, const Sprite*, std::less<>> m_byName;
};

}  // namespace host
