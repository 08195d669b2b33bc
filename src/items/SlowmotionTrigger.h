#pragma once

#include "host/object/Component.h"
#include "host/object/Event.h"

namespace host {
class Collider2D;
}

/// A zone that slows the rider when it enters and, when it leaves without a road drawn
/// meanwhile, freezes it until the player draws. Fires once per enabling.
class SlowmotionTrigger : public host::Component {
public:
    host::Collider2D* collider = nullptr;
    host::Event<> EnterEvent;
    host::Event<> ExitEvent;
    bool NeedFreezeWhenExit = true;
    bool drawn = false;

    void Awake() override;
    void OnEnable() override;
    void OnRoadDrawn() { drawn = true; }
    void OnTriggerEnter2D(host::Collider2D& other) override;
    void OnTriggerExit2D(host::Collider2D& other) override;
};
