#pragma once

#include <memory>
#include <string>
#include <vector>

#include "character/CharacterProfile.h"
#include "character/McExpressionSetting.h"
#include "core/GameSetting.h"
#include "core/ReviveSystemSetting.h"
#include "core/TutorialSettings.h"
#include "game/SceneLayers.h"
#include "game/SceneLayout.h"
#include "game/StageContent.h"
#include "game/TutorialContent.h"
#include "ui/UISetting.h"

namespace host {
class Resources;
}

namespace game {

/// The designer-edited data assets, loaded from content/ and validated.
struct GameContent {
    GameSetting gameSetting;
    ReviveSystemSetting reviveSetting;
    TutorialSettings tutorialSettings;
    McExpressionSetting expressionSetting;
    SceneLayout layout;
    SceneLayers layers;
    UISetting uiSetting;
    /// In shop order; the first is the free "DEFAULT" character.
    std::vector<std::unique_ptr<CharacterProfile>> characters;
    /// Loaded by LoadStageContent once the scene's object templates exist.
    StageContent stages;
    /// The guided runs' roads (content/Tutorials).
    TutorialContent tutorials;
    /// Authoring errors found (each one logged with its file and field).
    int errors = 0;

    const CharacterProfile* FindCharacter(const std::string& id) const;
};

/// Loads every data asset. Fields that are missing or wrong keep their defaults; the
/// result says how many authoring errors were logged. Derived values are computed here.
int LoadGameContent(host::Resources& resources, GameContent& out);

}  // namespace game
