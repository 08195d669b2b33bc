#pragma once

#include "host/object/Component.h"

/// A one-off scene object: gone when the rider touches it or once it is behind the screen.
class InGameObject : public host::Component {
public:
    void Update() override;
    void OnTriggerEnter2D(host::Collider2D& other) override;
};
