#pragma once

#include "audio/SoundDefine.h"
#include "host/object/Component.h"

/// Plays the game's sound effects by number. Gameplay code goes through Instance and
/// plays nothing while no sound manager is in the scene (see PlaySfx below).
class SoundMgr : public host::Component {
public:
    static inline SoundMgr* Instance = nullptr;

    virtual void PlaySFX(SoundDefine::ID id) = 0;
    /// Pauses a looping or continuing sound (with a fade).
    virtual void PauseSFX(SoundDefine::ID id) = 0;
};

namespace sound {
/// Plays `id` when a sound manager exists.
inline void Play(SoundDefine::ID id) {
    if (SoundMgr::Instance) SoundMgr::Instance->PlaySFX(id);
}
/// Pauses `id` when a sound manager exists.
inline void Pause(SoundDefine::ID id) {
    if (SoundMgr::Instance) SoundMgr::Instance->PauseSFX(id);
}
}  // namespace sound
