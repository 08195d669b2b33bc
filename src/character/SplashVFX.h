#pragma once

#include <array>
#include <cstdint>

#include "core/MainCharacterTypes.h"
#include "host/object/Component.h"
#include "host/object/Event.h"
#include "host/object/Vector.h"

namespace host {
class ParticleSystem;
}

/// Landing splashes by landing quality: the rider raises LANDING_SPLASH on a bounce (BAD),
/// a normal landing and a perfect one, and the splash of that kind plays.
class SplashVFX : public host::Component {
public:
    enum class SplashType : int32_t { BAD = 0, NORMAL = 1, PERFECT = 2, COUNT = 3 };
    static inline host::Event<SplashType, host::Vector3> LANDING_SPLASH;

    std::array<host::ParticleSystem*, static_cast<size_t>(SplashType::COUNT)> SplashFXs{};

    void Awake() override;
    void Play(SplashType type, host::Vector3 landingPosition);
    /// Taking off ends the perfect splash; the other kinds play out.
    void OnStopPerfectSplash(MainCharacterTypes::MC_STATUS status);
};
