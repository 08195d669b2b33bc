#pragma once

namespace host {

/// Where text sits in its box (UI text) or relative to its object's position (TextMesh).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

}  // namespace host
