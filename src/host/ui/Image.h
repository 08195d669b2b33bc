#pragma once

#include "host/ui/Graphic.h"

namespace host {

class Sprite;

/// A UI picture: a sprite (or a flat colour box without one) stretched over the
/// element's rectangle. A Filled image shows only fillAmount of it, cut horizontally,
/// vertically or by a sweep around the centre.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    /// fillOrigin values for Horizontal (Left, Right) and Vertical (Bottom, Top).
    static constexpr int kOriginLeft = 0, kOriginRight = 1, kOriginBottom = 0, kOriginTop = 1;
    /// fillOrigin values for Radial360: where the sweep starts.
    static constexpr int kOrigin360Bottom = 0, kOrigin360Right = 1, kOrigin360Top = 2, kOrigin360Left = 3;

    Kind kind() const override { return Kind::Image; }

    const Sprite* sprite() const { return m_sprite; }
    void SetSprite(const Sprite* s) { m_sprite = s; }
    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) {
        m_fillMethod = m;
        SetFillOrigin(m_fillOrigin);
    }
    int fillOrigin() const { return m_fillOrigin; }
    /// Clamped to the origins the fill method has (0..1 for the linear fills, 0..3 for the radial ones).
    void SetFillOrigin(int o);
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool v) { m_fillClockwise = v; }
    /// Shown part, 0..1; values outside are clamped and non-finite ones refused.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float f);
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool v) { m_preserveAspect = v; }

    /// Sizes the element to the sprite's pixel size in canvas units (nothing without a
    /// sprite or a RectTransform).
    void SetNativeSize();

private:
    const Sprite* m_sprite = nullptr;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.f;
    bool m_preserveAspect = false;
};

}  // namespace host
