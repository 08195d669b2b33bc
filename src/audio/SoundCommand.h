#pragma once

/// A timed sound job queued on the sound manager, run once per frame until it is done.
class SoundCommand {
public:
    virtual ~SoundCommand() = default;
    /// Advances by the unscaled frame time; true when finished.
    virtual bool Run(float dt) = 0;
};
