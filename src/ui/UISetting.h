#pragma once

#include <string>

/// Interface settings edited outside the code (content/UI/UISetting.json).
class UISetting {
public:
    /// The maker's web host for the consent pages; only an https address is used.
    std::string webHost = "https://slopeline.example";
    /// The fuel bar flashes while the fuel ratio (0 to 1) is below this.
    float LowFuelFlashRatio = 0.25f;

    template <class V>
    void Fields(V& v) {
        v("webHost", webHost);
        v("LowFuelFlashRatio", LowFuelFlashRatio);
    }
};
