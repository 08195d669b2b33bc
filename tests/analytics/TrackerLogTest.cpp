#include <gtest/gtest.h>

#include <string>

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

}  // namespace
