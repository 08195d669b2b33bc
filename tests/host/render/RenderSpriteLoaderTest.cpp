/*
 * Checks how sprite descriptions in JSON become Sprite objects, and how a library keeps them by
 * name. ParseList takes the text and a file name, which it uses in its messages, and fills a
 * vector. The rejection cases feed it one broken description at a time and look for the file and
 * the faulty field in the log. The last test goes through the world's SpriteLibrary, where names
 * must stay unique across files and found pointers must stay valid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/object/Log.h"
#include "host/render/Sprite.h"
#include "host/render/SpriteLibrary.h"
#include "host/object/World.h"

namespace {

using host::Sprite;

// The tests find these entries by position as well as by name, so a new sprite belongs at the end
// and the expected counts of 6 must change with it. Optional fields are left out in some entries
// to exercise the defaults.
const char* kItems = R"({
  "sprites": [
    {"name": "Coin", "shape": "circle", "size": [0.6, 0.6], "fill": "#FFD54A", "outline": [0.7, 0.5, 0.1],
     "outlineWidth": 0.06},
    {"name": "Panel", "shape": "roundedBox", "size": [4, 2], "cornerRadius": 0.2, "pivot": [0, 1],
     "pixelsPerUnit": 50},
    {"name": "Halo", "shape": "ring", "size": [1, 1], "thickness": 0.1, "fill": "#FFFFFF80"},
    {"name": "Warn", "shape": "polygon", "size": [1, 1], "points": [[0, 0], [1, 0], [0.5, 1]]},
    {"name": "Sky", "shape": "gradientQuad", "size": [10, 6],
     "gradient": {"from": "#000000", "to": "#FFFFFF", "direction": "horizontal"}},
    {"name": "Pill", "shape": "capsule", "size": [2, 0.5]}
  ]
})";

TEST(RenderSpriteLoader, ReadsEveryShape) {
    std::vector<Sprite> sprites;
    ASSERT_TRUE(Sprite::ParseList(kItems, "Items.json", sprites));
    ASSERT_EQ(sprites.size(), 6u);
    const Sprite& coin = sprites[0];
    EXPECT_EQ(coin.shape(), Sprite::Shape::Circle);
    // Hex digits are scaled to the range 0 to 1: the green byte D5 is 213, and 213 / 255 is about
    // 0.835.
    EXPECT_NEAR(coin.fillColor().g, 0xD5 / 255.f, 1e-6f);
    // A colour array with three numbers gets an alpha of 1.
    EXPECT_EQ(coin.outlineColor(), (host::Color{0.7f, 0.5f, 0.1f, 1}));
    // The rect is in pixels, not units. This sprite gives no pixelsPerUnit, so the default
    // applies, and 0.6 units become 60 pixels.
    EXPECT_NEAR(coin.rect().width, 60.f, 1e-4f);
    EXPECT_NEAR(coin.rect().height, 60.f, 1e-4f);
    const Sprite& panel = sprites[1];
    EXPECT_FLOAT_EQ(panel.cornerRadius(), 0.2f);
    // Here pixelsPerUnit is 50, so 4 by 2 units become 200 by 100 pixels. The pivot at the upper
    // left does not shift the rect's origin.
    EXPECT_EQ(panel.rect(), (host::Rect{0, 0, 200, 100}));
    EXPECT_EQ(panel.pivot(), (host::Vector2{0, 1}));
    // The last two of eight hex digits are the alpha: 80 is 128, about half opaque.
    EXPECT_NEAR(sprites[2].fillColor().a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(sprites[3].points().size(), 3u);
    EXPECT_EQ(sprites[4].gradientDirection(), Sprite::GradientDirection::Horizontal);
    EXPECT_EQ(sprites[4].gradientTo(), host::Color::white());
    EXPECT_EQ(sprites[5].shape(), Sprite::Shape::Capsule);
}

// One broken input: title becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores, and field is the text the log line has to contain.
struct BadSprite {
    const char* title;
    const char* json;
    const char* field;
};

class RenderSpriteLoaderRejects : public ::testing::TestWithParam<BadSprite> {};

TEST_P(RenderSpriteLoaderRejects, NamesFileAndFieldAndAddsNothing) {
    host::LogCapture log;
    std::vector<Sprite> out;
    EXPECT_FALSE(Sprite::ParseList(GetParam().json, "content/Sprites/Bad.json", out));
    // Parsing is all or nothing. The duplicate-name case starts with a valid sprite, and even that
    // one must not reach the output.
    EXPECT_TRUE(out.empty());
    // One fault gives one line, so the text checks below can look at the first entry alone.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find("content/Sprites/Bad.json"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().field), std::string::npos) << line;
}

// List entries are named by index from 0, so the duplicate-name case blames sprites[1], the second
// use of the name. A nested fault names its full path: the polygon corner [0.5, 1.5] lies outside
// the 0 to 1 range and is reported as sprites[0].points[2]. Fields that are unknown, or that
// belong to another shape, are errors and are not skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderSpriteLoaderRejects,
    ::testing::Values(
        BadSprite{"Syntax", R"({"sprites": [{"name": "A",}]})", "not valid JSON"},
        BadSprite{"NoList", R"({})", "sprites"}, BadSprite{"ListNotArray", R"({"sprites": {}})", "sprites"},
        BadSprite{"NoName", R"({"sprites": [{"shape": "box", "size": [1, 1]}]})", "sprites[0].name"},
        BadSprite{"UnknownShape", R"({"sprites": [{"name": "A", "shape": "star", "size": [1, 1]}]})",
                  "sprites[0].shape"},
        BadSprite{"ZeroSize", R"({"sprites": [{"name": "A", "shape": "box", "size": [0, 1]}]})",
                  "sprites[0].size"},
        BadSprite{"SizeNotPair", R"({"sprites": [{"name": "A", "shape": "box", "size": [1]}]})",
                  "sprites[0].size"},
        BadSprite{"BadHex", R"({"sprites": [{"name": "A", "shape": "box", "size": [1, 1], "fill": "#12"}]})",
                  "sprites[0].fill"},
        BadSprite{"ColourOutOfRange",
                  R"({"sprites": [{"name": "A", "shape": "box", "size": [1, 1], "fill": [2, 0, 0]}]})",
                  "sprites[0].fill"},
        BadSprite{"RingWithoutThickness", R"({"sprites": [{"name": "A", "shape": "ring", "size": [1, 1]}]})",
                  "sprites[0].thickness"},
        BadSprite{"FieldOfAnotherShape",
                  R"({"sprites": [{"name": "A", "shape": "circle", "size": [1, 1], "cornerRadius": 1}]})",
                  "sprites[0].cornerRadius"},
        BadSprite{
            "PolygonTooSmall",
            R"({"sprites": [{"name": "A", "shape": "polygon", "size": [1, 1], "points": [[0, 0], [1, 1]]}]})",
            "sprites[0].points"},
        BadSprite{"PolygonCornerOutside",
                  R"({"sprites": [{"name": "A", "shape": "polygon", "size": [1, 1],
                                   "points": [[0, 0], [1, 0], [0.5, 1.5]]}]})",
                  "sprites[0].points[2]"},
        BadSprite{
            "GradientWithoutEnd",
            R"({"sprites": [{"name": "A", "shape": "gradientQuad", "size": [1, 1], "gradient": {"from": "#000000"}}]})",
            "sprites[0].gradient.to"},
        BadSprite{"MisspeltField",
                  R"({"sprites": [{"name": "A", "shape": "box", "size": [1, 1], "colour": "#000000"}]})",
                  "sprites[0].colour"},
        BadSprite{"DuplicateName",
                  R"({"sprites": [{"name": "A", "shape": "box", "size": [1, 1]},
                                  {"name": "A", "shape": "box", "size": [1, 1]}]})",
                  "sprites[1].name"}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(RenderSpriteLibrary, KeepsSpritesByNameAcrossFiles) {
    host::World world;
    auto& lib = world.Get<host::SpriteLibrary>();
    ASSERT_TRUE(lib.LoadJson(kItems, "Items.json"));
    const Sprite* coin = lib.Find("Coin");
    ASSERT_NE(coin, nullptr);
    // Starts capturing after the good load, so the messages checked below come from the refused
    // file and the missing folder.
    host::LogCapture log;
    // A second file reusing a name is refused whole, and the first sprite stays valid.
    EXPECT_FALSE(lib.LoadJson(R"({"sprites": [{"name": "Extra", "shape": "box", "size": [1, 1]},
                                              {"name": "Coin", "shape": "box", "size": [1, 1]}]})",
                              "More.json"));
    EXPECT_TRUE(log.Contains("More.json"));
    // "Extra" is valid and comes before the clash, so finding it would mean the file had been
    // added in part.
    EXPECT_EQ(lib.Find("Extra"), nullptr);
    // Compares addresses, not contents: callers may hold the pointer from Find, so a refused load
    // must neither move nor replace the stored sprite.
    EXPECT_EQ(lib.Find("Coin"), coin);
    EXPECT_EQ(coin->shape(), Sprite::Shape::Circle);
    EXPECT_EQ(lib.count(), 6u);
    // A missing folder gives 1 and a log line that names it.
    EXPECT_EQ(lib.LoadContentFolder("Nonexistent"), 1);
    EXPECT_TRUE(log.Contains("Nonexistent"));
}

}  // namespace
