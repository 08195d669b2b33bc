#pragma once

#include "host/object/Component.h"
#include "host/object/Event.h"
#include "host/object/Vector.h"

namespace host {

class RectTransform;

/// A view onto a larger content rectangle. Normalized positions say which part shows:
/// horizontal 0 = content's left edge at the view's left edge, 1 = right edges aligned;
/// vertical 0 = bottom edges aligned, 1 = top edges aligned. Values outside 0..1 are
/// kept (they show past the ends). Without content (or with content no larger than the
/// view) the position is only stored. The view moves by code; it is not dragged.
class ScrollRect : public Component {
public:
    /// Raised with the new normalized position after it changes through this component.
    Event<Vector2> onValueChanged;

    /// Scene references: the content moved inside the viewport (the viewport defaults to
    /// this object's own RectTransform).
    RectTransform* content() const { return m_content; }
    void SetContent(RectTransform* c) { m_content = c; }
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { m_viewport = v; }
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }

    float horizontalNormalizedPosition() const { return Get(0); }
    void SetHorizontalNormalizedPosition(float v) { Set(0, v); }
    float verticalNormalizedPosition() const { return Get(1); }
    void SetVerticalNormalizedPosition(float v) { Set(1, v); }
    Vector2 normalizedPosition() const { return {Get(0), Get(1)}; }
    void SetNormalizedPosition(Vector2 v) { Set(0, v.x), Set(1, v.y); }

    /// The vertical scrollbar's value: the vertical position kept within 0..1 (1 = top).
    float verticalScrollbarValue() const;
    /// Clamped to 0..1 and applied as the vertical position.
    void SetVerticalScrollbarValue(float v);

private:
    bool Geometry(int axis, float& viewMin, float& viewSize, float& contentMin, float& contentSize) const;
    float Get(int axis) const;
    void Set(int axis, float v);

    RectTransform* m_content = nullptr;
    RectTransform* m_viewport = nullptr;
    bool m_horizontal = true;
    bool m_vertical = true;
    Vector2 m_stored{};
};

}  // namespace host
