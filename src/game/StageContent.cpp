/*
 * Loads the stage files into a StageContent in three steps that build on each other: sub-stages,
 * then stages that refer to them by name, then the patterns that line stages up for each level.
 * Authored records are laid over default ones before reading, so fields may be left out. Names are
 * resolved to templates or earlier records during loading; one that cannot be resolved is logged,
 * counted and left out, and loading goes on. LoadStageContent fixes the order of the steps and
 * returns the sum of their errors.
 */
#include "game/StageContent.h"

#include "game/ContentReader.h"
#include "host/data/JsonUtility.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"
#include "host/object/World.h"

namespace game {

namespace {

using Json = nlohmann::ordered_json;

// Reports problems of one record of one file: "content/F: record 'R': field 'X' ...".
class RecordProblems {
public:
    // The prefix is built once, and ReadRecord hands it to its ContentReader so that both kinds of
    // report name the record in the same way.
    RecordProblems(std::string file, std::string record)
        : m_where(std::move(file) + ": record '" + record + "'") {}

    void Error(const std::string& field, const std::string& problem) {
        ++m_errors;
        host::Log::Error(m_where + ": field '" + field + "' " + problem);
    }
    const std::string& where() const { return m_where; }
    int errors() const { return m_errors; }

private:
    std::string m_where;
    int m_errors = 0;
};

// The authored object over the record's defaults, so that a field left out keeps its default
// (unknown fields stay, for the reader to report).
template <class T>
Json WithDefaults(const Json& authored) {
    // A value of the wrong kind is passed on unchanged, which leaves the reader to report it.
    if (!authored.is_object()) return authored;
    Json out = Json::parse(host::JsonUtility::ToJson(T()));
    // The overlay is one level deep: an authored value replaces the default whole, even when it is
    // a list or an object. Entries inside lists therefore get their own defaults from
    // ListWithDefaults.
    for (auto it = authored.begin(); it != authored.end(); ++it) out[it.key()] = it.value();
    return out;
}

// Fills in each entry of one list field. A missing field or one that is not a list is left alone.
template <class T>
void ListWithDefaults(Json& record, const char* field) {
    auto it = record.find(field);
    if (it == record.end() || !it->is_array()) return;
    for (Json& entry : *it) entry = WithDefaults<T>(entry);
}

// Adds the reader's problems straight to errors. Those found through where are counted apart, and
// the caller adds them once when the record is finished, so no problem is counted twice.
template <class T>
bool ReadRecord(const Json& j, T& record, RecordProblems& where, int& errors) {
    ContentReader reader(where.where());
    reader.Read(j, record);
    errors += reader.problems();
    return reader.problems() == 0;
}

bool ParseObject(host::Resources& res, const std::string& path, Json& out, int& errors) {
    std::optional<std::string> text = res.LoadText(path);
    if (!text) {
        host::Log::Error("content/" + path + ": file is missing; no stages from it");
        ++errors;
        return false;
    }
    out = Json::parse(*text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
    // An array or a bare number is valid JSON but has no keys, and the loaders below take their
    // record names from the keys.
    if (out.is_discarded() || !out.is_object()) {
        host::Log::Error("content/" + path + ": not a JSON object of named records; no stages from it");
        ++errors;
        return false;
    }
    return true;
}

// Finds each entry's template; an entry that cannot spawn what it names is left out.
template <class E>
void ResolveEntries(std::vector<E>& list, const std::string& field, bool laserList,
                    const StageTemplates& templates, RecordProblems& where) {
    // Survivors are collected in a new list, which keeps their authored order and lets i go on
    // matching the list being read.
    std::vector<E> kept;
    for (size_t i = 0; i < list.size(); ++i) {
        E& e = list[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        // Refers into e, so it must not be used once e has been moved into kept.
        const std::string& name = e.sampleName;
        auto it = templates.find(name);
        if (name.find('_') != std::string::npos) {
            where.Error(at + ".objectSample",
                        "names '" + name +
                            "', which contains \"_\" (copies are pooled by the text before "
                            "the first \"_\"); entry left out");
        } else if (it == templates.end() || !it->second.tpl) {
            where.Error(at + ".objectSample",
                        "names '" + name + "', which is no object template; entry left out");
        } else if (laserList && !it->second.laser) {
            where.Error(at + ".objectSample", "names '" + name + "', which has no LaserItem; entry left out");
        } else {
            // The checks above guarantee a template that is present and not null, and for a laser
            // list one marked as laser.
            e.objectSample = it->second.tpl;
            kept.push_back(std::move(e));
        }
    }
    list = std::move(kept);
}

// Drops entries that would spawn objects without a positive interval. With totalObjects 3, a
// minimum of 1 and a maximum of 0, the report names MaxTimeToSpawn; if both are 0 it names
// MinTimeToSpawn. An entry with totalObjects 0 is kept whatever its times are.
template <class E>
void CheckSpawnTimes(std::vector<E>& list, const std::string& field, RecordProblems& where) {
    std::vector<E> kept;
    for (size_t i = 0; i < list.size(); ++i) {
        E& e = list[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (e.totalObjects > 0 && !(e.MinTimeToSpawn > 0.f && e.MaxTimeToSpawn > 0.f)) {
            where.Error(at + (e.MinTimeToSpawn > 0.f ? ".MaxTimeToSpawn" : ".MinTimeToSpawn"),
                        "must be above 0 when totalObjects is above 0; entry left out");
            continue;
        }
        kept.push_back(std::move(e));
    }
    list = std::move(kept);
}

int LoadSubStages(host::Resources& res, const StageTemplates& templates, StageContent& out) {
    int errors = 0;
    const std::string path = "Stages/SubStages";
    Json file;
    if (!ParseObject(res, path, file, errors)) return errors;
    for (auto it = file.begin(); it != file.end(); ++it) {
        RecordProblems where("content/" + path, it.key());
        // Defaults go in from the outside inwards: first the record, then the entries of its three
        // lists, and only then is the result read into the struct.
        Json j = WithDefaults<SubStage>(it.value());
        ListWithDefaults<SubStage::ObjectInStage>(j, "ObjectList");
        ListWithDefaults<SubStage::RocketInStage>(j, "RocketList");
        ListWithDefaults<SubStage::LaserInStage>(j, "LaserList");
        // Shared ownership, because more than one stage can refer to the same sub-stage.
        auto sub = std::make_shared<SubStage>();
        sub->name = it.key();
        ReadRecord(j, *sub, where, errors);
        // Written as a negation so that NaN is refused along with zero and negative values. The
        // sub-stage is kept and falls back to the default length.
        if (!(sub->timeOfSubStage > 0.f)) {
            where.Error("timeOfSubStage",
                        "must be above 0; using " + std::to_string(SubStage{}.timeOfSubStage));
            sub->timeOfSubStage = SubStage{}.timeOfSubStage;
        }
        // Runs before templates are resolved, so an entry dropped for its times is not reported a
        // second time for its name. Laser entries have no such check.
        CheckSpawnTimes(sub->ObjectList, "ObjectList", where);
        CheckSpawnTimes(sub->RocketList, "RocketList", where);
        ResolveEntries(sub->ObjectList, "ObjectList", false, templates, where);
        ResolveEntries(sub->RocketList, "RocketList", false, templates, where);
        ResolveEntries(sub->LaserList, "LaserList", true, templates, where);
        errors += where.errors();
        out.subStages[it.key()] = std::move(sub);
    }
    return errors;
}

// Needs out.subStages filled already, as the names in SubStagesList are looked up there.
int LoadStages(host::Resources& res, const StageTemplates& templates, StageContent& out) {
    int errors = 0;
    const std::string path = "Stages/Stages";
    Json file;
    if (!ParseObject(res, path, file, errors)) return errors;
    for (auto it = file.begin(); it != file.end(); ++it) {
        RecordProblems where("content/" + path, it.key());
        Json j = WithDefaults<Stage>(it.value());
        ListWithDefaults<SubStage::LaserInStage>(j, "ListLaser");
        ListWithDefaults<ReverseGravity>(j, "ReverseList");
        auto stage = std::make_shared<Stage>();
        stage->name = it.key();
        // The sub-stages are named, not nested: several stages may share one.
        std::vector<std::string> subNames;
        // A record that is not an object has no list to take out; ReadRecord below reports it.
        if (j.is_object()) {
            if (auto list = j.find("SubStagesList"); list != j.end()) {
                if (!list->is_array()) {
                    where.Error("SubStagesList", "must be a list of sub-stage names");
                } else {
                    for (size_t i = 0; i < list->size(); ++i) {
                        const Json& n = (*list)[i];
                        if (n.is_string())
                            subNames.push_back(n.get<std::string>());
                        else
                            where.Error("SubStagesList[" + std::to_string(i) + "]",
                                        "must be a sub-stage name");
                    }
                }
                // Removed before ReadRecord, even when it was of the wrong kind, so the reader
                // does not meet names under this field and the problem is reported here only. The
                // iterator is invalid from here on.
                j.erase(list);
            }
        }
        ReadRecord(j, *stage, where, errors);
        for (size_t i = 0; i < subNames.size(); ++i) {
            auto sub = out.subStages.find(subNames[i]);
            if (sub == out.subStages.end()) {
                where.Error(
                    "SubStagesList[" + std::to_string(i) + "]",
                    "names '" + subNames[i] + "', which content/Stages/SubStages has no record of; left out");
                continue;
            }
            stage->SubStagesList.push_back(sub->second);
        }
        ResolveEntries(stage->ListLaser, "ListLaser", true, templates, where);
        // The wall's approach time and the bonus per good landing divide by these.
        if (stage->ActivateWall) {
            if (stage->TotalDownSlopeToEscape <= 0)
                where.Error("TotalDownSlopeToEscape", "must be above 0 on a stage with ActivateWall");
            if (!(stage->DefaultDurationWallReachMC > 0.f))
                where.Error("DefaultDurationWallReachMC", "must be above 0 on a stage with ActivateWall");
        }
        // Comes after the fields, sub-stages and lasers are in place, so that it works from the
        // finished stage.
        stage->RecomputeTimes();
        errors += where.errors();
        out.stages[it.key()] = std::move(stage);
    }
    return errors;
}

int LoadPaterns(host::Resources& res, StageContent& out) {
    int errors = 0;
    const std::string path = "Stages/Paterns";
    Json file;
    if (!ParseObject(res, path, file, errors)) {
        host::Log::Error("content/" + path + ": every level plays an empty sky");
        return errors;
    }
    for (auto it = file.begin(); it != file.end(); ++it) {
        bool known = false;
        // An unknown key costs one error but does not stop the load; the loop further down looks
        // up the known lists by name and never visits it.
        for (const char* list : StageContent::kLevelLists) known = known || it.key() == list;
        if (!known) {
            host::Log::Error("content/" + path + ": field '" + it.key() +
                             "' is not a known field (the level lists are StagesPatern, StagesPatern1, "
                             "StagesPatern2)");
            ++errors;
        }
    }
    // The position in kLevelLists is also the index into out.levels, so reordering the names would
    // give levels each other's patterns.
    for (size_t level = 0; level < StageContent::kLevelLists.size(); ++level) {
        const std::string listName = StageContent::kLevelLists[level];
        auto list = file.find(listName);
        // An empty object counts as missing. The level's list then stays empty, and the other
        // levels are still loaded.
        if (list == file.end() || !list->is_object() || list->empty()) {
            host::Log::Error("content/" + path + ": field '" + listName +
                             "' has no pattern (an object of named patterns); the level plays an empty sky");
            ++errors;
            continue;
        }
        for (auto p = list->begin(); p != list->end(); ++p) {
            RecordProblems where("content/" + path, listName + "." + p.key());
            auto patern = std::make_unique<StagePatern>();
            patern->name = p.key();
            const Json& j = p.value();
            // For a value that is not an object, end() stands in for the search result, and the
            // test below catches that case first.
            auto stages = j.is_object() ? j.find("StagesList") : j.end();
            if (!j.is_object() || stages == j.end() || !stages->is_array()) {
                where.Error("StagesList", "must be a list of stage names");
            } else {
                for (auto key = j.begin(); key != j.end(); ++key)
                    if (key.key() != "StagesList") where.Error(key.key(), "is not a known field");
                for (size_t i = 0; i < stages->size(); ++i) {
                    const Json& n = (*stages)[i];
                    // An entry that is not a string takes the same path as an unknown name. The
                    // report uses dump(), which can print a value of any kind.
                    auto found = n.is_string() ? out.stages.find(n.get<std::string>()) : out.stages.end();
                    if (found == out.stages.end()) {
                        where.Error(
                            "StagesList[" + std::to_string(i) + "]",
                            "names " + n.dump() + ", which content/Stages/Stages has no record of; left out");
                        continue;
                    }
                    // Order and repeats are kept: a stage named twice is in the pattern twice.
                    patern->StagesList.push_back(found->second);
                }
                if (patern->StagesList.empty())
                    where.Error("StagesList", "has no stage; the pattern plays nothing");
            }
            errors += where.errors();
            // The level gets a raw pointer while out.paterns becomes the owner, so the pointer has
            // to be taken before the move on the next line. A pattern left without stages is
            // reported but still added.
            out.levels[level].push_back(patern.get());
            out.paterns.push_back(std::move(patern));
        }
    }
    return errors;
}

}  // namespace

int LoadStageContent(host::Resources& resources, const StageTemplates& templates, StageContent& out) {
    // Starts from nothing, so a reload keeps no records of the previous load. It also destroys the
    // old patterns, and pointers taken earlier from levels must not be used after this.
    out = StageContent{};
    // The order matters: with the sub-stages not yet loaded, LoadStages would report each name as
    // having no record. A step that fails does not stop the next, so one missing file can bring
    // many further errors.
    int errors = LoadSubStages(resources, templates, out);
    errors += LoadStages(resources, templates, out);
    errors += LoadPaterns(resources, out);
    return errors;
}

}  // namespace game
