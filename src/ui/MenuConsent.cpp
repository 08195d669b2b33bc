/*
 * Lets the game start once consent is stored for the running version. Start compares the stored
 * version with the device's by exact match, so a different version leaves the screen up until
 * Accept stores the new one. The link buttons build their address from webHost.
 */
#include "ui/MenuConsent.h"

#include "core/AutoStartAtLaunch.h"
#include "host/platform/Device.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"

void MenuConsent::Start() {
    const std::string& version = World().Get<host::Device>().version();
    if (World().Get<host::PlayerPrefs>().GetString(kConsentVersionKey, "") == version) StartGame();
}

void MenuConsent::StartGame() {
    gameObject().SetActive(false);
    if (startGameModule) startGameModule->StartGame();
}

void MenuConsent::Accept() {
    gameObject().SetActive(false);
    auto& prefs = World().Get<host::PlayerPrefs>();
    prefs.SetString(kConsentVersionKey, World().Get<host::Device>().version());
    prefs.Save();
    StartGame();
}

std::string MenuConsent::PageURL(std::string_view host, std::string_view path) {
    constexpr std::string_view kScheme = "https://";
    while (!host.empty() && host.back() == '/') host.remove_suffix(1);
    // Trailing slashes are gone by now, so a bare scheme is down to 6 characters and fails the
    // length test against 8.
    if (host.size() <= kScheme.size() || host.substr(0, kScheme.size()) != kScheme) return {};
    return std::string(host) + std::string(path);
}

bool MenuConsent::OpenPage(std::string_view path) {
    std::string url = PageURL(webHost, path);
    if (url.empty()) {
        host::Log::Warning("MenuConsent: the web host '" + webHost +
                           "' is not an https address; link not opened");
        return false;
    }
    return World().Get<host::Device>().OpenURL(url);
}
