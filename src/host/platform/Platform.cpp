/*
 * Drives the game frame by frame: RunLoop pulls input from the platform, StepFrame applies it to
 * the World and runs the frame, and the platform presents the result.
 */
#include "host/platform/Platform.h"

#include "host/platform/Screen.h"
#include "host/object/World.h"

namespace host {

bool StepFrame(World& world, const FrameInput& in) {
    world.Get<Screen>().SetSize(in.screenWidth, in.screenHeight, in.dpi);
    if (in.focus) world.SetApplicationFocus(*in.focus);
    if (in.quit) {
        world.Quit();
        return false;
    }
    world.Get<Input>().Feed(in.input);
    world.RunFrame(in.dt);
    return !world.quitRequested();
}

long RunLoop(World& world, Platform& platform, long maxFrames) {
    long frames = 0;
    FrameInput in;
    while (maxFrames < 0 || frames < maxFrames) {
        in = FrameInput{};
        if (!platform.NextFrame(in)) break;
        bool more = StepFrame(world, in);
        // A quit frame returned before RunFrame, so it is neither presented nor counted.
        if (!in.quit) {
            platform.Present(world);
            ++frames;
        }
        if (!more) break;
    }
    return frames;
}

}  // namespace host
