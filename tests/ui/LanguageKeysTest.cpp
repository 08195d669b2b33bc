#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "UISceneFixture.h"
#include "game/ProcessState.h"
#include "host/ui/Canvas.h"
#include "game/SceneryContent.h"
#include "ui/Localization.h"
#include "ui/LocalizedText.h"

namespace {

namespace fs = std::filesystem;

// Every text key the code asks Localization for by name: the literals inside each
// GetString( ... ) or GetText( ... ) call of the sources that use Localization (both arms of a choice count).
std::map<std::string, std::string> KeysInCode() {
    std::map<std::string, std::string> keys;  // key -> the file that asks for it
    const fs::path src = fs::path(SLOPELINE_TEST_DATA_DIR) / ".." / ".." / "src";
    const std::regex literal("\"([A-Z][A-Z0-9_]+)\"");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string code = text.str();
        // Only code that reads texts (other GetString calls read stored preferences).
        if (code.find("ui/Localization.h") == std::string::npos) continue;
        for (const char* ask : {"GetString(", "GetText("})
            for (size_t at = code.find(ask); at != std::string::npos; at = code.find(ask, at + 1)) {
                const size_t end = code.find(';', at);
                const std::string call =
                    code.substr(at, end == std::string::npos ? std::string::npos : end - at);
                for (std::sregex_iterator m(call.begin(), call.end(), literal), none; m != none; ++m)
                    keys.emplace((*m)[1].str(), entry.path().filename().string());
            }
    }
    return keys;
}

// The assembled scene, every label that shows a text by key, and every key the code
// names: each one has an English text. Screens other people add are walked the same way.
TEST(LanguageKeysTest, EveryKeyTheSceneAndTheCodeAskForHasAnEnglishText) {
    uitest::SceneWorld world;
    const Localization& english = Localization::Instance();
    ASSERT_GT(english.Count(), 0);
    std::set<std::string> labelKeys;
    for (host::GameObject* root : {&world.scene->canvas->gameObject()})
        root->ForEachComponentInChildren<LocalizedText>([&](LocalizedText& t) { labelKeys.insert(t.key); },
                                                         /*includeInactive=*/true);
    EXPECT_GT(labelKeys.size(), 10u) << "the walk found the screens' labels";
    for (const std::string& key : labelKeys) EXPECT_TRUE(english.HasString(key)) << "label key " << key;

    const auto codeKeys = KeysInCode();
    EXPECT_TRUE(codeKeys.count("UI_GAMEOVER")) << "the walk found the code's keys";
    EXPECT_TRUE(codeKeys.count("SPEECH_CAKE_WALL_25")) << "both arms of a choice";
    for (const auto& [key, file] : codeKeys) EXPECT_TRUE(english.HasString(key)) << key << " (asked for in " << file << ")";

    EXPECT_EQ(game::CheckSpeechTexts(world.scene->speech, [&](const std::string& k) { return english.HasString(k); }), 0);
}

}  // namespace
