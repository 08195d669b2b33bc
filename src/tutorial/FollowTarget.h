#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class Transform;
}

/// Keeps its object at a fixed offset from a target while following is on.
class FollowTarget : public host::Component {
public:
    host::Transform* target = nullptr;
    host::Vector3 offset{};
    bool following = false;
    /// Following starts again each time the object is enabled.
    bool followWhenEnabled = false;

    void StartFollowing() { following = true; Follow(); }
    void StopFollowing() { following = false; }
    /// Moves to the target's position plus the offset (when following and a target is set).
    void Follow();
    void OnEnable() override {
        if (followWhenEnabled) StartFollowing();
    }
    void Update() override { Follow(); }
};
