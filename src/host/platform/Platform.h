#pragma once

#include <optional>

#include "host/platform/Input.h"

namespace host {

class World;

/// What a frontend hands the game for one frame.
struct FrameInput {
    float dt = 1.f / 60.f;   // unscaled seconds since the last frame
    InputFrame input;
    int screenWidth = 1280;  // pixels
    int screenHeight = 720;
    float dpi = 96.f;
    std::optional<bool> focus;  // set when focus was gained (true) or lost (false)
    bool quit = false;
};

/// The one interface a frontend implements: frame input in, drawing and audio out.
/// The frontend never reads or writes game state other than through the World.
class Platform {
public:
    virtual ~Platform() = default;
    /// Fills the next frame's input. Returns false when there is no further frame.
    virtual bool NextFrame(FrameInput& in) = 0;
    /// Draws the World's render data and plays its mixed audio for the frame just run.
    virtual void Present(World& world) = 0;
};

/// Applies one frame of input to the World and runs the frame. Returns false once
/// the frame asked to quit (OnApplicationQuit has then run).
bool StepFrame(World& world, const FrameInput& in);

/// Runs frames from the platform until it has none or the game quits.
/// `maxFrames` < 0 means no limit. Returns the number of frames run.
long RunLoop(World& world, Platform& platform, long maxFrames = -1);

}  // namespace host
