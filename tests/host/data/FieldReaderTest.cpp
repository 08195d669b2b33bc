/*
 * Reads the same JSON texts into one small record in each of the four read modes and compares the
 * resulting record and messages. Expect does the work for a mode: it collects the error, the notes
 * and the log lines into one list, so a case need not say which way a mode reports. The tests pin
 * down where the modes differ: which rules they check, whether they go on after a problem, and
 * what a bad field is left with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/data/FieldReader.h"
#include "host/object/Log.h"

namespace {

using host::FieldReader;
using host::ReadMode;

// The defaults differ from the values in the texts, so a field that was skipped can be told from
// one that was read. Cases fill this record by position, so reordering the members changes their
// meaning.
struct Probe {
    int count = 1;
    std::string name = "n";
    std::vector<int> list{7};
    // Matched to fields by name. For a list the range applies to its parts, not to its length.
    static constexpr host::FieldRange kFieldRanges[] = {{"count", 0, 10}, {"list", 0, 9}};
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("name", name, host::kFieldRequired | host::kFieldNonEmpty);
        v("list", list);
    }
    bool operator==(const Probe&) const = default;
};

struct Case {
    const char* json;
    Probe read;                         // the record after the read
    std::vector<std::string> messages;  // in order: the error, the notes or the logged lines
};

template <ReadMode M>
void Expect(const Case& c) {
    SCOPED_TRACE(c.json);
    host::LogCapture log;
    FieldReader<M> reader("f");
    std::vector<std::string> notes;
    // Has to come before Read, which is when problems are noted.
    reader.NoteProblemsIn(notes);
    Probe p;
    reader.Read(FieldReader<M>::Json::parse(c.json), p);
    std::vector<std::string> said;
    if (M == ReadMode::Strict && !reader.error().empty()) said.push_back(reader.error());
    said.insert(said.end(), notes.begin(), notes.end());
    for (const auto& line : log.Lines()) said.push_back(line.text);
    EXPECT_EQ(said, c.messages);
    // Each problem must be counted once and reported once.
    EXPECT_EQ(reader.problems(), static_cast<int>(c.messages.size()));
    if constexpr (M != ReadMode::Strict) {
        EXPECT_EQ(p, c.read);  // strict callers drop a failed read whole
    }
}

// One fault of each kind: a number out of range, an empty required name, a part of the wrong type
// and an unknown field.
const char* kDamaged = R"({"count": 12, "name": "", "list": [1, "x", 3], "extra": 1})";
const char* kOnlyName = R"({"name": "a"})";

// One damaged text and one short one, as each mode takes them.
TEST(FieldReader, EachModeKeepsItsRulesAndWords) {
    // Strict reports only the wrong type; the range, the empty name and the unknown field pass
    // without a word.
    Expect<ReadMode::Strict>({kDamaged, {}, {"field 'list[1]': expected a whole number, got string \"x\""}});
    Expect<ReadMode::Strict>({kOnlyName, {}, {}});
    // Lenient drops the bad part and keeps its neighbours, so [1, "x", 3] becomes {1, 3}. The 12
    // stays although it is out of range.
    Expect<ReadMode::Lenient>(
        {kDamaged, {12, "", {1, 3}}, {"field 'list[1]': expected a whole number, got string \"x\""}});
    Expect<ReadMode::Lenient>({kOnlyName, {1, "a", {7}}, {}});
    // Content goes on after each problem and restores the default of the field. One bad part costs
    // the whole list, which returns to {7}.
    Expect<ReadMode::Content>({kDamaged,
                               {},
                               {"f: field 'count' must be from 0 to 10, got 12; using the default",
                                "f: field 'name' must not be empty; using the default",
                                "f: field 'list[1]' must be a whole number; using the default",
                                "f: field 'extra' is not a known field; using the default"}});
    Expect<ReadMode::Content>({kOnlyName,
                               {1, "a", {7}},
                               {"f: field 'count' is missing; using the default",
                                "f: field 'list' is missing; using the default"}});
    // List mode stops at its first problem. The unknown field is found before any value is stored,
    // so the record keeps its defaults.
    Expect<ReadMode::List>({kDamaged, {}, {"f: extra: is not a known field"}});
    // count is stored, then the missing name ends the read, so list never receives {1, 2}.
    Expect<ReadMode::List>({R"({"count": 3, "list": [1, 2]})", {3, "n", {7}}, {"f: name: is missing"}});
    // count may be left out without a message, since only name is marked required.
    Expect<ReadMode::List>({R"({"name": "b", "list": [1, 2]})", {1, "b", {1, 2}}, {}});
    Expect<ReadMode::List>({R"({"name": "b", "list": [10]})",
                            {1, "b", {7}},
                            {"f: list: must have every part from 0 to 9, got 10"}});
}

}  // namespace
