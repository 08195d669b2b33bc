/*
 * Pins down two properties of Stage records: the times RecomputeTimes derives from sub-stages and
 * reverse switches, and how far Copy separates a run's stage from the authored one. Both tests
 * build their records by hand and need no world.
 */
#include <gtest/gtest.h>

#include "host/object/World.h"
#include "spawn/Stage.h"

namespace {

std::shared_ptr<SubStage> Sub(const char* name, float length) {
    auto s = std::make_shared<SubStage>();
    s->name = name;
    s->timeOfSubStage = length;
    return s;
}

TEST(StageRecords, TheDerivedTimesFollowTheSubStagesAndTheReverseList) {
    struct Case {
        const char* what;
        std::vector<float> subs;  // sub-stage lengths; the gap is 2
        bool reverse;
        std::vector<float> switches;  // switch times; warnings are 3
        float timeOfStage, wallDuration;
    };
    // TimeOfStage is the larger of two sums, the reverse one counting only with the flag: "reverse
    // longer" has 5 + 2 = 7 against (4 + 3) + (4 + 3) = 14. WallDuration is the sub-stage sum less
    // one gap, whatever the reverse list holds, and is not clamped, so having no sub-stage gives 0
    // - 2 = -2.
    const Case cases[] = {
        {"no sub-stage", {}, false, {}, 0.f, -2.f},
        {"no sub-stage, reverse", {}, true, {1.f, 2.f}, 9.f, -2.f},
        {"sub-stages", {5.f, 3.f}, false, {}, 12.f, 10.f},
        {"reverse list without the flag", {5.f}, false, {20.f}, 7.f, 5.f},
        {"reverse longer", {5.f}, true, {4.f, 4.f}, 14.f, 5.f},
        {"reverse shorter", {5.f, 5.f}, true, {1.f}, 14.f, 12.f},
    };
    for (const Case& k : cases) {
        Stage s;
        for (float l : k.subs) s.SubStagesList.push_back(Sub("x", l));
        s.ActiveReverseGravity = k.reverse;
        for (float t : k.switches) s.ReverseList.push_back({t, ReverseGravityType::Up});
        s.RecomputeTimes();
        EXPECT_FLOAT_EQ(s.TimeOfStage, k.timeOfStage) << k.what;
        EXPECT_FLOAT_EQ(s.WallDuration, k.wallDuration) << k.what;
    }
}

TEST(StageRecords, ACopyIsNamedAsACloneAndOwnsItsSubStagesButSharesTheTemplates) {
    host::ObjectTemplate zone{"Zone", nullptr};
    auto authored = std::make_shared<Stage>();
    authored->name = "Drift";
    auto sub = Sub("Few", 5.f);
    SubStage::ObjectInStage e;
    e.objectSample = &zone;
    e.totalObjects = 2;
    sub->ObjectList.push_back(e);
    authored->SubStagesList = {sub};
    authored->ReverseList = {{1.f, ReverseGravityType::Up}};
    std::shared_ptr<Stage> copy = authored->Copy();
    EXPECT_EQ(copy->name, "Drift(Clone)");
    ASSERT_EQ(copy->SubStagesList.size(), 1u);
    EXPECT_NE(copy->SubStagesList[0], sub);
    EXPECT_EQ(copy->SubStagesList[0]->name, "Few(Clone)");
    EXPECT_EQ(copy->SubStagesList[0]->ObjectList[0].objectSample, &zone);
    // Writes go to the copy and the checks below read the authored records, so a list or sub-stage
    // still shared would show up.
    copy->ReverseList.push_back({2.f, ReverseGravityType::Down});
    copy->SubStagesList[0]->ObjectList[0].totalObjects = 9;
    EXPECT_EQ(authored->ReverseList.size(), 1u) << "run-time changes touch only the copy";
    EXPECT_EQ(sub->ObjectList[0].totalObjects, 2);
    EXPECT_EQ(sub->name, "Few");
    EXPECT_EQ(copy->weak_from_this().lock(), copy) << "copies are shared, so routines can hold them";
}

}  // namespace
