#pragma once

#include <string>

/// Interface settings edited outside the code (content/UI/UISetting.json).
class UISetting {
public:
    /// The maker's web host for the consent pages; only an https address is used.
    std::string webHost = "https://slopeline.example";

    template <class V>
    void Fields(V& v) {
        v("webHost", webHost);
    }
};
