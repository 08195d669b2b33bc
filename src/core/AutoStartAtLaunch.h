#pragma once

#include "host/object/Component.h"
#include "host/object/Event.h"

/// Starts the first run by itself for a player who never finished the first guided run.
class AutoStartAtLaunch : public host::Component {
public:
    /// What starting means, bound in the scene.
    host::Event<> autoStart;

    void StartGame();
};
