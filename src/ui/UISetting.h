#pragma once

#include <string>

/// Interface settings edited outside the code (content/UI/UISetting.json).
class UISetting {
public:
    /// The maker's web host for the consent pages; only an https address is used.
    std::string webHost = "https://slopeline.example";
    /// The fuel bar flashes while the fuel ratio (0 to 1) is below this.
    float LowFuelFlashRatio = 0.25f;
    /// Store pages the rating prompt opens on yes (https only); the first is the one opened.
    std::string LinkRateGameGG = "https://slopeline.example/go/SlopelineRate_GooglePlay";
    std::string LinkRateGameIOS = "https://slopeline.example/go/SlopelineRate_ios";
    /// Developer switch: the cheat panel in the main menu.
    bool CheatPanel = false;

    template <class V>
    void Fields(V& v) {
        v("webHost", webHost);
        v("LowFuelFlashRatio", LowFuelFlashRatio);
        v("LinkRateGameGG", LinkRateGameGG);
        v("LinkRateGameIOS", LinkRateGameIOS);
        v("CheatPanel", CheatPanel);
    }
};
