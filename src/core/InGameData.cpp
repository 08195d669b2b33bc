/*
 * Keeps the numbers of the current run: distance, score, fuel, gravity, multiplier and the areas
 * closed to drawing. RegisterEvents hooks the handlers up and then resets, so the values are valid
 * from the start. Tuning values come from the settings plus the current character's modifiers.
 * Reversing gravity also overwrites MaxYToDrawRoad in the shared settings object, so the normal
 * ceiling is saved here and put back when gravity returns to normal or a run or revive starts.
 */
#include "core/InGameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "character/CharacterProfile.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/ReviveSystemSetting.h"
#include "core/UIEvents.h"
#include "host/object/StateHasher.h"

std::string InGameData::CurrentCharacterID() const {
    return m_currentCharProfile ? m_currentCharProfile->CharacterID : std::string();
}

// With no character chosen the modifier is 0, so the settings apply unchanged.
float InGameData::StartModifier(float CharacterProfile::*field) const {
    return m_currentCharProfile ? m_currentCharProfile->*field : 0.f;
}

const GameSetting& InGameData::Settings() const { return GameSetting::OrDefault(gameSetting); }

float InGameData::CurrentMaxFuel() const {
    float base = Settings().MaxFuel;
    return base + StartModifier(&CharacterProfile::MaxFuel_Modifier);
}

int InGameData::ScoreInGame() const {
    // A float beyond the int range does not convert (undefined behaviour): the score stops at the ends.
    double score = std::floor(static_cast<double>(m_score_distance));
    // NaN passes through clamp unchanged, so it has to be caught before the cast.
    if (std::isnan(score)) return 0;
    return static_cast<int>(std::clamp(score, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

void InGameData::RegisterEvents() {
    GameEvents::CHARACTER_CHANGED.Subscribe(this, &InGameData::OnChangedCharacter);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &InGameData::ResetRevive);
    GameEvents::USE_FUEL.Subscribe(this, &InGameData::UseFuel);
    GameEvents::CLOUD_HOLE_CHANGED.Subscribe(this, &InGameData::OnCloudHoleChanged);
    ResetNewGame();
}

// CurrentMaxFuel uses the new modifiers at once; the stored gravity and fuel keep their values
// until they are next set.
void InGameData::OnChangedCharacter(CharacterProfile* profile) { m_currentCharProfile = profile; }

void InGameData::OnCloudHoleChanged(host::Vector2 holeRangeX) {
    // Widens the hole by 20 on the left and 10 on the right: a hole from 100 to 130 gives 80 to
    // 140.
    m_destroyCoinsRangeX = {holeRangeX.x - 20.f, holeRangeX.y + 10.f};
}

void InGameData::IncreaseCurrentFuel(float delta) {
    float maxFuel = CurrentMaxFuel();
    float old = m_currentFuel;
    // The inner max keeps the upper bound from dropping below 0, since clamp is undefined when its
    // bounds are reversed.
    m_currentFuel = std::clamp(m_currentFuel + delta, 0.f, std::max(0.f, maxFuel));
    m_currentFuelRatio = maxFuel > 0.f ? m_currentFuel / maxFuel : 0.f;
    // Reports the change that really took place: at 95 of 100, adding 10 raises 5. SetCurrentFuel
    // raises nothing.
    ActionExt::Raise(UIEvents::FUEL_CHANGE, m_currentFuel - old);
}

void InGameData::SetCurrentFuel(float value) {
    float maxFuel = CurrentMaxFuel();
    m_currentFuel = std::clamp(value, 0.f, std::max(0.f, maxFuel));
    m_currentFuelRatio = maxFuel > 0.f ? m_currentFuel / maxFuel : 0.f;
}

void InGameData::ApplyNormalGravity() {
    m_gravity_type = ReverseGravityType::Down;
    float accel = Settings().GravityAccelerate;
    float start = Settings().GravityStartSpeed;
    m_gravity = accel + StartModifier(&CharacterProfile::GravityAccelerate_Modifier);
    m_gravity_default = start + StartModifier(&CharacterProfile::GravityStartSpd_Modifier);
}

void InGameData::RestoreNormalGravity() {
    // A run or revive that starts while reversed first puts the saved normal ceiling back.
    if (m_gravity_type == ReverseGravityType::Up && gameSetting) gameSetting->MaxYToDrawRoad = defaultMaxYToDraw;
    ApplyNormalGravity();
    if (gameSetting) defaultMaxYToDraw = gameSetting->MaxYToDrawRoad;
}

void InGameData::SetGravityType(ReverseGravityType t) {
    // Saves the ceiling only on the change from Down to Up. Saving again while already reversed
    // would store the reversed ceiling as the normal one.
    if (t == ReverseGravityType::Up && m_gravity_type == ReverseGravityType::Down && gameSetting)
        defaultMaxYToDraw = gameSetting->MaxYToDrawRoad;
    m_gravity_type = t;
    if (t == ReverseGravityType::Up) {
        if (gameSetting) gameSetting->MaxYToDrawRoad = gameSetting->MaxYToDrawRoad_Reverse;
        float accel = Settings().GravityAccelerate_Reverse;
        float start = Settings().GravityStartSpeed_Reverse;
        // Settings and modifier are added first and then negated, so a positive modifier
        // strengthens the upward pull.
        m_gravity = -(accel + StartModifier(&CharacterProfile::GravityReveseAccelerate_Modifier));
        m_gravity_default = -(start + StartModifier(&CharacterProfile::GravityReveseStartSpd_Modifier));
        ActionExt::Raise(GameEvents::REVERSE_GRAVITY_ON);
    } else {
        if (gameSetting) gameSetting->MaxYToDrawRoad = defaultMaxYToDraw;
        ApplyNormalGravity();
    }
}

void InGameData::IncreaseDistance(float delta) {
    float factor = Settings().Distance2ScoreFactor;
    // The factor is applied as distance comes in: with factor 2, a delta of 3 adds 6 to the score
    // and 3 to the distance.
    m_score_distance += factor * delta;
    m_distance += delta;
}

void InGameData::SetMultiplierScore(int x) {
    m_multiplier_score = x;
    m_highest_multiplier = std::max(m_highest_multiplier, x);
}

std::vector<host::Rect>& InGameData::GetNoDrawRectList() {
    if (!NoDrawRectList) {
        // The first call moves m_noDrawRoom into the list. Resets only clear the list, so this
        // happens once.
        NoDrawRectList.emplace(std::move(m_noDrawRoom));
    }
    return *NoDrawRectList;
}

void InGameData::AddNoDrawRect(host::Rect rect) { GetNoDrawRectList().push_back(rect); }

void InGameData::RemoveNoDrawRect(host::Rect rect) {
    if (!NoDrawRectList) return;
    auto it = std::find(NoDrawRectList->begin(), NoDrawRectList->end(), rect);
    // Removes one match only, so a rectangle added twice stays closed until it is removed twice.
    if (it != NoDrawRectList->end()) NoDrawRectList->erase(it);
}

void InGameData::ResetNewGame() {
    if (NoDrawRectList) NoDrawRectList->clear();
    m_distance = 0.f;
    m_currentSpeed = 0.f;
    m_score_distance = 0.f;
    m_currentSuperMode = 0.f;
    m_multiplier_score = 1;
    m_highest_multiplier = 1;
    m_playerPosition = {0.f, 0.f, 0.f};
    RestoreNormalGravity();
    m_super_mode_active = false;
    m_used_revive = false;
    SetCurrentFuel(CurrentMaxFuel());
}

// Distance, score, highest multiplier and player position carry over, unlike in ResetNewGame.
void InGameData::ResetRevive() {
    if (NoDrawRectList) NoDrawRectList->clear();
    m_currentSpeed = ReviveSystemSetting::OrDefault(reviveSetting).MC_ReviveSpeed;
    m_multiplier_score = 1;
    RestoreNormalGravity();
    m_currentSuperMode = 0.f;
    m_super_mode_active = false;
    m_used_revive = true;
    SetCurrentFuel(CurrentMaxFuel());
}

// The no-draw rectangles, coin range and saved ceiling are not hashed, so a difference in those
// alone does not show.
void InGameData::HashState(host::StateHasher& h) const {
    h.Add(m_distance);
    h.Add(m_score_distance);
    h.Add(m_currentFuel);
    h.Add(static_cast<int>(m_gravity_type));
    h.Add(m_currentSpeed);
    h.Add(m_used_revive);
    h.Add(m_playerPosition);
    h.Add(static_cast<int>(m_mc_state));
    h.Add(static_cast<int>(m_mc_status));
    h.Add(m_mc_velocity);
    h.Add(m_gravity);
    h.Add(m_gravity_default);
    h.Add(m_currentFuelRatio);
    h.Add(m_currentSuperMode);
    h.Add(m_super_mode_active);
    h.Add(m_multiplier_score);
    h.Add(m_highest_multiplier);
}
