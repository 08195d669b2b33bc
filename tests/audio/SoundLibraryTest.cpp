// The clip library filled from the game's sound packs, the command queue, and the scene
// components that play a sound by number.
#include <gtest/gtest.h>

#include "audio/CustomButton.h"
#include "audio/PlaySFX.h"
#include "audio/SoundRig.h"
#include "host/audio/AudioClip.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"
#include "host/ui/Button.h"

namespace {

using ID = SoundDefine::ID;
using soundtest::SoundRig;

// Adds the game's clip decoder to the rig, so that packs can be turned from text assets into
// clips. The tests that only queue commands or play sounds supplied by hand use the plain
// SoundRig.
struct Library : SoundRig {
    Library() {
        mgr->clipDecoder = [](const host::TextAsset& a) { return game::DecodeClip(a); };
    }
};

TEST(SoundLibrary, PacksLoadAsynchronouslyAndAreHeldByCount) {
    Library rig;
    rig.mgr->LoadSoundPack("Effects");
    EXPECT_TRUE(rig.mgr->IsLoadingSound());
    EXPECT_EQ(rig.mgr->FindClip("CoinA"), nullptr) << "still loading";
    // Loading moves forward with the frames, and two of them are enough here.
    rig.Frames(2);
    EXPECT_FALSE(rig.mgr->IsLoadingSound());
    ASSERT_NE(rig.mgr->FindClip("CoinA"), nullptr);
    EXPECT_GT(rig.mgr->FindClip("CoinA")->samples(), 0);
    EXPECT_EQ(rig.mgr->soundLibrary.at("CoinA").refCount, 1);

    // A second load of the same pack only raises the count from 1 to 2. Two unloads are therefore
    // needed: the first leaves 1 and keeps the clip, the second reaches 0 and removes the entry.
    rig.mgr->LoadSoundPack("Effects");
    EXPECT_EQ(rig.mgr->soundLibrary.at("CoinA").refCount, 2);
    EXPECT_FALSE(rig.mgr->IsLoadingSound()) << "loaded clips are not loaded again";
    // This pointer keeps the clip object alive after the library has dropped it, so its loaded
    // state can still be examined at the end.
    std::shared_ptr<host::AudioClip> held = rig.mgr->FindClip("CoinA");
    rig.mgr->UnloadSoundPack("Effects");
    EXPECT_NE(rig.mgr->FindClip("CoinA"), nullptr);
    rig.mgr->UnloadSoundPack("Effects");
    EXPECT_FALSE(rig.mgr->soundLibrary.count("CoinA"));
    EXPECT_FALSE(held->audioDataLoaded()) << "the last release frees the samples";
}

TEST(SoundLibrary, APackReleasedWhileLoadingLeavesNothingBehind) {
    Library rig;
    rig.mgr->LoadSoundPack("Music");
    // The release comes before any frame has run, so the load is still under way. The entry has to
    // go at once and must not return when the load finishes.
    rig.mgr->UnloadSoundPack("Music");
    EXPECT_TRUE(rig.mgr->soundLibrary.empty());
    rig.Frames(2);
    EXPECT_FALSE(rig.mgr->IsLoadingSound());
    EXPECT_TRUE(rig.mgr->soundLibrary.empty());
    // The library being empty is not enough: the underlying resource must not stay loaded either.
    EXPECT_FALSE(rig.world.Get<host::Resources>().IsLoaded("Audios/Clips/MenuLoop"));

    host::LogCapture log;
    rig.mgr->LoadSoundPack("NoSuchPack");
    EXPECT_TRUE(log.Contains("no sound pack Audios/Soundpack/Packs/NoSuchPack"));
    EXPECT_TRUE(rig.mgr->soundDataPackCache.count("NoSuchPack")) << "a missing pack is looked for once";
}

// Counts its runs and finishes on the third.
struct CountedCommand : SoundCommand {
    // Both pointers lead to variables in the test, because the queue owns the command and the
    // results have to be readable without it.
    int* runs;
    float* time;
    CountedCommand(int* r, float* t) : runs(r), time(t) {}
    bool Run(float dt) override {
        *time += dt;
        // The increment comes first, so the runs return false, false, true. True tells the queue
        // that the command is done.
        return ++*runs == 3;
    }
};

TEST(SoundLibrary, CommandsRunOneAtATimeOnRealTime) {
    SoundRig rig;
    int first = 0, second = 0;
    float firstTime = 0.f, secondTime = 0.f;
    rig.mgr->EnqueueSoundCommand(std::make_unique<CountedCommand>(&first, &firstTime));
    rig.mgr->EnqueueSoundCommand(std::make_unique<CountedCommand>(&second, &secondTime));
    rig.world.time().SetTimeScale(0.f);
    // Frames 1 to 3 go to the first command and frame 4 to the second, which gives counts of 3 and
    // 1. The second has not finished, so the queue length is still 1.
    rig.Frames(4);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 1) << "the second starts once the first is done";
    // With the time scale at 0 a scaled step would add nothing. Three real steps of 1/60 s add up
    // to 0.05 s.
    EXPECT_NEAR(firstTime, 3.f / 60.f, 1e-5f) << "paused game time does not stop them";
    EXPECT_EQ(rig.mgr->GetSoundCommandLength(), 1);
}

TEST(SoundLibrary, ButtonsAndSceneTriggersPlayTheirNumber) {
    SoundRig rig;
    // Only the numbers used here are entered. The button's own is never set in this test, so
    // UI_BROWSER is what a CustomButton plays by default.
    rig.Add(ID::UI_BROWSER, {audiotest::DcClip(800)});
    rig.Add(ID::COMBO4, {audiotest::DcClip(800)});
    host::EventOwner listen;
    std::vector<ID> played;
    rig.mgr->onPlayed.Subscribe(&listen, [&](ID id) { played.push_back(id); });
    int calls = 0;
    host::Button* button = nullptr;
    CustomButton* custom = nullptr;
    PlaySFX* trigger = nullptr;
    rig.world.LoadScene([&](host::World& w) {
        host::GameObject& o = w.CreateGameObject("Button");
        button = &o.AddComponent<host::Button>();
        custom = &o.AddComponent<CustomButton>();
        custom->callback = [&] { ++calls; };
        trigger = &w.CreateGameObject("Combo").AddComponent<PlaySFX>();
        trigger->SoundID = ID::COMBO4;
    });
    rig.Frame();  // the button wires its click on its first frame
    button->onClick.Raise();
    custom->sfx = ID::NONE;
    // The callback still runs with NONE, so there are two calls but just one button sound in the
    // list.
    button->onClick.Raise();
    trigger->Play();
    EXPECT_EQ(played, (std::vector<ID>{ID::UI_BROWSER, ID::COMBO4})) << "NONE plays nothing";
    EXPECT_EQ(calls, 2);
}

}  // namespace
