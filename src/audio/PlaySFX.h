#pragma once

#include "audio/SoundDefine.h"
#include "host/object/Component.h"

/// A sound bound to scene events or animations: Play() plays `SoundID`.
class PlaySFX : public host::Component {
public:
    SoundDefine::ID SoundID = SoundDefine::ID::NONE;

    void Play();
};
