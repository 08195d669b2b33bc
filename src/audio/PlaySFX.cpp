/*
 * Hands the sound number set on the component to sound::Play.
 */
#include "audio/PlaySFX.h"

#include "audio/SoundMgr.h"

void PlaySFX::Play() { sound::Play(SoundID); }
