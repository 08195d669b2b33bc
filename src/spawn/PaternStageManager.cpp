/*
 * Turns the scores of successive runs into a pattern level. On GAME_OVER the score is held against
 * the current level's limits; each streak is updated before it is tested, and the profile is saved
 * afterwards. GameSpawner reads the level when the next game starts.
 */
#include "spawn/PaternStageManager.h"

#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "progress/ProfileData.h"

void PaternStageManager::Awake() {
    GameEvents::GAME_OVER.Subscribe(this, &PaternStageManager::CheckingPaternLevel);
}

void PaternStageManager::CheckingPaternLevel() {
    if (cheating || !profileData) return;
    const GameSetting& s = GameSetting::OrDefault(gameSetting);
    // Read once, so a step up in case 2 does not bring in level 3's rules for the same run.
    const int level = profileData->PaternLevel();
    m_score = inGameData ? inGameData->ScoreInGame() : 0;
    switch (level) {
        case 1:
            Count_NoLevelUp(s.ScoreForUpNormalLevel);
            CheckLevelUp(s.AccountUpNormalLevel);
            break;
        case 2:
            Count_NoLevelUp(s.ScoreForUpHardCoreLevel);
            CheckLevelUp(s.AccountUpHardCoreLevel);
            Count_NoLevelDown(s.ScoreForDownEasyLevel);
            CheckLevelDown(s.AccountDownEasyLevel);
            break;
        case 3:
            Count_NoLevelDown(s.ScoreForDownNormalLevel);
            CheckLevelDown(s.AccountDownNormalLevel);
            break;
        default:
            break;
    }
    profileData->Save();
}

void PaternStageManager::Count_NoLevelUp(int scoreRequire) {
    // With 100 required, runs of 100, 130 and 90 take the count from 0 to 1, 2 and back to 0.
    profileData->SetNoReachScoreLevelUp(m_score < scoreRequire ? 0 : profileData->NoReachScoreLevelUp() + 1);
}

void PaternStageManager::CheckLevelUp(int amountRequire) {
    // An amount of 0 is met even by a count just reset, so the level would step after every run.
    if (profileData->NoReachScoreLevelUp() >= amountRequire) profileData->IncreasePaternLevel(true);
}

void PaternStageManager::Count_NoLevelDown(int scoreRequire) {
    // A score equal to the limit extends the streak: with 50, runs of 50, 40 and 51 give 1, 2 and
    // 0.
    profileData->SetNoReachScoreLevelDown(m_score > scoreRequire ? 0
                                                                 : profileData->NoReachScoreLevelDown() + 1);
}

void PaternStageManager::CheckLevelDown(int amountRequire) {
    if (profileData->NoReachScoreLevelDown() >= amountRequire) profileData->DecreasePaternLevel(true);
}

void PaternStageManager::CheatMode(int paternId) {
    if (profileData) profileData->SetPaternLevel(paternId, false);
}
