#pragma once

#include <map>
#include <string>
#include <string_view>

#include "host/object/Component.h"

class GameSetting;
class ProfileData;
namespace host {
class Text;
}

/// A developer overlay: the player's difficulty level, the scores and run counts that
/// move it up or down, the stage being played and the frame rate.
class DifficultyProfilePanel : public host::Component {
public:
    enum class Level { Easy = 1, Normal = 2, Hard = 3 };
    static const char* Name(Level l);

    ProfileData* profileData = nullptr;
    GameSetting* gameSetting = nullptr;
    host::Text* CurrentLevel = nullptr;
    host::Text* ScoreForLevelUp = nullptr;
    host::Text* ScoreForLevelDown = nullptr;
    host::Text* ProcessLevelUp = nullptr;
    host::Text* ProcessLevelDown = nullptr;
    host::Text* StagePatern = nullptr;
    host::Text* StageName = nullptr;
    host::Text* SubStageName = nullptr;
    host::Text* FPS = nullptr;

    void Start() override;
    void Update() override;
    void UpdatePanel();

private:
    void Show(host::Text* field, std::string_view value);
    std::map<host::Text*, std::string> textInit;
};
