#pragma once

#include <string>

#include "host/object/Component.h"

/// Fills the Text on its object with the current language's text of `key` each time it
/// is enabled, so labels built before the language loads still read right.
class LocalizedText : public host::Component {
public:
    std::string key;

    void OnEnable() override;
};
