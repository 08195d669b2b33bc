/*
 * Moves the camera in LateUpdate once OnGameStart has switched following on; Reset puts it back to
 * the position and size worked out in Awake. SetZoomStatus only stores a goal size, which the
 * FOLLOW_X branch approaches step by step. A small state machine decides whether the height
 * follows the target through a cloud hole, returns to the height it had before, or changes only
 * with the zoom. The edge queries combine the live camera size with the aspect ratio measured in
 * Awake.
 */
#include "scenery/GameCamera.h"

#include <algorithm>
#include <bit>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/UIEvents.h"
#include "host/render/Camera.h"
#include "host/object/GameObject.h"
#include "host/platform/Screen.h"
#include "host/object/StateHasher.h"
#include "host/object/Transform.h"
#include "host/render/StepInterpolator.h"
#include "host/object/World.h"

const GameSetting& GameCamera::Settings() const { return GameSetting::OrDefault(gameSetting); }

void GameCamera::Awake() {
    Instance = this;
    // The authored size has to be in place before ConvertTargetZoom is given it below, and that
    // call in turn needs aspectRatio.
    if (gameSetting) ANCHOR_ORTHORSIZE = gameSetting->DefaultZoomSize;
    auto& screen = World().Get<host::Screen>();
    screenWidth = static_cast<float>(screen.width());
    screenHeight = static_cast<float>(screen.height());
    aspectRatio = screenHeight > 0.f ? screenWidth / screenHeight : ANCHOR_ASPECT_RATIO;
    m_defaultTargetZoom = ConvertTargetZoom(ANCHOR_ORTHORSIZE);
    m_targetZoom = m_defaultTargetZoom;
    if (m_camera) m_camera->SetOrthographicSize(m_defaultTargetZoom);
    // Half the view's width at the V3 zoom, fixed here so that LeftBoundMaxX does not shift as the
    // camera zooms.
    m_MaxHalfOfScreenWidth = ConvertTargetZoom(Settings().ZoomOutSizeV3) * aspectRatio;
    m_defaultPosition = transform().position();
    previousPositionX = m_defaultPosition.x;
    m_isFollow = false;
    GameEvents::GAME_START.Subscribe(this, &GameCamera::OnGameStart);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &GameCamera::OnGameStart);
    GameEvents::GAME_OVER.Subscribe(this, &GameCamera::Reset);
    GameEvents::BACK_HOME.Subscribe(this, &GameCamera::Reset);
    GameEvents::CLOUD_HOLE_CHANGED.Subscribe(this, &GameCamera::OnCloudHoleChanged);
}

void GameCamera::Start() { SetZoomStatus(CAMERA_STATUS::ZOOM_NORMAL); }

void GameCamera::OnDestroy() {
    // Another camera may have taken Instance over in its own Awake, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

float GameCamera::OrthoSize() const { return m_camera ? m_camera->orthographicSize() : m_defaultTargetZoom; }

GameCamera::ScreenSpan GameCamera::WorldToScreenSpan(host::Vector3 world, float dx) const {
    if (!m_camera) return {};
    const host::Camera& cam = *m_camera;
    const host::Screen& screen = World().Get<host::Screen>();
    const int width = screen.width(), height = screen.height();
    const float size = cam.orthographicSize();
    auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
    ScreenSpanMemo& m = m_screenSpan;
    // Floats are compared by their bits, so a hit means exactly the stored inputs: 0 and -0 count
    // as different, and a NaN matches itself. An empty memo holds a null camera and cannot match.
    if (m.camera == &cam && same(m.world.x, world.x) && same(m.world.y, world.y) &&
        same(m.world.z, world.z) && same(m.dx, dx) && same(m.orthographicSize, size) && m.width == width &&
        m.height == height && cam.transform().UnchangedSince(m.seenAt))
        return m.span;
    // The change count is stored with the answer so that UnchangedSince can tell on a later call
    // whether the camera's transform has changed.
    m = {&cam, host::Transform::ChangeCount(), size, width, height, world, dx,
         {cam.WorldToScreenPoint(world), cam.WorldToScreenPoint({world.x + dx, world.y, world.z})}};
    return m.span;
}

// Asked many times a frame (every coin asks): straight to the camera object's transform.
float GameCamera::GetCameraLeftBoundX() const {
    float x = (m_camera ? m_camera->gameObject() : gameObject()).transform().position().x;
    return x - OrthoSize() * aspectRatio;
}

float GameCamera::GetCameraRightBoundX() const {
    float x = (m_camera ? m_camera->gameObject() : gameObject()).transform().position().x;
    return x + OrthoSize() * aspectRatio;
}

float GameCamera::LeftBoundMaxX() const {
    // Measured from this object, not from the camera's object as the two bounds above are.
    return gameObject().transform().position().x - m_MaxHalfOfScreenWidth;
}

// 1 at the normal zoom and larger when zoomed out: a size of 10 against a default of 8 gives 1.25.
float GameCamera::RatioScale() const { return m_defaultTargetZoom > 0.f ? OrthoSize() / m_defaultTargetZoom : 1.f; }

float GameCamera::ConvertTargetZoom(float size) const {
    if (aspectRatio >= ANCHOR_ASPECT_RATIO) return size;
    // At 4:3 a size of 8.3 grows by 1.778 / 1.333 to about 11.07, and 11.07 x 1.333 gives the same
    // half width, about 14.76, as 8.3 does at 16:9.
    return ANCHOR_ASPECT_RATIO / aspectRatio * size;
}

void GameCamera::SetZoomStatus(CAMERA_STATUS status) {
    m_cameraStatus = status;
    const GameSetting& s = Settings();
    switch (status) {
        case CAMERA_STATUS::ZOOM_OUT_V0: m_targetZoom = ConvertTargetZoom(s.ZoomOutSizeV0); break;
        case CAMERA_STATUS::ZOOM_OUT_V1: m_targetZoom = ConvertTargetZoom(s.ZoomOutSizeV1); break;
        case CAMERA_STATUS::ZOOM_OUT_V2: m_targetZoom = ConvertTargetZoom(s.ZoomOutSizeV2); break;
        case CAMERA_STATUS::ZOOM_OUT_V3: m_targetZoom = ConvertTargetZoom(s.ZoomOutSizeV3); break;
        default: m_targetZoom = m_defaultTargetZoom; break;
    }
}

void GameCamera::LateUpdate() {
    if (!m_isFollow) return;
    const float dt = World().time().deltaTime();
    const GameSetting& s = Settings();
    const float cloud = s.SolidCloudHeight;
    const float zoomRate = s.ZoomOutSmooth;
    const float rise = s.ZoomOuthigh;

    host::Vector3 c = transform().position();
    host::Vector3 candidate = c;
    bool ahead = false;
    if (target) {
        host::Vector3 r = target->position();
        // A target level with or behind the camera leaves candidate at the camera's own position
        // and skips the state changes below, so the view does not move back.
        if (r.x > c.x) {
            ahead = true;
            candidate = r;
            // Height following starts only inside the hole's x range, with the rainbow flag set
            // and the rider above cloud + OFFSET_Y_LERP. It ends below cloud itself, and the gap
            // between the two heights keeps a rider near the ceiling from flipping the state.
            if (r.y > cloud + OFFSET_Y_LERP && m_state == State::FOLLOW_X && m_CloudHoleRangeX.x < r.x &&
                r.x < m_CloudHoleRangeX.y && m_isEnterRainbow) {
                m_state = State::FOLLOW_XY;
                m_lerpTimer = 0.f;
                // The height to come back to once the rider drops below the cloud.
                m_cacheY = c.y;
            } else if (r.y < cloud && m_state == State::FOLLOW_XY) {
                m_state = State::TRANSITION_XY_TO_X;
                m_lerpTimer = 0.f;
            }
        }
    }

    host::Vector3 next = c;
    switch (m_state) {
        case State::FOLLOW_X: {
            float size = OrthoSize();
            // A step never passes the target: at 60 fps one step is wider than the dead
            // band, and overshooting it would make the zoom swing back and forth forever.
            if (size > m_targetZoom + ZOOM_OFFSET_CHECK) {
                if (m_camera) m_camera->SetOrthographicSize(std::max(size - dt * zoomRate, m_targetZoom));
                // The height sinks at half of rise per second while the size shrinks and climbs at
                // the same rate while it grows; inside the dead band it is held.
                next = {candidate.x, c.y - 0.5f * rise * dt, c.z};
            } else if (size < m_targetZoom - ZOOM_OFFSET_CHECK) {
                next = {candidate.x, c.y + 0.5f * rise * dt, c.z};
                if (m_camera) m_camera->SetOrthographicSize(std::min(size + dt * zoomRate, m_targetZoom));
            } else {
                next = {candidate.x, c.y, c.z};
            }
            break;
        }
        case State::FOLLOW_XY: {
            m_lerpTimer += dt;
            // Each frame blends from the current position, not from where the state began, so the
            // gap closes faster than linearly: steps of 0.1 s with LERP_TIME 0.5 leave 0.8 of a
            // fixed gap, then 0.8 x 0.6 = 0.48.
            next = host::Vector3::Lerp(c, candidate, m_lerpTimer / LERP_TIME);
            break;
        }
        case State::TRANSITION_XY_TO_X: {
            m_lerpTimer += dt;
            // x stays on the rider while the height eases back to m_cacheY. The size is stepped
            // only in FOLLOW_X, so a pending zoom waits until this state ends.
            next = {candidate.x, host::Mathf::Lerp(c.y, m_cacheY, m_lerpTimer / LERP_TIME), candidate.z};
            if (m_lerpTimer > LERP_TIME) m_state = State::FOLLOW_X;
            break;
        }
    }
    if (drawnView) {
        // How much of the rider's position this move took, per axis.
        float lift = m_state == State::FOLLOW_XY ? std::clamp(m_lerpTimer / LERP_TIME, 0.f, 1.f) : 0.f;
        // In FOLLOW_XY both axes take the blend's share, so 0.1 s of a 0.5 s blend gives {0.2,
        // 0.2}. In the other states x is followed fully and the height not at all, {1, 0}.
        drawnView->followShare = ahead ? host::Vector2{m_state == State::FOLLOW_XY ? lift : 1.f, lift}
                                       : host::Vector2{0.f, 0.f};
    }
    transform().SetPosition(next);
    DeltaPositionX = next.x - previousPositionX;
    previousPositionX = next.x;
    // Raised after the position is set, so a listener finds this object already where the event
    // says.
    ActionExt::Raise(CAMERA_MOVE_POSITION, next);
}

void GameCamera::Reset() {
    SetZoomStatus(CAMERA_STATUS::ZOOM_NORMAL);
    m_isFollow = false;
    if (m_camera) m_camera->SetOrthographicSize(m_defaultTargetZoom);
    transform().SetPosition(m_defaultPosition);
    previousPositionX = m_defaultPosition.x;
    DeltaPositionX = 0.f;
    m_state = State::FOLLOW_X;
    if (drawnView) drawnView->followShare = {0.f, 0.f};
    ActionExt::Raise(CAMERA_MOVE_POSITION, m_defaultPosition);
}

void GameCamera::OnGameStart() {
    // Reset turns following off, so the flag must be set after it. Confirming a revive comes
    // through here too and restarts the camera from its default position.
    Reset();
    m_isFollow = true;
}

void GameCamera::HashState(host::StateHasher& h) const {
    // Covers the state that the next LateUpdate continues from. The WorldToScreenSpan memo stays
    // out because it only holds an answer that can be worked out again.
    h.Add(transform().position());
    h.Add(OrthoSize());
    h.Add(static_cast<int>(m_cameraStatus));
    h.Add(static_cast<int>(m_state));
    h.Add(m_targetZoom);
    h.Add(m_isFollow);
    h.Add(previousPositionX);
    h.Add(DeltaPositionX);
    h.Add(m_lerpTimer);
    h.Add(m_cacheY);
    h.Add(m_CloudHoleRangeX);
    h.Add(m_isEnterRainbow);
}
