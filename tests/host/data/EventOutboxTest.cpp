/*
 * Exercises an outbox of events through a World: adding, removing, listing and rereading from a
 * file. The tests check that ids keep counting upward past removed events, that the list in memory
 * and the lines on disk agree, and that a failed append loses nothing in memory. Two helpers turn
 * the file and the in-memory list into comparable lines, and a third compares parameter lists more
 * strictly than == can. Each test builds its own World and, where a file is needed, its own
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/StoreTestSupport.h"
#include "host/data/EventOutbox.h"
#include "host/object/Log.h"
#include "host/object/World.h"

namespace {

using storetest::TempDir;

// getline drops the newline and yields no extra entry after a final one, so a file whose last line
// ends in a newline still matches LinesOf entry for entry. A file with no content gives an empty
// list.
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
    // 80 characters is too long for the inline buffer of common std::string implementations, so
    // the delivered events own heap text and four parameters of three kinds. Anything left over
    // from them would show in the shorter events added below.
    const std::string longText(80, 'w');
    for (int i = 0; i < 3; ++i)
        outbox.Add("app-events", "SingleRunPlayed_" + longText,
                   host::EventParams()
                       .Add("Character_chosen_" + longText, longText)
                       .Add("Energy_regen_num", i)
                       .Add("Speed", 1.5f)
                       .Add("Death_cause", "FALL"));
    // Removes from both ends, so the survivor, id 2, has to become the first entry. Ids are not
    // handed out again: the next Add returns 4 although one event waits.
    ASSERT_TRUE(outbox.Remove({1, 3}));
    ASSERT_EQ(outbox.events().size(), 1u);
    EXPECT_EQ(outbox.events()[0].id, 2u);

    const host::EventParams shorter = host::EventParams().Add("TutorialID", 7);
    // Speed was a float in the delivered events and is a text here, and n takes the second place
    // where another name stood. A stale kind, name or order would break the comparison.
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
    // The second World opens the path while the first outbox still exists, so the events must
    // already have reached the file without any closing step.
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
    // The id is still assigned when the append fails, so the caller gets 2 as it would after a
    // good write.
    EXPECT_EQ(outbox.Add("analytics", "Second", host::EventParams().Add("n", 2)), 2u);
    EXPECT_EQ(log.Count("cannot append to"), 1);
    ASSERT_EQ(outbox.events().size(), 2u);
    EXPECT_EQ(outbox.events()[1].name, "Second");
    EXPECT_EQ(outbox.events()[1].params, host::EventParams().Add("n", 2));
}

// Two parameter lists hold the same names, kinds and values (floats to the bit, so NaN too).
bool SameParams(const host::EventParams& a, const host::EventParams& b) {
    if (a.items.size() != b.items.size()) return false;
    for (size_t i = 0; i < a.items.size(); ++i) {
        const auto& [an, av] = a.items[i];
        const auto& [bn, bv] = b.items[i];
        // Comparing the kinds first is what allows std::get<float> below: it throws if the other
        // side holds a different alternative.
        if (an != bn || av.index() != bv.index()) return false;
        if (const auto* f = std::get_if<float>(&av)) {
            // Comparing bytes makes equal NaNs match, which == never does, and tells -0.0 from
            // 0.0, which == treats as the same.
            if (std::memcmp(f, &std::get<float>(bv), sizeof(float)) != 0) return false;
        } else if (av != bv) {
            return false;
        }
    }
    return true;
}

// Waiting events read back exactly as they were added, whenever the list is looked at.
TEST(EventOutbox, WaitingEventsReadBackExactlyAsAdded) {
    // The explicit length keeps the text at three characters; built from the literal alone it
    // would stop at the zero byte and be just "a".
    const std::string nul("a\0b", 3);
    const std::vector<std::pair<std::string, host::EventParams>> added = {
        {"none", {}},
        {"texts", host::EventParams().Add("", "").Add("nul", nul).Add("broken", "\xff\xfe").Add(
                      std::string(300, 'k'), std::string(1000, 'v'))},
        {"numbers", host::EventParams()
                        .Add("nan", std::numeric_limits<float>::quiet_NaN())
                        .Add("-inf", -std::numeric_limits<float>::infinity())
                        .Add("-0", -0.f)
                        .Add("tiny", std::numeric_limits<float>::denorm_min())
                        .Add("min", INT_MIN)
                        .Add("max", INT_MAX)},
        {"mixed", host::EventParams().Add("same", 1).Add("same", "again").Add("same", 2.5f)},
    };
    // No file is opened here, so the events are checked purely as kept in memory.
    host::World world;
    auto& outbox = world.Get<host::EventOutbox>();
    size_t looked = 0;
    for (size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(outbox.Add(i % 2 ? "analytics" : "app-events", added[i].first, added[i].second), i + 1);
        // Looking at the list after the second add must neither hide later events nor change
        // earlier ones: 2 are seen here and 4 at the end.
        if (i == 1) looked = outbox.events().size();  // looked at between adds
    }
    EXPECT_EQ(looked, 2u);
    const auto& events = outbox.events();
    ASSERT_EQ(events.size(), added.size());
    for (size_t i = 0; i < added.size(); ++i) {
        EXPECT_EQ(events[i].id, i + 1);
        EXPECT_EQ(events[i].service, i % 2 ? "analytics" : "app-events");
        EXPECT_EQ(events[i].name, added[i].first);
        // SameParams rather than ==, because the numbers entry holds a NaN and would never equal
        // itself.
        EXPECT_TRUE(SameParams(events[i].params, added[i].second)) << added[i].first;
    }
    // Ids 1 and 2 are expected, oldest first, so index 1 is the entry with the zero byte and the
    // broken UTF-8.
    const std::vector<host::OutboxEvent> oldest = outbox.Oldest(2);
    ASSERT_EQ(oldest.size(), 2u);
    EXPECT_EQ(oldest[1].ToJsonLine(), events[1].ToJsonLine());
}

}  // namespace
