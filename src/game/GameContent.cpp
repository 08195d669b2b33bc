/*
 * Loads the game's data assets from JSON files into one GameContent and puts defaults in where a
 * check provides them, so the game can go on after an authoring mistake. LoadRecord reads one file
 * into one record; LoadGameContent calls it for asset after asset and then applies the checks that
 * span several fields or files. The settings must come before the characters, since each profile
 * is checked against MaxFuel and keeps a pointer to gameSetting. Problems from all steps run into
 * one count, which is both stored and returned.
 */
#include "game/GameContent.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "game/ContentReader.h"
#include "host/platform/Device.h"
#include "host/object/Log.h"
#include "host/data/Resources.h"
#include "ui/MenuConsent.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Parses one content file; a missing or malformed file counts as one error.
bool ParseFile(host::Resources& res, const std::string& path, Json& out, int& errors) {
    std::optional<std::string> text = res.LoadText(path);
    if (!text) {
        host::Log::Error("content/" + path + ": file is missing; using defaults");
        ++errors;
        return false;
    }
    // Bad JSON comes back as a discarded value instead of an exception, and comments inside the
    // content files are accepted.
    out = Json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (out.is_discarded()) {
        host::Log::Error("content/" + path + ": not valid JSON; using defaults");
        ++errors;
        return false;
    }
    return true;
}

// If the file cannot be parsed the record is not touched and keeps the values it came with.
// Otherwise the reader's problem count is added to errors.
template <class T>
void LoadRecord(host::Resources& res, const std::string& path, T& record, int& errors) {
    Json j;
    if (!ParseFile(res, path, j, errors)) return;
    ContentReader reader("content/" + path);
    reader.Read(j, record);
    errors += reader.problems();
}

// Checks across fields; the number ranges are checked as each field is read.
void ValidateSettings(GameSetting& s, const GameSetting& d, ContentReader& r) {
    // Equal speeds pass. Both ends are reset together because one alone could still cross: with a
    // read pair of 30 and 10 and a default minimum of 12, resetting only the minimum would leave
    // 12 above 10.
    if (s.MC_MinSpeed > s.MC_MaxSpeed) {
        r.Problem("MC_MinSpeed", "must not exceed MC_MaxSpeed");
        s.MC_MinSpeed = d.MC_MinSpeed;
        s.MC_MaxSpeed = d.MC_MaxSpeed;
    }
    // Equal bounds fail here, unlike the speeds above, and the negated comparison also catches a
    // NaN.
    if (!(s.MinYToDrawRoad < s.MaxYToDrawRoad)) {
        r.Problem("MinYToDrawRoad", "must be below MaxYToDrawRoad");
        s.MinYToDrawRoad = d.MinYToDrawRoad;
        s.MaxYToDrawRoad = d.MaxYToDrawRoad;
    }
    if (s.ClimbUpSlopeAccelerateCurve.length() == 0) r.Problem("ClimbUpSlopeAccelerateCurve", "has no keys");
    if (s.SlideDownSlopeAccelerateCurve.length() == 0)
        r.Problem("SlideDownSlopeAccelerateCurve", "has no keys");
}

// The shop order of the characters; each one is a file of its own.
struct CharacterList {
    // File names under Characters/, not character ids. Their order here becomes the order of
    // GameContent::characters.
    std::vector<std::string> characters;
    template <class V>
    void Fields(V& v) {
        v("characters", characters);
    }
};

}  // namespace

// Returns null when no character has the id. The profiles are held by unique_ptr, so the pointer
// stays good when the vector grows or is reordered.
const CharacterProfile* GameContent::FindCharacter(const std::string& id) const {
    for (auto& c : characters)
        if (c->CharacterID == id) return c.get();
    return nullptr;
}

int LoadGameContent(host::Resources& res, GameContent& out) {
    int errors = 0;
    LoadRecord(res, "Settings/GameSetting", out.gameSetting, errors);
    {
        // A new reader that holds only the cross-field problems; LoadRecord has already added
        // those of the single fields.
        ContentReader r("content/Settings/GameSetting");
        ValidateSettings(out.gameSetting, GameSetting{}, r);
        errors += r.problems();
    }
    LoadRecord(res, "Settings/ReviveSystemSetting", out.reviveSetting, errors);
    LoadRecord(res, "Settings/TutorialSettings", out.tutorialSettings, errors);
    LoadRecord(res, "Settings/McExpressionSetting", out.expressionSetting, errors);
    LoadRecord(res, "Scene/Layout", out.layout, errors);
    LoadRecord(res, "UI/UISetting", out.uiSetting, errors);
    {
        // The pages are opened through the device's link opener: a host it would refuse is an error here.
        ContentReader r("content/UI/UISetting");
        // The path is a bare slash because only the host is on trial; an empty result means that
        // no page address could be made from it.
        std::string url = MenuConsent::PageURL(out.uiSetting.webHost, "/");
        std::string why;
        if (url.empty())
            r.Problem("webHost", "must be an https address");
        else if (!host::Device::IsAllowedURL(url, &why))
            r.Problem("webHost", "is refused by the link opener (" + why + ")");
        // So far r holds nothing but webHost problems, so this test must stay ahead of the store
        // links, whose problems go into the same reader.
        if (r.problems() > 0) out.uiSetting.webHost = UISetting{}.webHost;
        // The store links the rating prompt opens: https, and acceptable to the link opener.
        for (auto [field, link, fallback] : {std::tuple{"LinkRateGameGG", &out.uiSetting.LinkRateGameGG,
                                                         UISetting{}.LinkRateGameGG},
                                             std::tuple{"LinkRateGameIOS", &out.uiSetting.LinkRateGameIOS,
                                                        UISetting{}.LinkRateGameIOS}}) {
            std::string linkWhy;
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; an empty link fails it too.
            if (link->rfind("https://", 0) != 0) {
                r.Problem(field, "must be an https address");
                *link = fallback;
            } else if (!host::Device::IsAllowedURL(*link, &linkWhy)) {
                r.Problem(field, "is refused by the link opener (" + linkWhy + ")");
                *link = fallback;
            }
        }
        errors += r.problems();
    }
    // A list of 0 or 1 points is replaced as a whole; the point that was read is not kept.
    if (out.layout.introRoadPoints.size() < 2) {
        ContentReader r("content/Scene/Layout");
        r.Problem("introRoadPoints", "needs at least two points");
        out.layout.introRoadPoints = SceneLayout{}.introRoadPoints;
        errors += r.problems();
    }
    LoadRecord(res, "Settings/Layers", out.layers, errors);
    // One refused table is enough to drop the whole loaded set and register the defaults in its
    // place.
    if (int refused = out.layers.Register(); refused > 0) {
        // The host logged each refusal; the game keeps playing on its shipped layers.
        ContentReader r("content/Settings/Layers");
        r.Problem("layers", std::to_string(refused) + " table(s) refused by the host; using the defaults");
        out.layers = SceneLayers{};
        out.layers.Register();
        errors += r.problems();
    }
    // This pointer, like mainGameSetting in each profile below, aims into out itself, so the
    // GameContent must not be moved or copied elsewhere once it is loaded.
    out.gameSetting.Tutorial = &out.tutorialSettings;
    errors += LoadTutorialContent(res, out.tutorials);

    CharacterList list;
    LoadRecord(res, "Characters/CharacterList", list, errors);
    // Holds character ids, not file names: of two files with the same CharacterID, the one listed
    // first is kept.
    std::set<std::string> seen;
    for (const std::string& name : list.characters) {
        auto profile = std::make_unique<CharacterProfile>();
        std::string path = "Characters/" + name;
        LoadRecord(res, path, *profile, errors);
        ContentReader r("content/" + path);
        // Comes before the duplicate test, so that two files with blank ids do not collide with
        // each other.
        if (profile->CharacterID.empty()) {
            r.Problem("CharacterID", "is empty; the file name is used");
            profile->CharacterID = name;
        }
        if (!seen.insert(profile->CharacterID).second) {
            r.Problem("CharacterID", "'" + profile->CharacterID + "' is used by another character; skipped");
            // The continue jumps past the usual addition below, so the problems are added here.
            errors += r.problems();
            continue;
        }
        // The sum is what counts: with MaxFuel 100, a modifier of -99 passes, while -100 gives 0
        // and is reset to 0, leaving a tank of 100.
        if (!(out.gameSetting.MaxFuel + profile->MaxFuel_Modifier > 0.f)) {
            r.Problem("MaxFuel_Modifier",
                      "leaves the tank without room (MaxFuel + MaxFuel_Modifier must be above 0)");
            profile->MaxFuel_Modifier = 0.f;
        }
        errors += r.problems();
        profile->mainGameSetting = &out.gameSetting;
        // Done last, so that the totals are computed with the settings pointer in place and the
        // modifier already corrected.
        profile->RecomputeTotals();
        out.characters.push_back(std::move(profile));
    }
    // Every player owns "DEFAULT" from the start: it must exist, free, and come first.
    auto it = std::find_if(out.characters.begin(), out.characters.end(),
                           [](auto& c) { return c->CharacterID == "DEFAULT"; });
    ContentReader r("content/Characters/CharacterList");
    if (it == out.characters.end()) {
        r.Problem("characters", "has no \"DEFAULT\" character; a plain one is added");
        auto def = std::make_unique<CharacterProfile>();
        def->CharacterID = "DEFAULT";
        def->DisplayName = "Rider";
        def->mainGameSetting = &out.gameSetting;
        def->RecomputeTotals();
        out.characters.insert(out.characters.begin(), std::move(def));
    } else {
        if ((*it)->Price != 0) {
            r.Problem("DEFAULT.Price", "must be 0 (every player owns it)");
            (*it)->Price = 0;
        }
        // Moves the one profile to the front and keeps the order of the rest: A, B, DEFAULT, C
        // becomes DEFAULT, A, B, C.
        if (it != out.characters.begin()) std::rotate(out.characters.begin(), it, it + 1);
    }
    errors += r.problems();
    out.errors = errors;
    return errors;
}

}  // namespace game
