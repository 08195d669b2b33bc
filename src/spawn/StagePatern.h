#pragma once

#include <memory>
#include <string>
#include <vector>

#include "spawn/Stage.h"

/// One authored pattern: stages in play order (several patterns may share a stage).
class StagePatern {
public:
    std::string name;
    std::vector<std::shared_ptr<Stage>> StagesList;
    /// Only on run-time copies: the copy picked last.
    bool Done = false;
};
