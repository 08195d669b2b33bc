#pragma once

#include <string>
#include <vector>

#include "core/MainCharacterTypes.h"
#include "core/Speech.h"
#include "host/object/Component.h"
#include "host/object/Random.h"
#include "host/object/Vector.h"

namespace host {
class GameObject;
class TextMesh;
class Text;
class Transform;
}  // namespace host
class TrackingData;

/// One kind of remark: the lines it picks from and how long and how urgently it is said.
struct SpeechContent {
    std::vector<std::string> stringIDs;
    /// Seconds; 0 or less lasts until an event ends it.
    float duration = 0.f;
    /// Seconds between fresh picks of the line; 0 or less never.
    float changeTime = 0.f;
    Speech id = Speech::NONE;
    /// Smaller is more important.
    int priority = 0;
    host::Color colorText = host::Color::black();
};

/// The rider's speech bubble. A remark replaces the one shown unless that one is more
/// important; during a wall chase the line follows how close the wall is. The bubble
/// floats above the rider, kept under the HUD's top band.
class SpeechBubble : public host::Component {
public:
    host::GameObject* Bubble = nullptr;
    host::TextMesh* SpeechText = nullptr;
    std::vector<SpeechContent> speechContents;
    /// Followed by the bubble (the rider); its offset above it in world units.
    host::Transform* follow = nullptr;
    host::Vector3 followOffset{0.f, 1.6f, 0.f};
    /// The bubble's point never rises above the view's top minus this share of its height.
    float topBandShare = 0.24f;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    void OnSaySomething(Speech speech);
    void EndCurrentBubbleSpeech();
    void UpdateDeadWallTextWithDistancePercentage(float percent);
    void UpdateTextSpeech();

    const SpeechContent* current() const { return m_currentSpeech; }
    float timer() const { return m_timer; }
    float nextTimeUpdateText() const { return m_nextTimeUpdateText; }
    void SetSeed(uint32_t seed) { m_random.InitState(seed); }

private:
    const SpeechContent* m_currentSpeech = nullptr;
    /// The chase line shown now (CAKE_WALL: 1 near, 2 far, 0 none), so a frame that changes
    /// nothing sets no text.
    int m_wallLine = 0;
    float m_timer = 0.f;
    float m_nextTimeUpdateText = 0.f;
    host::Random m_random{0x5BEEC4u};
};

/// Tips per way of dying.
struct DeadToolTipContent {
    MainCharacterTypes::DeadType type = MainCharacterTypes::DeadType::HOME;
    std::vector<std::string> stringIDs;
};

/// The hint on the results screen, chosen by how the rider died.
class ToolTipBubble : public host::Component {
public:
    TrackingData* trackingData = nullptr;
    host::Text* tipText = nullptr;
    std::vector<DeadToolTipContent> deadTips;
    /// For causes without their own entry.
    DeadToolTipContent randomDeadTips;

    void Awake() override;
    void OnEnable() override;
    void OnDeadToolTip(MainCharacterTypes::DeadType deadType);
    void SetSeed(uint32_t seed) { m_random.InitState(seed); }

private:
    host::Random m_random{0x71B5u};
};
