#pragma once

#include <string>

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class MeshRenderer;
}

/// Keeps its object at the camera's x (y and z stay) on every camera move.
class BackgroundScroll : public host::Component {
public:
    void Awake() override;
    void OnCameraMove(host::Vector3 position);
};

/// On its first frame puts its object `offsetWithCamera` below the bottom edge of the view
/// as it is then (it does not follow later zooming).
class SnapToBottomCameraBound : public host::Component {
public:
    float offsetWithCamera = 0.f;
    void Start() override;
    host::Vector3 defaultPosition() const { return m_defaultPosition; }

private:
    host::Vector3 m_defaultPosition{};
};

/// Sets a mesh's sorting layer and order on its first frame.
class MeshShortingLayer : public host::Component {
public:
    std::string SortingLayerName = "Default";
    int OrderInLayer = 0;
    void Awake() override;
    void Start() override;

private:
    host::MeshRenderer* m_meshRenderer = nullptr;
};
