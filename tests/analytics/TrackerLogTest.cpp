#include <gtest/gtest.h>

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

}  // namespace
