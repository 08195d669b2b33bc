/*
 * Checks how marked-up text turns into styled runs, first through the parser alone and then
 * through the text component on a canvas. The table cases share one base style, white at size 20,
 * so a differing field shows what a tag changed. The component tests set values in sequence and
 * read them back, so later checks depend on earlier setters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/UITestSupport.h"
#include "host/render/ColorGradient.h"
#include "host/ui/RichText.h"
#include "host/ui/Text.h"

namespace {

using host::Color;
using host::RichText;

const Color kWhite = Color::white();
const Color kRed{1, 0, 0, 1};

struct RunCase {
    const char* title;
    const char* text;
    // Expected runs in reading order; the two flags at the end of a run are bold, then italic.
    std::vector<RichText::Run> runs;
};

class UIRichText : public ::testing::TestWithParam<RunCase> {};

TEST_P(UIRichText, SplitsIntoStyledRuns) {
    EXPECT_EQ(RichText::Parse(GetParam().text, kWhite, 20.f), GetParam().runs) << GetParam().title;
}

// A tag that is unknown, malformed or closed without being opened stays as plain characters in the
// surrounding run. Nested tags add up: B keeps size 30 and red while gaining italic.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIRichText,
    ::testing::Values(
        RunCase{"Plain", "812m", {{"812m", kWhite, 20, false, false}}},
        RunCase{"Bold",
                "<b>NEW</b> best",
                {{"NEW", kWhite, 20, true, false}, {" best", kWhite, 20, false, false}}},
        RunCase{"HexColour", "<color=#FF0000>hot</color>", {{"hot", kRed, 20, false, false}}},
        RunCase{"NamedColourAndSizeNest",
                "<size=30><color=red>A<i>B</i></color></size>",
                {{"A", kRed, 30, false, false}, {"B", kRed, 30, false, true}}},
        RunCase{"UnknownTagIsText", "a<wave>b", {{"a<wave>b", kWhite, 20, false, false}}},
        RunCase{"CloseWithoutOpenIsText", "x</b>y", {{"x</b>y", kWhite, 20, false, false}}},
        RunCase{"BadColourIsText", "<color=#GG0000>z", {{"<color=#GG0000>z", kWhite, 20, false, false}}},
        RunCase{"UnclosedBracket", "3 < 4", {{"3 < 4", kWhite, 20, false, false}}},
        RunCase{"EmptyRunsAreDropped", "<b></b>", {}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST(UIText, RunsHonourTheRichTextSwitchStyleAndTint) {
    uitest::CanvasWorld ui;
    auto& text = ui.Element("Score", {}).gameObject().AddComponent<host::Text>();
    text.SetText("<b>9</b>m");
    text.SetColor({0, 0, 1, 1});
    // The size has a floor: zero is stored as 1.
    text.SetFontSize(0);
    EXPECT_EQ(text.fontSize(), 1);
    text.SetFontSize(36);
    auto runs = text.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[1].color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(runs[1].size, 36.f);

    // With markup off the tags count as ordinary characters, so one run comes back, and its italic
    // can come only from the component's own style.
    text.SetSupportRichText(false);
    text.SetFontStyle(host::Text::FontStyle::Italic);
    runs = text.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>9</b>m");
    EXPECT_TRUE(runs[0].italic);
    EXPECT_EQ(RichText::Strip("<color=red>GO</color>!"), "GO!");
}

TEST(UIText, GradientPresetIsChosenByReference) {
    uitest::CanvasWorld ui;
    const auto red = host::ColorGradient::Vertical("warningTextRed", {1, 0.9f, 0.2f, 1}, {1, 0.1f, 0.1f, 1});
    const auto blue =
        host::ColorGradient::Vertical("warningTextBlue", {0.6f, 0.9f, 1, 1}, {0.1f, 0.3f, 1, 1});
    auto& text = ui.Element("Warning", {}).gameObject().AddComponent<host::Text>();
    EXPECT_EQ(text.colorGradientName(), "");
    text.SetColorGradientPreset(&red);
    EXPECT_EQ(text.colorGradientName(), "warningTextRed");
    text.SetColorGradientPreset(&blue);
    // The second colour given to Vertical is the one at the bottom.
    EXPECT_EQ(text.colorGradientPreset()->bottomLeft, (Color{0.1f, 0.3f, 1, 1}));
}

}  // namespace
