/*
 * Checks how animator controllers are read from JSON, with one full example, a table of broken
 * documents, the library that keeps controllers by name, and the shipped content. Parse is given
 * the text, a file label for messages, the controller's name and the sprite library in which
 * sprite names are looked up. A rejected document gives a null result and one log line that names
 * both file and field.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/render/AnimatorController.h"
#include "host/render/AnimatorLibrary.h"
#include "host/object/Log.h"
#include "host/render/Sprite.h"
#include "host/render/SpriteLibrary.h"
#include "host/object/World.h"

namespace {

using host::AnimatorController;

const char* kLaser = R"({
  "entry": "Idle",
  "triggers": ["Extra"],
  "states": [
    {"name": "Idle", "length": 1, "loop": true},
    {"name": "LaserGetIn", "length": 0.5, "sprite": "Beam", "events": [{"time": 0.5, "name": "Charged"}]},
    {"name": "Firing", "length": 1, "speed": 2}
  ],
  "transitions": [
    {"from": "Idle", "to": "LaserGetIn", "trigger": "Preparing"},
    {"anyState": true, "to": "Firing", "trigger": "Fire", "canTransitionToSelf": false},
    {"from": "Firing", "to": "Idle", "exitTime": 1}
  ]
})";

class AnimatorLoader : public ::testing::Test {
protected:
    // LaserGetIn refers to Beam, so the sprite has to be registered before anything is parsed.
    void SetUp() override { sprites.Add(host::Sprite("Beam", host::Sprite::Shape::Box, {1, 0.2f})); }
    host::World world;
    // Refers into world, which must therefore be declared first.
    host::SpriteLibrary& sprites = world.Get<host::SpriteLibrary>();
};

TEST_F(AnimatorLoader, ReadsStatesTransitionsTriggersAndSprites) {
    auto c = AnimatorController::Parse(kLaser, "Laser.json", "Laser", &sprites);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name(), "Laser");
    ASSERT_EQ(c->states().size(), 3u);
    // The entry state is kept as an index into the state list, not as a name.
    EXPECT_EQ(c->states()[c->entryState()].name, "Idle");
    const auto& getIn = c->states()[1];
    EXPECT_FLOAT_EQ(getIn.length, 0.5f);
    // The JSON does not mention loop for this state, so false is the default.
    EXPECT_FALSE(getIn.loop);
    // Compares pointers: the name has been resolved to the library's own sprite.
    EXPECT_EQ(getIn.sprite, sprites.Find("Beam"));
    ASSERT_EQ(getIn.events.size(), 1u);
    EXPECT_EQ(getIn.events[0].name, "Charged");
    EXPECT_FLOAT_EQ(c->states()[2].speed, 2.f);
    ASSERT_EQ(c->transitions().size(), 3u);
    // An any-state transition has no source index and carries this constant in its place.
    EXPECT_EQ(c->transitions()[1].from, AnimatorController::kAnyState);
    EXPECT_FALSE(c->transitions()[1].canTransitionToSelf);
    EXPECT_TRUE(c->transitions()[2].hasExitTime);
    // The first two names appear just in transitions and the last just in the list, so the
    // controller must gather triggers from both.
    for (const char* t : {"Preparing", "Fire", "Extra"}) EXPECT_TRUE(c->HasTrigger(t)) << t;
}

struct BadCase {
    // Used unchanged as the test name, so it may hold only letters, digits and underscores.
    const char* title;
    const char* json;
    const char* field;  // the message must name it
};

// AnimatorLoader derives from plain Test, so the parameter support is added here as a second base.
class AnimatorLoaderRejects : public AnimatorLoader, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AnimatorLoaderRejects, NamesFileAndField) {
    host::LogCapture log;
    auto c = AnimatorController::Parse(GetParam().json, "content/Animators/Bad.json", "Bad", &sprites);
    EXPECT_FALSE(c);
    // Exactly one line: a broken document must not set off a string of follow-up messages. The
    // ASSERT also guards the index below.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find("content/Animators/Bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().field), std::string::npos) << line;
}

// Field paths count from zero, so of two states with the same name the second is reported, as
// states[1].name. A misspelt field is named in its own spelling, although length is then absent as
// well. EventOutsideLap puts an event at 2 in a state of length 1. A transition with neither
// trigger nor exit time is reported as a whole, since no single field is at fault.
// canTransitionToSelf is refused on a transition with a named source, while kLaser uses it with
// anyState.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorLoaderRejects,
    ::testing::Values(
        BadCase{"SyntaxError", R"({"states": [)", "not valid JSON"},
        BadCase{"NotAnObject", R"([1, 2])", "(top level)"},
        BadCase{"NoStates", R"({"entry": "A"})", "states"},
        BadCase{"EmptyStates", R"({"states": []})", "states"},
        BadCase{"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})", "states[0].length"},
        BadCase{"LengthIsText", R"({"states": [{"name": "A", "length": "1"}]})", "states[0].length"},
        BadCase{"DuplicateState", R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
                "states[1].name"},
        BadCase{"MisspeltField", R"({"states": [{"name": "A", "lenght": 1}]})", "states[0].lenght"},
        BadCase{"UnknownSprite", R"({"states": [{"name": "A", "length": 1, "sprite": "Nope"}]})",
                "states[0].sprite"},
        BadCase{"EventOutsideLap",
                R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "name": "E"}]}]})",
                "states[0].events[0].time"},
        BadCase{"UnknownEntry", R"({"entry": "B", "states": [{"name": "A", "length": 1}]})", "entry"},
        BadCase{
            "TransitionToUnknown",
            R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B", "trigger": "T"}]})",
            "transitions[0].to"},
        BadCase{"TransitionWithoutSource",
                R"({"states": [{"name": "A", "length": 1}], "transitions": [{"to": "A", "trigger": "T"}]})",
                "transitions[0].from"},
        BadCase{"TransitionThatNeverWaits",
                R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "A"}]})",
                "transitions[0]"},
        BadCase{"SelfFlagOnStateTransition",
                R"({"states": [{"name": "A", "length": 1}],
                    "transitions": [{"from": "A", "to": "A", "trigger": "T", "canTransitionToSelf": true}]})",
                "transitions[0].canTransitionToSelf"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(AnimatorLoader, LibraryNamesByFileAndRefusesDuplicates) {
    auto& lib = world.Get<host::AnimatorLibrary>();
    const AnimatorController* laser = lib.LoadJson(kLaser, "Laser.json", "Laser");
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(lib.Find("Laser"), laser);
    host::LogCapture log;
    // The name is already taken, although the file label differs. The first controller stays, and
    // the message names the second file.
    EXPECT_EQ(lib.LoadJson(kLaser, "Copy.json", "Laser"), nullptr);
    EXPECT_TRUE(log.Contains("Copy.json"));
    EXPECT_EQ(lib.count(), 1u);
    EXPECT_EQ(lib.LoadContentFile("Animators/Nonexistent"), nullptr);
    EXPECT_TRUE(log.Contains("content/Animators/Nonexistent: cannot be read"));
}

// The shipped controllers and sprites must load cleanly (the content check in test form).
TEST(AnimatorContent, ShippedFilesLoad) {
    host::World world;
    host::LogCapture log;
    // Sprites are loaded first because animator files look them up by name.
    EXPECT_EQ(world.Get<host::SpriteLibrary>().LoadContentFolder("Sprites"), 0);
    EXPECT_EQ(world.Get<host::AnimatorLibrary>().LoadContentFolder("Animators"), 0);
    // Any line logged while loading fails the test and shows its text, even if both calls returned
    // 0.
    for (const auto& l : log.Lines()) ADD_FAILURE() << l.text;
    // Without this, a folder with no controllers in it could pass the checks above.
    EXPECT_GT(world.Get<host::AnimatorLibrary>().count(), 0u);
}

}  // namespace
