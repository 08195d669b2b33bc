#pragma once

#include "host/object/Component.h"

namespace host {
class RectTransform;
class ScrollRect;
}  // namespace host

/// The shop's carousel: moves its scroll view one card at a time, easing toward the
/// target. The content holds one view-wide card per character, with a copy of the last
/// character one card before the first and a copy of the first one card after the last,
/// so that wrapping around eases onto a copy and then snaps, unseen, onto the real card.
/// With a single character there is nowhere to move: the step is 0 and the view stays.
class ScrollViewShopController : public host::Component {
public:
    host::ScrollRect* scrollView = nullptr;
    host::RectTransform* ContentGrid = nullptr;
    /// How fast the view eases toward its target (a fraction of the way per second).
    float SpeedScroll = 5.f;
    /// The move ends within this distance of the target (normalized units).
    static constexpr float kArrived = 0.0005f;

    void Awake() override;
    void OnEnable() override { needMove = false; }
    void Update() override;

    /// Sets up `n` as the last index (the number of characters less one).
    void Init(int n);
    /// The index shown after the press; during a move the press is ignored.
    int NextCharacter();
    int PreviousCharacter();
    void MoveToDefaultCharacter(int moveTo);

    int CurrentChoose() const { return m_currentChoose; }
    bool moving() const { return needMove; }
    float target() const { return posMoveTo; }
    float step() const { return offsetMoveScroll; }

private:
    void StartMove(float to);

    int m_currentChoose = 0;
    int numberCharacter = 0;
    float offsetMoveScroll = 0.f;
    float posMoveTo = 0.f;
    bool needMove = false;
};
