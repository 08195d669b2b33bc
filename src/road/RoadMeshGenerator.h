#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "host/object/World.h"

class GameSetting;
class InGameData;
class RoadPart;

/// The player's only control: turns the held finger into road pieces, charges fuel
/// for them, announces finished strokes and culls pieces behind the camera.
class RoadMeshGenerator : public host::Component {
public:
    static inline RoadMeshGenerator* Instance = nullptr;
    /// A stroke has been finished since the last full reset.
    static inline bool isFirstRoadCreated = false;

    GameSetting* gameSetting = nullptr;
    InGameData* inGameData = nullptr;
    host::ObjectTemplate roadPartTemplate;
    /// Parent of the road pieces (the scene root when unset).
    host::GameObject* roadParent = nullptr;
    float minHeight = -3.f;
    float offsetWithFinger = 1.f;
    bool unlimitedMode = false;
    bool isGettingPoints = false;
    std::vector<RoadPart*> roadPartList;
    RoadPart* currentRoadPart = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsDrawing() const { return isGettingPoints; }
    bool IsAllowDraw() const { return m_IsAllowDraw; }
    void SetUnlimitedMode() { unlimitedMode = !unlimitedMode; }

    void Reset();
    void ResetRevive();
    void OnLockInput() { m_IsAllowDraw = false; }
    void OnUnlockInput() { m_IsAllowDraw = true; }
    void OnFreezeToInput();

    bool IsTouched() const;
    bool IsHaveFuel() const;
    /// The first touch's finger is over an interface element.
    static bool IsPointerOverGameObject(host::World& world);
    /// Whether a world point lies inside a registered no-draw zone.
    bool IsOverlapNoDrawZone(host::Vector2 point) const;
    void CreateRoadMesh();
    void LoadGameSetting();

    void HashState(host::StateHasher& h) const override;
    host::StatePart HashPart() const override { return host::StatePart::Roads; }

private:
    /// The wired tuning sheet, or its defaults.
    const GameSetting& Settings() const;
    void FinishStroke();
    void DestroyAllPieces();

    bool m_IsAllowDraw = false;
};
