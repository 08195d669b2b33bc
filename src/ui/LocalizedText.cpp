#include "ui/LocalizedText.h"

#include "host/Text.h"
#include "ui/Localization.h"

void LocalizedText::OnEnable() {
    if (host::Text* text = GetComponent<host::Text>()) text->SetText(Localization::Instance().GetString(key));
}
