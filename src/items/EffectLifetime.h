#pragma once

#include "host/object/Component.h"

/// Removes a one-shot effect instance once its particles are gone (or after `maxLifetime`
/// seconds at most), so effects made on every pickup never pile up.
class EffectLifetime : public host::Component {
public:
    float maxLifetime = 3.f;

    void Update() override;

private:
    float m_age = 0.f;
};
