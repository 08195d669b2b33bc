#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/MainCharacterTypes.h"
#include "core/ReverseGravityType.h"
#include "host/object/Event.h"
#include "host/object/Vector.h"

class GameSetting;
class ReviveSystemSetting;
class CharacterProfile;
namespace host {
class StateHasher;
}

/// The one record of the current run: distance and score, fuel, gravity, the rider's
/// mirrored state, the revive flag and the no-draw zones. Reset per run, partly per revive.
class InGameData : public host::EventOwner {
public:
    using MC_STATUS = MainCharacterTypes::MC_STATUS;
    using MCState = MainCharacterTypes::State;

    GameSetting* gameSetting = nullptr;
    ReviveSystemSetting* reviveSetting = nullptr;

    const CharacterProfile* CurrentCharacterProfile() const { return m_currentCharProfile; }
    /// Id of the chosen character; empty when none is chosen.
    std::string CurrentCharacterID() const;
    float CurrentMaxFuel() const;
    int Multiplier() const { return m_multiplier_score; }
    int HighestMultiplier() const { return m_highest_multiplier; }
    float CurrentFuelRatio() const { return m_currentFuelRatio; }
    float CurrentFuel() const { return m_currentFuel; }
    float Gravity() const { return m_gravity; }
    float Gravity_Default() const { return m_gravity_default; }
    ReverseGravityType GravityType() const { return m_gravity_type; }
    bool IsInReverseGravityStage() const { return m_gravity_type != ReverseGravityType::Down; }
    /// Score in whole metres, rounded down.
    int ScoreInGame() const;
    float CurrentDistance() const { return m_distance; }
    float CurrentSpeed() const { return m_currentSpeed; }
    float CurrentSuperMode() const { return m_currentSuperMode; }
    bool SuperModeIsActive() const { return m_super_mode_active; }
    bool IsUsedRevive() const { return m_used_revive; }
    host::Vector3 PlayerPosition() const { return m_playerPosition; }
    host::Vector2 MC_Velocity() const { return m_mc_velocity; }
    MC_STATUS MC_Status() const { return m_mc_status; }
    MCState MC_State() const { return m_mc_state; }
    host::Vector2 DestroyCoinsRangeX() const { return m_destroyCoinsRangeX; }
    float DefaultMaxYToDraw() const { return defaultMaxYToDraw; }

    /// Subscribes to the character, revive, fuel and cloud-hole events, then resets.
    void RegisterEvents();
    void OnChangedCharacter(CharacterProfile* profile);
    void OnCloudHoleChanged(host::Vector2 holeRangeX);

    /// Adds fuel (negative spends), clamped to the tank; raises FUEL_CHANGE with the applied change.
    void IncreaseCurrentFuel(float delta);
    void UseFuel(float delta) { IncreaseCurrentFuel(-delta); }
    /// Sets the fuel level, clamped, without an event.
    void SetCurrentFuel(float value);

    void SetGravityType(ReverseGravityType t);
    void ResetGravity() { SetGravityType(ReverseGravityType::Down); }

    void IncreaseDistance(float delta);
    void UpdateSpeed(float speed) { m_currentSpeed = speed; }
    void SetPlayerPosition(host::Vector3 pos) { m_playerPosition = pos; }
    void SetMCVelocity(host::Vector2 v) { m_mc_velocity = v; }
    void SetMCStatus(MC_STATUS s) { m_mc_status = s; }
    void SetMcState(MCState s) { m_mc_state = s; }
    void SetMultiplierScore(int x);
    void UpdateSuperModeValue(float value) { m_currentSuperMode += value; }
    void ResetSuperModeValue() { m_currentSuperMode = 0.f; }
    void SwitchSuperMode() { m_super_mode_active = !m_super_mode_active; }
    void ResetSuperModeActive() { m_super_mode_active = false; }

    /// The no-draw zones; the list is created on first use.
    std::vector<host::Rect>& GetNoDrawRectList();
    void AddNoDrawRect(host::Rect rect);
    /// Removes the first equal rectangle, if any.
    void RemoveNoDrawRect(host::Rect rect);
    bool HasNoDrawRectList() const { return NoDrawRectList.has_value(); }

    /// Start of a run (and at registration).
    void ResetNewGame();
    /// A paid revive: the run goes on with normal gravity and a full tank.
    void ResetRevive();

    void HashState(host::StateHasher& h) const;

private:
    /// The wired tuning sheet, or its defaults.
    const GameSetting& Settings() const;
    void ApplyNormalGravity();
    void RestoreNormalGravity();
    float StartModifier(float CharacterProfile::*field) const;

    const CharacterProfile* m_currentCharProfile = nullptr;
    ReverseGravityType m_gravity_type = ReverseGravityType::Down;
    int m_multiplier_score = 1;
    int m_highest_multiplier = 1;
    float m_score_distance = 0.f;
    float m_currentFuelRatio = 0.f;
    float m_currentFuel = 0.f;
    float m_currentSuperMode = 0.f;
    bool m_super_mode_active = false;
    float defaultMaxYToDraw = 5.f;
    float m_gravity = 0.f;
    float m_gravity_default = 0.f;
    float m_distance = 0.f;
    float m_currentSpeed = 0.f;
    bool m_used_revive = false;
    host::Vector3 m_playerPosition{0.f, 0.f, 0.f};
    host::Vector2 m_mc_velocity{1.f, 0.f};
    MC_STATUS m_mc_status = MC_STATUS::INIT;
    MCState m_mc_state = MCState::IDLE;
    std::optional<std::vector<host::Rect>> NoDrawRectList;
    // The list's storage, made with the data: room for the no-draw zones on screen at once
    // (a few; the list doubles past it), so the first zone of a run takes no new memory.
    std::vector<host::Rect> m_noDrawRoom = [] {
        std::vector<host::Rect> v;
        v.reserve(32);
        return v;
    }();
    host::Vector2 m_destroyCoinsRangeX{0.f, 0.f};
};
