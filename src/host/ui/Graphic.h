#pragma once

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {

class Canvas;
class RectTransform;

/// Base of the UI elements the frontend draws (images, texts). Its area is the
/// RectTransform on the same object; without one it has no area and is neither drawn
/// nor hit by the pointer.
class Graphic : public Component {
public:
    enum class Kind { Image, Text };

    /// What the frontend should read this element as.
    virtual Kind kind() const = 0;

    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// The colour to draw with: the colour times the tint of a Selectable showing its
    /// state (pressed, disabled) on this element.
    Color drawColor() const;
    Color tint() const { return m_tint; }
    void SetTint(Color t) { m_tint = t; }
    /// Opacity the element is drawn with on top of its colour (a fade of the whole element).
    float fade() const { return m_fade; }
    void SetFade(float f) { m_fade = f < 0.f ? 0.f : f > 1.f ? 1.f : f; }

    /// Whether the pointer can hit this element (and so whether it blocks the world).
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    /// True when the screen point (pixels) lies on this element.
    bool Raycast(Vector2 screen) const;

private:
    Color m_color = Color::white();
    Color m_tint = Color::white();
    float m_fade = 1.f;
    bool m_raycastTarget = true;
};

}  // namespace host
