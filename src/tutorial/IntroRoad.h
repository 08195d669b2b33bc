#pragma once

#include "host/object/Component.h"

/// The fixed road every run starts on. Hidden outside runs; the tutorial manager shows
/// it at each game start.
class IntroRoad : public host::Component {
public:
    void Start() override;
    void OnGameStart() {}
    void OnGameOver();
};
