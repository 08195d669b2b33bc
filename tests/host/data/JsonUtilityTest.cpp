/*
 * Checks the conversion between plain records and JSON text in both directions. Records describe
 * themselves through a Fields template that hands each name and member to a visitor, and that one
 * description serves writing and reading alike. The writing tests compare exact text and then read
 * it back; the reading tests run a table of good and bad inputs and check that a failed read
 * leaves the record untouched. The last tests cover parsing into a generic value and the
 * replacement of broken UTF-8.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/data/JsonUtility.h"
#include "host/object/Vector.h"

namespace {

using host::JsonUtility;

// The member initialisers matter as much as the names: they are what a field gets when the text
// leaves it out, so unlockedChars falls back to one entry while RewardGoldBag falls back to none.
struct InventorySave {
    int HighScore = 0;
    std::vector<std::string> unlockedChars{"DEFAULT"};
    int TotalGold = 0;
    std::vector<int> RewardGoldBag;

    // The order of these calls is the order of the keys in the written text, which the tests
    // compare character for character.
    template <class V>
    void Fields(V& v) {
        v("HighScore", HighScore);
        v("unlockedChars", unlockedChars);
        v("TotalGold", TotalGold);
        v("RewardGoldBag", RewardGoldBag);
    }
    // Compares the members directly and not through Fields, so a member that the visitor skipped
    // would still be noticed after a round trip.
    bool operator==(const InventorySave&) const = default;
};

// Enums travel as their numbers, not their names: SECOND is written as 1 and COUNT as 8.
enum class Step { FIRST = 0, SECOND = 1, COUNT = 8 };
// The int8_t base limits what may be read to -128..127, so 200 is refused although it would fit an
// int.
enum class Signed : int8_t { NEG = -3, POS = 5 };

struct Inner {
    bool flag = false;
    std::string label = "inner";
    template <class V>
    void Fields(V& v) {
        v("flag", flag);
        v("label", label);
    }
    bool operator==(const Inner&) const = default;
};

// One member for each kind of value the converter is tested with, including nested records, lists
// of lists and maps. The initial values are chosen to be visible in the output and to differ from
// the types' own zero values in most places, which lets the tests tell a kept default from a
// cleared field.
struct Everything {
    bool on = true;
    int count = -7;
    // 1099511627776, too large for 32 bits, so narrowing on the way would show.
    long long big = 1LL << 40;
    float ratio = 0.5f;
    double precise = 0.1;
    std::string name = "a \"quoted\" \\ name\n";
    Step step = Step::SECOND;
    Signed sign = Signed::NEG;
    std::vector<Step> steps{Step::FIRST, Step::COUNT};
    std::vector<std::vector<int>> grid{{1, 2}, {}};
    // std::vector<bool> hands out proxy objects instead of bool references, so code that binds a
    // bool& to each element does not work for it.
    std::vector<bool> bits{true, false};
    Inner inner;
    std::vector<Inner> inners{Inner{true, "x"}};
    // std::map sorts by key, so the text has a before b although b is listed first.
    std::map<std::string, int> byName{{"b", 2}, {"a", 1}};
    host::Vector2 at{1.f, -2.5f};
    host::Color tint{1.f, 0.f, 0.f, 1.f};

    template <class V>
    void Fields(V& v) {
        v("on", on);
        v("count", count);
        v("big", big);
        v("ratio", ratio);
        v("precise", precise);
        v("name", name);
        v("step", step);
        v("sign", sign);
        v("steps", steps);
        v("grid", grid);
        v("bits", bits);
        v("inner", inner);
        v("inners", inners);
        v("byName", byName);
        v("at", at);
        v("tint", tint);
    }
    bool operator==(const Everything&) const = default;
};

// ---- writing ---------------------------------------------------------------------------

TEST(JsonWrite, FreshInventoryMatchesTheStoredRecordExactly) {
    EXPECT_EQ(JsonUtility::ToJson(InventorySave{}),
              R"({"HighScore":0,"unlockedChars":["DEFAULT"],"TotalGold":0,"RewardGoldBag":[]})");
    InventorySave played{812, {"DEFAULT", "NINJA"}, 1500, {30, 20}};
    EXPECT_EQ(
        JsonUtility::ToJson(played),
        R"({"HighScore":812,"unlockedChars":["DEFAULT","NINJA"],"TotalGold":1500,"RewardGoldBag":[30,20]})");
}

// The expected text is one string built from adjacent literals. Whole floats keep their .0, as in
// 1.0 for at.x, while integers have no point, and an empty inner list stays as [] inside grid.
TEST(JsonWrite, EveryFieldKindInDeclarationOrder) {
    EXPECT_EQ(JsonUtility::ToJson(Everything{}),
              R"({"on":true,"count":-7,"big":1099511627776,"ratio":0.5,"precise":0.1,)"
              R"("name":"a \"quoted\" \\ name\n","step":1,"sign":-3,"steps":[0,8],"grid":[[1,2],[]],)"
              R"("bits":[true,false],"inner":{"flag":false,"label":"inner"},)"
              R"("inners":[{"flag":true,"label":"x"}],"byName":{"a":1,"b":2},)"
              R"("at":{"x":1.0,"y":-2.5},"tint":{"r":1.0,"g":0.0,"b":0.0,"a":1.0}})");
}

// Into kept text: ToJson replaces what the text held, AppendJson adds after it; both are the
// text ToJson returns.
TEST(JsonWrite, IntoKeptTextReplacesOrAppendsTheSameText) {
    const std::string fresh = JsonUtility::ToJson(Everything{});
    // Twice as long as the result and filled with a character the result lacks, so any text left
    // behind the new end would make the comparison fail. The second call then writes a much
    // shorter record over the long one.
    std::string kept(fresh.size() * 2, '#');
    JsonUtility::ToJson(Everything{}, kept);
    EXPECT_EQ(kept, fresh);
    JsonUtility::ToJson(InventorySave{}, kept);
    EXPECT_EQ(kept, JsonUtility::ToJson(InventorySave{}));
    std::string joined = "[";
    JsonUtility::AppendJson(InventorySave{}, joined);
    // AppendJson adds just the record's own text; brackets and commas are up to the caller.
    joined += ',';
    JsonUtility::AppendJson(Everything{}, joined);
    EXPECT_EQ(joined, "[" + JsonUtility::ToJson(InventorySave{}) + "," + fresh);
}

struct Text {
    std::string s;
    template <class V>
    void Fields(V& v) {
        v("s", s);
    }
};

TEST(JsonWrite, StringsAreEscapedAndBrokenUtf8IsReplaced) {
    EXPECT_EQ(JsonUtility::ToJson(Text{"tab\there\x01 ✓"}), "{\"s\":\"tab\\there\\u0001 ✓\"}");
    // The literals are split because b is a hex digit and would otherwise join the escape before
    // it. The lone 0xff becomes one U+FFFD, and the two bytes of an unfinished three-byte
    // character together become one as well.
    EXPECT_EQ(JsonUtility::ToJson(Text{"a\xff"
                                       "b\xe2\x82"}),
              "{\"s\":\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\"}");
}

struct OneFloat {
    float f = 0.f;
    template <class V>
    void Fields(V& v) {
        v("f", f);
    }
};

// The text is the JSON value as it stands after the colon, including quotes where the value is
// written as a string.
struct FloatCase {
    float value;
    const char* text;
};

class JsonFloat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(JsonFloat, WritesTheShortestFormAndReadsBackTheSameBits) {
    const FloatCase& c = GetParam();
    std::string json = JsonUtility::ToJson(OneFloat{c.value});
    EXPECT_EQ(json, std::string("{\"f\":") + c.text + "}");
    // Starts at a value none of the cases use, so a read that reports success without storing
    // anything is caught.
    OneFloat back{123.f};
    ASSERT_TRUE(JsonUtility::FromJson(json, back)) << json;
    // A NaN only has to come back as some NaN. The others are compared by bits, since == would
    // accept 0.0 for -0.0.
    if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(back.f));
    else
        EXPECT_EQ(std::bit_cast<uint32_t>(back.f), std::bit_cast<uint32_t>(c.value)) << json;
}

// The cases cover whole numbers, which keep a .0; both zeros; values such as 1/3 that need eight
// digits; exponents at both ends of the range; and the three values JSON has no number for, which
// are written as quoted names.
INSTANTIATE_TEST_SUITE_P(
    Forms, JsonFloat,
    ::testing::Values(FloatCase{1.f, "1.0"}, FloatCase{-3.f, "-3.0"}, FloatCase{0.f, "0.0"},
                      FloatCase{-0.f, "-0.0"}, FloatCase{0.1f, "0.1"}, FloatCase{5.2f, "5.2"},
                      FloatCase{1.f / 3.f, "0.33333334"}, FloatCase{1e20f, "1e+20"},
                      FloatCase{16777216.f, "16777216.0"},
                      FloatCase{std::numeric_limits<float>::max(), "3.4028235e+38"},
                      FloatCase{std::numeric_limits<float>::denorm_min(), "1e-45"},
                      // The parser's double lands on a rounding tie for this one.
                      FloatCase{std::bit_cast<float>(0x15ae43fdu), "7.038531e-26"},
                      FloatCase{std::numeric_limits<float>::infinity(), "\"Infinity\""},
                      FloatCase{-std::numeric_limits<float>::infinity(), "\"-Infinity\""},
                      FloatCase{std::numeric_limits<float>::quiet_NaN(), "\"NaN\""}));

struct FloatList {
    std::vector<float> v;
    template <class V>
    void Fields(V& vis) {
        vis("v", v);
    }
};

// GoogleTest puts the parameterised cases under the prefix Forms/JsonFloat, so this plain test can
// share the name without clashing with that fixture.
TEST(JsonFloat, RandomBitPatternsRoundTripExactly) {
    // The fixed seed gives the same numbers on each run, since the standard defines the output of
    // mt19937, so a failure can be repeated.
    std::mt19937 rng(20240611);
    std::vector<float> values;
    while (values.size() < 20000) {
        float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
        // Infinities and NaNs are dropped, so the loop draws until 20000 finite values are
        // collected instead of drawing a fixed number.
        if (std::isfinite(f)) values.push_back(f);
    }
    FloatList many{values}, back;
    ASSERT_TRUE(JsonUtility::FromJson(JsonUtility::ToJson(many), back));
    ASSERT_EQ(back.v.size(), values.size());
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(std::bit_cast<uint32_t>(back.v[i]), std::bit_cast<uint32_t>(values[i])) << values[i];
}

TEST(JsonWrite, EverythingReadsBackEqual) {
    Everything e;
    e.on = false;
    e.count = std::numeric_limits<int>::min();
    // 9223372036854775807 has no exact double, so it survives only if integers are not passed
    // through floating point.
    e.big = std::numeric_limits<long long>::max();
    e.precise = 1.0 / 3.0;
    e.name = "ภาษาไทย";
    e.steps = {Step::COUNT};
    e.bits = {false, false, true};
    e.inner = Inner{true, ""};
    // The default map holds a and b. Equality at the end therefore also shows that reading
    // replaces a map's contents and does not merge into them, and that quotes in a key are
    // escaped.
    e.byName = {{"with \"quote\"", -1}};
    e.tint = {0.25f, 0.5f, 0.75f, 0.f};
    Everything back;
    back.count = 0;
    ASSERT_TRUE(JsonUtility::FromJson(JsonUtility::ToJson(e), back));
    EXPECT_EQ(back, e);
}

// ---- reading ---------------------------------------------------------------------------

struct ReadCase {
    // Also becomes the last part of the test's name, so it must be unique and consist of letters,
    // digits or underscores.
    const char* name;
    std::string text;
    bool ok;
    const char* errorContains;  // failures: a part of the error; successes: unused
    InventorySave expected;     // successes only
};

InventorySave Inv(int high, std::vector<std::string> chars, int gold, std::vector<int> bag) {
    return InventorySave{high, std::move(chars), gold, std::move(bag)};
}

// Nested(2) is "[[]]": the depth counts the arrays alone, without the object the cases wrap around
// them.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Several cases sit right at a limit. The object around Nested(63) makes 64 levels and is
// accepted, while Nested(64) makes 65 and is refused. -2147483649 is one below the smallest int.
// 3.0 is taken for an int because it is whole, and 2.5 is not. Raw broken bytes are replaced and
// the read goes on, but an escaped lone surrogate makes the text malformed.
const ReadCase kReadCases[] = {
    {"Exact", R"({"HighScore":5,"unlockedChars":["DEFAULT","X"],"TotalGold":9,"RewardGoldBag":[30,20]})",
     true, "", Inv(5, {"DEFAULT", "X"}, 9, {30, 20})},
    {"MissingFieldsGetDefaults", R"({"TotalGold":3})", true, "", Inv(0, {"DEFAULT"}, 3, {})},
    {"EmptyObject", "{}", true, "", Inv(0, {"DEFAULT"}, 0, {})},
    {"UnknownFieldsIgnored", R"({"Extra":{"deep":[1,2,{"x":null}]},"TotalGold":4,"Other":"s"})", true, "",
     Inv(0, {"DEFAULT"}, 4, {})},
    {"PrettyText", "{\n  \"HighScore\" : 2 ,\r\n\t\"unlockedChars\" : [ ]\n}\n", true, "", Inv(2, {}, 0, {})},
    {"WholeFloatIntoInt", R"({"TotalGold":3.0})", true, "", Inv(0, {"DEFAULT"}, 3, {})},
    {"BadUtf8Replaced",
     "{\"unlockedChars\":[\"a\xff"
     "b\",\"\xc0\xaf\"]}",
     true, "",
     Inv(0,
         {"a\xEF\xBF\xBD"
          "b",
          "\xEF\xBF\xBD\xEF\xBF\xBD"},
         0, {})},
    {"DeepUnknownFieldWithinLimit", "{\"x\":" + Nested(63) + ",\"TotalGold\":1}", true, "",
     Inv(0, {"DEFAULT"}, 1, {})},
    {"StringForInt", R"({"HighScore":"812"})", false, "'HighScore'", {}},
    {"BoolForInt", R"({"TotalGold":true})", false, "'TotalGold'", {}},
    {"NullForList", R"({"unlockedChars":null})", false, "'unlockedChars'", {}},
    {"WrongElement", R"({"RewardGoldBag":[1,"two",3]})", false, "'RewardGoldBag[1]'", {}},
    {"ObjectForList", R"({"RewardGoldBag":{"a":1}})", false, "'RewardGoldBag'", {}},
    {"FractionForInt", R"({"TotalGold":2.5})", false, "'TotalGold'", {}},
    {"IntOutOfRange", R"({"TotalGold":3000000000})", false, "out of range", {}},
    {"NegativeOutOfRange", R"({"HighScore":-2147483649})", false, "out of range", {}},
    {"Truncated", R"({"HighScore":1,"unlockedChars":["DEF)", false, "malformed", {}},
    {"TruncatedAfterComma", R"({"HighScore":1,)", false, "malformed", {}},
    {"TrailingGarbage", R"({"HighScore":1} x)", false, "malformed", {}},
    {"Empty", "", false, "empty", {}},
    {"Blank", "  \n", false, "empty", {}},
    {"TopLevelArray", "[1,2]", false, "top", {}},
    {"TopLevelNumber", "42", false, "top", {}},
    {"TooDeep", "{\"x\":" + Nested(64) + "}", false, "nested", {}},
    {"FarTooDeep", std::string(100000, '['), false, "nested", {}},
    {"LoneSurrogateEscape", R"({"unlockedChars":["\ud800"]})", false, "malformed", {}},
};

class JsonRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(JsonRead, ReadsGoodTextAndLeavesTheRecordAloneOnBadText) {
    const ReadCase& c = GetParam();
    // These values are neither the defaults nor any case's result, so both a reset and a
    // half-finished read show up when a failure has to leave the record as it was.
    const InventorySave before = Inv(77, {"KEEP"}, 66, {55});
    InventorySave record = before;
    host::JsonResult r = JsonUtility::FromJson(c.text, record);
    if (c.ok) {
        ASSERT_TRUE(r) << r.error;
        // None of the old values may remain: fields missing from the text return to their
        // defaults, not to 77 or KEEP.
        EXPECT_EQ(record, c.expected);
    } else {
        ASSERT_FALSE(r);
        EXPECT_NE(r.error.find(c.errorContains), std::string::npos) << r.error;
        EXPECT_EQ(record, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JsonRead, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JsonRead, NestedErrorsNameTheFullPath) {
    Everything e;
    // List positions count from 0, so the bad flag in the second element is reported as inners[1].
    // Map entries join the path with a dot and their key, as in byName.b below.
    auto r = JsonUtility::FromJson(R"({"inners":[{"flag":true},{"flag":1}]})", e);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find("'inners[1].flag'"), std::string::npos) << r.error;
    r = JsonUtility::FromJson(R"({"byName":{"a":1,"b":"x"}})", e);
    EXPECT_NE(r.error.find("'byName.b'"), std::string::npos) << r.error;
    r = JsonUtility::FromJson(R"({"sign":200})", e);  // the enum's own integer type is int8
    EXPECT_NE(r.error.find("'sign'"), std::string::npos) << r.error;
    r = JsonUtility::FromJson(R"({"at":{"x":"left"}})", e);
    EXPECT_NE(r.error.find("'at.x'"), std::string::npos) << r.error;
    // 1e39 is a valid double but exceeds the largest float, about 3.4e38, so it is refused rather
    // than stored as infinity.
    r = JsonUtility::FromJson(R"({"ratio":1e39})", e);
    EXPECT_NE(r.error.find("out of range"), std::string::npos) << r.error;
}

// Fields missing from a nested object take the values the enclosing record gives it: at.x stays 1
// as Everything sets it, and the whole number 4 is accepted for the float y.
TEST(JsonRead, PartialNestedObjectsKeepTheirOwnDefaults) {
    Everything e;
    e.count = 100;
    ASSERT_TRUE(JsonUtility::FromJson(R"({"inner":{"flag":true},"at":{"y":4}})", e));
    EXPECT_EQ(e.inner, (Inner{true, "inner"}));
    EXPECT_EQ(e.at, (host::Vector2{1.f, 4.f}));
    EXPECT_EQ(e.count, -7);  // missing: back to the construction default
}

// Unlike FromJson, which would reset the other three fields to their defaults, this form starts
// from the record as it is.
TEST(JsonRead, OverwriteKeepsWhatTheTextDoesNotMention) {
    InventorySave record = Inv(10, {"A"}, 20, {1});
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"TotalGold":25})", record));
    EXPECT_EQ(record, Inv(10, {"A"}, 25, {1}));
}

TEST(JsonParse, GivesAValueOrAnErrorWithThePlace) {
    nlohmann::ordered_json value;
    ASSERT_TRUE(JsonUtility::Parse(R"({"b":1,"a":[true,null]})", value));
    EXPECT_EQ(value.dump(), R"({"b":1,"a":[true,null]})");  // order kept

    auto r = JsonUtility::Parse("{\"a\":1,\n\"b\":}", value);
    ASSERT_FALSE(r);
    EXPECT_NE(r.error.find("line 2"), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find("json.exception"), std::string::npos) << r.error;

    // 0xe2 announces a longer character but 0x28 cannot continue it, so 0xe2 alone is replaced,
    // the parenthesis is kept, and the stray 0xa1 is replaced in turn.
    ASSERT_TRUE(JsonUtility::Parse("[\"\xe2\x28\xa1\"]", value));
    EXPECT_EQ(value[0].get<std::string>(), "\xEF\xBF\xBD(\xEF\xBF\xBD");
}

// A cut-off but so far valid start counts as one broken sequence, so the three emoji bytes give
// one mark. Where the second byte already rules the character out, no valid start exists and each
// byte gets its own mark: three for the surrogate, four for the value past the Unicode limit.
TEST(JsonParse, SanitizeKeepsValidTextAndReplacesEachBrokenSequenceOnce) {
    const std::string valid = "plain ascii, é, ✓, 😀";
    EXPECT_EQ(JsonUtility::SanitizeUtf8(valid), valid);
    const std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(JsonUtility::SanitizeUtf8("\x80"), r);
    EXPECT_EQ(JsonUtility::SanitizeUtf8("\xed\xa0\x80"), r + r + r);          // encoded surrogate
    EXPECT_EQ(JsonUtility::SanitizeUtf8("\xf0\x9f\x98"), r);                  // cut-off emoji
    EXPECT_EQ(JsonUtility::SanitizeUtf8("\xf4\x90\x80\x80"), r + r + r + r);  // above U+10FFFF
    EXPECT_EQ(JsonUtility::SanitizeUtf8("a\xc3"), "a" + r);
}

}  // namespace
