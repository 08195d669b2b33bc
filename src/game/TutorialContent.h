#pragma once

#include <string>
#include <vector>

#include "core/FieldRange.h"
#include "host/data/FieldReader.h"
#include "host/object/Vector.h"

namespace host {
class Resources;
}

namespace game {

/// One authored guided road: its shape and hand marks in its own space (the road starts
/// at its origin and runs along +x, the way the rider flies when it is placed), the
/// sentence it shows, and where it waits from the rider.
struct TutorialRoadContent {
    std::string name;
    /// Text key of the sentence shown with the hand.
    std::string text;
    std::vector<host::Vector2> points;
    /// Traced in this order; at least two.
    std::vector<host::Vector2> marks;
    /// Where the road waits from the rider until it is placed.
    host::Vector2 waitOffset{3.f, -2.f};

    template <class V>
    void Fields(V& v) {
        v("name", name, host::kFieldRequired | host::kFieldNonEmpty);
        v("text", text, host::kFieldRequired | host::kFieldNonEmpty);
        v("points", points, host::kFieldRequired);
        v("marks", marks, host::kFieldRequired);
        v("waitOffset", waitOffset);
    }
    static constexpr FieldRange kFieldRanges[] = {
        {"points", -100, 100}, {"marks", -100, 100}, {"waitOffset", -100, 100}};
};

/// A guided run: its roads in tracing order.
struct TutorialRunContent {
    std::vector<TutorialRoadContent> roads;

    template <class V>
    void Fields(V& v) {
        v("roads", roads, host::kFieldRequired);
    }
};

/// content/Tutorials: the first guided run and the upside-down lesson.
struct TutorialContent {
    TutorialRunContent firstRun;
    TutorialRunContent upsideDownLesson;
};

/// Loads content/Tutorials/FirstRun and UpsideDownLesson. A road that cannot be traced
/// (fewer than two points or fewer than two marks) is reported with its file and field and
/// left out. Returns the number of problems.
int LoadTutorialContent(host::Resources& resources, TutorialContent& out);

}  // namespace game
