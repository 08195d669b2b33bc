#pragma once

#include <string>
#include <vector>

#include "host/data/JsonUtility.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"

namespace host {

/// What LoadStoredRecord found under its key.
struct StoredRecordLoad {
    /// The key held a non-empty text.
    bool found = false;
    /// The text read as a record, perhaps with some fields defaulted.
    bool readable = false;
    /// One reason per field that did not read or was repaired, or why nothing read.
    std::vector<std::string> problems;
    /// Where the stored text was kept when anything was wrong with it; "" otherwise.
    std::string asideKey;
};

/// Reads the JSON record stored under `key` into `record`, field by field: a field that does not
/// read keeps its default and the others are kept. `check(record, problems)` may then repair
/// values the game never writes, noting each. When anything was wrong the stored text is first
/// copied to a side key (PlayerPrefs::KeepAside), so that the next save of the record cannot
/// lose it, and one warning names the key, the fields and the side key. An empty or missing text
/// leaves `record` as it is.
template <class T, class Check>
StoredRecordLoad LoadStoredRecord(PlayerPrefs& prefs, const std::string& key, T& record, Check check) {
    StoredRecordLoad load;
    std::string text = prefs.GetString(key, "");
    if (text.empty()) return load;
    load.found = true;
    T loaded{};
    JsonResult r = JsonUtility::FromJsonLenient(text, loaded, load.problems);
    load.readable = static_cast<bool>(r);
    if (load.readable) {
        check(loaded, load.problems);
        record = std::move(loaded);
    } else {
        load.problems.push_back(r.error);
    }
    if (load.problems.empty()) return load;

    load.asideKey = prefs.KeepAside(key);
    std::string what;
    for (const std::string& p : load.problems) what += (what.empty() ? "" : "; ") + p;
    Log::Warning("Stored \"" + key + "\" " + (load.readable ? "has bad values (" : "is unreadable (") + what +
                 (load.readable ? "); used defaults for those, kept the rest" : "); starting fresh") +
                 "; the stored text is kept under \"" + load.asideKey + "\"");
    return load;
}

}  // namespace host
