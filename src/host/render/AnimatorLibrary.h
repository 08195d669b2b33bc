#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/render/AnimatorController.h"
#include "host/object/World.h"

namespace host {

/// Owns every animator controller of a World by name; controllers are never removed
/// while the World lives, so Animators and records may keep plain pointers to them.
/// Sprites named by states are looked up in the World's SpriteLibrary, so load the
/// sprites first.
class AnimatorLibrary : public Service {
public:
    explicit AnimatorLibrary(host::World& w) : Service(w) {}

    /// Adds a controller; refused (nullptr, one log line) when its name is empty or taken.
    const AnimatorController* Add(std::unique_ptr<AnimatorController> c);
    /// Reads one controller from JSON text; its name is "name" or else `defaultName`.
    const AnimatorController* LoadJson(std::string_view text, const std::string& file,
                                       const std::string& defaultName);
    /// Reads one controller through the World's resources ("Animators/Laser"), with their
    /// path checks and size cap; its default name is the asset's name ("Laser").
    const AnimatorController* LoadContentFile(std::string_view path);
    /// Every "*.json" controller of a content folder ("Animators"), in name order, through
    /// the World's resources. Returns how many files failed (the good ones are still added);
    /// a folder that cannot be read counts as one.
    int LoadContentFolder(std::string_view folder);

    const AnimatorController* Find(std::string_view name) const;
    size_t count() const { return m_controllers.size(); }

private:
    std::vector<std::unique_ptr<AnimatorController>> m_controllers;
    std::map<std::string, const AnimatorController*, std::less<>> m_byName;
};

}  // namespace host
