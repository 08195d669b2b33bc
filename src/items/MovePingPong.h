#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class LineRenderer;
class Transform;
}  // namespace host

/// Swings its object back and forth along a short segment in a random one of eight
/// directions, and draws the segment. A pooled copy takes its start point again each
/// time it comes out of the pool, so it swings where it was placed.
class MovePingPong : public host::Component {
public:
    host::Transform* destinationObject = nullptr;
    /// Swings per second, in lengths of the segment.
    float speed = 1.f;
    float distance = 2.f;
    std::vector<float> RandomAngleList{0.f, 45.f, 90.f, 135.f, 180.f, 225.f, 270.f, 315.f};
    float angle = 0.f;
    host::Vector3 startPosition{}, endPosition{};
    host::LineRenderer* lineRenderer = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Init();
    /// 0 at the start point, 1 at the far end, for a time in seconds.
    float Weight(float time) const;
};
