#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace host {
class World;
}

/// Languages the game can show. A language's member name is the name of its text file.
enum class Language : int32_t {
    English = 0,
    French = 1,
    German = 2,
    Spanish = 3,
    Russian = 4,
    Indonesian = 5,
    Vietnamese = 6,
    Thai = 7,
    Korean = 8,
    Chinese = 9,
};

/// The two states of the language-file parser.
enum class EParseFileSteps : int32_t {
    ReadID = 0,
    ReadValue = 1,
};

/// Member name of a language ("English"); empty for a value outside the enumeration.
std::string_view LanguageName(Language lan);

/// Maps text keys ("UI_GAMEOVER") to the texts of the current language. One process-wide
/// instance, created on first use; the game selects English at start-up.
///
/// A language file ("Localizations/<Language>") is a list of `key=value` lines. Keys and
/// values are trimmed, further '=' belong to the value, and "\n" written in a value is a
/// line break. Text after the last line feed is not an entry. Within one file the first
/// text of a key is kept; lines without '=' or without a key are skipped with a log line.
class Localization {
public:
    static constexpr char DELIMITER = '=';
    static constexpr char LINE_END = '\n';
    /// Room for any 64-bit number with its sign.
    static constexpr int MAX_NUMBER_LENGTH = 20;

    Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    /// The single instance; the first call creates it with no texts.
    static Localization& Instance();
    /// Forgets the instance (tests, shutdown); the next Instance() starts empty.
    static void DestroyInstance();

    /// Drops every text, then loads the file of `lan` from the World's resources.
    void SetLanguage(host::World& world, Language lan);
    /// Adds the texts of `lan`'s file. A missing file is logged and adds nothing.
    void ReLoadData(host::World& world, Language lan);
    /// The text of `key`, or the key itself when there is none (screens rely on this).
    std::string GetString(std::string_view key) const { return std::string(GetText(key)); }
    /// The same without a copy: the stored text, valid until the texts are next loaded or
    /// dropped, or `key` itself when there is none.
    std::string_view GetText(std::string_view key) const;
    /// Whether the current language has a text for `key` (content checks).
    bool HasString(std::string_view key) const { return m_localizedText.find(key) != m_localizedText.end(); }
    /// The language last selected with SetLanguage.
    Language GetCurrentLanguage() const { return m_usedLanguage; }
    /// Number of texts loaded.
    size_t Count() const { return m_localizedText.size(); }
    /// Problems the last ReLoadData logged (a missing file, lines skipped, text after the
    /// last line feed...); the content check counts them as errors.
    int LoadProblems() const { return m_loadProblems; }

    /// Digits of `value` in a buffer owned by this object, so a HUD can print its counter
    /// every frame without allocating. The view is valid until the next call.
    std::string_view NumberToString(long long value);

private:
    void Parse(std::string_view text, const std::string& source);
    void Problem(const std::string& line);

    static inline std::unique_ptr<Localization> s_instance;

    Language m_usedLanguage = Language::English;
    // Looked up by a view of the key, without making a text of it.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::string, KeyHash, std::equal_to<>> m_localizedText;
    int m_loadProblems = 0;
    std::array<char, MAX_NUMBER_LENGTH> m_numberCharArray{};
};
