/*
 * Moves five profile values between memory and a preference store, and steps the pattern level.
 * Load and Save both take their keys from KeyOf, so they cannot drift apart. Setters change memory
 * only, but a level change can save at once when asked. Level steps pass through SetPaternLevel,
 * which bounds the level and restarts both counters.
 */
#include "progress/ProfileData.h"

#include <algorithm>

#include "host/data/PlayerPrefs.h"

const char* ProfileData::KeyOf(SaveValueDef v) {
    switch (v) {
        case SaveValueDef::HIGHSCORE:
            return "HIGHSCORE";
        case SaveValueDef::CURRENT_CHARACTER:
            return "CURRENT_CHARACTER";
        case SaveValueDef::PATERN_LEVEL:
            return "PATERN_LEVEL";
        case SaveValueDef::NO_REACH_SCORE_LEVEL_UP:
            return "NO_REACH_SCORE_LEVEL_UP";
        case SaveValueDef::NO_REACH_SCORE_LEVEL_DOWN:
            return "NO_REACH_SCORE_LEVEL_DOWN";
        // TOTAL is not a stored value; it shares the final return with values outside the enum.
        case SaveValueDef::TOTAL:
            break;
    }
    return "TOTAL";
}

void ProfileData::SetHighScore(int value) {
    if (value > m_highScore) m_highScore = value;
}

void ProfileData::Load() {
    if (!m_prefs) return;
    m_highScore = m_prefs->GetInt(KeyOf(SaveValueDef::HIGHSCORE), 0);
    m_paternlevel = m_prefs->GetInt(KeyOf(SaveValueDef::PATERN_LEVEL), 1);
    m_no_reach_score_level_up = m_prefs->GetInt(KeyOf(SaveValueDef::NO_REACH_SCORE_LEVEL_UP), 0);
    m_no_reach_score_level_down = m_prefs->GetInt(KeyOf(SaveValueDef::NO_REACH_SCORE_LEVEL_DOWN), 0);
    m_character_id = m_prefs->GetString(KeyOf(SaveValueDef::CURRENT_CHARACTER), "DEFAULT");
}

void ProfileData::Save() {
    if (!m_prefs) return;
    m_prefs->SetInt(KeyOf(SaveValueDef::HIGHSCORE), m_highScore);
    m_prefs->SetInt(KeyOf(SaveValueDef::PATERN_LEVEL), m_paternlevel);
    m_prefs->SetInt(KeyOf(SaveValueDef::NO_REACH_SCORE_LEVEL_UP), m_no_reach_score_level_up);
    m_prefs->SetInt(KeyOf(SaveValueDef::NO_REACH_SCORE_LEVEL_DOWN), m_no_reach_score_level_down);
    m_prefs->SetString(KeyOf(SaveValueDef::CURRENT_CHARACTER), m_character_id);
    m_prefs->Save();
}

// A stored level is loaded unclamped, so the step is taken from inside the range: no overflow at the ends.
void ProfileData::IncreasePaternLevel(bool needSave) {
    // Level 2 gives 3, and 3 gives 4, which SetPaternLevel brings back to 3. A stored -7 counts as
    // 0 and gives 1.
    SetPaternLevel(std::clamp(m_paternlevel, 0, 3) + 1, needSave);
}
void ProfileData::DecreasePaternLevel(bool needSave) {
    // Level 1 gives 0 and is brought back to 1; a stored 9 counts as 4 and gives 3.
    SetPaternLevel(std::clamp(m_paternlevel, 1, 4) - 1, needSave);
}

void ProfileData::SetPaternLevel(int index, bool needSave) {
    m_paternlevel = std::clamp(index, 1, 3);
    // The counters restart even when the level is already at its bound and does not move.
    m_no_reach_score_level_up = 0;
    m_no_reach_score_level_down = 0;
    if (needSave) Save();
}
