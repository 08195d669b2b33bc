#pragma once

#include "host/ui/Canvas.h"
#include "host/object/GameObject.h"
#include "host/platform/Input.h"
#include "host/ui/RectTransform.h"
#include "host/platform/Screen.h"
#include "host/object/World.h"

namespace uitest {

struct Layout {
    host::Vector2 anchorMin{0.5f, 0.5f};
    host::Vector2 anchorMax{0.5f, 0.5f};
    host::Vector2 pivot{0.5f, 0.5f};
    host::Vector2 position{};
    host::Vector2 size{100.f, 100.f};
};

/// A World with one screen-space canvas on a screen of the reference size (1 unit = 1 px).
class CanvasWorld {
public:
    explicit CanvasWorld(int width = 1366, int height = 768) {
        world.Get<host::Screen>().SetSize(width, height, 96.f);
        canvasObject = &world.CreateGameObject("Canvas");
        canvas = &canvasObject->AddComponent<host::Canvas>();
        canvasObject->AddComponent<host::RectTransform>();
    }

    /// A UI element under `parent` (the canvas when null) placed by `l`.
    host::RectTransform& Element(const char* name, const Layout& l, host::GameObject* parent = nullptr) {
        host::GameObject& go = world.CreateGameObject(name, parent ? parent : canvasObject);
        auto& rt = go.AddComponent<host::RectTransform>();
        rt.SetAnchors(l.anchorMin, l.anchorMax);
        rt.SetPivot(l.pivot);
        rt.SetAnchoredPosition(l.position);
        rt.SetSizeDelta(l.size);
        return rt;
    }

    /// One frame with the mouse at `at`, held or not.
    void Mouse(bool held, host::Vector2 at) {
        host::InputFrame f;
        f.buttonHeld = held;
        f.pointer = at;
        world.Get<host::Input>().Feed(f);
        world.RunFrame(1.f / 60.f);
    }
    /// One frame with one touch.
    void Touch(int finger, host::TouchPhase phase, host::Vector2 at) {
        host::InputFrame f;
        f.touches.push_back({finger, at, phase});
        world.Get<host::Input>().Feed(f);
        world.RunFrame(1.f / 60.f);
    }
    /// Press and release at one point (two frames).
    void Tap(host::Vector2 at) {
        Mouse(true, at);
        Mouse(false, at);
    }

    host::World world;
    host::GameObject* canvasObject = nullptr;
    host::Canvas* canvas = nullptr;
};

}  // namespace uitest
