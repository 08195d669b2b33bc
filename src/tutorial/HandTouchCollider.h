#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

class InGameData;
namespace host {
class SpriteRenderer;
}

/// One hand mark of a guided road. Held under the finger (outside any interface element)
/// it becomes touched and costs FUEL_USE once; Reset gives back what the touch took.
class HandTouchCollider : public host::Component {
public:
    static constexpr float FUEL_USE = 2.f;

    host::SpriteRenderer* spriteRenderer = nullptr;
    host::Color mouseOverColor{0.f, 1.f, 0.f, 1.f};
    host::Color defaultColor = host::Color::white();
    bool IsDebugMode = false;
    /// How far from its centre the finger still counts as over the mark, in world units.
    float radius = 0.55f;
    /// The run's fuel, read to know what a touch really took (an empty tank gives nothing).
    const InGameData* inGameData = nullptr;

    void Awake() override;
    void Update() override;

    bool IsTouched() const { return m_isTouched; }
    /// Touches the mark as the finger does: costs fuel the first time only.
    void Touch();
    /// Untouched again; the fuel the touch took comes back.
    void Reset();
    void HashState(host::StateHasher& h) const override;

private:
    bool m_isTouched = false;
    float m_fuelTaken = 0.f;
};
