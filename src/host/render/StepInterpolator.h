#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {

/// Draws its object smoothly although it moves only on fixed steps: at a pose between
/// its last two steps, by how far the frame has run into the next step. A follower (a
/// camera that follows a body) is drawn shifted by the same amount as the body it follows,
/// on the axes it follows it. Gameplay never sees the drawn pose: DrawInterpolation puts
/// it on the transform only while the frontend draws.
class StepInterpolator : public Component {
public:
    /// Followed body, or none: then this object's own steps are interpolated.
    StepInterpolator* leader = nullptr;
    /// How much of the leader's drawn shift this follower takes on x and y (0 to 1).
    Vector2 followShare{0.f, 0.f};
    /// A turn drawn on top of the pose (a shaking camera); gameplay never sees it either.
    Quaternion drawnTilt{};

    void OnEnable() override;
    void OnDisable() override;

    /// The pose of the object now, and the world position it is drawn at.
    Vector3 DrawnPosition() const;
    Quaternion DrawnRotation() const;

    // Called by DrawInterpolation around every fixed step.
    void BeforeStep();
    void AfterStep();

private:
    /// False when the object moved since its last step (placed, reset): draw it where it is.
    bool Stepped() const;

    Vector3 m_before{}, m_after{};
    Quaternion m_beforeRotation{}, m_afterRotation{};
    bool m_hasStep = false;
};

}  // namespace host
