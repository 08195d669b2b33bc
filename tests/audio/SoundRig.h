#pragma once

#include <memory>
#include <vector>

#include "audio/SFXData.h"
#include "audio/SoundMgr.h"
#include "game/SoundContent.h"
#include "host/AudioTestSupport.h"
#include "host/audio/AudioMixer.h"
#include "host/object/GameObject.h"

namespace soundtest {

/// A sound manager on the game's mixer with a database the test fills, one 1/60 s frame
/// at a time. Every frame's mix is kept.
struct SoundRig {
    static constexpr float kFrame = 1.f / 60.f;

    host::World world;
    host::SoftwareMixer& software = world.Get<host::SoftwareMixer>();
    host::AudioMixer& mixer = game::BuildGameMixer(software);
    SoundDefine::SFXDefine database;
    std::vector<std::unique_ptr<SFXData>> data;
    SoundMgr* mgr = nullptr;
    std::vector<float> mix;  // interleaved stereo of every frame run

    SoundRig() {
        world.LoadScene([this](host::World& w) {
            mgr = &w.CreateGameObject("SoundMgr").AddComponent<SoundMgr>();
            mgr->currentMixer = &mixer;
            mgr->SFX_MixerGroup = mixer.FindGroup(game::SoundContent::kSFXGroup);
            mgr->AP_MixerGroup = mixer.FindGroup(game::SoundContent::kActionPhaseGroup);
            mgr->m_database = &database;
        });
        Frames(2);  // the start-up routine makes the channels
    }

    SFXData& Add(SoundDefine::ID id, std::vector<std::shared_ptr<host::AudioClip>> clips) {
        auto d = std::make_unique<SFXData>();
        d->name = SoundDefine::Name(id);
        d->clips = std::move(clips);
        database.soundMappingList.push_back({d.get(), id});
        data.push_back(std::move(d));
        return *data.back();
    }

    void Frame() {
        world.RunFrame(kFrame);
        mix.insert(mix.end(), software.output().begin(), software.output().end());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Left channel of the last frame's mix, averaged (a DC clip shows its gain).
    float LastLevel() const {
        const auto& out = software.output();
        double sum = 0.0;
        for (size_t i = 0; i < out.size(); i += 2) sum += out[i];
        return out.empty() ? 0.f : static_cast<float>(sum / static_cast<double>(out.size() / 2));
    }
    /// The left sample at the end of the last frame.
    float LastSample() const {
        return software.output().empty() ? 0.f : software.output()[software.output().size() - 2];
    }
};

}  // namespace soundtest
