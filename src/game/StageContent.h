#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "spawn/Stage.h"
#include "spawn/StagePatern.h"
#include "spawn/SubStage.h"

namespace host {
class Resources;
struct ObjectTemplate;
}  // namespace host

namespace game {

/// An object template stage content may name.
struct StageTemplate {
    const host::ObjectTemplate* tpl = nullptr;
    /// The template carries a laser: only such templates may stand in laser lists.
    bool laser = false;
};
using StageTemplates = std::map<std::string, StageTemplate>;

/// The authored stages: sub-stages, stages and the patterns of the three levels, from
/// content/Stages/SubStages, Stages and Paterns. Records name each other and their object
/// templates by name; a field left out keeps the record's default.
struct StageContent {
    static constexpr std::array<const char*, 3> kLevelLists = {"StagesPatern", "StagesPatern1",
                                                               "StagesPatern2"};

    std::map<std::string, std::shared_ptr<SubStage>> subStages;
    std::map<std::string, std::shared_ptr<Stage>> stages;
    std::vector<std::unique_ptr<StagePatern>> paterns;
    /// The patterns of each level list, in kLevelLists order.
    std::array<std::vector<StagePatern*>, 3> levels;
};

/// Loads the stage content against the templates that exist. Every authoring error is
/// logged with its file, record and field; an entry naming a missing or unfit template is
/// left out, as is a reference to a missing record. Returns the number of errors.
int LoadStageContent(host::Resources& resources, const StageTemplates& templates, StageContent& out);

}  // namespace game
