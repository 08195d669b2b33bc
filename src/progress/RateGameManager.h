#pragma once

#include <string>

#include "host/object/Component.h"

/// Asks the player to rate the game. Each results screen with restart allowed is an
/// occasion (SHOW_RATE_GAME); the prompt falls on occasion StartTimeToShow of the day and
/// then every LoopTimeToShow occasions, at most TotalTimeShowInDay times a day, never
/// before the first guided run is done and never again once the player has accepted.
/// The day and its counts live in memory: each launch starts a new counting day.
class RateGameManager : public host::Component {
public:
    static constexpr const char* kRatedKey = "RatedGame";

    std::string SAVE_STRING = "RateGameDayOfMonth";
    int StartTimeToShow = 3;
    /// 0 or less: after the first prompt of the day no further occasion is due.
    int LoopTimeToShow = 5;
    int TotalTimeShowInDay = 3;
    /// Store pages (https only; content/UI/UISetting). Only the first is opened.
    std::string LinkRateGameGG;
    std::string LinkRateGameIOS;

    void Awake() override;

    /// SHOW_RATE_GAME: one occasion; `forceShow` shows the prompt whatever the counters say.
    void Check(bool forceShow);
    /// SHOW_RATE_GAME_NEXT_TIME: the next occasion shows the prompt.
    void ForceNextTime();
    /// The prompt's yes: opens the store page and never asks again.
    void Accept();

    bool isRated() const { return m_isRated; }
    int occasionsToday() const { return m_callRateGameCount; }
    int promptsLeftToday() const { return m_currentTimeRate; }

private:
    bool Due() const;

    int m_currentTimeRate = 5;
    int m_callRateGameCount = 0;
    int m_currentDayInMonth = -1;
    bool m_forceShow = false;
    bool m_isRated = false;
};
