#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/object/World.h"

namespace host {

/// How capable the graphics hardware is; Tier1 is the lowest.
enum class GraphicsTier { Tier1 = 0, Tier2 = 1, Tier3 = 2 };

/// A file offered to other applications.
struct ShareRequest {
    std::string filePath;
    std::string message;
    std::string mimeType;
    bool chooser = true;
    bool operator==(const ShareRequest&) const = default;
};

/// Facts about the machine and the installed game, web links and the share sheet.
/// Frontends fill in what they know (model, graphics device, tier); the rest has defaults.
/// Headless (the default, for tests and the simulator) links and shares are only recorded;
/// a desktop frontend calls SetHeadless(false) to hand them to `xdg-open`.
class Device : public Service {
public:
    explicit Device(host::World& w);
    ~Device() override;

    /// Device model name (the machine's product name where the system tells it).
    const std::string& deviceModel() const { return m_model; }
    void SetDeviceModel(std::string model) { m_model = std::move(model); }
    /// Name of the graphics adapter, as the renderer reports it.
    const std::string& graphicsDeviceName() const { return m_graphicsDevice; }
    void SetGraphicsDeviceName(std::string name) { m_graphicsDevice = std::move(name); }
    GraphicsTier graphicsTier() const { return m_tier; }
    void SetGraphicsTier(GraphicsTier tier) { m_tier = tier; }

    /// Language of the user's locale in English ("English", "French", ...; "Unknown" when not known).
    const std::string& systemLanguage() const { return m_language; }
    void SetSystemLanguage(std::string language) { m_language = std::move(language); }
    /// Language name for a POSIX locale such as "fr_FR.UTF-8"; "C"/"POSIX"/empty are English.
    static std::string LanguageFromLocale(std::string_view locale);

    /// The game's version string.
    const std::string& version() const { return m_version; }

    /// Folder for files the game writes (reports), without a trailing '/'. Defaults to DefaultDataDir().
    std::string persistentDataPath() const;
    /// Empty resets to the default.
    void SetPersistentDataPath(std::string path);

    /// Today's day of the month (1 to 31): the local calendar day on the desktop; headless,
    /// day 1 unless set, so that simulated and tested days never depend on the clock.
    int dayOfMonth() const;
    /// Fixes the day (tests, tools); 0 goes back to the default.
    void SetDayOfMonth(int day) { m_dayOfMonth = day; }

    bool headless() const { return m_headless; }
    void SetHeadless(bool headless) { m_headless = headless; }

    /// Opens a web page. Only http and https links made of URL characters are accepted;
    /// anything else is refused with a log line and false.
    bool OpenURL(std::string_view url);
    /// Links opened (or, headless, recorded), oldest first.
    const std::vector<std::string>& openedURLs() const { return m_openedURLs; }
    /// Whether `url` would be accepted by OpenURL; `why` receives the reason when not.
    static bool IsAllowedURL(std::string_view url, std::string* why = nullptr);

    /// Offers an existing file to other applications. On the desktop the file's folder is
    /// opened and the path logged; headless it is only recorded. False for a missing file.
    bool Share(const std::string& filePath, const std::string& message, const std::string& mimeType,
               bool chooser = true);
    /// Files shared (or, headless, recorded), oldest first.
    const std::vector<ShareRequest>& shared() const { return m_shared; }

    /// Reaps finished helper processes.
    void OnEndOfFrame() override;

private:
    bool Launch(const std::vector<std::string>& argv);
    void Reap();

    std::string m_model;
    std::string m_graphicsDevice = "Software Renderer";
    GraphicsTier m_tier = GraphicsTier::Tier3;
    std::string m_language;
    std::string m_version;
    std::string m_dataPath;
    bool m_headless = true;
    int m_dayOfMonth = 0;
    std::vector<std::string> m_openedURLs;
    std::vector<ShareRequest> m_shared;
    std::vector<pid_t> m_children;
};

}  // namespace host
