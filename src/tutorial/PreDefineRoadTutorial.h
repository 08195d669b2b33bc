#pragma once

#include <string>
#include <vector>

#include "core/MainCharacterTypes.h"
#include "host/object/Component.h"
#include "host/object/Vector.h"

class FollowTarget;
class HandTouchCollider;
class InGameData;
namespace host {
class Collider2D;
class GameObject;
class LineRenderer;
}  // namespace host

/// A guided road: a fixed shape shown ahead of the flying rider with a row of hand marks.
/// The player traces the marks; lifting the finger completes the road when every mark is
/// touched (it turns solid and TUTORIAL_ROAD_DRAWED is raised) and otherwise wipes the
/// attempt (marks cleared, their fuel given back).
///
/// Waiting: it follows its target with the marks hidden and tracing off. The scene binds
/// its slow-motion zone's entry to SnapPositionWithMC, ShowDisplay, BeginDraw and
/// ShowTutorialText; the zone itself shows when the rider starts falling.
class PreDefineRoadTutorial : public host::Component {
public:
    host::GameObject* HandTutorial = nullptr;
    host::GameObject* SlowmotionObj = nullptr;
    host::GameObject* m_display = nullptr;
    InGameData* m_inGameData = nullptr;
    bool IsDebugMode = false;
    MainCharacterTypes::MC_STATUS m_EnableSlowMotioWithStatus = MainCharacterTypes::MC_STATUS::ON_AIR_DOWN;
    /// The sentence ShowTutorialText shows (a text key).
    std::string tutorialTextId;

    std::vector<HandTouchCollider*> handTouchList;
    std::vector<host::Vector3> m_linePoints;
    float PercentValue = 1.f;
    float cachePercentValue = 0.f;
    bool AllowDraw = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void BeginDraw() { AllowDraw = true; }
    void ShowDisplay();
    void HideDisplay();
    void SnapPositionWithMC();
    void ShowTutorialText(const std::string& id);
    void Reset();

    /// Every mark traced and the road made solid.
    bool IsCompleted() const;
    /// The index of the last mark of the leading run of touched marks (0 when none).
    int LeadingTouched() const;
    void HashState(host::StateHasher& h) const override;

private:
    void OnStatusChanged(MainCharacterTypes::MC_STATUS status);
    void ProgressUpdate();
    void ReleaseCheck();
    void LineUpdate();

    host::LineRenderer* m_lineRenderer = nullptr;
    host::Collider2D* m_collider = nullptr;
    FollowTarget* m_followTarget = nullptr;
};
