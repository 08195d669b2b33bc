#pragma once

#include <cstdint>

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {

class Canvas;

/// Placement of a UI element inside its parent's rectangle, in canvas units.
/// The anchors pick a point or box of the parent (fractions of its size); the pivot is
/// the element's own reference point (fractions of its size); anchoredPosition moves the
/// pivot away from the anchor reference point and sizeDelta is the size beyond the
/// anchor box. The object's Transform local scale scales the element about its pivot.
/// The parent is the nearest ancestor with a RectTransform; a root Canvas stands for
/// the whole canvas, whatever RectTransform it carries. Rotation is not supported.
class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(Vector2 a) { m_anchorMin = a, Changed(); }
    Vector2 anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(Vector2 a) { m_anchorMax = a, Changed(); }
    /// Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max) { m_anchorMin = min, m_anchorMax = max, Changed(); }
    Vector2 pivot() const { return m_pivot; }
    void SetPivot(Vector2 p) { m_pivot = p, Changed(); }
    Vector2 anchoredPosition() const { return m_anchoredPosition; }
    void SetAnchoredPosition(Vector2 p) { m_anchoredPosition = p, Changed(); }
    Vector2 sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(Vector2 s) { m_sizeDelta = s, Changed(); }

    /// Lower left corner relative to the lower left anchor.
    Vector2 offsetMin() const;
    /// Keeps the upper right corner where it is.
    void SetOffsetMin(Vector2 v);
    /// Upper right corner relative to the upper right anchor.
    Vector2 offsetMax() const;
    /// Keeps the lower left corner where it is.
    void SetOffsetMax(Vector2 v);
    /// Sets the size along one axis, keeping anchors and pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The element's own rectangle relative to its pivot, unscaled, in canvas units.
    Rect rect() const;
    /// Where the element lies on its canvas (canvas units from the lower left, scales applied).
    Rect canvasRect() const;
    /// Where the element lies on the screen, in pixels from the lower left. Kept until a
    /// Transform on the way up changes (a RectTransform's own settings, a component added
    /// to or destroyed on one of those objects and a new parent count as changes of its
    /// Transform), the screen's size or the root canvas's scale factor changes.
    Rect screenRect() const;
    /// The pivot's screen position in pixels (what the engine calls the world position
    /// of an element on a screen-space canvas).
    Vector2 position() const;
    /// Moves the element so that its pivot lands on a screen position in pixels.
    void SetPosition(Vector2 screen);

    /// Nearest Canvas on this object or an ancestor; nullptr when there is none.
    Canvas* canvas() const;
    /// Screen pixels per canvas unit (1 without a canvas).
    float scaleFactor() const;

    /// Where an element sits on its canvas: its pivot, its accumulated scale and its own
    /// rectangle around the pivot. Lets a walk down a widget tree place every element
    /// from its parent's frame without walking back up for each one.
    struct Frame {
        Vector2 origin;  // pivot, canvas units from the canvas's lower left
        Vector2 scale{1.f, 1.f};
        Rect local;  // relative to origin, unscaled
        /// The frame's area in canvas units.
        Rect CanvasRect() const;
    };
    /// This element's frame inside a parent frame.
    Frame FrameIn(const Frame& parent) const;
    /// The frame a root canvas gives its children (the whole canvas).
    static Frame CanvasFrame(const Canvas& canvas);

private:
    Frame ComputeFrame() const;
    // Marks the placement changed for what was worked out from it (see screenRect).
    void Changed();
    static Frame FrameOf(const GameObject& obj);

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{};
    Vector2 m_sizeDelta{100.f, 100.f};
    // The screen rectangle as last worked out, and what it was worked out from.
    mutable uint64_t m_screenAt = 0;  // Transform::ChangeCount(); 0: not worked out yet
    mutable Rect m_screen{};
    mutable const Canvas* m_screenRoot = nullptr;
    mutable float m_screenScale = 1.f;
    mutable int m_screenWidth = 0, m_screenHeight = 0;
};

}  // namespace host
