/*
 * Scales a canvas to the screen and walks its object tree to give out the widgets in draw order,
 * for drawing and for the pointer. The scale factor gives the canvas size, and frames are then
 * worked out from parent to child through the RectTransforms. Drawing walks the tree anew on each
 * call, while the pointer's targets are kept and only corrected where something moved. An inactive
 * or nested canvas gives out nothing, since a nested one belongs to the walk of its root. The
 * const methods write to mutable caches, so they must not run in parallel on one canvas.
 */
#include "host/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "host/ui/EventSystem.h"
#include "host/object/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/ui/RectTransform.h"
#include "host/render/RenderRegistry.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"

namespace host {

void Canvas::SetReferenceResolution(Vector2 r) {
    if (r.x > 0.f && r.y > 0.f) m_reference = r;
}

void Canvas::SetMatchWidthOrHeight(float m) {
    // NaN would pass straight through clamp and spoil the scale, so a value that is not finite
    // leaves the old match in place.
    m_match = std::isfinite(m) ? std::clamp(m, 0.f, 1.f) : m_match;
}

float Canvas::scaleFactor() const {
    const Screen& screen = World().Get<Screen>();
    const ScaleKey key{screen.width(), screen.height(), m_scaleMode, m_reference, m_match};
    // The stored key starts with a width of -1, so the first call for a real screen works the
    // scale out.
    if (key == m_scaleKey) return m_scale;
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    float scale = 1.f;
    switch (m_scaleMode) {
        case ScaleMode::ConstantPixelSize:
            scale = 1.f;
            break;
        case ScaleMode::Expand:
            // The smaller ratio wins, so the reference area fits both ways: a 1024 x 768 screen
            // gives min(0.75, 1) = 0.75, and size() then reports about 1366 x 1024 units.
            scale = std::min(w / m_reference.x, h / m_reference.y);
            break;
        case ScaleMode::MatchWidthOrHeight: {
            // Blending logarithms treats doubling and halving as equal and opposite: ratios of 2
            // and 0.5 at match 0.5 give a scale of 1, where a plain average would give 1.25.
            float lw = std::log2(w / m_reference.x), lh = std::log2(h / m_reference.y);
            scale = std::exp2(lw + (lh - lw) * m_match);
            break;
        }
    }
    m_scaleKey = key;
    m_scale = scale;
    return scale;
}

Vector2 Canvas::size() const {
    const Screen& screen = World().Get<Screen>();
    float s = scaleFactor();
    return {static_cast<float>(screen.width()) / s, static_cast<float>(screen.height()) / s};
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

namespace {
template <class Visit>
bool Walk(const GameObject& obj, const RectTransform::Frame& parent, bool isRoot, Visit& visit) {
    // False means that `visit` asked to stop, so a skipped branch has to return true or its later
    // siblings would be lost.
    if (!obj.activeSelf()) return true;
    const RectTransform* rt = obj.GetComponent<RectTransform>();
    RectTransform::Frame frame = parent;
    if (rt && !isRoot) frame = rt->FrameIn(parent);
    const Rect area = rt ? frame.CanvasRect() : Rect{};
    // The components themselves, not a list of them: the pointer test runs every frame a
    // finger is down.
    for (const auto& c : obj.components()) {
        auto* g = c->As<Graphic>();
        if (g && !g->destroyed() && g->isActiveAndEnabled() && !visit(*g, area, rt != nullptr)) return false;
    }
    for (const GameObject* ch : obj.children())
        if (!Walk(*ch, frame, false, visit)) return false;
    return true;
}
}  // namespace

void Canvas::ForEachGraphic(const std::function<bool(Graphic&, const Rect&)>& visit) const {
    if (!gameObject().activeInHierarchy()) return;
    // A nested canvas's tree is walked from the root canvas above it.
    if (!isRootCanvas()) return;
    auto each = [&visit](Graphic& g, const Rect& r, bool) { return visit(g, r); };
    Walk(gameObject(), RectTransform::CanvasFrame(*this), true, each);
}

namespace {
// Compares bit patterns because a NaN never equals itself: with ==, a size holding NaN would force
// a full rebuild on every call.
bool SameBits(Vector2 a, Vector2 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
}
}  // namespace

// A new tree count or canvas size rebuilds the lists; otherwise the rectangles are only placed
// again. The result refers to a member that later calls rewrite, so a caller should not hold on to
// its elements across calls.
const std::vector<Canvas::Target>& Canvas::PointerTargets() const {
    const Vector2 size = this->size();
    const uint64_t tree = gameObject().TreeChangeCount();
    if (m_targetsTree != tree || !SameBits(size, m_targetsSize)) {
        m_targetsTree = tree;
        m_targetsSize = size;
        FindPointerTargets();
    } else {
        PlacePointerTargets();
    }
    return m_targets;
}

void Canvas::FindPointerTargets() const {
    m_targets.clear();
    m_targetNode.clear();
    m_targetNodes.clear();
    m_targetsAt = Transform::ChangeCount();
    if (!gameObject().activeInHierarchy() || !isRootCanvas()) return;
    // The walk of ForEachGraphic, keeping each object with a RectTransform and a target at or
    // below it: only those objects place the targets (one without passes its parent's frame
    // on, and a root canvas stands for the whole canvas whatever its own Transform says).
    const auto walk = [&](const auto& self, const GameObject& obj, const RectTransform::Frame& parent,
                          int parentNode, bool isRoot) -> void {
        if (!obj.activeSelf()) return;
        const RectTransform* rt = obj.GetComponent<RectTransform>();
        RectTransform::Frame frame = parent;
        int node = parentNode;
        // Compared again once the children are walked. An equal count means the branch holds no
        // target, and its node is by then the last one, so popping it shifts no index that another
        // entry uses.
        const size_t targetsBefore = m_targets.size();
        if (rt && !isRoot) {
            frame = rt->FrameIn(parent);
            // Nodes are numbered on the way down: a panel under the root becomes node 0 with
            // parent -1, and a button inside it node 1 with parent 0. An object without a
            // RectTransform adds no node and passes its parent's number on.
            node = static_cast<int>(m_targetNodes.size());
            m_targetNodes.push_back({rt, parentNode, frame});
        }
        if (rt) {
            const Rect area = frame.CanvasRect();
            for (const auto& c : obj.components()) {
                auto* g = c->As<Graphic>();
                if (g && !g->destroyed() && g->isActiveAndEnabled()) {
                    m_targets.push_back({g, area});
                    // Grows in step with m_targets, so the same index in both lists means the same
                    // target.
                    m_targetNode.push_back(node);
                }
            }
        }
        for (const GameObject* ch : obj.children()) self(self, *ch, frame, node, false);
        // Nothing to place below: everything pushed after this node was taken back already.
        if (node != parentNode && m_targets.size() == targetsBefore) m_targetNodes.pop_back();
    };
    walk(walk, gameObject(), RectTransform::CanvasFrame(*this), -1, true);
}

void Canvas::PlacePointerTargets() const {
    // Parents come before their children, so a moved parent is known before its children
    // are looked at; each frame is worked out from its parent's as the walk does.
    bool any = false;
    const RectTransform::Frame canvasFrame = RectTransform::CanvasFrame(*this);
    // Old flags need no clearing, as each is written before a child with a higher index reads it.
    m_nodeMoved.resize(m_targetNodes.size());
    for (size_t i = 0; i < m_targetNodes.size(); ++i) {
        PlacedNode& n = m_targetNodes[i];
        // A move is passed down through the flags: if panel 0 moved, button 1 inside it gets a new
        // frame even though its own Transform is unchanged, while a node in another branch keeps
        // its frame.
        const bool moved = !n.rect->transform().SelfUnchangedSince(m_targetsAt) ||
                           (n.parent >= 0 && m_nodeMoved[static_cast<size_t>(n.parent)]);
        m_nodeMoved[i] = moved;
        if (!moved) continue;
        any = true;
        n.frame =
            n.rect->FrameIn(n.parent >= 0 ? m_targetNodes[static_cast<size_t>(n.parent)].frame : canvasFrame);
    }
    if (!any) return;
    for (size_t i = 0; i < m_targets.size(); ++i) {
        const int node = m_targetNode[i];
        // Targets on the canvas's own object have node -1 and keep the rectangle from the last
        // rebuild; a changed canvas size goes through FindPointerTargets instead.
        if (node >= 0 && m_nodeMoved[static_cast<size_t>(node)])
            m_targets[i].canvasRect = m_targetNodes[static_cast<size_t>(node)].frame.CanvasRect();
    }
    m_targetsAt = Transform::ChangeCount();
}

std::vector<Graphic*> Canvas::Graphics() const {
    std::vector<Graphic*> out;
    ForEachGraphic([&](Graphic& g, const Rect&) {
        out.push_back(&g);
        return true;
    });
    return out;
}

std::vector<Canvas::Item> Canvas::DrawList() const {
    std::vector<Item> out;
    const float s = scaleFactor();
    ForEachGraphic([&](Graphic& g, const Rect& r) {
        // Turns canvas units into pixels: at scale 0.75, a rectangle at x 100 with width 200 lands
        // at 75 with width 150.
        out.push_back({&g, {r.x * s, r.y * s, r.width * s, r.height * s}});
        return true;
    });
    return out;
}

void Canvas::KeepDrawing(const GameObject& hidden, float opacity) {
    opacity = std::isfinite(opacity) ? std::clamp(opacity, 0.f, 1.f) : 1.f;
    // Keeps one entry per object, so a repeated call during a fade updates the opacity and the
    // list does not grow.
    for (Kept& k : m_kept)
        if (k.object == &hidden) {
            k.opacity = opacity;
            return;
        }
    m_kept.push_back({&hidden, opacity});
}

void Canvas::StopDrawing(const GameObject& hidden) {
    std::erase_if(m_kept, [&](const Kept& k) { return k.object == &hidden; });
}

bool Canvas::IsKeptDrawing(const GameObject& hidden) const {
    return std::any_of(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.object == &hidden; });
}

std::vector<Canvas::Drawn> Canvas::DrawnGraphics() const {
    std::vector<Drawn> out;
    DrawnGraphics(out);
    return out;
}

void Canvas::DrawnGraphics(std::vector<Drawn>& out) const {
    out.clear();
    // The canvas's own object must be active, so KeepDrawing works for objects below it but cannot
    // show a canvas that is itself hidden.
    if (!gameObject().activeInHierarchy() || !isRootCanvas()) return;
    // The draw walk: as the pointer's, but an inactive object kept drawing is entered, and
    // under it a widget counts when it is enabled (nothing there is live).
    const auto walk = [&](const auto& self, const GameObject& obj, float opacity, bool hidden) -> void {
        if (!obj.activeSelf()) {
            auto kept = std::find_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.object == &obj; });
            if (kept == m_kept.end()) return;
            // Opacities multiply down the tree: an object kept at 0.5 inside another kept at 0.5
            // is drawn at 0.25. An inactive object further down still needs its own entry to be
            // entered.
            opacity *= kept->opacity;
            hidden = true;
        }
        for (const auto& c : obj.components()) {
            auto* g = c->As<Graphic>();
            if (g && !g->destroyed() && (hidden ? g->enabled() : g->isActiveAndEnabled()))
                out.push_back({g, opacity});
        }
        for (const GameObject* ch : obj.children()) self(self, *ch, opacity, hidden);
    };
    walk(walk, gameObject(), 1.f, false);
}

void Canvas::OnEnable() {
    World().Get<EventSystem>();  // clicks on this canvas need the pointer pass
    World().Get<RenderRegistry>().Add(*this);
}

void Canvas::OnDisable() {
    if (auto* reg = World().Find<RenderRegistry>()) reg->Remove(*this);
}

}  // namespace host
