#pragma once

#include <vector>

#include "host/object/Vector.h"
#include "host/object/World.h"
#include "host/platform/Input.h"
#include "host/ui/Selectable.h"

namespace host {

class GameObject;
class Graphic;

/// The UI's pointer pass and the "is the pointer over the UI" test.
///
/// At the start of every frame it reads host::Input: each touch (by finger id) or,
/// without touches, the mouse. A pointer that goes down on a control presses it (the
/// first enabled Selectable on the topmost hit element or its ancestors); letting go
/// over the same control clicks it; a cancelled touch never clicks. Hits count only
/// for raycast-target graphics on live canvases, topmost first (later canvas by sorting
/// order, later widget in hierarchy order).
class EventSystem : public Service {
public:
    explicit EventSystem(host::World& w);

    /// True when the pointer `fingerId` (-1 = the mouse) is over a raycast-target UI
    /// element of a live canvas. A finger id with no touch this frame answers false.
    bool IsPointerOverGameObject(int fingerId = -1) const;
    /// Every raycast-target graphic under a screen point (pixels), topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    /// The control a pointer is holding down, or nullptr.
    Selectable* pressedBy(int pointerId) const;

    void OnFrameBegin() override;

private:
    friend class Selectable;
    struct Pointer {
        int id;
        Selectable* target;  // cleared when the control is disabled
        Vector2 pressPosition;
    };

    /// Drops every reference to a control going away.
    void Forget(Selectable& s);
    Selectable* ControlAt(Vector2 screen) const;
    bool AnyHit(Vector2 screen) const;
    void Press(int id, Vector2 position);
    void Drag(int id, Vector2 position);
    void Release(int id, Vector2 position, bool cancelled);
    Pointer* FindPointer(int id);

    std::vector<Pointer> m_pointers;
    std::vector<Touch> m_touches;  // the frame pass's working lists, kept for their storage
    std::vector<int> m_seen, m_lost;
};

}  // namespace host
