/*
 * Keeps sprites by name: a vector owns them and a sorted map points to them for lookup. Loading
 * narrows from a folder to its files, from a file to its text and from the text to parsed sprites,
 * which end in Add, the one place that changes both containers.
 */
#include "host/render/SpriteLibrary.h"

#include <optional>

#include "host/object/Log.h"
#include "host/data/Resources.h"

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
    // Each sprite has its own heap allocation, so its address holds when the vector grows. The
    // argument is moved from here, hence the map key is read through the stored pointer.
    m_sprites.push_back(std::make_unique<Sprite>(std::move(sprite)));
    const Sprite* p = m_sprites.back().get();
    m_byName.emplace(p->name(), p);
    return p;
}

bool SpriteLibrary::LoadJson(std::string_view text, const std::string& file) {
    std::vector<Sprite> parsed;
    if (!Sprite::ParseList(text, file, parsed)) return false;
    // Checked before the first Add, so a clash with a loaded sprite leaves the library as it was.
    for (const Sprite& s : parsed) {
        if (m_byName.count(s.name())) {
            Log::Error(file + ": sprite '" + s.name() + "' is already loaded from another file");
            return false;
        }
    }
    for (Sprite& s : parsed) Add(std::move(s));
    return true;
}

bool SpriteLibrary::LoadContentFile(std::string_view path) {
    std::optional<std::string> text = World().Get<Resources>().ReadOnce(path);
    return text && LoadJson(*text, "content/" + std::string(path));
}

int SpriteLibrary::LoadContentFolder(std::string_view folder) {
    return World().Get<Resources>().LoadEach(
        folder, ".json", [this](const std::string& path) { return LoadContentFile(path); });
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteLibrary::Names() const {
    std::vector<std::string> out;
    for (const auto& [n, s] : m_byName) out.push_back(n);
    return out;
}

}  // namespace host
