// The reusable music players: the random playlist, its fades behind the low-pass sweep,
// the intro-then-loop player and the frame-stepped layer fades.
#include <gtest/gtest.h>

#include <map>

#include "audio/LayerMusicSource.h"
#include "audio/QueueMusicController.h"
#include "audio/RandomVariationMusicController.h"
#include "host/AudioTestSupport.h"
#include "host/audio/AudioLowPassFilter.h"
#include "host/object/GameObject.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kRate = audiotest::kRate;
using State = RandomVariationMusicController::State;

// A constant level of 0.2 on one channel, lasting one second unless told otherwise. Tests tell the
// clips apart by name only.
std::shared_ptr<host::AudioClip> Named(const char* name, int frames = kRate) {
    return host::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(frames), 0.2f), 1,
                                        kRate);
}

// Builds a scene with one music object and steps it by hand. The world owns the components, so the
// raw pointers are good only as long as this struct lives.
struct Playlist {
    host::World world;
    RandomVariationMusicController* player = nullptr;
    host::AudioLowPassFilter* filter = nullptr;

    explicit Playlist(std::vector<std::shared_ptr<host::AudioClip>> clips, bool withFilter = true) {
        world.LoadScene([&](host::World& w) {
            host::GameObject& o = w.CreateGameObject("Music");
            o.AddComponent<host::AudioSource>();
            if (withFilter) filter = &o.AddComponent<host::AudioLowPassFilter>();
            player = &o.AddComponent<RandomVariationMusicController>();
            // The list is filled while the scene is still loading, so it is there before the first
            // frame runs.
            player->clipList = std::move(clips);
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.RunFrame(kFrame);
    }
};

TEST(RandomVariationMusicController, NeverPlaysAClipTwiceInARow) {
    struct Case {
        std::vector<const char*> names;
        bool repeats;  // a one-clip playlist has nothing else to play
    };
    // Two clips are the tightest case, since each pick leaves only one choice. With a single clip
    // the rule has to give way, or there would be nothing to play.
    for (const Case& c : {Case{{"a", "b", "c"}, false}, Case{{"a", "b"}, false}, Case{{"solo"}, true}}) {
        std::vector<std::shared_ptr<host::AudioClip>> clips;
        for (const char* n : c.names) clips.push_back(Named(n));
        Playlist p(clips);
        std::map<std::string, int> counts;
        std::string last;
        for (int i = 0; i < 300; ++i) {
            // Picking is called directly, without playing, so 300 picks need no frames. `last`
            // starts empty and therefore lets the first pick through.
            std::shared_ptr<host::AudioClip> clip = p.player->PickClip();
            ASSERT_NE(clip, nullptr) << "pick " << i;
            if (!c.repeats) {
                ASSERT_NE(clip->name(), last) << "pick " << i;
            }
            last = clip->name();
            ++counts[last];
        }
        EXPECT_EQ(counts.size(), c.names.size()) << "every clip gets its turn";
    }
}

TEST(RandomVariationMusicController, NextClipFollowsTheEndOfTheLast) {
    Playlist p({Named("a", kRate / 4), Named("b", kRate / 4)});
    p.player->Play();
    const std::string first = p.player->GetAudioSource()->clip()->name();
    // Each clip lasts a quarter of a second, 15 frames. After 20 frames the first has ended and
    // the second, which runs to about frame 30, is still playing.
    p.Frames(20);
    EXPECT_TRUE(p.player->GetAudioSource()->isPlaying());
    EXPECT_NE(p.player->GetAudioSource()->clip()->name(), first);
    EXPECT_EQ(p.player->state(), State::PLAYING);
}

TEST(RandomVariationMusicController, FadesOutBehindAClosingFilterAndBackIn) {
    Playlist p({Named("a", 10 * kRate), Named("b", 10 * kRate)});
    host::AudioSource& src = *p.player->GetAudioSource();
    p.player->Play();
    p.Frames(5);
    p.player->FadeOut(1.f);
    EXPECT_TRUE(p.filter->enabled());
    // Six frames are 0.1 seconds, a tenth of the fade. The filter must already be fully closed by
    // then, while the volume has most of its way still to go.
    p.Frames(6);
    EXPECT_FLOAT_EQ(p.filter->cutoffFrequency(), RandomVariationMusicController::kClosedCutoff);
    EXPECT_EQ(p.player->state(), State::PLAYING) << "until the fade ends";
    // With the six frames before, 30 of the fade's 60 frames have passed, so the volume should be
    // near one half.
    p.Frames(24);
    const float mid = src.volume();
    EXPECT_NEAR(mid, 0.5f, 0.05f);

    // A fade-in taking over starts from where the fade-out got to.
    p.player->FadeIn(1.f);
    // Checked before any frame runs: starting the fade-in must not make the volume jump up.
    EXPECT_LE(src.volume(), mid);
    p.Frames(8);
    EXPECT_FLOAT_EQ(p.filter->cutoffFrequency(), RandomVariationMusicController::kOpenCutoff);
    EXPECT_FALSE(p.filter->enabled()) << "an open filter is switched off";
    // Together with the eight frames before, this makes 68, more than the 60 that the one-second
    // fade needs.
    p.Frames(60);
    EXPECT_FLOAT_EQ(src.volume(), 1.f);
    EXPECT_EQ(p.player->state(), State::PLAYING);

    p.player->FadeOut(0.5f);
    // The fade lasts 30 frames and the rest is margin. Only at its end does the player stop the
    // source and change to PAUSE.
    p.Frames(40);
    EXPECT_EQ(p.player->state(), State::PAUSE);
    EXPECT_FALSE(src.isPlaying());
    EXPECT_FLOAT_EQ(src.volume(), 0.f);
}

TEST(RandomVariationMusicController, WithoutAFilterOnlyTheVolumeFades) {
    Playlist p({Named("a", 10 * kRate), Named("b", 10 * kRate)}, false);
    p.player->Play();
    // A quarter of a second is 15 frames, so the 20 below reach the pause even though there is no
    // filter to sweep.
    p.player->FadeOut(0.25f);
    EXPECT_FALSE(p.player->sweeping());
    p.Frames(20);
    EXPECT_EQ(p.player->state(), State::PAUSE);
}

TEST(QueueMusicController, PlaysTheIntroOnceThenLoops) {
    host::World world;
    QueueMusicController* q = nullptr;
    world.LoadScene([&](host::World& w) {
        host::GameObject& o = w.CreateGameObject("Music");
        o.AddComponent<host::AudioSource>();
        q = &o.AddComponent<QueueMusicController>();
        // Both clips last ten frames. Of the 30 frames run below, ten go to the intro and twenty
        // to the loop, twice its length, so a loop that played only once would have stopped.
        q->introClip = Named("intro", kRate / 6);
        q->loopClip = Named("loop", kRate / 6);
    });
    EXPECT_EQ(q->state(), QueueMusicController::State::STOP);
    q->Play();
    for (int i = 0; i < 30; ++i) {
        world.RunFrame(kFrame);
        // This test calls the player's update itself, after each frame, so that it sees the source
        // as that frame left it.
        q->CommonUpdate();
    }
    EXPECT_EQ(q->clip(), QueueMusicController::Clip::LOOP);
    EXPECT_EQ(q->GetAudioSource()->clip()->name(), "loop");
    EXPECT_TRUE(q->GetAudioSource()->loop());
    EXPECT_TRUE(q->GetAudioSource()->isPlaying()) << "the loop outlasts its own length";
    q->Pause();
    EXPECT_EQ(q->state(), QueueMusicController::State::PAUSE);
    q->UnPause();
    EXPECT_TRUE(q->GetAudioSource()->isPlaying());
}

// The fade follows a straight line over its duration, but a volume already ahead of that line
// waits for it. Fading in from 0.8 over one second, the line is at 0.5 and 0.7 at first, so the
// volume stays at 0.8 until the line reaches 0.9. Fading out from 0.3 it holds at 0.5 seconds and
// follows at 0.8, where the line is at 0.2.
TEST(LayerMusicSource, FadesNeverMoveTheVolumeTheWrongWay) {
    using Command = LayerMusicSource::LayerMusicCommand;
    struct Case {
        Command command;
        float start;
        std::vector<std::pair<float, float>> steps;  // curTime after the step, expected volume
    };
    const std::vector<Case> cases = {
        {Command::FADE_IN, 0.8f, {{0.5f, 0.8f}, {0.7f, 0.8f}, {0.9f, 0.9f}, {1.1f, 1.f}}},
        {Command::FADE_OUT, 0.3f, {{0.5f, 0.3f}, {0.8f, 0.2f}, {1.1f, 0.f}}},
    };
    for (const Case& c : cases) {
        host::World world;
        auto& src = world.CreateGameObject("Layer").AddComponent<host::AudioSource>();
        src.SetVolume(c.start);
        LayerMusicSource layer(&src);
        layer.SetCommand(c.command, 1.f);
        float at = 0.f;
        for (auto [t, expected] : c.steps) {
            // The table gives times since the start, while Update wants the time since the last
            // call: 0.5, 0.7 and 0.9 become steps of 0.5, 0.2 and 0.2.
            layer.Update(t - at);
            at = t;
            EXPECT_NEAR(src.volume(), expected, 1e-4f) << static_cast<int>(c.command) << " at " << t;
        }
        // The last step, at 1.1, lies past the one-second duration, so the command must have
        // cleared itself.
        EXPECT_EQ(layer.command, Command::NONE);
    }
}

}  // namespace
