#pragma once

#include <string>
#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"

namespace host {
class Animator;
class SpriteRenderer;
}  // namespace host

/// Shows an animator's state on sprites: per state a colour and a thickness that pulse
/// between two values. Looks only: a charging beam flickers thin, a firing one glows
/// thick, a warning mark blinks.
class StateLook : public host::Component {
public:
    struct Look {
        std::string state;
        host::Color from, to;
        float thicknessFrom = 1.f, thicknessTo = 1.f;
        /// Seconds of one pulse (0: hold `from`).
        float period = 0.f;
    };

    host::Animator* animator = nullptr;
    std::vector<host::SpriteRenderer*> renderers;
    /// The renderer whose height follows the thickness (none: colour only).
    host::SpriteRenderer* thick = nullptr;
    std::vector<Look> looks;

    void LateUpdate() override;

private:
    float m_baseThickness = 0.f;
};
