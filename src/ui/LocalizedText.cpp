/*
 * Looks up the key on enable; an unknown key shows as itself.
 */
#include "ui/LocalizedText.h"

#include "host/ui/Text.h"
#include "ui/Localization.h"

void LocalizedText::OnEnable() {
    if (host::Text* text = GetComponent<host::Text>()) text->SetText(Localization::Instance().GetString(key));
}
