/*
 * Builds the game's sounds from JSON: a database of rows, the clips those rows name, and the mixer
 * groups they play through. Load reads the database, turns each valid row into an SFXData and
 * calls DecodeClip for each recipe path it has not met before. The data vector owns the SFXData
 * objects while the database refers to them by raw pointer, so the two must be kept together. To
 * have group names resolved to real groups, BuildGameMixer has to run before Load and its mixer be
 * passed in.
 */
#include "game/SoundContent.h"

#include "audio/ClipRecipe.h"
#include "game/ContentReader.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/SoftwareMixer.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

struct SoundDatabaseFile {
    std::vector<SoundEntry> soundMappingList;
    template <class V>
    void Fields(V& v) {
        v("soundMappingList", soundMappingList);
    }
};

bool Parse(const std::string& file, const std::string& text, Json& out) {
    out = Json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (!out.is_discarded()) return true;
    host::Log::Error(file + ": not valid JSON");
    return false;
}

// Stands in for a lookup when Load has no mixer. It must accept the same names that BuildGameMixer
// creates, or a check without a mixer would disagree with one that has it.
bool KnownGroup(const std::string& name) {
    return name == SoundContent::kSFXGroup || name == SoundContent::kActionPhaseGroup ||
           name == SoundContent::kMusicGroup || name == SoundContent::kAmbienceGroup;
}

}  // namespace

std::shared_ptr<host::AudioClip> DecodeClip(const host::TextAsset& asset, int* errors) {
    const std::string file = "content/" + asset.path;
    // Counts one error. An empty reason means the problem was logged already, as Parse does for
    // bad JSON.
    auto fail = [&](const std::string& why) -> std::shared_ptr<host::AudioClip> {
        if (!why.empty()) host::Log::Error(file + ": " + why);
        if (errors) ++*errors;
        return nullptr;
    };
    Json j;
    if (!Parse(file, asset.text, j)) return fail("");
    ClipRecipe recipe;
    ContentReader reader(file);
    reader.Read(j, recipe);
    // The reader has its own count, so it is added as it stands; going through fail would count
    // one error too many.
    if (reader.problems() > 0) {
        if (errors) *errors += reader.problems();
        return nullptr;
    }
    std::string why;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    std::string name = asset.path.substr(asset.path.find_last_of('/') + 1);
    std::shared_ptr<host::AudioClip> clip = recipe.Render(name, why);
    return clip ? clip : fail(why);
}

int SoundContent::Load(host::Resources& resources, host::AudioMixer* mixer) {
    const std::string file = std::string("content/") + kDatabasePath;
    int errors = 0;
    std::optional<std::string> text = resources.LoadText(kDatabasePath);
    if (!text) {
        host::Log::Error(file + ": file is missing; the game plays no sound");
        return 1;
    }
    Json j;
    if (!Parse(file, *text, j)) return 1;
    SoundDatabaseFile db;
    ContentReader reader(file);
    reader.Read(j, db);
    resources.Unload(kDatabasePath);
    for (size_t i = 0; i < db.soundMappingList.size(); ++i) {
        const SoundEntry& e = db.soundMappingList[i];
        const std::string at = "soundMappingList[" + std::to_string(i) + "]";
        const auto id = static_cast<SoundDefine::ID>(e.id);
        const char* member = SoundDefine::Name(id);
        // The number comes from the file and may match no member, in which case its name is empty.
        // NONE has to be ruled out separately.
        if (*member == '\0' || id == SoundDefine::ID::NONE) {
            reader.Problem(at + ".id", "is no sound number");
            continue;
        }
        // A wrong name is reported but the row is kept: the number decides, and the data takes the
        // number's own name.
        if (e.name != member) reader.Problem(at + ".name", std::string("must be the number's name ") + member);
        auto data = std::make_unique<SFXData>();
        data->name = member;
        data->isLoop = e.isLoop;
        data->isPitch = e.isPitch;
        data->isAlone = e.isAlone;
        data->isContinues = e.isContinues;
        data->isSequence = e.isSequence;
        data->fadeInTime = e.fadeInTime;
        data->fadeOutTime = e.fadeOutTime;
        if (!e.specificMixerGroup.empty()) {
            data->specificMixerGroup = mixer ? mixer->FindGroup(e.specificMixerGroup) : nullptr;
            // With a mixer the lookup itself is the test; without one the name is only compared
            // with the known groups and the pointer stays null. Either way the row is still added.
            if (mixer ? !data->specificMixerGroup : !KnownGroup(e.specificMixerGroup))
                reader.Problem(at + ".specificMixerGroup", "names no group of the mixer");
        }
        if (e.clips.empty()) reader.Problem(at + ".clips", "must name at least one clip");
        for (const std::string& path : e.clips) {
            // A clip that failed is stored as null too, so a bad or absent recipe is reported for
            // the first row that names it and not again for later ones.
            auto it = clips.find(path);
            if (it == clips.end()) {
                std::shared_ptr<host::AudioClip> clip;
                if (std::shared_ptr<const host::TextAsset> asset = resources.Load("Audios/" + path)) {
                    clip = DecodeClip(*asset, &errors);
                    resources.Unload(asset->path);
                } else {
                    reader.Problem(at + ".clips", "names '" + path + "', which is not under content/Audios");
                }
                it = clips.emplace(path, std::move(clip)).first;
            }
            // Null clips are skipped, so the list holds usable clips only and may end up empty.
            if (it->second) data->clips.push_back(it->second);
        }
        // The raw pointer is taken before the move below. It stays valid afterwards, even when the
        // vector grows, because only the unique_ptr moves and not the SFXData. The member needs
        // this-> as the local of the same name hides it.
        database.soundMappingList.push_back({data.get(), id});
        this->data.push_back(std::move(data));
    }
    // Every number the game can ask for has a row: one without would play nothing.
    for (SoundDefine::ID id : SoundDefine::All())
        if (id != SoundDefine::ID::NONE && !database.Find(id)) {
            host::Log::Error(file + ": field 'soundMappingList' has no row for " + SoundDefine::Name(id) +
                             "; the game plays it silently");
            ++errors;
        }
    return errors + reader.problems();
}

std::shared_ptr<host::AudioClip> SoundContent::FirstClip(SoundDefine::ID id) const {
    const SFXData* d = database.Find(id);
    return d && !d->clips.empty() ? d->clips.front() : nullptr;
}

host::AudioMixer& BuildGameMixer(host::SoftwareMixer& software) {
    host::AudioMixer& mixer = software.CreateMixer("GameMixer");
    // An existing SFX group marks a mixer that has been set up before, so its groups and
    // parameters are not added twice.
    if (mixer.FindGroup(SoundContent::kSFXGroup)) return mixer;
    host::AudioMixerGroup* sfx = mixer.AddGroup(SoundContent::kSFXGroup);
    host::AudioMixerGroup* actionPhase = mixer.AddGroup(SoundContent::kActionPhaseGroup, sfx);
    host::AudioMixerGroup* music = mixer.AddGroup(SoundContent::kMusicGroup);
    host::AudioMixerGroup* ambience = mixer.AddGroup(SoundContent::kAmbienceGroup);
    mixer.ExposeVolume("MasterVolume", mixer.master());
    mixer.ExposeVolume("SFXVolume", *sfx);
    mixer.ExposeVolume("ActionPhaseVolume", *actionPhase);
    mixer.ExposeVolume("MusicVolume", *music);
    mixer.ExposeVolume("AmbienceVolume", *ambience);
    return mixer;
}

}  // namespace game
