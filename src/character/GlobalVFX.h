#pragma once

#include <cstdint>
#include <vector>

#include "host/object/Component.h"
#include "host/object/Event.h"
#include "host/object/Vector.h"

namespace host {
class ParticleSystem;
}

/// One-shot effects placed in the world: whoever raises PLAY_VFX names the effect and
/// where it happens; the scene's GlobalVFX moves that effect there and plays it.
class GlobalVFX : public host::Component {
public:
    enum class VFXDefine : int32_t { HIT_SOLID_CLOUD = 0 };
    static inline host::Event<VFXDefine, host::Vector3> PLAY_VFX;

    /// Indexed by VFXDefine; a missing entry plays nothing.
    std::vector<host::ParticleSystem*> VFXList;

    void Awake() override;
    void OnPlayVFX(VFXDefine type, host::Vector3 position);
};
