/*
 * Calls Clear on every event declared in UIEvents, one by one; no registry or loop finds them, so
 * an event added to the header also needs its own line here.
 */
#include "core/UIEvents.h"

void UIEvents::ClearAll() {
    FUEL_BAR_SHOW.Clear();
    FUEL_BAR_HIGHLIGHT.Clear();
    FUEL_BAR_DISABLE_HIGHLIGHT.Clear();
    FUEL_CHANGE.Clear();
    REVIVE_OPTION_SHOW.Clear();
    REVIVE_OPTION_COUNTDOWN.Clear();
    REVIVE_CONFIRM.Clear();
    REVIVE_SKIP.Clear();
    SHOW_POPUP_OK.Clear();
    SHOW_POPUP_YES_NO.Clear();
    SHOW_POPUP_IMAGE_OK.Clear();
    SHOW_TUTORIAL_HAND_UI.Clear();
    HIDE_TUTORIAL_HAND_UI.Clear();
    SHOW_TUTORIAL_TEXT_OVERLAY.Clear();
    HIDE_TUTORIAL_TEXT_OVERLAY.Clear();
    SHOW_RATE_GAME.Clear();
    SHOW_RATE_GAME_NEXT_TIME.Clear();
    SAY_SOMETHING.Clear();
    DEAD_TOOL_TIP.Clear();
    SHOW_PAUSE_BUTTON.Clear();
}
