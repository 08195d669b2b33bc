/*
 * Turns the frame's touches, or the mouse when there are none, into press, drag, release and click
 * calls on controls. OnFrameBegin feeds Press, Drag and Release, which share m_pointers: an entry
 * lives from press to release and remembers the control found at the press. Hit tests walk the
 * registry's canvases in draw order, converting the screen point to each canvas's units, so the
 * last hit is the topmost.
 */
#include "host/ui/EventSystem.h"

#include <algorithm>

#include "host/ui/Canvas.h"
#include "host/object/GameObject.h"
#include "host/ui/Graphic.h"
#include "host/platform/Input.h"
#include "host/render/RenderRegistry.h"
#include "host/platform/Screen.h"

namespace host {

EventSystem::EventSystem(host::World& w) : Service(w) {
    // Made up front: the pointer pass reads these at frame start, and one first made during
    // that walk would sort before it and miss its own hook that frame.
    w.Get<Input>();
    w.Get<Screen>();
    w.Get<RenderRegistry>();
}

namespace {
bool Hit(const Canvas::Target& t, Vector2 at) {
    const Rect& r = t.canvasRect;
    return t.graphic->raycastTarget() && r.width > 0.f && r.height > 0.f && r.Contains(at);
}
}  // namespace

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    for (Canvas* c : World().Get<RenderRegistry>().Canvases()) {
        const Vector2 at = c->ScreenToCanvas(screen);
        for (const Canvas::Target& t : c->PointerTargets())
            if (Hit(t, at)) hits.push_back(t.graphic);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool EventSystem::AnyHit(Vector2 screen) const {
    for (Canvas* c : World().Get<RenderRegistry>().Canvases()) {
        const Vector2 at = c->ScreenToCanvas(screen);
        for (const Canvas::Target& t : c->PointerTargets())
            if (Hit(t, at)) return true;
    }
    return false;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    const Input& input = World().Get<Input>();
    Vector2 at;
    if (fingerId < 0) {
        at = input.mousePosition();
    } else {
        auto it = std::find_if(input.touches().begin(), input.touches().end(),
                               [fingerId](const Touch& t) { return t.fingerId == fingerId; });
        if (it == input.touches().end()) return false;
        at = it->position;
    }
    return AnyHit(at);
}

Selectable* EventSystem::ControlAt(Vector2 screen) const {
    // The topmost hit (the last one drawn), found without listing them all.
    Graphic* top = nullptr;
    for (Canvas* c : World().Get<RenderRegistry>().Canvases()) {
        const Vector2 at = c->ScreenToCanvas(screen);
        const std::vector<Canvas::Target>& targets = c->PointerTargets();
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
            if (Hit(*t, at)) {
                // The break leaves this canvas only; a hit on a later canvas replaces this one.
                // With hits on targets 2 and 5 of the first canvas and 1 of the second, top
                // becomes 5, then 1.
                top = t->graphic;
                break;
            }
    }
    // Only the topmost hit is followed, so a raycast-target graphic with no control on it or its
    // ancestors hides the controls behind it.
    if (!top) return nullptr;
    // A control that is not interactable is still returned; disabled or destroyed ones are passed
    // over and the climb goes on.
    for (const GameObject* o = &top->gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* s = c->As<Selectable>(); s && !s->destroyed() && s->isActiveAndEnabled()) return s;
    return nullptr;
}

Selectable* EventSystem::pressedBy(int pointerId) const {
    for (const Pointer& p : m_pointers)
        if (p.id == pointerId) return p.target;
    return nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (Pointer& p : m_pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// The entry itself stays, so the pointer is tracked until its release but no longer reaches a
// control.
void EventSystem::Forget(Selectable& s) {
    for (Pointer& p : m_pointers)
        if (p.target == &s) p.target = nullptr;
}

void EventSystem::Press(int id, Vector2 position) {
    // Keeps one entry per id: a second press without a release ends the first as cancelled, so the
    // old control gets its up call but no click.
    if (FindPointer(id)) Release(id, position, true);
    Selectable* target = ControlAt(position);
    // Recorded before the handler runs, so a Forget during OnPointerDown finds the entry. A press
    // on nothing is recorded too: sliding onto a control afterwards does not press it.
    m_pointers.push_back({id, target, position});
    if (target) target->OnPointerDown({id, position, position});
}

// Runs for stationary touches and a held mouse as well, so OnDrag can arrive with an unchanged
// position.
void EventSystem::Drag(int id, Vector2 position) {
    Pointer* p = FindPointer(id);
    if (p && p->target) p->target->OnDrag({id, position, p->pressPosition});
}

void EventSystem::Release(int id, Vector2 position, bool cancelled) {
    auto it =
        std::find_if(m_pointers.begin(), m_pointers.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == m_pointers.end()) return;
    // Copied and erased before any handler runs, so pressedBy no longer reports this pointer and
    // changes to m_pointers cannot invalidate what is used here. Forget does not reach the copy,
    // hence the state check after OnPointerUp.
    Pointer p = *it;
    m_pointers.erase(it);
    if (!p.target) return;
    PointerEventData e{id, position, p.pressPosition};
    p.target->OnPointerUp(e);
    // The up handler may have disabled the control; a control that went away never clicks.
    if (cancelled || !p.target->isActiveAndEnabled()) return;
    // Tested afresh at the release point: no click if the pointer slid off or another element now
    // covers the control.
    if (ControlAt(position) == p.target) p.target->OnPointerClick(e);
}

void EventSystem::OnFrameBegin() {
    const Input& input = World().Get<Input>();
    // Copies kept for their storage: this runs every frame.
    std::vector<Touch>& touches = m_touches;
    touches.assign(input.touches().begin(), input.touches().end());
    std::vector<int>& seen = m_seen;
    seen.clear();
    for (const Touch& t : touches) {
        seen.push_back(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Drag(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                Release(t.fingerId, t.position, false);
                break;
            case TouchPhase::Canceled:
                Release(t.fingerId, t.position, true);
                break;
        }
    }
    // A finger that vanished without an end is treated as cancelled.
    std::vector<int>& lost = m_lost;
    // Ids are gathered first because Release erases from m_pointers, which would break the loop
    // over it.
    lost.clear();
    for (const Pointer& p : m_pointers)
        if (p.id >= 0 && std::find(seen.begin(), seen.end(), p.id) == seen.end()) lost.push_back(p.id);
    for (int id : lost) Release(id, {}, true);

    if (!touches.empty()) return;  // touches also drive the simulated mouse; count them once
    Vector2 mouse = input.mousePosition();
    if (input.GetMouseButtonDown(0))
        Press(-1, mouse);
    else if (input.GetMouseButton(0))
        Drag(-1, mouse);
    else if (input.GetMouseButtonUp(0))
        Release(-1, mouse, false);
}

}  // namespace host
