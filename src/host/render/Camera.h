#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "host/object/World.h"

namespace host {

/// An orthographic camera looking along its object's forward axis (+z). It sees
/// orthographicSize world units above and below its centre and aspect() times that to each
/// side; the screen size comes from the World's Screen. Screen points are in pixels with the
/// origin at the bottom left and y up; their z is the distance in front of the camera.
class Camera : public Component {
public:
    /// Tracks the live cameras of a World, in the order they were enabled.
    class Registry : public Service {
    public:
        explicit Registry(host::World& w) : Service(w) {}
        const std::vector<Camera*>& cameras() const { return m_cameras; }

    private:
        friend class Camera;
        std::vector<Camera*> m_cameras;
    };

    /// The first live camera tagged "MainCamera", else the first live camera; null when none.
    static Camera* main(host::World& world);
    /// Live cameras, in the order they were enabled.
    static const std::vector<Camera*>& allCameras(host::World& world);

    /// Half the view height in world units.
    float orthographicSize() const { return m_orthographicSize; }
    /// Refused (logged) unless positive and finite.
    void SetOrthographicSize(float size);
    bool orthographic() const { return true; }
    /// Screen width over height.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color c) { m_backgroundColor = c; }
    /// Depth range drawn, as distances in front of the camera.
    float nearClipPlane() const { return m_nearClipPlane; }
    float farClipPlane() const { return m_farClipPlane; }
    void SetClipPlanes(float nearPlane, float farPlane);

    /// Pixels (z = distance in front) to a world point.
    Vector3 ScreenToWorldPoint(Vector3 pixels) const;
    /// World point to pixels (z = distance in front of the camera).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// (0, 0) bottom left to (1, 1) top right of the view, to a world point.
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    void OnEnable() final;
    void OnDisable() final;
    void HashState(StateHasher& h) const override;
    StatePart HashPart() const override { return StatePart::Camera; }

private:
    Vector3 ViewportToWorld(Vector3 viewport, float aspect) const;
    Vector3 WorldToViewport(Vector3 world, float aspect) const;

    float m_orthographicSize = 5.f;
    Color m_backgroundColor{0.55f, 0.78f, 0.92f, 1.f};
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.f;
};

}  // namespace host
