#pragma once

#include "host/object/Component.h"

/// A ring around the rider: a rocket that passes through it and out again makes the
/// rider say so.
class NearMissDetector : public host::Component {
public:
    void OnTriggerExit2D(host::Collider2D& other) override;
};
