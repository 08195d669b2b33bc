#pragma once

#include <string>
#include <string_view>

#include "host/object/Component.h"

class AutoStartAtLaunch;

/// The consent screen shown before the first run of each installed version: links to
/// the privacy policy, the terms of service and the licence, and an accept button.
/// Once accepted for the running version it lets the game go on at once.
class MenuConsent : public host::Component {
public:
    static constexpr const char* kConsentVersionKey = "ConsentVersion";

    AutoStartAtLaunch* startGameModule = nullptr;
    /// The maker's web host ("https://..."); set from the UI settings.
    std::string webHost;

    /// Skips the screen when consent was given for this very version.
    void Start() override;

    /// Hides the screen and hands over to the launch starter.
    void StartGame();
    /// Records consent for the running version, then goes on.
    void Accept();
    bool PP() { return OpenPage("/en/pp/"); }
    bool TOS() { return OpenPage("/en/tos/"); }
    bool EULA() { return OpenPage("/en/eula/"); }

    /// The page's address on the web host, or "" when the host is not a secure
    /// (https) address.
    static std::string PageURL(std::string_view host, std::string_view path);

private:
    bool OpenPage(std::string_view path);
};
