/*
 * Supplies unit directions, turns in degrees and null-tolerant tutorial queries to the rider's
 * movement code.
 */
#pragma once

#include <cmath>

#include "host/object/Vector.h"
#include "tutorial/TutorialManager.h"

/// Directions and small vector helpers shared by the rider's riding, flight and loss code.
namespace main_character {
inline constexpr host::Vector2 kRight{1.f, 0.f};
inline constexpr host::Vector2 kLeft{-1.f, 0.f};
inline constexpr host::Vector2 kUp{0.f, 1.f};
inline constexpr host::Vector2 kDown{0.f, -1.f};

// Needs n at unit length; its sign is irrelevant because it enters twice. For (3, -4) and (0, 1)
// the dot product is -4, giving (3, 4).
inline host::Vector2 Reflect(host::Vector2 v, host::Vector2 n) {
    return v - n * (2.f * host::Vector2::Dot(v, n));
}
inline host::Vector2 Perpendicular(host::Vector2 v) { return {-v.y, v.x}; }
inline host::Vector2 Rotate(host::Vector2 v, float degrees) {
    float r = degrees * host::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline bool InTutorial(TutorialManager::TUTORIAL_STEP step) {
    return TutorialManager::Instance && TutorialManager::Instance->IsInTutorial(step);
}
// Without a manager this is false, so CommonUpdate goes from the intro to PLAYING.
inline bool FinishedTutorial(TutorialManager::TUTORIAL_STEP step) {
    return TutorialManager::Instance && TutorialManager::Instance->IsFinishTutorial(step);
}
}  // namespace main_character
