#pragma once

#include <vector>

#include "host/object/Component.h"

class HoleOnCloud;
namespace host {
class GameObject;
}

/// The look of the cloud ceiling: a bank of puffs laid along the screen wherever the
/// camera is, with a gap over the hole. Looks only; the rider meets the ceiling by height.
class CloudBand : public host::Component {
public:
    const HoleOnCloud* hole = nullptr;
    /// Puffs to lay out, left to right, `spacing` apart.
    std::vector<host::GameObject*> puffs;
    float spacing = 1.6f;

    void LateUpdate() override;
};
