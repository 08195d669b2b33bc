/*
 * Takes controllers in as ready objects, JSON text, single files or whole folders and indexes them
 * by name. The loaders form a chain: the folder call runs the file call for each path, which hands
 * its text to the JSON call, and that ends in Add. So Add is where ownership and the name index
 * change, and they change together.
 */
#include "host/render/AnimatorLibrary.h"

#include <optional>

#include "host/object/Log.h"
#include "host/data/Resources.h"
#include "host/render/SpriteLibrary.h"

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
    m_controllers.push_back(std::move(c));
    // The name is read through the stored object from here on, because the move has left c null.
    const AnimatorController* p = m_controllers.back().get();
    m_byName.emplace(p->name(), p);
    return p;
}

const AnimatorController* AnimatorLibrary::LoadJson(std::string_view text, const std::string& file,
                                                    const std::string& defaultName) {
    auto c = AnimatorController::Parse(text, file, defaultName, World().Find<SpriteLibrary>());
    if (!c) return nullptr;
    // Checked here as well as in Add so that the log line can name the file at fault.
    if (m_byName.count(c->name())) {
        Log::Error(file + ": controller '" + c->name() + "' is already loaded from another file");
        return nullptr;
    }
    return Add(std::move(c));
}

const AnimatorController* AnimatorLibrary::LoadContentFile(std::string_view path) {
    std::optional<std::string> text = World().Get<Resources>().ReadOnce(path);
    if (!text) return nullptr;
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path becomes the
    // default name.
    return LoadJson(*text, "content/" + std::string(path), std::string(path.substr(path.rfind('/') + 1)));
}

int AnimatorLibrary::LoadContentFolder(std::string_view folder) {
    return World().Get<Resources>().LoadEach(
        folder, ".json", [this](const std::string& path) { return LoadContentFile(path) != nullptr; });
}

const AnimatorController* AnimatorLibrary::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

}  // namespace host
