// The default app-event sink: events reach the outbox with the caller's parameters, and a
// value to sum added after them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/data/EventOutbox.h"
#include "host/object/World.h"
#include "host/platform/AnalyticsSinks.h"

namespace {

using host::EventParams;

TEST(AnalyticsSinks, AppEventsReachTheOutboxWithTheSumAfterTheParameters) {
    // Each event follows one with more or other parameters, so a table kept between events
    // must not show a slot, a kind or a longer text of the one before.
    struct Case {
        const char* name;
        std::optional<float> sum;
        EventParams params;
    };
    const std::string longText(80, 'x');
    std::vector<Case> cases;
    cases.push_back({"first", 2.5f, EventParams().Add("stage", longText).Add("score", 10).Add("time", 1.5f)});
    cases.push_back({"fewer", 7.f, EventParams().Add("score", std::string("ab"))});
    cases.push_back({"kinds", -1.f, EventParams().Add("a", 3).Add("stage", 0.25f)});
    cases.push_back({"none", std::nullopt, EventParams().Add("stage", std::string("short"))});
    cases.push_back({"empty", 4.f, EventParams()});
    cases.push_back({"plain", std::nullopt, EventParams()});

    host::World world;
    auto& sdk = world.Get<host::AnalyticsSinks>().appEvents();
    for (const Case& c : cases) sdk.LogAppEvent(c.name, c.sum, c.params);

    const auto& events = world.Get<host::EventOutbox>().events();
    ASSERT_EQ(events.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EventParams want = cases[i].params;
        if (cases[i].sum) want.Add("_valueToSum", *cases[i].sum);
        EXPECT_EQ(events[i].service, host::AnalyticsSinks::kAppEventsService);
        EXPECT_EQ(events[i].name, cases[i].name);
        EXPECT_EQ(events[i].params, want);
    }
}

}  // namespace
