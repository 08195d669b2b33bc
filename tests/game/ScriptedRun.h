#pragma once

#include <gtest/gtest.h>

#include <string>

#include "character/MainCharacter.h"
#include "core/GameManager.h"
#include "frontends/headless/FingerScript.h"
#include "host/render/Camera.h"
#include "road/RoadMeshGenerator.h"
#include "ui/UISceneFixture.h"

namespace scenetest {

/// The assembled game scene playing one run with a scripted finger: either a script in
/// the simulator's input format or a finger moved by hand, in pixels of the 1280 x 720
/// screen with the origin at the top left. Frames count from the run's start.
class ScriptedRun {
public:
    using Step = headless::FingerScript::Step;
    static constexpr float kHeight = 720.f;

    ScriptedRun() : ScriptedRun(Seed()) {}
    /// On a save of its own making (the default one has given consent and done the guided runs).
    explicit ScriptedRun(const uitest::SceneWorld::Seed& seed) : world(seed), scene(*world.scene) {}
    /// A new player's save: consent given, no tutorial done.
    static uitest::SceneWorld::Seed NewPlayer() {
        uitest::SceneWorld::Seed s = Seed();
        s.firstTutorialDone = false;
        return s;
    }
    /// The scene built with `options` (the simulator builds it without looks).
    explicit ScriptedRun(const game::SceneOptions& options) : world(Seed(options)), scene(*world.scene) {}

    /// Starts a run as the play button does.
    void StartRun() {
        scene.gameManager->StartGame();
        m_runFrame = 0;
        m_previous = {};
    }
    /// Plays a script file from the run frame `offset` on (its frame 0 is that frame).
    void PlayScript(const std::string& path, long offset = 0) {
        std::string error;
        ASSERT_TRUE(m_script.LoadFile(path, error)) << error;
        m_useScript = true;
        m_scriptOffset = offset;
    }
    void Press(float x, float y) { m_finger = {0, true, x, y}; }
    void Lift() { m_finger.down = false; }

    /// One frame with the finger as scripted or placed.
    void Frame() {
        Step now = m_useScript ? m_script.At(m_runFrame - m_scriptOffset) : m_finger;
        world.Frame(headless::FingerScript::ToInput(m_previous, now, kHeight));
        m_previous = now;
        ++m_runFrame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// Runs frames until `done` holds (checked after each frame); false after `limit` frames.
    template <class Pred>
    bool FramesUntil(Pred done, int limit) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    /// The rider's step is frozen, waiting for a stroke.
    bool Frozen() const { return scene.gameManager->slowMotionTimeScale() == 0.f; }
    long runFrame() const { return m_runFrame; }
    /// A world point in the script's pixels (origin top left).
    host::Vector2 ToPixels(host::Vector3 point) const {
        host::Vector3 p = scene.camera->WorldToScreenPoint(point);
        return {p.x, kHeight - p.y};
    }

    uitest::SceneWorld world;
    game::GameScene& scene;

private:
    static uitest::SceneWorld::Seed Seed(const game::SceneOptions& options = {}) {
        uitest::SceneWorld::Seed s;
        s.options = options;
        s.consented = true;
        s.firstTutorialDone = true;
        return s;
    }

    headless::FingerScript m_script;
    bool m_useScript = false;
    long m_scriptOffset = 0;
    Step m_finger;
    Step m_previous;
    long m_runFrame = 0;
};

}  // namespace scenetest
