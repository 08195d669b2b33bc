#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "analytics/TrackerLog.h"
#include "host/data/JsonUtility.h"

namespace {

// The joined document is the serializer's, byte for byte, for empty, loaded and grown logs.
TEST(TrackerLog, TheJoinedDocumentIsTheSerializersOwn) {
    TrackerLog log;
    EXPECT_EQ(log.Document(), host::JsonUtility::ToJson(TrackerSave{}));
    EXPECT_EQ(log.Document(),
              R"({"m_tutorial_list":[],"m_session_list":[],"m_single_run_list":[],"m_income_list":[]})");

    TrackerSave loaded;
    loaded.m_income_list.push_back({"u\"1\"\n", "Ni\xc3\xb1o"});
    loaded.m_session_list.push_back({"u1", 3.f, 0.1f, 2, 7});
    log.Reset(loaded);
    EXPECT_EQ(log.Document(), host::JsonUtility::ToJson(loaded));

    SingleRunEvent run;
    run.UserID = "u1";
    run.DeadBy = "ROCKET";
    run.Distance = 1e-7f;
    log.Add(run);
    log.Add(run);
    log.Add(TutorialEvent{"u1", "Tutorial1_complete"});
    log.Add(GameSessionEvent{"u1", 12.5f, 1.f / 3.f, 0, 1});
    EXPECT_EQ(log.data().m_single_run_list.size(), 2u);
    EXPECT_EQ(log.Document(), host::JsonUtility::ToJson(log.data()));
}

// The document written into kept text replaces all of it, as the log grows and when it is
// replaced by a shorter one.
TEST(TrackerLog, TheDocumentWrittenIntoKeptTextReplacesIt) {
    TrackerLog log;
    std::string kept(500, '#');
    log.Document(kept);
    EXPECT_EQ(kept, host::JsonUtility::ToJson(TrackerSave{}));
    SingleRunEvent run;
    run.UserID = "0f8e2c1a-5b7d-4e9f-a3c6-2d1b0e9f8a7c";
    run.StageEnd = "Stage_3";
    for (int i = 0; i < 40; ++i) {
        run.Coin = i;
        log.Add(run);
        log.Add(GameSessionEvent{run.UserID, 0.5f * static_cast<float>(i), 1.f / 3.f, 1, i});
        log.Document(kept);
        ASSERT_EQ(kept, host::JsonUtility::ToJson(log.data())) << "after " << i + 1 << " runs";
    }
    TrackerSave small;
    small.m_income_list.push_back({"u1", "FOX"});
    log.Reset(small);
    log.Document(kept);
    EXPECT_EQ(kept, host::JsonUtility::ToJson(small));
}

// Records join data()'s lists in the order they were added, whatever their kinds and whether
// the lists were looked at between records; a reset drops those not looked at yet.
TEST(TrackerLog, RecordsAddedJoinTheListsInOrderAndAResetDropsThem) {
    auto json = [](const auto& record) { return host::JsonUtility::ToJson(record); };
    TrackerLog log;
    SingleRunEvent first;
    first.UserID = "0f8e2c1a-5b7d-4e9f-a3c6-2d1b0e9f8a7c";
    first.SubStageEnd = std::string(300, 's');
    first.Coin = INT_MIN;
    first.ScoreFinal = 1.f / 3.f;
    first.Distance = -1e-7f;
    SingleRunEvent second;
    second.UserID = "u";
    second.DeadBy = "WALL";
    second.Character = "Ni\xc3\xb1o \"2\"";
    second.ReachTheSkyNum = INT_MAX;
    const TutorialEvent step{"u", "Tutorial1_step2_complete"};
    const GameSessionEvent session{"u", 12.5f, 0.1f, 3, 7};
    const IncomeEvent bought{"u", ""};

    log.Add(first);
    log.Add(step);
    ASSERT_EQ(log.data().m_single_run_list.size(), 1u);  // looked at between records
    log.Add(session);
    log.Add(second);
    log.Add(bought);
    log.Add(first);
    const TrackerSave& d = log.data();
    ASSERT_EQ(d.m_single_run_list.size(), 3u);
    EXPECT_EQ(json(d.m_single_run_list[0]), json(first));
    EXPECT_EQ(json(d.m_single_run_list[1]), json(second));
    EXPECT_EQ(json(d.m_single_run_list[2]), json(first));
    ASSERT_EQ(d.m_tutorial_list.size(), 1u);
    EXPECT_EQ(json(d.m_tutorial_list[0]), json(step));
    ASSERT_EQ(d.m_session_list.size(), 1u);
    EXPECT_EQ(json(d.m_session_list[0]), json(session));
    ASSERT_EQ(d.m_income_list.size(), 1u);
    EXPECT_EQ(json(d.m_income_list[0]), json(bought));
    EXPECT_EQ(log.Document(), json(d));

    TrackerSave loaded;
    loaded.m_session_list.push_back(session);
    log.Add(second);  // not looked at before the reset
    log.Reset(loaded);
    log.Add(step);
    EXPECT_TRUE(log.data().m_single_run_list.empty());
    EXPECT_EQ(log.data().m_session_list.size(), 1u);
    EXPECT_EQ(log.data().m_tutorial_list.size(), 1u);
    EXPECT_EQ(log.Document(), json(log.data()));
}

}  // namespace
