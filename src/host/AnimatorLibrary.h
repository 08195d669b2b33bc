#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/AnimatorController.h"
#include "host/World.h"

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
    /// Reads one controller file; its default name is the file name without ".json".
    const AnimatorController* LoadFile(const std::string& path);
    /// Every "*.json" of a folder, in name order. False when any failed or the folder
    /// cannot be read (the good ones are still added).
    bool LoadFolder(const std::string& folder);

    const AnimatorController* Find(std::string_view name) const;
    size_t count() const { return m_controllers.size(); }

private:
    std::vector<std::unique_ptr<AnimatorController>> m_controllers;
    std::map<std::string, const AnimatorController*, std::less<>> m_byName;
};

}  // namespace host
