#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/MainCharacterTypes.h"
#include "core/TutorialHandUITypes.h"
#include "host/object/Event.h"

namespace host {
// A forward declaration is enough, since the pop-up event passes only a pointer.
class Sprite;
}

/// Screens, pop-ups, fuel bar and revive-choice notifications. No instances.
class UIEvents {
public:
    UIEvents() = delete;
    using Callback = std::function<void()>;

    static inline host::Event<bool> FUEL_BAR_SHOW;
    static inline host::Event<> FUEL_BAR_HIGHLIGHT;
    static inline host::Event<> FUEL_BAR_DISABLE_HIGHLIGHT;
    /// Fuel change actually applied, after clamping.
    static inline host::Event<float> FUEL_CHANGE;
    static inline host::Event<> REVIVE_OPTION_SHOW;
    static inline host::Event<> REVIVE_OPTION_COUNTDOWN;
    static inline host::Event<> REVIVE_CONFIRM;
    static inline host::Event<> REVIVE_SKIP;
    // A pop-up's text is a view, valid while the event is raised: the box copies it into
    // the text it keeps.
    static inline host::Event<std::string_view, Callback> SHOW_POPUP_OK;
    static inline host::Event<std::string_view, Callback, Callback> SHOW_POPUP_YES_NO;
    static inline host::Event<std::string_view, const host::Sprite*, Callback> SHOW_POPUP_IMAGE_OK;
    static inline host::Event<TutorialHandUITypes::UnlockCharacterIndex> SHOW_TUTORIAL_HAND_UI;
    static inline host::Event<> HIDE_TUTORIAL_HAND_UI;
    static inline host::Event<std::string> SHOW_TUTORIAL_TEXT_OVERLAY;
    static inline host::Event<> HIDE_TUTORIAL_TEXT_OVERLAY;
    /// Forced: show even off schedule.
    static inline host::Event<bool> SHOW_RATE_GAME;
    static inline host::Event<> SHOW_RATE_GAME_NEXT_TIME;
    static inline host::Event<std::string> SAY_SOMETHING;
    static inline host::Event<MainCharacterTypes::DeadType> DEAD_TOOL_TIP;
    static inline host::Event<bool> SHOW_PAUSE_BUTTON;

    static void ClearAll();
};
