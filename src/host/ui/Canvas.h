#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "host/ui/RectTransform.h"

namespace host {

class GameObject;
class Graphic;
class Transform;

/// A screen-space UI layer drawn over the world. Its widgets are the Graphics on its
/// object and its active descendants, drawn in hierarchy order (parents first, children
/// in order), so later widgets cover earlier ones.
///
/// Canvas units: the canvas is laid out for a 1366 x 768 reference screen and scaled to
/// the real one. The default rule, Expand, uses scale = min(width / 1366, height / 768),
/// so the whole reference area always fits and the longer side of a screen of another
/// shape gains room (1366 x 768 units on 16:9, more height on 4:3, more width on 21:9);
/// this matches the game camera, which keeps the 16:9 view and extends it on the long
/// side. MatchWidthOrHeight blends the two ratios logarithmically by `match`
/// (0 follows the width, 1 the height); ConstantPixelSize uses scale 1.
class Canvas : public Component {
public:
    enum class ScaleMode { Expand, MatchWidthOrHeight, ConstantPixelSize };
    static constexpr Vector2 kReferenceResolution{1366.f, 768.f};

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    ScaleMode scaleMode() const { return m_scaleMode; }
    void SetScaleMode(ScaleMode m) { m_scaleMode = m; }
    Vector2 referenceResolution() const { return m_reference; }
    /// Parts at or below 0 are refused (kept).
    void SetReferenceResolution(Vector2 r);
    float matchWidthOrHeight() const { return m_match; }
    /// Clamped to 0..1.
    void SetMatchWidthOrHeight(float m);
    /// Canvas units per world unit of a sprite at its native size (Image::SetNativeSize).
    float referencePixelsPerUnit() const { return m_referencePixelsPerUnit; }

    /// Screen pixels per canvas unit for the World's current screen.
    float scaleFactor() const;
    /// Canvas size in canvas units (screen size / scaleFactor).
    Vector2 size() const;
    Vector2 ScreenToCanvas(Vector2 screen) const { return screen / scaleFactor(); }
    Vector2 CanvasToScreen(Vector2 canvas) const { return canvas * scaleFactor(); }

    /// No Canvas on any ancestor: this canvas is drawn on its own (nested ones are
    /// drawn as part of the canvas above them).
    bool isRootCanvas() const;
    /// A widget to draw and where: its screen rectangle in pixels.
    struct Item {
        Graphic* graphic;
        Rect screenRect;
    };
    /// Live graphics of the widget tree in draw order (back to front).
    std::vector<Graphic*> Graphics() const;
    /// The same, each with its screen rectangle, placed in one walk down the tree.
    std::vector<Item> DrawList() const;
    /// Walks the live graphics in draw order with their canvas-unit rectangles (empty for
    /// a graphic without a RectTransform); stops early when `visit` returns false.
    void ForEachGraphic(const std::function<bool(Graphic&, const Rect& canvasRect)>& visit) const;

    /// What the pointer can meet on this canvas: the live graphics that have a RectTransform
    /// (one without has no area), in draw order, each with its canvas-unit rectangle, exactly
    /// as ForEachGraphic hands them on (empty for an inactive or nested canvas). Whether one
    /// is a raycast target and whether its rectangle is empty is left to the test. Kept until
    /// the shape of the canvas's tree changes (GameObject::TreeChangeCount) or its size; a
    /// Transform on the way to some of them that changed has those rectangles placed again.
    /// The EventSystem asks every frame a finger is down.
    struct Target {
        Graphic* graphic;
        Rect canvasRect;
    };
    const std::vector<Target>& PointerTargets() const;

    /// Keeps drawing `hidden`, an object of this canvas's tree that was deactivated, for
    /// looks only: its enabled widgets (and those of its active descendants) are drawn
    /// where they are, at their place in the draw order, with their opacity times
    /// `opacity`; the pointer never meets them (ForEachGraphic and Graphics leave them
    /// out). For a screen easing out after it was hidden. Called again for the same
    /// object it changes the opacity; an object that is active again is drawn as usual.
    void KeepDrawing(const GameObject& hidden, float opacity);
    void StopDrawing(const GameObject& hidden);
    bool IsKeptDrawing(const GameObject& hidden) const;
    /// One widget as the frontend draws it.
    struct Drawn {
        Graphic* graphic;
        float opacity;
    };
    /// What the frontend draws, back to front: the live graphics (opacity 1) and those of
    /// the hidden objects kept drawing.
    std::vector<Drawn> DrawnGraphics() const;
    /// The same into `out` (emptied first), for a caller that keeps the list between frames.
    void DrawnGraphics(std::vector<Drawn>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    int m_sortingOrder = 0;
    ScaleMode m_scaleMode = ScaleMode::Expand;
    Vector2 m_reference = kReferenceResolution;
    float m_match = 0.5f;
    float m_referencePixelsPerUnit = 100.f;
    // The last scale factor and what it was worked out from (the match mode takes two
    // logarithms and a power, and the interface asks for it many times a frame).
    struct ScaleKey {
        int width = -1, height = -1;
        ScaleMode mode = ScaleMode::Expand;
        Vector2 reference;
        float match = 0.f;
        bool operator==(const ScaleKey&) const = default;
    };
    mutable ScaleKey m_scaleKey;
    struct Kept {
        const GameObject* object;
        float opacity;
    };
    std::vector<Kept> m_kept;
    mutable float m_scale = 1.f;
    // PointerTargets as last worked out and what it was worked out from: the objects with a
    // RectTransform on the way to them, parents before children, each with its frame; and
    // for each target, the object it is on.
    struct PlacedNode {
        const RectTransform* rect;
        int parent;  // index in m_targetNodes; -1: placed in the canvas frame
        RectTransform::Frame frame;
    };
    void FindPointerTargets() const;
    void PlacePointerTargets() const;
    mutable std::vector<Target> m_targets;
    mutable std::vector<int> m_targetNode;
    mutable std::vector<PlacedNode> m_targetNodes;
    mutable std::vector<uint8_t> m_nodeMoved;
    mutable uint64_t m_targetsTree = 0;  // GameObject::TreeChangeCount(); 0: not worked out yet
    mutable uint64_t m_targetsAt = 0;    // Transform::ChangeCount()
    mutable Vector2 m_targetsSize;
};

}  // namespace host
