#pragma once

#include <vector>

#include "host/object/Component.h"

namespace host {
class GameObject;
}  // namespace host

/// Tells the player once that progress cannot be saved (the store reports it): a small notice
/// shown over the first main menu or results screen after the fault is found, until the next run
/// starts.
class SaveNotice : public host::Component {
public:
    /// The notice itself, hidden until it is needed.
    host::GameObject* panel = nullptr;
    /// The screens it may show over.
    std::vector<host::GameObject*> screens;

    void Awake() override;
    void Update() override;

    bool shown() const { return m_shown; }

private:
    void Dismiss();

    bool m_shown = false;
    bool m_told = false;
};
