/*
 * Chooses which clip variant of a sound to play, by turn or at random, and passes playback to the
 * scene's sound manager.
 */
#include "audio/SFXData.h"

#include "audio/SoundMgr.h"
#include "host/audio/AudioClip.h"
#include "host/object/Random.h"

std::shared_ptr<host::AudioClip> SFXData::GetClip(host::Random& random) {
    if (clips.empty()) return nullptr;
    const int count = static_cast<int>(clips.size());
    // Steps on by one and wraps: with 3 clips, index 2 gives (2 + 3 + 1) % 3 = 0, and a stray -1
    // also gives 0.
    if (isSequence) {
        // Kept in range even if someone set the index by hand.
        currentSequenceIndex = ((currentSequenceIndex % count) + count + 1) % count;
        return clips[static_cast<size_t>(currentSequenceIndex)];
    }
    return clips[static_cast<size_t>(random.Range(0, count))];
}

host::AudioSource* SFXData::Play() {
    return SoundMgr::Instance ? SoundMgr::Instance->PlaySFX(*this) : nullptr;
}
