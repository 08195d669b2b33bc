/*
 * Connects a button to the sound manager's mute calls and redraws the label after each click and
 * each enable, keeping no on/off flag of its own.
 */
#include "audio/SoundToggle.h"

#include "audio/SoundMgr.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"
#include "ui/Localization.h"
#include "ui/LocalizedText.h"

void SoundToggle::Start() {
    if (auto* button = GetComponent<host::Button>()) button->onClick.Subscribe(this, [this] { Toggle(); });
    Refresh();
}

void SoundToggle::OnEnable() { Refresh(); }

bool SoundToggle::IsOn() const {
    const SoundMgr* mgr = SoundMgr::Instance;
    if (!mgr) return false;
    return (music ? mgr->musicVolume : mgr->sfxVolume) > 0.f;
}

void SoundToggle::Toggle() {
    SoundMgr* mgr = SoundMgr::Instance;
    if (!mgr) return;
    // IsOn is read before the change: at volume 0.8 it gives true and mutes, at 0 it gives false
    // and unmutes.
    if (music)
        mgr->SetMusicMute(IsOn());
    else
        mgr->SetSFXMute(IsOn());
    Refresh();
}

void SoundToggle::Refresh() {
    if (!label) return;
    const std::string& key = IsOn() ? onKey : offKey;
    // The label's own refresh on enable must show the same state.
    if (auto* localized = label->GetComponent<LocalizedText>()) localized->key = key;
    label->SetText(Localization::Instance().GetString(key));
}
