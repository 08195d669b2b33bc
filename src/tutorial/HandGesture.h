#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"

/// Looks only: moves its object along `path` (local points of its parent) in `period`
/// seconds, pauses, and starts again: a hand showing the stroke to make.
class HandGesture : public host::Component {
public:
    std::vector<host::Vector3> path;
    float period = 1.4f;
    float pause = 0.5f;

    void OnEnable() override { m_t = 0.f; }
    void Update() override;

private:
    float m_t = 0.f;
};
