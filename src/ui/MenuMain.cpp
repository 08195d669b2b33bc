/*
 * Raises the input lock each time the menu panel is enabled.
 */
#include "ui/MenuMain.h"

#include "core/ActionExt.h"
#include "core/GameEvents.h"

void MenuMain::OnEnable() { ActionExt::Raise(GameEvents::LOCK_INPUT); }
