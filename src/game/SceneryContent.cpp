/*
 * Turns the scenery and speech JSON into the tables the game uses, with checks that look across
 * fields and rows. Both loaders take the same path: Parse fetches and parses the text, a
 * ContentReader fills structs through their Fields templates, and the loader reports its own
 * findings through that same reader. They return error counts, adding Parse's failures to the
 * reader's problems. CheckSpeechTexts is a separate step that needs a speech table already loaded,
 * since it walks the keys stored there.
 */
#include "game/SceneryContent.h"

#include <optional>

#include "game/ContentReader.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"
#include "host/render/SpriteLibrary.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// The speech table as written: names instead of enumeration numbers.
struct AuthoredSpeech {
    // Kept as text so that LoadSpeechContent can match it against SpeechName and quote a misspelt
    // one in its report.
    std::string id;
    std::vector<std::string> stringIDs;
    float duration = 0.f;
    float changeTime = 0.f;
    int priority = 0;
    host::Color colorText = host::Color::black();
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("stringIDs", stringIDs, host::kFieldNonEmpty);
        v("duration", duration);
        v("changeTime", changeTime);
        v("priority", priority);
        v("colorText", colorText);
    }
};
struct AuthoredTip {
    std::string type;
    std::vector<std::string> stringIDs;
    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("stringIDs", stringIDs, host::kFieldNonEmpty);
    }
};
// The speech file is read into this form first; only rows whose names resolve are then copied into
// a SpeechTable.
struct AuthoredSpeechFile {
    std::vector<AuthoredSpeech> speeches;
    std::vector<AuthoredTip> deadTips;
    std::vector<std::string> randomDeadTips;
    template <class V>
    void Fields(V& v) {
        v("speeches", speeches);
        v("deadTips", deadTips);
        v("randomDeadTips", randomDeadTips, host::kFieldNonEmpty);
    }
};

// NONE is left out, so a row with that id is refused and no lines are demanded for it. Each value
// listed here needs a case in SpeechName, because the result is compared with a std::string and
// printed, which a null pointer would break.
constexpr Speech kSpeeches[] = {Speech::CAKE_WALL_GOOD_MOVE, Speech::CAKE_WALL, Speech::ENTER_RAINBOW,
                                Speech::PERFECT_LANDING, Speech::ROCKET_PASSED};
constexpr MainCharacterTypes::DeadType kDeadTypes[] = {
    MainCharacterTypes::DeadType::HOME,         MainCharacterTypes::DeadType::FALL,
    MainCharacterTypes::DeadType::BOUNCE,       MainCharacterTypes::DeadType::WALL,
    MainCharacterTypes::DeadType::LASER_MOVING, MainCharacterTypes::DeadType::LASER_STATIC,
    MainCharacterTypes::DeadType::ROCKET};

// Parses one content file; a missing or malformed one is one error.
std::optional<Json> Parse(host::Resources& res, const std::string& path, int& errors) {
    std::optional<std::string> text = res.LoadText(path);
    if (!text) {
        host::Log::Error("content/" + path + ": file is missing; using defaults");
        ++errors;
        return std::nullopt;
    }
    // With exceptions off, bad text gives a discarded value instead of a throw, and the check
    // below turns that into one logged error.
    Json j = Json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    // The parsed value does not point into the asset's text, so the asset can be released here,
    // before the two outcomes part.
    res.Unload(path);
    if (j.is_discarded()) {
        host::Log::Error("content/" + path + ": not valid JSON; using defaults");
        ++errors;
        return std::nullopt;
    }
    return j;
}

}  // namespace

const char* SpeechName(Speech s) {
    switch (s) {
        case Speech::CAKE_WALL_GOOD_MOVE: return "CAKE_WALL_GOOD_MOVE";
        case Speech::CAKE_WALL: return "CAKE_WALL";
        case Speech::ENTER_RAINBOW: return "ENTER_RAINBOW";
        case Speech::PERFECT_LANDING: return "PERFECT_LANDING";
        case Speech::ROCKET_PASSED: return "ROCKET_PASSED";
        case Speech::NONE: return "NONE";
    }
    // Reached only for a value that matches no case, such as one cast from a number.
    return nullptr;
}

std::vector<HSVDistance> SceneryContent::ColourTable() const {
    std::vector<HSVDistance> out;
    for (const Band& b : HSVConfig) out.push_back({b.Distance, b.HSVPhotoshopValue, {}});
    return out;
}

int LoadSceneryContent(host::Resources& res, const host::SpriteLibrary& sprites, SceneryContent& out) {
    int errors = 0;
    const std::string file = "content/Scenery/Scenery";
    std::optional<Json> j = Parse(res, "Scenery/Scenery", errors);
    // Nothing has been written to out yet, so it keeps the values the caller passed in.
    if (!j) return errors;
    ContentReader r(file);
    r.Read(*j, out);
    if (out.HSVConfig.empty()) r.Problem("HSVConfig", "needs at least one band");
    // Starting at 1 means an empty or one-band table skips the loop, and the table emptied below
    // is not also reported as empty. Equal distances fail as well: with 0, 100, 100 the test fails
    // at i = 2, one problem is logged and the whole table is dropped, leaving ColourTable to
    // return an empty list.
    for (size_t i = 1; i < out.HSVConfig.size(); ++i)
        if (!(out.HSVConfig[i - 1].Distance < out.HSVConfig[i].Distance)) {
            r.Problem("HSVConfig[" + std::to_string(i) + "].Distance", "must be above the band before it");
            out.HSVConfig.clear();
            break;
        }
    // Unlike the colour bands, a faulty layer is only reported: its entries stay in out and the
    // loop goes on, so one run lists the problems of all layers.
    for (size_t l = 0; l < out.layers.size(); ++l) {
        DecorLayer& layer = out.layers[l];
        const std::string at = "layers[" + std::to_string(l) + "]";
        if (layer.ListDecor.empty()) r.Problem(at + ".ListDecor", "needs at least one entry");
        for (size_t e = 0; e < layer.ListDecor.size(); ++e) {
            auto& entry = layer.ListDecor[e];
            const std::string entryAt = at + ".ListDecor[" + std::to_string(e) + "]";
            if (e > 0 && !(layer.ListDecor[e - 1].Distance < entry.Distance))
                r.Problem(entryAt + ".Distance", "must be above the entry before it");
            if (entry.DecorSprites.empty()) r.Problem(entryAt + ".DecorSprites", "needs at least one picture");
            for (const std::string& name : entry.DecorSprites)
                if (!sprites.Find(name))
                    r.Problem(entryAt + ".DecorSprites", "names '" + name + "', which content/Sprites has not");
        }
    }
    // A RangeSpawn ending at 0 is accepted whatever its start, so (500, 0) passes as a group that
    // never appears, while (500, 500) is reported because the end must be strictly greater.
    for (size_t g = 0; g < out.groups.size(); ++g) {
        const DecorGroup& group = out.groups[g];
        const std::string at = "groups[" + std::to_string(g) + "]";
        if (group.RangeSpawn.y != 0.f && !(group.RangeSpawn.x < group.RangeSpawn.y))
            r.Problem(at + ".RangeSpawn", "must end (y) after it starts (x), or end at 0 for never");
        if (group.pieces.empty()) r.Problem(at + ".pieces", "needs at least one picture");
        for (const std::string& name : group.pieces)
            if (!sprites.Find(name)) r.Problem(at + ".pieces", "names '" + name + "', which content/Sprites has not");
    }
    return errors + r.problems();
}

int LoadSpeechContent(host::Resources& res, SpeechTable& out) {
    int errors = 0;
    std::optional<Json> j = Parse(res, "Speech/Speech", errors);
    if (!j) return errors;
    ContentReader r("content/Speech/Speech");
    AuthoredSpeechFile file;
    r.Read(*j, file);
    for (size_t i = 0; i < file.speeches.size(); ++i) {
        const AuthoredSpeech& a = file.speeches[i];
        // Stays empty when no listed remark has this name; the row is then reported and skipped,
        // and the remaining rows still load.
        std::optional<Speech> id;
        for (Speech s : kSpeeches)
            if (a.id == SpeechName(s)) id = s;
        if (!id) {
            r.Problem("speeches[" + std::to_string(i) + "].id", "'" + a.id + "' is not a remark the rider makes");
            continue;
        }
        out.speeches.push_back({a.stringIDs, a.duration, a.changeTime, *id, a.priority, a.colorText});
    }
    // Every remark the game raises needs lines; without them the bubble stays shut.
    for (Speech s : kSpeeches) {
        // Looks at the converted rows, not the authored ones, so a misspelt id that was the only
        // row for its remark gives two problems: the unknown id above and the missing remark here.
        bool found = false;
        for (const SpeechContent& c : out.speeches) found = found || c.id == s;
        if (!found) r.Problem("speeches", std::string("has no entry for ") + SpeechName(s) + "; the rider says nothing then");
    }
    for (size_t i = 0; i < file.deadTips.size(); ++i) {
        const AuthoredTip& a = file.deadTips[i];
        std::optional<MainCharacterTypes::DeadType> type;
        for (auto t : kDeadTypes)
            if (a.type == MainCharacterTypes::Name(t)) type = t;
        if (!type) {
            r.Problem("deadTips[" + std::to_string(i) + "].type", "'" + a.type + "' is not a way to lose");
            continue;
        }
        out.deadTips.push_back({*type, a.stringIDs});
    }
    // Only the keys are set, as these tips belong to no single way of dying; type keeps its
    // default.
    out.randomDeadTips.stringIDs = file.randomDeadTips;
    return errors + r.problems();
}

int CheckSpeechTexts(const SpeechTable& table, const std::function<bool(const std::string&)>& hasText) {
    int errors = 0;
    // Counts each use of a key, so one unknown key named by two remarks adds two errors, each
    // saying where it was found.
    auto check = [&](const std::string& where, const std::vector<std::string>& keys) {
        for (const std::string& k : keys)
            if (!hasText(k)) {
                host::Log::Error("content/Speech/Speech: " + where + " names '" + k +
                                 "', which content/Localizations/English has no text for");
                ++errors;
            }
    };
    for (const SpeechContent& c : table.speeches) check(std::string("remark ") + SpeechName(c.id), c.stringIDs);
    for (const DeadToolTipContent& t : table.deadTips) check(std::string("tip ") + MainCharacterTypes::Name(t.type), t.stringIDs);
    check("randomDeadTips", table.randomDeadTips.stringIDs);
    // The wall chase's distance lines are named by the bubble itself.
    check("the wall chase", {"SPEECH_CAKE_WALL_75", "SPEECH_CAKE_WALL_25"});
    return errors;
}

}  // namespace game
