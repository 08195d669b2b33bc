/*
 * Checks curve evaluation against values worked out by hand, then the handling of keys and their
 * JSON form. A keyframe lists time, value, in tangent and out tangent, and omitted tangents are 0.
 * Between two keys the curve is a cubic Hermite segment; outside the keys it holds the nearest
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/object/AnimationCurve.h"
#include "host/data/JsonUtility.h"
#include "host/object/Log.h"

namespace {

using host::AnimationCurve;
using host::Keyframe;

constexpr float kInf = std::numeric_limits<float>::infinity();

struct CurveCase {
    // Also used as the test's name, so it has to stay free of spaces.
    const char* name;
    std::vector<Keyframe> keys;
    std::vector<std::pair<float, float>> samples;  // time, expected value
};

// With flat tangents the value is 3t² - 2t³, so 0.25 gives 0.1875 - 0.03125 = 0.15625. An out
// tangent adds (t³ - 2t² + t) times tangent times segment length: for OutTangentBulges at 0.5 that
// is 0.125 * 2 * 1 = 0.25.
const CurveCase kCases[] = {
    {"Empty", {}, {{-1.f, 0.f}, {0.f, 0.f}, {5.f, 0.f}}},
    {"SingleKeyIsConstant", {{0.5f, 3.f, 9.f, 9.f}}, {{-10.f, 3.f}, {0.5f, 3.f}, {10.f, 3.f}}},
    {"LinearWithMatchingTangents",
     {{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, 1.f}},
     {{0.f, 0.f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1.f, 1.f}}},
    {"ClampedOutsideTheKeys", {{0.f, 2.f, 0.f, 5.f}, {1.f, 4.f, 5.f, 0.f}}, {{-3.f, 2.f}, {7.f, 4.f}}},
    {"FlatTangentsEaseInAndOut",
     {{0.f, 0.f}, {1.f, 1.f}},
     {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
    {"TangentsScaleWithTheSegmentLength",
     {{0.f, 0.f, 2.f, 2.f}, {2.f, 4.f, 2.f, 2.f}},
     {{1.f, 2.f}, {0.5f, 1.f}}},
    {"OutTangentBulges", {{0.f, 0.f, 0.f, 2.f}, {1.f, 0.f, 0.f, 0.f}}, {{0.5f, 0.25f}}},
    {"InfiniteTangentHoldsTheValue",
     {{0.f, 1.f, 0.f, kInf}, {1.f, 5.f}},
     {{0.5f, 1.f}, {0.99f, 1.f}, {1.f, 5.f}}},
    {"ThreeKeysPickTheirSegment",
     {{0.f, 0.f, 1.f, 1.f}, {1.f, 1.f, 1.f, -1.f}, {2.f, 0.f, -1.f, -1.f}},
     {{0.5f, 0.5f}, {1.f, 1.f}, {1.5f, 0.5f}}},
    {"NaNTimeGivesTheFirstValue", {{0.f, 7.f}, {1.f, 8.f}}, {{std::numeric_limits<float>::quiet_NaN(), 7.f}}},
};

// Runs once for each curve in kCases.
class CurveEvaluate : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluate, MatchesTheHermiteValues) {
    AnimationCurve curve(GetParam().keys);
    for (auto [t, expected] : GetParam().samples)
        EXPECT_NEAR(curve.Evaluate(t), expected, 1e-5f) << "t=" << t;
}

INSTANTIATE_TEST_SUITE_P(Cases, CurveEvaluate, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurveKeys, StayInTimeOrderAndRefuseATimeTwice) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.f, 10.f), 0);
    // The result is the index where the key landed. Time 0 goes in front of time 1, so it gets 0
    // as well and moves the earlier key to index 1.
    EXPECT_EQ(curve.AddKey(0.f, 0.f), 0);
    EXPECT_EQ(curve.AddKey(0.5f, 5.f), 1);
    EXPECT_EQ(curve.AddKey(0.5f, 6.f), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::quiet_NaN(), 1.f), -1);
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[2].value, 10.f);
    curve.RemoveKey(1);
    // An index past the end is ignored, so the length drops by one and not by two.
    curve.RemoveKey(9);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[1].time, 1.f);
}

TEST(CurveKeys, ReadFromContentInAnyOrder) {
    AnimationCurve curve;
    host::LogCapture log;
    ASSERT_TRUE(host::JsonUtility::FromJson(
        R"({"keys":[{"time":1,"value":1,"inTangent":0,"outTangent":0},
                    {"time":0,"value":0},
                    {"time":"NaN","value":3}]})",
        curve));
    // The key with time "NaN" is dropped with one message, and the other two are sorted although
    // the text lists them the other way round.
    ASSERT_EQ(curve.length(), 2);
    EXPECT_EQ(curve.keys()[0].time, 0.f);
    EXPECT_EQ(log.Count("non-finite"), 1);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);

    AnimationCurve back;
    ASSERT_TRUE(host::JsonUtility::FromJson(host::JsonUtility::ToJson(curve), back));
    EXPECT_EQ(back, curve);
    // The slope is 2 / 1 = 2. It is set on the two tangents that face the segment, while the outer
    // ones stay 0.
    EXPECT_EQ(host::JsonUtility::ToJson(AnimationCurve::Linear(0.f, 0.f, 1.f, 2.f)),
              R"({"keys":[{"time":0.0,"value":0.0,"inTangent":0.0,"outTangent":2.0},)"
              R"({"time":1.0,"value":2.0,"inTangent":2.0,"outTangent":0.0}]})");
}

}  // namespace
