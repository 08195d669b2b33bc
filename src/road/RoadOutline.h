#pragma once

#include "host/object/Component.h"

namespace host {
class LineRenderer;
}

/// Draws a road's edge: a wider, darker line that copies the road line's points, so a
/// white snow track reads against a pale sky.
class RoadOutline : public host::Component {
public:
    host::LineRenderer* source = nullptr;
    host::LineRenderer* outline = nullptr;

    void Awake() override;
    void LateUpdate() override;

private:
    int m_copiedCount = -1;
    float m_copiedLastX = 0.f;
};
