/*
 * Checks storage kept for reuse at several levels: raw blocks by size class, spare vectors and
 * strings, and lists leased from a pool. The tests follow one cycle: stock, take, use past the
 * stocked room, give back, take again, with the kept count checked along the way. BlockLists and
 * ScratchLists are built fresh in each test, while BlockRecycler, SpareVectors and SpareStrings
 * are reached through static calls and their stock outlives a test. Tests of those therefore use a
 * size, element type or room of their own and give back what they took.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "host/object/BlockRecycler.h"
#include "host/object/ReusedStorage.h"

namespace {

using host::BlockLists;

TEST(BlockLists, StockIsTakenAndGivenBackByClass) {
    BlockLists lists;
    // 97..128 bytes share one class; 129 is the next.
    EXPECT_EQ(lists.Stock(100, 5), 5u);
    EXPECT_EQ(lists.Kept(97), 5u);
    EXPECT_EQ(lists.Kept(128), 5u);
    EXPECT_EQ(lists.Kept(129), 0u);
    EXPECT_EQ(lists.Stock(120, 3), 0u) << "five are already free";
    // The second argument is a target for the free count, not a number to add: five are kept, so
    // asking for seven makes 7 - 5 = 2.
    EXPECT_EQ(lists.Stock(120, 7), 2u) << "tops up to seven";

    std::vector<void*> taken;
    // The sizes run 97, 101, ... 121, all inside the 97..128 class, so seven requests use up
    // exactly the seven stocked blocks.
    for (int i = 0; i < 7; ++i) taken.push_back(lists.Allocate(97 + 4 * i));
    EXPECT_EQ(lists.Kept(100), 0u);
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size()) << "each block once";
    // Each stocked block has the class's full room: write all of it.
    for (size_t i = 0; i < taken.size(); ++i) std::memset(taken[i], static_cast<int>(i + 1), 128);
    // Read only after every block is filled, so a later fill that ran into an earlier block's last
    // byte would show as the wrong number.
    for (size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char*>(taken[i])[127], i + 1) << "blocks do not overlap";

    void* extra = lists.Allocate(110);  // past the stock: a new block
    EXPECT_EQ(lists.Kept(110), 0u);
    taken.push_back(extra);
    // Freed as 100 although allocated with sizes from 97 to 121: the size only has to name the
    // same class. The seven stocked blocks and the extra one make eight.
    for (void* b : taken) lists.Free(b, 100);
    EXPECT_EQ(lists.Kept(100), 8u);
    EXPECT_EQ(lists.Kept(129), 0u);
}

TEST(BlockLists, StockIsBoundedAndLargeSizesAreNotKept) {
    BlockLists lists;
    EXPECT_EQ(lists.Stock(40, BlockLists::kMostStocked + 50), BlockLists::kMostStocked);
    EXPECT_EQ(lists.Kept(40), BlockLists::kMostStocked);
    // A size outside the classes: stocking it makes nothing, and a freed block of it does not add
    // to the kept count.
    const size_t large = BlockLists::kStep * BlockLists::kClasses;
    EXPECT_FALSE(BlockLists::Holds(large));
    EXPECT_EQ(lists.Stock(large, 4), 0u);
    EXPECT_EQ(lists.Kept(large), 0u);
    void* b = lists.Allocate(large);
    std::memset(b, 1, large);
    lists.Free(b, large);
    EXPECT_EQ(lists.Kept(large), 0u);
}

// A thing made in blocks of a test's own lists.
BlockLists* g_lists = nullptr;
// g_lists must point at live lists from the first new to the last delete. The sized delete hands
// back the same size that new asked for, so a block returns to the class it came from. The vector
// and the string get their own memory from the standard allocator, so one Thing takes one block
// from the lists.
struct Thing {
    static void* operator new(std::size_t size) { return g_lists->Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { g_lists->Free(p, size); }
    int count = 7;
    std::vector<int> list{1, 2, 3};
    std::string name = "a name longer than a string's own room";
};

TEST(BlockLists, StockedAndReusedBlocksMakeThingsAsFreshOnes) {
    BlockLists lists;
    g_lists = &lists;
    lists.Stock(sizeof(Thing), 3);
    std::vector<Thing*> things;
    for (int i = 0; i < 4; ++i) things.push_back(new Thing);  // three stocked, one new
    EXPECT_EQ(lists.Kept(sizeof(Thing)), 0u);
    for (int i = 0; i < 4; ++i) {
        // Each thing gets its own values and outgrows its first contents, so blocks that shared
        // bytes would spoil a neighbour's members.
        things[i]->count = 100 + i;
        things[i]->list.assign(50, i);
        things[i]->name.assign(200, static_cast<char>('a' + i));
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(things[i]->count, 100 + i);
        EXPECT_EQ(things[i]->list, std::vector<int>(50, i));
        EXPECT_EQ(things[i]->name, std::string(200, static_cast<char>('a' + i)));
    }
    for (Thing* t : things) delete t;
    EXPECT_EQ(lists.Kept(sizeof(Thing)), 4u);
    for (int i = 0; i < 4; ++i) {
        Thing* t = new Thing;  // a block that held a used thing
        EXPECT_EQ(t->count, 7);
        EXPECT_EQ(t->list, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(t->name, "a name longer than a string's own room");
        delete t;
    }
    // The lists end with this test, so the pointer must not outlast them.
    g_lists = nullptr;
}

TEST(BlockRecycler, StockServesTheProcessListsWhenTheyRecycle) {
    // An odd size no host type has, so that nothing else takes these blocks.
    const size_t size = 4000;
    // The process lists may already hold blocks of this size, so the counts are relative: a target
    // of before + 2 makes two.
    const size_t before = host::BlockRecycler::Kept(size);
    const size_t made = host::BlockRecycler::Stock(size, before + 2);
    if (!host::BlockRecycler::Recycles()) {
        EXPECT_EQ(made, 0u) << "sanitizer builds keep nothing";
        EXPECT_EQ(host::BlockRecycler::Kept(size), 0u);
        return;
    }
    EXPECT_EQ(made, 2u);
    void* a = host::BlockRecycler::Allocate(size);
    void* b = host::BlockRecycler::Allocate(size);
    EXPECT_NE(a, b);
    EXPECT_EQ(host::BlockRecycler::Kept(size), before);
    host::BlockRecycler::Free(a, size);
    host::BlockRecycler::Free(b, size);
    EXPECT_EQ(host::BlockRecycler::Kept(size), before + 2);
}

// Element types of the tests' own, so that their spares are these tests' alone.
struct Sample {
    int a = 0;
    float b = 0.f;
    bool operator==(const Sample&) const = default;
};
struct Other {
    double d = 0.;
};

TEST(SpareVectors, StockedListsAreEmptyWithRoomAndGrowPastItCorrectly) {
    using Spares = host::SpareVectors<Sample>;
    // The counts below are absolute and hold only if the pool starts empty.
    ASSERT_EQ(Spares::Kept(), 0u);
    EXPECT_EQ(Spares::Stock(3, 40), 3u);
    EXPECT_EQ(Spares::Stock(2, 40), 0u) << "three with that room are kept";
    EXPECT_EQ(Spares::Stock(4, 20), 1u) << "rooms of forty count for twenty";
    EXPECT_EQ(Spares::Kept(), 4u);

    std::vector<Sample> v = Spares::Take();
    EXPECT_TRUE(v.empty());
    // The pool now mixes three rooms of forty with one of twenty, so twenty is all that any taken
    // list is sure to have.
    EXPECT_GE(v.capacity(), 20u);
    const Sample* room = v.data();
    for (int i = 0; i < 20; ++i) v.push_back({i, 0.5f * static_cast<float>(i)});
    EXPECT_EQ(v.data(), room) << "within its room a stocked list does not move";
    for (int i = 20; i < 300; ++i) v.push_back({i, 0.5f * static_cast<float>(i)});  // past its room
    ASSERT_EQ(v.size(), 300u);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(v[i], (Sample{i, 0.5f * static_cast<float>(i)})) << i;
    Spares::Give(v);
    EXPECT_TRUE(v.empty());
    EXPECT_EQ(Spares::Kept(), 4u);
    std::vector<Sample> again = Spares::Take();
    EXPECT_TRUE(again.empty()) << "a list given back holds none of its old elements";
    // The list that grew to 300 is expected straight back, with its larger room kept.
    EXPECT_GE(again.capacity(), 300u);
    Spares::Give(again);
}

TEST(SpareVectors, StockStaysWithinTheBoundAndMakesRoomyOnesReplaceSmallOnes) {
    using Spares = host::SpareVectors<Other>;
    const size_t bound = Spares::kKept;
    EXPECT_EQ(Spares::Stock(bound + 10, 4), bound);
    EXPECT_EQ(Spares::Kept(), bound);
    // Full of small lists: roomier ones take their places.
    EXPECT_EQ(Spares::Stock(5, 64), 5u);
    // Five small lists made way for the five roomy ones, so the total stays at the bound.
    EXPECT_EQ(Spares::Kept(), bound);
    size_t roomy = 0;
    // Holds every list taken until the pool is drained, so that the roomy ones can be counted
    // across the whole stock.
    std::vector<std::vector<Other>> taken;
    for (size_t i = 0; i < bound; ++i) {
        taken.push_back(Spares::Take());
        roomy += taken.back().capacity() >= 64 ? 1 : 0;
    }
    EXPECT_EQ(roomy, 5u);
    EXPECT_EQ(Spares::Kept(), 0u);
    EXPECT_TRUE(Spares::Take().capacity() == 0) << "none left: a plain empty list";
    for (auto& v : taken) Spares::Give(v);
}

TEST(SpareStrings, StockedStringsAreEmptyWithRoom) {
    // A room no other user asks for, so that only these count.
    const size_t room = 777;
    EXPECT_EQ(host::SpareStrings::Stock(2, room), 2u);
    EXPECT_EQ(host::SpareStrings::Stock(2, room), 0u);
    std::string s = host::SpareStrings::Take();
    EXPECT_TRUE(s.empty());
    EXPECT_GE(s.capacity(), room);
    s.assign(2000, 'x');  // past its room
    EXPECT_EQ(s, std::string(2000, 'x'));
    host::SpareStrings::Give(s);
    std::string t = host::SpareStrings::Take();
    EXPECT_TRUE(t.empty());
    // Whichever of the two comes back, the untouched one or the one grown to 2000, it has at least
    // this room.
    EXPECT_GE(t.capacity(), room);
    host::SpareStrings::Give(t);
}

}  // namespace

namespace {

TEST(ScratchLists, StockedListsServeNestedLeasesAndComeBackWithTheirRoom) {
    host::ScratchLists<int> pool;
    pool.Stock(2, 100);
    pool.Stock(2, 50);  // two with room for a hundred are room for fifty
    EXPECT_EQ(pool.FreeLists(), 2u);
    EXPECT_GE(pool.LeastRoom(), 100u);
    {
        // A lease holds its list until its scope ends, so the nested scopes below have two and
        // then three lists out at once.
        host::ScratchLists<int>::Lease outer(pool);
        for (int i = 0; i < 100; ++i) outer->push_back(i);
        {
            host::ScratchLists<int>::Lease inner(pool);
            EXPECT_TRUE(inner->empty());
            EXPECT_GE(inner->capacity(), 100u);
            for (int i = 0; i < 500; ++i) inner->push_back(-i);  // past its room
            {
                host::ScratchLists<int>::Lease deepest(pool);  // deeper than the stock: a new list
                // Both stocked lists are out by now, and no capacity shows that this one was not
                // stocked.
                EXPECT_EQ(deepest->capacity(), 0u);
                deepest->push_back(1);
            }
            ASSERT_EQ(inner->size(), 500u);
            for (int i = 0; i < 500; ++i) EXPECT_EQ((*inner)[i], -i);
        }
        ASSERT_EQ(outer->size(), 100u);
        for (int i = 0; i < 100; ++i) EXPECT_EQ((*outer)[i], i) << "the inner walks leave the outer list alone";
    }
    // The list made for the deepest lease joins the pool too: two stocked plus one new.
    EXPECT_EQ(pool.FreeLists(), 3u);
    host::ScratchLists<int>::Lease again(pool);
    EXPECT_TRUE(again->empty()) << "a list given back holds none of its old elements";
}

}  // namespace
