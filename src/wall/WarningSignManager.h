#pragma once

#include "host/object/Component.h"

class InGameData;
namespace host {
class GameObject;
struct ObjectTemplate;
}  // namespace host

/// Roadside boards taken from the pool a little ahead of the rider when a wall stage or a
/// gravity switch begins: at most one of each kind at a time, handed back once a board is
/// more than a unit past the left screen edge.
class WarningSignManager : public host::Component {
public:
    static inline WarningSignManager* Instance = nullptr;
    /// How far ahead of the run's distance a board is planted.
    static constexpr float kAhead = 20.f;

    InGameData* inGameData = nullptr;
    const host::ObjectTemplate* DeadWallSign = nullptr;
    const host::ObjectTemplate* ReverseGravitySign = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void HashState(host::StateHasher& h) const override;

    void TurnOnDeadWallSign();
    void TurnOnReverseGravitySign();
    void DisableAllSign();

    host::GameObject* CurrentDeadWallSign() const { return currentDeadWallSign; }
    host::GameObject* CurrentReverseSign() const { return currentReverseSign; }

private:
    void TurnOn(const host::ObjectTemplate* sign, host::GameObject*& current);
    void ReturnPast(host::GameObject*& current, float leftEdge);

    host::GameObject* currentDeadWallSign = nullptr;
    host::GameObject* currentReverseSign = nullptr;
};
