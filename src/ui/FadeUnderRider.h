#pragma once

#include <cstdint>

#include "host/object/Component.h"
#include "host/object/Vector.h"

class InGameData;
namespace host {
class Canvas;
class RectTransform;
class Screen;
}  // namespace host

/// An interface element at the top of the screen that fades to translucent while the
/// rider is under it, so that a high flight never hides the rider behind the HUD.
class FadeUnderRider : public host::Component {
public:
    InGameData* inGameData = nullptr;
    /// The element's area; its own rectangle when not set.
    host::RectTransform* area = nullptr;
    float fadedAlpha = 0.3f;
    /// Opacity change a second, both ways.
    float fadeSpeed = 5.f;
    /// World units around the rider's centre that count as the rider.
    float riderRadius = 0.7f;
    /// The rider's centre above its position (the figure sits above its feet).
    float riderCentreHeight = 0.35f;

    void OnDisable() override;
    void LateUpdate() override;

    float alpha() const { return m_alpha; }
    bool riderUnder() const { return m_riderUnder; }

private:
    [[gnu::always_inline]] inline bool RiderUnder() const;
    void Apply();

    float m_alpha = 1.f;
    bool m_riderUnder = false;
    mutable const host::RectTransform* m_ownRect = nullptr;
    // The element's screen rectangle as last asked for, and what it was worked out from:
    // the rectangle, its Transform and those above it unchanged since `at` (a new parent, a
    // canvas added or destroyed count as changes), the screen's size and the root canvas's
    // scaling settings (its scale follows from those and the screen).
    [[gnu::always_inline]] inline const host::Rect& ScreenRect(const host::RectTransform& rt) const;
    // Works the rectangle out again and keeps it (out of line: the kept answer is the rule).
    [[gnu::noinline]] const host::Rect& KeepRect(const host::RectTransform& rt, const host::Screen& screen) const;
    struct RectMemo {
        const host::RectTransform* rect = nullptr;  // null: nothing kept
        uint64_t at = 0;
        int width = 0, height = 0;
        const host::Canvas* root = nullptr;
        int scaleMode = 0;
        host::Vector2 reference{};
        float match = 0.f;
        host::Rect screen{};
    };
    mutable RectMemo m_rect{};
};
