#pragma once

#include "host/object/Component.h"

class InGameData;
class ProfileData;
class GameSetting;

/// Moves the pattern level after every run: one step up after enough runs in a row at or
/// over the level's up score, one step down after enough runs at or under its down score.
class PaternStageManager : public host::Component {
public:
    InGameData* inGameData = nullptr;
    ProfileData* profileData = nullptr;
    GameSetting* gameSetting = nullptr;
    /// Test controls: runs never change the level.
    bool cheating = false;

    void Awake() override;

    void CheckingPaternLevel();
    void Count_NoLevelUp(int scoreRequire);
    void CheckLevelUp(int amountRequire);
    void Count_NoLevelDown(int scoreRequire);
    void CheckLevelDown(int amountRequire);
    void CheatMode(int paternId);

private:
    int m_score = 0;
};
