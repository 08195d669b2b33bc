#pragma once

#include "host/object/Event.h"
#include "host/ui/Selectable.h"

namespace host {

class RectTransform;

/// A value between minValue and maxValue, shown by a fill rectangle and a handle and
/// set by pressing or dragging along the slider's own rectangle when interactable.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    /// Raised with the new value whenever the value changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    float minValue() const { return m_min; }
    /// The value is clamped into the new range (raising onValueChanged if it moves).
    void SetMinValue(float v);
    float maxValue() const { return m_max; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);

    float value() const { return m_value; }
    /// Clamped to the range (and rounded with wholeNumbers); non-finite values are refused.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// Position of the value in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    Direction direction() const { return m_direction; }
    void SetDirection(Direction d);
    /// Scene references the slider lays out: the fill stretches from the start to the
    /// value, the handle sits at the value. Either may be null.
    RectTransform* fillRect() const { return m_fillRect; }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return m_handleRect; }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float m_min = 0.f;
    float m_max = 1.f;
    float m_value = 0.f;
    bool m_wholeNumbers = false;
    Direction m_direction = Direction::LeftToRight;
    RectTransform* m_fillRect = nullptr;
    RectTransform* m_handleRect = nullptr;
};

}  // namespace host
