/*
 * Loads text assets from a content folder by relative path, caches them, and keeps registered
 * object templates under the same path rules. A text load passes IsValidPath, then Resolve, which
 * tries the known extensions and rejects links that lead out of the folder; LoadChecked then reads
 * the file and stores it in m_loaded. Asynchronous requests wait in m_pending until the next
 * OnFrameBegin, which does the reading itself. Entries stay cached until they are unloaded or the
 * root changes.
 */
#include "host/data/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/object/Log.h"

namespace host {

namespace {

constexpr size_t kMaxPathLength = 512;
// The files a text asset may be held in, in the order they are looked for.
const std::initializer_list<std::string_view> kTextExtensions = {".txt", ".json", ".csv", ".bytes"};

std::string DefaultRoot() {
    if (const char* env = std::getenv("SLOPELINE_CONTENT_DIR"); env && env[0] != '\0') return env;
    return std::string(SLOPELINE_SOURCE_DIR) + "/content";
}

// Whether `p` is `root` or lies below it; both already canonical.
bool IsUnder(const std::filesystem::path& root, const std::filesystem::path& p) {
    // Comparing whole components keeps /a/content2 from counting as below /a/content, which a
    // plain string prefix test would accept.
    auto r = root.begin(), re = root.end();
    auto i = p.begin(), ie = p.end();
    for (; r != re; ++r, ++i) {
        // A trailing separator shows up as an empty last component.
        if (r->empty() && std::next(r) == re) break;
        if (i == ie || *r != *i) return false;
    }
    return true;
}

// The path as it may appear in a log line.
std::string Printable(std::string_view path) {
    // Cutting to 120 bytes and masking control characters keep a bad path from flooding the log or
    // splitting its line.
    std::string out(path.substr(0, 120));
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

void LogRefusal(std::string_view path, const std::string& why) {
    Log::Warning("Resources: refused '" + Printable(path) + "': " + why);
}

}  // namespace

std::optional<std::string> ResourceRequest::text() const {
    auto a = asset();
    if (!a) return std::nullopt;
    return a->text;
}

Resources::Resources(host::World& w) : Service(w), m_root(DefaultRoot()) {}

void Resources::SetRoot(std::string dir) {
    m_root = std::move(dir);
    // The cache is keyed by path alone, so texts from the old folder would otherwise still be
    // served. Registered templates stay, and pending requests will read from the new folder.
    m_loaded.clear();
}

bool Resources::IsValidPath(std::string_view path, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (path.empty()) return refuse("empty path");
    if (path.size() > kMaxPathLength) return refuse("path too long");
    for (char ch : path) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return refuse("control character in path");
        if (c == '\\') return refuse("backslash in path");
    }
    if (path.front() == '/') return refuse("absolute path");
    size_t start = 0;
    // Using <= gives one more pass after a trailing slash: for "a/" start becomes 2, equal to the
    // size, and the empty part is refused. For "a/b" start ends at 4, past the size of 3.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty()) return refuse("empty path component");
        if (part == "..") return refuse("'..' in path");
        if (part == ".") return refuse("'.' in path");
        start = end + 1;
    }
    return true;
}

// Gives the canonical path of the first regular file among the extensions, in their given order.
// An absent file yields nullopt without a log line; a malformed path, or one that only leads
// outside, is logged.
std::optional<std::filesystem::path> Resources::Resolve(
    std::string_view path, std::initializer_list<std::string_view> extensions) const {
    std::string why;
    if (!IsValidPath(path, &why)) {
        LogRefusal(path, why);
        return std::nullopt;
    }
    std::error_code ec;
    std::filesystem::path root = std::filesystem::weakly_canonical(m_root, ec);
    if (ec) return std::nullopt;
    bool escaped = false;
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate =
            std::filesystem::path(m_root) / (std::string(path) + std::string(ext));
        std::filesystem::path real = std::filesystem::weakly_canonical(candidate, ec);
        if (ec) continue;
        // Symbolic links inside the content folder may not point out of it.
        if (!IsUnder(root, real)) {
            // Only noted here, because a later extension may still name a proper file inside the
            // folder.
            escaped = true;
            continue;
        }
        if (std::filesystem::is_regular_file(real, ec)) return real;
    }
    if (escaped) LogRefusal(path, "it leads outside the content folder");
    return std::nullopt;
}

std::optional<std::vector<std::string>> Resources::List(std::string_view folder,
                                                        std::string_view extension) const {
    std::string why;
    if (!IsValidPath(folder, &why)) {
        LogRefusal(folder, why);
        return std::nullopt;
    }
    std::error_code rootError, ec;
    std::filesystem::path root = std::filesystem::weakly_canonical(m_root, rootError);
    std::filesystem::path dir = std::filesystem::weakly_canonical(std::filesystem::path(m_root) / folder, ec);
    if (rootError || ec || !IsUnder(root, dir)) {
        LogRefusal(folder, "it leads outside the content folder");
        return std::nullopt;
    }
    std::vector<std::string> assets;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The name must be longer than the extension: with ".txt", a file called just ".txt" would
        // give an asset with an empty name.
        if (name.size() <= extension.size() || !name.ends_with(extension)) continue;
        std::error_code typeError;
        if (entry.is_directory(typeError)) continue;
        // Links and odd files are listed too, so that loading them is refused out loud.
        assets.push_back(std::string(folder) + "/" + name.substr(0, name.size() - extension.size()));
    }
    if (ec) {
        Log::Warning("Resources: cannot read the folder '" + Printable(folder) + "': " + ec.message());
        return std::nullopt;
    }
    std::sort(assets.begin(), assets.end());
    return assets;
}

std::shared_ptr<const TextAsset> Resources::LoadChecked(const std::string& path) {
    // A hit skips the path checks, since entries are added below only after Resolve has accepted
    // the path.
    if (auto it = m_loaded.find(path); it != m_loaded.end()) return it->second;
    auto file = Resolve(path, kTextExtensions);
    if (!file) return nullptr;
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(*file, ec);
    if (ec || size > kMaxFileBytes) {
        Log::Warning("Resources: '" + path + "' is too large or unreadable (" + file->string() + ")");
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Warning("Resources: could not read " + file->string());
        return nullptr;
    }
    auto asset = std::make_shared<const TextAsset>(TextAsset{path, std::move(text)});
    m_loaded[path] = asset;
    return asset;
}

bool Resources::Exists(std::string_view path) const {
    // IsValidPath runs first so that a malformed path is answered with false quietly; Resolve
    // alone would log it.
    return IsValidPath(path) && Resolve(path, kTextExtensions).has_value();
}

std::shared_ptr<const TextAsset> Resources::Load(std::string_view path) {
    return LoadChecked(std::string(path));
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto asset = Load(path);
    if (!asset) return std::nullopt;
    return asset->text;
}

ResourceRequest Resources::LoadTextAsync(std::string_view path) {
    auto state = std::make_shared<ResourceRequest::State>();
    state->path = std::string(path);
    state->issuedTick = m_tick;
    std::string why;
    if (!IsValidPath(path, &why)) {
        LogRefusal(path, why);
        state->refused = true;
    }
    // Refused requests are queued too, so the caller sees them finish at a frame start like the
    // others, only without an asset. The list and the returned handle share one state.
    m_pending.push_back(state);
    return ResourceRequest(std::move(state));
}

void Resources::OnFrameBegin() {
    ++m_tick;
    // Requests made during the last frame (or before the first) complete now, in order.
    std::vector<std::shared_ptr<ResourceRequest::State>> still;
    for (auto& s : m_pending) {
        // A request issued at tick 4 is met here at tick 5 and completes, so a result comes no
        // earlier than the next frame start.
        if (s->issuedTick >= m_tick) {
            still.push_back(std::move(s));
            continue;
        }
        if (!s->refused) s->asset = LoadChecked(s->path);
        // Set even when loading failed, so done means finished, not successful.
        s->done = true;
    }
    m_pending = std::move(still);
}

bool Resources::RegisterTemplate(std::string_view path, ObjectTemplate tpl) {
    std::string why;
    if (!IsValidPath(path, &why)) {
        LogRefusal(path, why);
        return false;
    }
    m_templates[std::string(path)] = std::move(tpl);
    return true;
}

const ObjectTemplate* Resources::LoadTemplate(std::string_view path) const {
    std::string why;
    if (!IsValidPath(path, &why)) {
        LogRefusal(path, why);
        return nullptr;
    }
    auto it = m_templates.find(std::string(path));
    return it == m_templates.end() ? nullptr : &it->second;
}

// Drops only the cache's reference: assets already handed out stay valid, and the next load reads
// the file again.
void Resources::Unload(std::string_view path) { m_loaded.erase(std::string(path)); }

void Resources::UnloadUnused() {
    // A count of 1 means that only the cache holds the asset; those still held by callers stay.
    std::erase_if(m_loaded, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::optional<std::string> Resources::ReadOnce(std::string_view path) {
    std::optional<std::string> text = LoadText(path);
    if (!text) {
        Log::Error("content/" + std::string(path) + ": cannot be read");
        return std::nullopt;
    }
    // LoadText returned a copy, so dropping the cached asset does not affect text.
    Unload(path);
    return text;
}

// Returns the number of failures. With three assets and one rejected by load the result is 1, and
// the other two are still passed to load; a folder that cannot be listed also counts as 1, and an
// empty one gives 0.
int Resources::LoadEach(std::string_view folder, std::string_view extension,
                        const std::function<bool(const std::string&)>& load) const {
    std::optional<std::vector<std::string>> assets = List(folder, extension);
    if (!assets) return 1;
    int failed = 0;
    for (const std::string& path : *assets) failed += load(path) ? 0 : 1;
    return failed;
}

}  // namespace host
