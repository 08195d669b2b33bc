#pragma once

#include <cstdint>

#include "core/GameCameraTypes.h"
#include "host/object/Component.h"
#include "host/object/Event.h"
#include "host/object/StateHasher.h"
#include "host/object/Vector.h"

class GameSetting;
namespace host {
class Camera;
class StepInterpolator;
class Transform;
}  // namespace host

/// Drives the run's orthographic camera: follows the rider forward (never back), zooms
/// by status, lifts the view above the cloud ceiling after a rainbow, and answers the
/// screen-edge queries that the world is placed and culled by.
class GameCamera : public host::Component, public GameCameraTypes {
public:
    /// Camera position after every move step and on reset.
    static inline host::Event<host::Vector3> CAMERA_MOVE_POSITION;
    static inline GameCamera* Instance = nullptr;
    static constexpr float ZOOM_OFFSET_CHECK = 0.05f;
    static constexpr float ANCHOR_ASPECT_RATIO = 16.f / 9.f;

    GameSetting* gameSetting = nullptr;
    host::Transform* target = nullptr;
    host::Camera* m_camera = nullptr;
    /// Draws the view shifted with the drawn rider on the axes the last move followed it;
    /// the camera itself, and every query above, keep the stepped rider's values.
    host::StepInterpolator* drawnView = nullptr;
    float ANCHOR_ORTHORSIZE = 8.3f;
    float OFFSET_Y_LERP = 5.f;
    float LERP_TIME = 0.5f;
    float DeltaPositionX = 0.f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    host::Camera* GetCamera() const { return m_camera; }
    float GetCameraLeftBoundX() const;
    float GetCameraRightBoundX() const;
    float LeftBoundMaxX() const;
    float MaxHalfOfScreenWidth() const { return m_MaxHalfOfScreenWidth; }
    float RatioScale() const;
    float OrthoSize() const;
    float DefaultTargetZoom() const { return m_defaultTargetZoom; }
    float TargetZoom() const { return m_targetZoom; }
    float AspectRatio() const { return aspectRatio; }
    CAMERA_STATUS CameraStatus() const { return m_cameraStatus; }
    State FollowState() const { return m_state; }
    bool IsFollowing() const { return m_isFollow; }
    /// Widens a size on screens narrower than 16:9 so the visible width stays the same.
    float ConvertTargetZoom(float orthorsizeTarget) const;
    /// A world point and the point `dx` to its right (a circle's centre and its edge) as
    /// the camera's WorldToScreenPoint puts them (zero without a camera). The last pair asked
    /// is remembered while the view (camera, its transform, its size, the screen) stays as it
    /// was: the interface asks for the rider's several times a frame.
    struct ScreenSpan {
        host::Vector3 centre, edge;
    };
    ScreenSpan WorldToScreenSpan(host::Vector3 world, float dx) const;

    void SetZoomStatus(CAMERA_STATUS cameraStatus);
    void EnterRainbow(bool enterRainbow) { m_isEnterRainbow = enterRainbow; }
    void OnCloudHoleChanged(host::Vector2 holeRangeX) { m_CloudHoleRangeX = holeRangeX; }
    void Reset();
    void OnGameStart();

    void HashState(host::StateHasher& h) const override;
    host::StatePart HashPart() const override { return host::StatePart::Camera; }

private:
    /// The wired tuning sheet, or its defaults.
    const GameSetting& Settings() const;
    CAMERA_STATUS m_cameraStatus = CAMERA_STATUS::ZOOM_NORMAL;
    State m_state = State::FOLLOW_X;
    float m_targetZoom = 6.5f;
    float m_defaultTargetZoom = 6.5f;
    host::Vector3 m_defaultPosition{};
    float previousPositionX = 0.f;
    float screenWidth = 0.f;
    float screenHeight = 0.f;
    float aspectRatio = ANCHOR_ASPECT_RATIO;
    float m_MaxHalfOfScreenWidth = 0.f;
    bool m_isFollow = false;
    float m_lerpTimer = 0.f;
    float m_cacheY = 0.f;
    host::Vector2 m_CloudHoleRangeX{0.f, 0.f};
    bool m_isEnterRainbow = false;

    // WorldToScreenSpan's memory: a pair, its screen points and the view it was seen in.
    struct ScreenSpanMemo {
        const host::Camera* camera = nullptr;  // null: empty
        uint64_t seenAt = 0;                   // Transform::ChangeCount() when worked out
        float orthographicSize = 0.f;
        int width = 0, height = 0;
        host::Vector3 world{};
        float dx = 0.f;
        ScreenSpan span{};
    };
    mutable ScreenSpanMemo m_screenSpan{};
};
