#pragma once

#include <cstdint>

/// The game camera's enumerations; GameCamera derives from this so they read as
/// GameCamera::CAMERA_STATUS. Settings refer to a zoom level before the camera exists.
struct GameCameraTypes {
    enum class CAMERA_STATUS : int32_t {
        ZOOM_NORMAL = 0,
        ZOOM_OUT_V0 = 1,
        ZOOM_OUT_V1 = 2,
        ZOOM_OUT_V2 = 3,
        ZOOM_OUT_V3 = 4,
    };
    enum class State : int32_t {
        FOLLOW_X = 0,
        FOLLOW_XY = 1,
        TRANSITION_XY_TO_X = 2,
    };
};

/// Number of zoom levels: content may name a level only by one of 0 .. count - 1.
constexpr int32_t EnumValueCount(GameCameraTypes::CAMERA_STATUS) {
    return static_cast<int32_t>(GameCameraTypes::CAMERA_STATUS::ZOOM_OUT_V3) + 1;
}
