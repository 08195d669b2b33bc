#pragma once

#include <string>
#include <vector>

/// A set of clips loaded and released together: `names` are paths under "Audios/" + `basePath`.
struct SoundDataPack {
    std::string basePath;
    std::vector<std::string> names;

    template <class V>
    void Fields(V& v) {
        v("basePath", basePath);
        v("names", names);
    }
};
