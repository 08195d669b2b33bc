/*
 * Runs the game's content loaders one after another and adds up the problems they report.
 * CheckContent fills one GameContent and the sprite library first, because the later steps read
 * from them: the language pass looks up keys held by the characters and tutorial roads, and the
 * scenery loader is given the sprites. Each step returns its own count, so a failing step does not
 * stop the next one and the sum covers them all.
 */
#include "game/ContentCheck.h"

#include <optional>
#include <string>

#include "game/GameContent.h"
#include "game/SceneryContent.h"
#include "game/SoundContent.h"
#include "game/GameScene.h"
#include "host/render/AnimatorLibrary.h"
#include "host/object/Log.h"
#include "host/data/Resources.h"
#include "host/render/SpriteLibrary.h"
#include "host/object/World.h"
#include "scenery/GraphicProfiler.h"
#include "ui/Localization.h"

namespace game {

namespace {

// The languages CheckLanguages tries. One that is not listed here is passed over by it, even if
// its file ships.
constexpr Language kLanguages[] = {
    Language::English,    Language::French,     Language::German, Language::Spanish, Language::Russian,
    Language::Indonesian, Language::Vietnamese, Language::Thai,   Language::Korean,  Language::Chinese};

// Counts the load problems of each language that ships. The character and tutorial keys are looked
// up in English only.
int CheckLanguages(host::World& world, const GameContent& content) {
    auto& resources = world.Get<host::Resources>();
    int errors = 0;
    for (Language lan : kLanguages) {
        // English is what the game selects; any other language that ships must read as cleanly.
        if (lan != Language::English && !resources.Exists("Localizations/" + std::string(LanguageName(lan))))
            continue;
        Localization texts;
        texts.SetLanguage(world, lan);
        errors += texts.LoadProblems();
        // With an empty English table each key below would be reported as missing, burying the
        // real cause, so then only the load problems count.
        if (lan != Language::English || texts.Count() == 0) continue;
        for (const auto& character : content.characters) {
            // A character may leave its key empty; only a key that is set but has no English text
            // is an error.
            const std::string& key = character->LocalizeDescriptionID;
            if (key.empty() || texts.HasString(key)) continue;
            host::Log::Error("content/Characters: character '" + character->CharacterID +
                             "' field 'LocalizeDescriptionID' names '" + key +
                             "', which content/Localizations/English has no text for");
            ++errors;
        }
        // Both guided runs are walked through pointers, so their roads are not copied. An empty
        // text gets no exemption here, unlike a character's key.
        for (const TutorialRunContent* run : {&content.tutorials.firstRun, &content.tutorials.upsideDownLesson})
            for (const TutorialRoadContent& road : run->roads) {
                if (texts.HasString(road.text)) continue;
                host::Log::Error("content/Tutorials: road '" + road.name + "' field 'text' names '" + road.text +
                                 "', which content/Localizations/English has no text for");
                ++errors;
            }
    }
    return errors;
}

// A missing list is one error by itself; otherwise the result is the number of problems
// CheckOverrideList finds.
int CheckDeviceOverrides(host::Resources& resources) {
    const std::string file = "content/" + std::string(GraphicProfiler::CUSTOM_DEVICE_PATH);
    std::optional<std::string> text = resources.LoadText(GraphicProfiler::CUSTOM_DEVICE_PATH);
    if (!text) {
        host::Log::Error(file + ": file is missing");
        return 1;
    }
    // The string in text owns its characters, so the resource can be unloaded before the list is
    // checked.
    resources.Unload(GraphicProfiler::CUSTOM_DEVICE_PATH);
    return GraphicProfiler::CheckOverrideList(*text, file);
}

}  // namespace

int CheckContent(host::World& world) {
    auto& resources = world.Get<host::Resources>();
    GameContent content;
    int errors = LoadGameContent(resources, content);
    errors += world.Get<host::SpriteLibrary>().LoadContentFolder("Sprites");
    errors += world.Get<host::AnimatorLibrary>().LoadContentFolder("Animators");
    {
        // The stage entries are checked against the templates the scene would make.
        GameScene templates(world);
        // Must come before LoadStageContent, which is given the index of these templates.
        // GameScene::Build keeps the same order.
        templates.MakeStageTemplates();
        errors += LoadStageContent(resources, templates.StageTemplateIndex(), content.stages);
    }
    errors += CheckLanguages(world, content);
    {
        SceneryContent scenery;
        errors += LoadSceneryContent(resources, world.Get<host::SpriteLibrary>(), scenery);
        SpeechTable speech;
        errors += LoadSpeechContent(resources, speech);
        Localization english;
        // CheckLanguages has already counted the load problems of English, so they are not added
        // again here.
        english.SetLanguage(world, Language::English);
        if (english.Count() > 0)
            errors += CheckSpeechTexts(speech, [&english](const std::string& k) { return english.HasString(k); });
    }
    errors += CheckDeviceOverrides(resources);
    SoundContent sound;
    errors += sound.Load(resources, nullptr);
    return errors;
}

}  // namespace game
