#include "ui/Localization.h"

#include <charconv>
#include <unordered_set>

#include "host/object/Log.h"
#include "host/data/Resources.h"
#include "host/object/World.h"

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string Trim(std::string_view s) {
    size_t first = s.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(kWhiteSpace);
    return std::string(s.substr(first, last - first + 1));
}

// Translators write a line break inside a value as the two characters '\' 'n'. One pass
// that copies forward, so a long value costs its length, not its length times its breaks.
void ReplaceLineBreaks(std::string& value) {
    size_t out = 0;
    for (size_t in = 0; in < value.size(); ++in, ++out) {
        if (value[in] == '\\' && in + 1 < value.size() && value[in + 1] == 'n') {
            value[out] = '\n';
            ++in;
        } else {
            value[out] = value[in];
        }
    }
    value.resize(out);
}

}  // namespace

std::string_view LanguageName(Language lan) {
    switch (lan) {
        case Language::English:
            return "English";
        case Language::French:
            return "French";
        case Language::German:
            return "German";
        case Language::Spanish:
            return "Spanish";
        case Language::Russian:
            return "Russian";
        case Language::Indonesian:
            return "Indonesian";
        case Language::Vietnamese:
            return "Vietnamese";
        case Language::Thai:
            return "Thai";
        case Language::Korean:
            return "Korean";
        case Language::Chinese:
            return "Chinese";
    }
    return {};
}

Localization::Localization() = default;

Localization& Localization::Instance() {
    if (!s_instance) s_instance = std::make_unique<Localization>();
    return *s_instance;
}

void Localization::DestroyInstance() { s_instance.reset(); }

void Localization::SetLanguage(host::World& world, Language lan) {
    m_localizedText.clear();
    m_usedLanguage = lan;
    ReLoadData(world, lan);
}

void Localization::ReLoadData(host::World& world, Language lan) {
    m_loadProblems = 1;  // until the file is found
    std::string_view name = LanguageName(lan);
    if (name.empty()) {
        host::Log::Error("[Localization] Missing language pack " + std::to_string(static_cast<int>(lan)));
        return;
    }
    std::string path = "Localizations/" + std::string(name);
    host::Resources& resources = world.Get<host::Resources>();
    std::shared_ptr<const host::TextAsset> asset = resources.Load(path);
    if (!asset) {
        host::Log::Error("[Localization] Missing language pack " + std::string(name));
        return;
    }
    m_loadProblems = 0;
    Parse(asset->text, path);
    // The texts now live in the dictionary; the file's copy is not needed any more.
    resources.Unload(path);
}

std::string_view Localization::GetText(std::string_view key) const {
    auto it = m_localizedText.find(key);
    return it == m_localizedText.end() ? key : std::string_view(it->second);
}

std::string_view Localization::NumberToString(long long value) {
    auto [end, ec] =
        std::to_chars(m_numberCharArray.data(), m_numberCharArray.data() + MAX_NUMBER_LENGTH, value);
    if (ec != std::errc()) return {};
    return std::string_view(m_numberCharArray.data(), static_cast<size_t>(end - m_numberCharArray.data()));
}

void Localization::Problem(const std::string& line) {
    ++m_loadProblems;
    host::Log::Warning(line);
}

void Localization::Parse(std::string_view text, const std::string& source) {
    // Editors on some systems save a byte-order mark; it must not become part of the first key.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());

    std::string builder;
    builder.reserve(128);
    std::string key;
    std::unordered_set<std::string> keysInFile;
    EParseFileSteps step = EParseFileSteps::ReadID;
    size_t added = 0;

    for (char c : text) {
        if (step == EParseFileSteps::ReadID) {
            if (c != DELIMITER) {
                builder.push_back(c);
                continue;
            }
            key = Trim(builder);
            builder.clear();
            step = EParseFileSteps::ReadValue;
            // A line feed left inside the key means earlier lines had no '='. Without this
            // they would swallow the next key and hide its text.
            if (size_t lf = key.rfind(LINE_END); lf != std::string::npos) {
                Problem("[Localization] Skipped text without '=' in " + source + " before key \"" +
                        Trim(std::string_view(key).substr(lf + 1)) + "\": \"" +
                        Trim(std::string_view(key).substr(0, key.find(LINE_END))) + "\"");
                key = Trim(std::string_view(key).substr(lf + 1));
            }
        } else {
            if (c != LINE_END) {
                builder.push_back(c);
                continue;
            }
            std::string value = Trim(builder);
            builder.clear();
            ReplaceLineBreaks(value);
            // Thai would need its combining marks repositioned for the renderer; no platform we
            // run on offers that service and no Thai pack ships, so values are kept as written.
            step = EParseFileSteps::ReadID;
            // The line feed starts the next key; trimming removes it there.
            builder.push_back(c);

            if (key.empty()) {
                Problem("[Localization] Skipped a text without a key in " + source);
            } else if (!keysInFile.insert(key).second) {
                Problem("[Localization] Duplicate key \"" + key + "\" in " + source +
                        ", the first text is kept");
            } else {
                // A later load of the same language refreshes texts loaded before.
                m_localizedText.insert_or_assign(std::move(key), std::move(value));
                ++added;
            }
        }
    }

    std::string rest = Trim(builder);
    if (step == EParseFileSteps::ReadValue) rest = key + DELIMITER + rest;
    if (!rest.empty())
        Problem("[Localization] Ignored text after the last line feed in " + source + ": \"" + rest + "\"");
    if (added == 0) Problem("[Localization] No texts in " + source);
}
