/*
 * Works out where a UI element lies from its anchors, pivot, offset and size. Place climbs to the
 * top of the tree and applies FrameIn at each level on the way down, giving a frame in canvas
 * units; the root canvas's scale factor then turns it into pixels. Setters change only the stored
 * settings and call Changed, which makes screenRect drop its kept result; the other queries walk
 * the tree on each call.
 */
#include "host/ui/RectTransform.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "host/ui/Canvas.h"
#include "host/object/GameObject.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"

namespace host {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

bool HasCanvasAbove(const GameObject& obj) {
    for (const GameObject* o = obj.parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

// Does not stop at the first canvas: the last one found on the way up is the topmost, whose scale
// factor applies to nested canvases too.
Canvas* RootCanvasOf(const GameObject& obj) {
    Canvas* root = nullptr;
    for (const GameObject* o = &obj; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root;
}
}  // namespace

Vector2 RectTransform::offsetMin() const { return m_anchoredPosition - Mul(m_sizeDelta, m_pivot); }

Vector2 RectTransform::offsetMax() const {
    return m_anchoredPosition + Mul(m_sizeDelta, Vector2{1.f, 1.f} - m_pivot);
}

// The size loses what the corner moves, and the pivot shifts by the share that holds the upper
// right corner still. With the defaults, moving offsetMin.x from -50 to -30 gives size 80 and
// position 10, so offsetMax.x stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += Mul(offset, Vector2{1.f, 1.f} - m_pivot);
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += Mul(offset, m_pivot);
    Changed();
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas) {
    Vector2 s = canvas.size();
    return {{}, {1.f, 1.f}, {0.f, 0.f, s.x, s.y}};
}

namespace {
// Stands in above a top-level object, one unit per pixel, which matches the scale factor of 1 used
// without a canvas.
RectTransform::Frame ScreenFrame(const GameObject& obj) {
    Screen& screen = obj.World().Get<Screen>();
    return {
        {}, {1.f, 1.f}, {0.f, 0.f, static_cast<float>(screen.width()), static_cast<float>(screen.height())}};
}
}  // namespace

namespace {
// One walk up the tree, placing each level in the one above it on the way back down: the
// frame of `obj` (with `self` standing for its RectTransform when given) and the root
// canvas, the topmost one above. A root canvas stands for the whole canvas, whatever lies
// above it; an object without a RectTransform takes its parent's frame. Each level's
// components are looked at once, where walking up again from every level looked at the
// levels above it over and over.
struct Placed {
    RectTransform::Frame frame;
    const Canvas* root = nullptr;
};

Placed Place(const GameObject& obj, const RectTransform* self) {
    Placed placed;
    if (obj.parent())
        placed = Place(*obj.parent(), nullptr);
    else
        placed.frame = ScreenFrame(obj);
    // Only the topmost canvas replaces the frame; once a root is known, an object with a nested
    // canvas is placed by its RectTransform like any other.
    if (!placed.root) {
        if (const Canvas* c = obj.GetComponent<Canvas>()) return {RectTransform::CanvasFrame(*c), c};
    }
    if (const RectTransform* rt = self ? self : obj.GetComponent<RectTransform>())
        placed.frame = rt->FrameIn(placed.frame);
    return placed;
}
}  // namespace

RectTransform::Frame RectTransform::FrameOf(const GameObject& obj) { return Place(obj, nullptr).frame; }

RectTransform::Frame RectTransform::ComputeFrame() const { return Place(gameObject(), this).frame; }

RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
    Vector2 pmin{parent.local.x, parent.local.y};
    Vector2 psize{parent.local.width, parent.local.height};
    Vector2 aMin = pmin + Mul(psize, m_anchorMin);
    Vector2 aMax = pmin + Mul(psize, m_anchorMax);
    Vector2 size = (aMax - aMin) + m_sizeDelta;
    Vector2 ref = aMin + Mul(aMax - aMin, m_pivot) + m_anchoredPosition;
    Vector3 ls = transform().localScale();
    Frame f;
    f.origin = parent.origin + Mul(parent.scale, ref);
    f.scale = Mul(parent.scale, Vector2{ls.x, ls.y});
    f.local = {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
    return f;
}

Rect RectTransform::Frame::CanvasRect() const {
    Vector2 a = origin + Mul(scale, Vector2{local.xMin(), local.yMin()});
    Vector2 b = origin + Mul(scale, Vector2{local.xMax(), local.yMax()});
    // A negative scale swaps the corners, so they are sorted to keep width and height from going
    // negative. Origin 200, scale -1 and local 0..100 give corners 200 and 100, hence x 100 and
    // width 100.
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const GameObject& obj = gameObject();
    Frame parent = obj.parent() ? FrameOf(*obj.parent()) : FrameOf(obj);
    // Inverts the size sum in FrameIn: for a width of 300 under a parent 800 wide with anchors 0
    // and 1, sizeDelta becomes -500.
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - parent.local.width * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - parent.local.height * (m_anchorMax.y - m_anchorMin.y);
    Changed();
}

Rect RectTransform::rect() const { return ComputeFrame().local; }

Rect RectTransform::canvasRect() const { return ComputeFrame().CanvasRect(); }

void RectTransform::Changed() { transform().Touch(); }

Rect RectTransform::screenRect() const {
    const Screen& screen = World().Get<Screen>();
    // The chain is checked first: a root canvas destroyed since is a change on the way up.
    if (m_screenAt && transform().UnchangedSince(m_screenAt) && screen.width() == m_screenWidth &&
        screen.height() == m_screenHeight &&
        std::bit_cast<uint32_t>(m_screenRoot ? m_screenRoot->scaleFactor() : 1.f) ==
            std::bit_cast<uint32_t>(m_screenScale))
        return m_screen;
    const Placed placed = Place(gameObject(), this);
    const Rect r = placed.frame.CanvasRect();
    const float s = placed.root ? placed.root->scaleFactor() : 1.f;
    m_screen = {r.x * s, r.y * s, r.width * s, r.height * s};
    m_screenAt = Transform::ChangeCount();
    m_screenRoot = placed.root;
    m_screenScale = s;
    m_screenWidth = screen.width();
    m_screenHeight = screen.height();
    return m_screen;
}

Vector2 RectTransform::position() const {
    const Placed placed = Place(gameObject(), this);
    return placed.frame.origin * (placed.root ? placed.root->scaleFactor() : 1.f);
}

void RectTransform::SetPosition(Vector2 screen) {
    const GameObject& obj = gameObject();
    if (obj.GetComponent<Canvas>() && !HasCanvasAbove(obj)) return;  // a root canvas covers the screen
    // Pixels become canvas units, then units of the parent's scale. A move of 100 pixels at scale
    // factor 2 under a parent scaled 0.5 adds 100 to anchoredPosition. An axis the parent scales
    // to 0 is left alone, which avoids dividing by zero.
    Vector2 deltaCanvas = (screen - position()) / scaleFactor();
    Vector2 parentScale{1.f, 1.f};
    if (obj.parent()) parentScale = FrameOf(*obj.parent()).scale;
    if (parentScale.x != 0.f) m_anchoredPosition.x += deltaCanvas.x / parentScale.x;
    if (parentScale.y != 0.f) m_anchoredPosition.y += deltaCanvas.y / parentScale.y;
    Changed();
}

// The nearest canvas, which under nesting is not the one scaleFactor reads.
Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

float RectTransform::scaleFactor() const {
    Canvas* root = RootCanvasOf(gameObject());
    return root ? root->scaleFactor() : 1.f;
}

}  // namespace host
