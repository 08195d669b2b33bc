/*
 * Drives the particle, trail and self-disabling components on bare objects in a small world and
 * checks when each one starts and stops. A test builds its objects inside LoadScene and runs one
 * frame before it touches them. It then raises static events or calls a component directly, and
 * lets time pass in whole frames.
 */
#include <gtest/gtest.h>

#include "character/CharacterEffects.h"
#include "character/GlobalVFX.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "game/ProcessState.h"
#include "host/object/World.h"
#include "host/render/ParticleSystem.h"
#include "host/render/TrailRenderer.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct EffectRig {
    host::World world;
    EffectRig() { game::ProcessState::Reset(); }
    // This body runs before the members are destroyed, so the reset happens while the world still
    // exists.
    ~EffectRig() { game::ProcessState::Reset(); }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame count, so float error in the division cannot drop
        // a frame: 0.3 s is 18 frames, 0.15 s is 9.
        for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) world.RunFrame(kFrame);
    }
};

TEST(TransformVFXTest, IntoAndOutOfAPerfectSlidePlaysTwiceAndStopsHalfASecondAfterTheLast) {
    EffectRig rig;
    TransformVFX* vfx = nullptr;
    rig.world.LoadScene([&](host::World& w) {
        host::GameObject& o = w.CreateGameObject("Burst");
        o.AddComponent<host::ParticleSystem>().SetPlayOnAwake(false);
        vfx = &o.AddComponent<TransformVFX>();
    });
    rig.Seconds(kFrame);
    int plays = 0;
    // Each change starts from a stopped system, so a play shows as playing afterwards.
    auto say = [&](CharacterExpression e) {
        vfx->particles()->Stop();
        ActionExt::Raise(GameEvents::CHARACTER_EXPRESSION_CHANGED, e);
        if (vfx->particles()->isPlaying()) ++plays;
    };
    say(CharacterExpression::NORMAL);  // neither new nor old is the slide
    EXPECT_EQ(plays, 0);
    say(CharacterExpression::PERFECT_SLIDE);
    rig.Seconds(0.3f);
    say(CharacterExpression::NORMAL);
    EXPECT_EQ(plays, 2);
    rig.Seconds(0.4f);  // 0.7 s after the first: its stop was called off
    EXPECT_TRUE(vfx->particles()->isPlaying());
    // Now 0.55 s after the second play (24 + 9 frames), just past the half second counted from it.
    rig.Seconds(0.15f);
    EXPECT_FALSE(vfx->particles()->isPlaying());
}

TEST(CharacterEffectsTest, WorldEffectsSparklesTrailsAndSelfDisablingObjects) {
    EffectRig rig;
    GlobalVFX* global = nullptr;
    host::ParticleSystem* hit = nullptr;
    EnergyRegenParticle* regen = nullptr;
    TrailDestruct* trail = nullptr;
    AutoDisable* autoOff = nullptr;
    rig.world.LoadScene([&](host::World& w) {
        global = &w.CreateGameObject("Global").AddComponent<GlobalVFX>();
        hit = &w.CreateGameObject("Hit").AddComponent<host::ParticleSystem>();
        hit->SetPlayOnAwake(false);
        global->VFXList = {hit};
        host::GameObject& r = w.CreateGameObject("Regen");
        r.AddComponent<host::ParticleSystem>().SetPlayOnAwake(false);
        regen = &r.AddComponent<EnergyRegenParticle>();
        host::GameObject& t = w.CreateGameObject("Trail");
        t.AddComponent<host::TrailRenderer>();
        trail = &t.AddComponent<TrailDestruct>();
        autoOff = &w.CreateGameObject("Flash").AddComponent<AutoDisable>();
    });
    rig.Seconds(kFrame);

    ActionExt::Raise(GlobalVFX::PLAY_VFX, GlobalVFX::VFXDefine::HIT_SOLID_CLOUD, host::Vector3{4.f, 9.f, 0.f});
    EXPECT_TRUE(hit->isPlaying());
    EXPECT_EQ(hit->transform().position(), (host::Vector3{4.f, 9.f, 0.f}));
    global->VFXList.clear();  // an effect the scene does not have is skipped
    // Nothing is expected afterwards: the case passes when the raise returns with the list empty.
    ActionExt::Raise(GlobalVFX::PLAY_VFX, GlobalVFX::VFXDefine::HIT_SOLID_CLOUD, host::Vector3{});

    auto* sparkle = regen->GetComponent<host::ParticleSystem>();
    regen->Emit(2.f);
    EXPECT_TRUE(sparkle->isPlaying());
    // Read with no frame in between, so passing time has neither added nor aged a particle.
    EXPECT_EQ(sparkle->particleCount(), 3);
    regen->Emit(0.f);
    EXPECT_FALSE(sparkle->isPlaying());

    auto* ribbon = trail->GetComponent<host::TrailRenderer>();
    ribbon->SetTime(1.f);
    for (int i = 0; i < 12; ++i) {
        trail->transform().SetPosition({0.2f * static_cast<float>(i), 0.f, 0.f});
        rig.world.RunFrame(kFrame);
    }
    const int kept = ribbon->positionCount();
    EXPECT_GT(kept, 2);
    // Ageing alone could still keep the points of the last two or three frames at 0.05 s, so a
    // count of at most one shows that the whole trail was dropped.
    ribbon->SetTime(0.05f);
    rig.world.RunFrame(kFrame);
    EXPECT_LE(ribbon->positionCount(), 1) << "cleared; at most the point of this frame, was " << kept;

    // The frames run above have already used up part of the first timer. Switching off and on
    // starts it afresh, and the checks at 27 and 33 frames put the delay between 0.45 and 0.55 s.
    autoOff->gameObject().SetActive(false);
    autoOff->gameObject().SetActive(true);
    rig.Seconds(0.45f);
    EXPECT_TRUE(autoOff->gameObject().activeSelf());
    rig.Seconds(0.1f);
    EXPECT_FALSE(autoOff->gameObject().activeSelf());
    autoOff->gameObject().SetActive(true);  // the timer starts again
    rig.Seconds(0.3f);
    EXPECT_TRUE(autoOff->gameObject().activeSelf());
}

}  // namespace
