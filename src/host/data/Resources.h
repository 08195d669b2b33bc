#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/object/World.h"

namespace host {

/// A text (or raw bytes) asset read from the content folder.
struct TextAsset {
    std::string path;  // as asked for, without extension
    std::string text;
};

/// An asynchronous load. It completes on a later frame; poll isDone() once per frame.
class ResourceRequest {
public:
    /// An empty request counts as done with nothing found.
    ResourceRequest() = default;

    bool isDone() const { return !m_state || m_state->done; }
    float progress() const { return isDone() ? 1.f : 0.f; }
    /// The asset once done; null while loading and when nothing was found.
    std::shared_ptr<const TextAsset> asset() const { return m_state ? m_state->asset : nullptr; }
    /// The asset's text once done and found.
    std::optional<std::string> text() const;
    std::string path() const { return m_state ? m_state->path : std::string(); }

private:
    friend class Resources;
    struct State {
        std::string path;
        uint64_t issuedTick = 0;
        bool refused = false;
        bool done = false;
        std::shared_ptr<const TextAsset> asset;
    };
    explicit ResourceRequest(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    std::shared_ptr<State> m_state;
};

/// Assets by path from the content folder ("Localizations/English" finds
/// Localizations/English.txt, .json, .csv or .bytes, in that order), plus object templates
/// registered by path. Paths that are absolute, contain "..", backslashes or control
/// characters, or lead outside the content folder are refused with one log line.
class Resources : public Service {
public:
    explicit Resources(host::World& w);

    /// The content folder: SLOPELINE_CONTENT_DIR when set, else the source tree's content/.
    const std::string& root() const { return m_root; }
    /// Uses another content folder (drops every loaded asset).
    void SetRoot(std::string dir);

    /// Loads (or returns the already loaded) asset; null when missing or refused.
    std::shared_ptr<const TextAsset> Load(std::string_view path);
    /// The asset's text; nullopt when missing or refused.
    std::optional<std::string> LoadText(std::string_view path);
    /// Whether an asset is there for `path` (without loading it or logging its absence).
    bool Exists(std::string_view path) const;
    /// Starts a load that completes at the start of a later frame.
    ResourceRequest LoadTextAsync(std::string_view path);

    /// Registers a template under a path (replacing one already there). False when the path is refused.
    bool RegisterTemplate(std::string_view path, ObjectTemplate tpl);
    /// The template registered under `path`, or null.
    const ObjectTemplate* LoadTemplate(std::string_view path) const;

    /// Forgets a loaded asset (holders keep their copy alive).
    void Unload(std::string_view path);
    /// Forgets every loaded asset that nobody outside holds any more.
    void UnloadUnused();
    bool IsLoaded(std::string_view path) const { return m_loaded.count(std::string(path)) != 0; }
    size_t loadedCount() const { return m_loaded.size(); }
    size_t pendingCount() const { return m_pending.size(); }

    /// The file for `path` + the first of `extensions` that exists under the root, for loaders of
    /// other kinds (sounds). Logs and returns nullopt for a refused path; nullopt when missing.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<std::string_view> extensions) const;
    /// The assets of a folder ("Sprites") held in files ending in `extension` (".json"), as
    /// asset paths ("Sprites/Common") in name order. Nullopt, with one log line, when the
    /// folder is refused, leads outside the content folder or cannot be read. Each asset
    /// still passes Load's checks when it is loaded.
    std::optional<std::vector<std::string>> List(std::string_view folder, std::string_view extension) const;
    /// For loaders that build records of their own from a file's text: the text of `path`,
    /// let go again at once; nullopt, with one error line naming the file, when unreadable.
    std::optional<std::string> ReadOnce(std::string_view path);
    /// Calls `load` for every asset of `folder` held in files ending in `extension`; returns
    /// how many failed (1 when the folder itself cannot be listed).
    int LoadEach(std::string_view folder, std::string_view extension,
                 const std::function<bool(const std::string&)>& load) const;
    /// Whether `path` has the shape of an asset path (no root, no "..", no backslash, no control
    /// characters, no empty components). `why` receives the reason when it has not.
    static bool IsValidPath(std::string_view path, std::string* why = nullptr);

    /// Largest asset file read; bigger files are refused.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    void OnFrameBegin() override;

private:
    std::shared_ptr<const TextAsset> LoadChecked(const std::string& path);

    std::string m_root;
    std::map<std::string, std::shared_ptr<const TextAsset>> m_loaded;
    std::map<std::string, ObjectTemplate> m_templates;
    std::vector<std::shared_ptr<ResourceRequest::State>> m_pending;
    uint64_t m_tick = 0;
};

}  // namespace host
