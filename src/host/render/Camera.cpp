/*
 * Converts points between world, viewport and pixel space for an orthographic view, and keeps the
 * World's list of enabled cameras. OnEnable and OnDisable maintain that list in the Registry
 * service; main() and allCameras() read it. The public conversions read the Screen once, then hand
 * its aspect to ViewportToWorld or WorldToViewport, which mirror each other and must be changed
 * together. The clip planes are only stored here: no conversion clips against them.
 */
#include "host/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/object/GameObject.h"
#include "host/object/Log.h"
#include "host/platform/Screen.h"
#include "host/object/StateHasher.h"

namespace host {

Camera* Camera::main(host::World& world) {
    const auto& cams = allCameras(world);
    for (Camera* c : cams)
        if (c->gameObject().CompareTag("MainCamera")) return c;
    // Without a tagged camera the one enabled earliest wins, so enabling order decides the view.
    return cams.empty() ? nullptr : cams.front();
}

const std::vector<Camera*>& Camera::allCameras(host::World& world) { return world.Get<Registry>().m_cameras; }

void Camera::OnEnable() {
    auto& list = World().Get<Registry>().m_cameras;
    // The search keeps a camera listed once even if it is enabled twice in a row.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
    // Find may give null, and then there is no list to leave.
    if (Registry* r = World().Find<Registry>()) {
        auto& list = r->m_cameras;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void Camera::SetOrthographicSize(float size) {
    // WorldToViewport divides by this size, so zero must never be stored; a negative one would
    // mirror the view.
    if (!std::isfinite(size) || size <= 0.f) {
        Log::Warning("Camera: orthographic size " + std::to_string(size) + " on '" + gameObject().name() +
                     "' refused");
        return;
    }
    m_orthographicSize = size;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    // Equal planes are refused too, and both are checked before either is stored, so a refusal
    // leaves the old pair intact. A near plane of zero or below is accepted.
    if (!std::isfinite(nearPlane) || !std::isfinite(farPlane) || farPlane <= nearPlane) {
        Log::Warning("Camera: clip planes " + std::to_string(nearPlane) + " .. " + std::to_string(farPlane) +
                     " refused");
        return;
    }
    m_nearClipPlane = nearPlane;
    m_farClipPlane = farPlane;
}

int Camera::pixelWidth() const { return World().Get<Screen>().width(); }
int Camera::pixelHeight() const { return World().Get<Screen>().height(); }

float Camera::aspect() const {
    const Screen& s = World().Get<Screen>();
    return static_cast<float>(s.width()) / static_cast<float>(s.height());
}

// The conversions look the screen up once and take the camera's pose as it is (a root's
// is its own; a child's is kept until something on the way up moves), with the same
// arithmetic, in the same order, as spelled out through aspect() and pixelWidth().
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Screen& s = World().Get<Screen>();
    return ViewportToWorld(viewport, static_cast<float>(s.width()) / static_cast<float>(s.height()));
}

// Maps 0..1 to -1..1, then scales by the half extents. With size 5 and aspect 2, viewport (0.75,
// 0.5, 3) becomes local (5, 0, 3). Only position and rotation are applied, so the object's scale
// does not change the view.
Vector3 Camera::ViewportToWorld(Vector3 viewport, float aspect) const {
    float halfH = m_orthographicSize;
    float halfW = halfH * aspect;
    Vector3 local{(viewport.x * 2.f - 1.f) * halfW, (viewport.y * 2.f - 1.f) * halfH, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Screen& s = World().Get<Screen>();
    return WorldToViewport(world, static_cast<float>(s.width()) / static_cast<float>(s.height()));
}

Vector3 Camera::WorldToViewport(Vector3 world, float aspect) const {
    float halfH = m_orthographicSize;
    float halfW = halfH * aspect;
    const Transform& t = transform();
    Vector3 local = t.rotation().Inverse() * (world - t.position());
    // Undoes the mapping above: local x 5 with halfW 10 gives (0.5 + 1) * 0.5 = 0.75. Nothing is
    // clamped, so points outside the view fall outside 0..1.
    return {(local.x / halfW + 1.f) * 0.5f, (local.y / halfH + 1.f) * 0.5f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 pixels) const {
    const Screen& s = World().Get<Screen>();
    const float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    return ViewportToWorld({pixels.x / w, pixels.y / h, pixels.z}, w / h);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Screen& s = World().Get<Screen>();
    const float w = static_cast<float>(s.width()), h = static_cast<float>(s.height());
    Vector3 v = WorldToViewport(world, w / h);
    return {v.x * w, v.y * h, v.z};
}

// Only the size enters the hash; changing the background colour or clip planes leaves it
// unaffected.
void Camera::HashState(StateHasher& h) const { h.Add(m_orthographicSize); }

}  // namespace host
