#pragma once

#include <cstdint>
#include <string>

namespace host {
class PlayerPrefs;
}

/// The player's small persistent profile: best score, pattern level with its two
/// counters, and the current character. Five preference values, one key each.
class ProfileData {
public:
    enum class SaveValueDef : int32_t {
        HIGHSCORE = 0,
        CURRENT_CHARACTER = 1,
        PATERN_LEVEL = 2,
        NO_REACH_SCORE_LEVEL_UP = 3,
        NO_REACH_SCORE_LEVEL_DOWN = 4,
        TOTAL = 5,
    };
    /// Preference key of a stored value: the member's name.
    static const char* KeyOf(SaveValueDef v);

    /// The store Load and Save use; without one they do nothing.
    void SetStore(host::PlayerPrefs* prefs) { m_prefs = prefs; }

    int HighScore() const { return m_highScore; }
    /// Only a greater value is taken.
    void SetHighScore(int value);
    int NoReachScoreLevelUp() const { return m_no_reach_score_level_up; }
    void SetNoReachScoreLevelUp(int v) { m_no_reach_score_level_up = v; }
    int NoReachScoreLevelDown() const { return m_no_reach_score_level_down; }
    void SetNoReachScoreLevelDown(int v) { m_no_reach_score_level_down = v; }
    const std::string& CurrentCharacterId() const { return m_character_id; }
    void SetCurrentCharacterId(std::string id) { m_character_id = std::move(id); }
    int PaternLevel() const { return m_paternlevel; }

    void Load();
    /// Writes the five values and forces the store to disk.
    void Save();
    void IncreasePaternLevel(bool needSave);
    void DecreasePaternLevel(bool needSave);
    void SetPaternLevel(int index, bool needSave);

private:
    host::PlayerPrefs* m_prefs = nullptr;
    int m_highScore = 0;
    int m_no_reach_score_level_up = 0;
    int m_no_reach_score_level_down = 0;
    int m_paternlevel = 1;
    std::string m_character_id;
};
