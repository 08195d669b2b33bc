// The sound database as designers edit it: mistakes are named with their file and field,
// and the sounds around them still load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/SoundContent.h"
#include "host/StoreTestSupport.h"
#include "host/audio/AudioClip.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    // A stream does not create folders, so the parents have to exist before the file is opened.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Builds one database row with a single clip. The arguments are put in without escaping, so they
// must not contain quotes or backslashes. Without a group the field is an empty string.
std::string Row(int id, const std::string& name, const std::string& clip, const std::string& group = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "clips": [")" + clip +
           R"("], "isLoop": false, "isPitch": false, "isAlone": false, "isContinues": false, "isSequence": false,)"
           R"( "specificMixerGroup": ")" +
           group + R"(", "fadeInTime": 0, "fadeOutTime": 0})";
}

TEST(SoundContent, AuthoringMistakesAreNamedAndTheRestLoads) {
    storetest::TempDir dir;
    const std::string tone =
        R"({"waveform": 0, "frequency": 440, "endFrequency": 0, "start": 0, "duration": 0.1, "volume": 0.5,)"
        R"( "attack": 0.005, "release": 0.02, "seed": 1})";
    Write(dir.path() / "Audios/Clips/Good.json",
          R"({"length": 0, "bpm": 120, "sampleRate": 48000, "tones": [)" + tone + R"(], "tracks": []})");
    Write(
        dir.path() / "Audios/Clips/Off.json",
        R"({"length": 0, "bpm": 120, "sampleRate": 48000, "tones": [], "tracks": [{"waveform": 2, "volume": 0.2,)"
        R"( "step": 1, "gate": 0.9, "attack": 0.01, "release": 0.05, "frequency": 0, "endFrequency": 0,)"
        R"( "repeat": 1, "notes": "C4 Q4"}]})");
    // The first row is correct. The next five each carry one mistake: a name that belongs to
    // another number, an unknown number, a missing clip, a clip with a bad note and an unknown
    // group.
    Write(dir.path() / "Audios/SoundDatabase.json",
          "{\"soundMappingList\": [" + Row(403, "COIN", "Clips/Good", "ActionPhase") + ", " +
              Row(404, "COMBO2", "Clips/Good") + ", " + Row(999, "NOPE", "Clips/Good") + ", " +
              Row(405, "COMBO2", "Clips/Missing") + ", " + Row(406, "COMBO3", "Clips/Off") + ", " +
              Row(407, "COMBO4", "Clips/Good", "Drums") + "]}");
    host::World world;
    auto& resources = world.Get<host::Resources>();
    resources.SetRoot(dir.path().string());
    // Has to exist before Load, so that the messages checked below are captured.
    host::LogCapture log;
    game::SoundContent sound;
    // Five rows are wrong, and every number without a row is named.
    const auto rowless = static_cast<int>(SoundDefine::All().size()) - 1 - 5;
    // The 1 taken off above is NONE and the 5 are the numbers 403 to 407, which have a row even
    // where it is wrong; 999 is no sound number and does not count. If All held 20 entries, 14
    // would lack a row and Load would return 19.
    EXPECT_EQ(sound.Load(resources, nullptr), 5 + rowless);
    // Left open after the list name, so that either an index or the closing quote can follow.
    const std::string file = "content/Audios/SoundDatabase: field 'soundMappingList";
    EXPECT_TRUE(log.Contains(file + "[1].name' must be the number's name COMBO1"));
    EXPECT_TRUE(log.Contains(file + "[2].id' is no sound number"));
    EXPECT_TRUE(log.Contains(file + "[3].clips' names 'Clips/Missing'"));
    // A fault inside a clip is reported under the clip's own file. Tracks count from 0 and steps
    // from 1, so 'Q4' is step 2.
    EXPECT_TRUE(log.Contains("content/Audios/Clips/Off: track 0 step 2 'Q4'"));
    EXPECT_TRUE(log.Contains(file + "[5].specificMixerGroup' names no group"));
    EXPECT_TRUE(log.Contains(file + "' has no row for UI_COUNTDOWN; the game plays it silently"));
    // COMBO2 has a row whose clip is missing, so it must not be reported a second time as having
    // none.
    EXPECT_FALSE(log.Contains("has no row for COMBO2"));

    ASSERT_NE(sound.FirstClip(SoundDefine::ID::COIN), nullptr);
    // 0.1 seconds at 48000 samples a second make 4800 samples.
    EXPECT_EQ(sound.FirstClip(SoundDefine::ID::COIN)->samples(), 4800);
    // Compares pointers. It also shows that the row with the wrong name still loads its clip,
    // under its number.
    EXPECT_EQ(sound.FirstClip(SoundDefine::ID::COIN), sound.FirstClip(SoundDefine::ID::COMBO1))
        << "one clip made once for every sound that uses it";
    EXPECT_EQ(sound.FirstClip(SoundDefine::ID::COMBO3), nullptr);
}

}  // namespace
