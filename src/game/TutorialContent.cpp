/*
 * Loads the two guided runs from JSON text, filters out roads that cannot be traced and adds up
 * the problems; a failure in one run does not stop the other from loading.
 */
#include "game/TutorialContent.h"

#include <optional>

#include "game/ContentReader.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"

namespace game {

namespace {

// A missing or unparsable file counts as one problem and returns before `run` is touched.
int LoadRun(host::Resources& res, const std::string& path, TutorialRunContent& run) {
    const std::string file = "content/" + path;
    std::optional<std::string> text = res.LoadText(path);
    if (!text) {
        host::Log::Error(file + ": file is missing; the guided run has no roads");
        return 1;
    }
    auto j = nlohmann::ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    if (j.is_discarded()) {
        host::Log::Error(file + ": not valid JSON; the guided run has no roads");
        return 1;
    }
    ContentReader reader(file);
    reader.Read(j, run);
    // Problems from this first pass are only counted; they do not by themselves drop a road below.
    int errors = reader.problems();
    std::vector<TutorialRoadContent> kept;
    for (size_t i = 0; i < run.roads.size(); ++i) {
        TutorialRoadContent& road = run.roads[i];
        // A fresh reader per road keeps its count separate: one mark and one point give 2
        // problems, and only this road is dropped.
        ContentReader r(file);
        const std::string at = "roads[" + std::to_string(i) + "]";
        // With one mark the road would count as traced untouched; progress divides by marks - 1.
        if (road.marks.size() < 2) r.Problem(at + ".marks", "needs at least two hand marks; road left out");
        if (road.points.size() < 2) r.Problem(at + ".points", "needs at least two points; road left out");
        errors += r.problems();
        if (r.problems() == 0) kept.push_back(std::move(road));
    }
    // Replaced only after the loop, so the indices in messages match the parsed list.
    run.roads = std::move(kept);
    return errors;
}

}  // namespace

int LoadTutorialContent(host::Resources& resources, TutorialContent& out) {
    int errors = LoadRun(resources, "Tutorials/FirstRun", out.firstRun);
    errors += LoadRun(resources, "Tutorials/UpsideDownLesson", out.upsideDownLesson);
    return errors;
}

}  // namespace game
