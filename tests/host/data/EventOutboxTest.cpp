#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "host/StoreTestSupport.h"
#include "host/data/EventOutbox.h"
#include "host/object/Log.h"
#include "host/object/World.h"

namespace {

using storetest::TempDir;

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(storetest::ReadFile(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> LinesOf(const host::EventOutbox& outbox) {
    std::vector<std::string> lines;
    for (const host::OutboxEvent& e : outbox.events()) lines.push_back(e.ToJsonLine());
    return lines;
}

// Events added after others were delivered (and written into their storage) are what fresh
// events are, in memory and in the file, whatever the delivered ones held.
TEST(EventOutbox, EventsAfterADeliveryAreWrittenAsFreshOnes) {
    TempDir dir;
    const std::string path = dir.File("outbox.jsonl");
    host::World world;
    auto& outbox = world.Get<host::EventOutbox>();
    ASSERT_TRUE(outbox.Open(path));
    const std::string longText(80, 'w');
    for (int i = 0; i < 3; ++i)
        outbox.Add("app-events", "SingleRunPlayed_" + longText,
                   host::EventParams()
                       .Add("Character_chosen_" + longText, longText)
                       .Add("Energy_regen_num", i)
                       .Add("Speed", 1.5f)
                       .Add("Death_cause", "FALL"));
    ASSERT_TRUE(outbox.Remove({1, 3}));
    ASSERT_EQ(outbox.events().size(), 1u);
    EXPECT_EQ(outbox.events()[0].id, 2u);

    const host::EventParams shorter = host::EventParams().Add("TutorialID", 7);
    const host::EventParams reordered = host::EventParams().Add("Speed", "fast").Add("n", 2.25f);
    EXPECT_EQ(outbox.Add("analytics", "Tutorial", shorter), 4u);
    EXPECT_EQ(outbox.Add("app-events", "Other", reordered), 5u);
    EXPECT_EQ(outbox.Add("analytics", "Third", {}), 6u);  // more than were delivered

    ASSERT_EQ(outbox.events().size(), 4u);
    const host::OutboxEvent& a = outbox.events()[1];
    EXPECT_EQ(a.service, "analytics");
    EXPECT_EQ(a.name, "Tutorial");
    EXPECT_EQ(a.params, shorter);
    EXPECT_EQ(a.ToJsonLine(), R"({"id":4,"service":"analytics","name":"Tutorial","params":{"TutorialID":7}})");
    EXPECT_EQ(outbox.events()[2].params, reordered);
    EXPECT_EQ(outbox.events()[2].ToJsonLine(),
              R"({"id":5,"service":"app-events","name":"Other","params":{"Speed":"fast","n":2.25}})");
    EXPECT_TRUE(outbox.events()[3].params.items.empty());

    // The file holds the waiting events, line for line; a new World reads the same events.
    EXPECT_EQ(Lines(path), LinesOf(outbox));
    host::World again;
    auto& reread = again.Get<host::EventOutbox>();
    ASSERT_TRUE(reread.Open(path));
    EXPECT_EQ(LinesOf(reread), LinesOf(outbox));
}

// An event that cannot be written to the file is kept in memory, said once per event.
TEST(EventOutbox, AnEventTheFileRefusesIsKeptInMemory) {
    TempDir dir;
    const std::string path = dir.File("sub/outbox.jsonl");
    std::filesystem::create_directories(dir.path() / "sub");
    host::World world;
    auto& outbox = world.Get<host::EventOutbox>();
    ASSERT_TRUE(outbox.Open(path));
    outbox.Add("analytics", "First", host::EventParams().Add("n", 1));
    std::filesystem::remove_all(dir.path() / "sub");  // the folder goes away under the outbox

    host::LogCapture log;
    EXPECT_EQ(outbox.Add("analytics", "Second", host::EventParams().Add("n", 2)), 2u);
    EXPECT_EQ(log.Count("cannot append to"), 1);
    ASSERT_EQ(outbox.events().size(), 2u);
    EXPECT_EQ(outbox.events()[1].name, "Second");
    EXPECT_EQ(outbox.events()[1].params, host::EventParams().Add("n", 2));
}

}  // namespace
