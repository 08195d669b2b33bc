#pragma once

#include "host/object/Component.h"

/// Vanishes when the rider touches it.
class BonusCollider : public host::Component {
public:
    void OnTriggerEnter2D(host::Collider2D& other) override;
};
