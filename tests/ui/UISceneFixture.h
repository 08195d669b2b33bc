#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/GameManager.h"
#include "game/GameScene.h"
#include "host/ui/Button.h"
#include "host/platform/Device.h"
#include "host/object/GameObject.h"
#include "host/platform/Input.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/ui/RectTransform.h"
#include "host/object/World.h"
#include "tutorial/TutorialManager.h"
#include "ui/FuelBar.h"
#include "ui/InGameHUD.h"
#include "ui/MCHeightIndicator.h"
#include "ui/MenuConsent.h"
#include "ui/MenuMain.h"
#include "ui/MenuResult.h"
#include "ui/PausePopup.h"
#include "ui/PopUpControl.h"
#include "ui/PopupManager.h"
#include "ui/SoftcurrencyText.h"
#include "ui/TriggerPauseGame.h"
#include "ui/UIManager.h"

namespace uitest {

/// The whole game scene on the headless defaults (1280 x 720, store in memory), driven
/// one 1/60 s frame at a time. Prefs can be seeded before the scene is built.
class SceneWorld {
public:
    static constexpr float kFrame = 1.f / 60.f;

    struct Seed {
        /// Consent was given for the running version (the gate lets the game go on).
        bool consented = false;
        /// Or consent recorded for another version ("" stores nothing).
        std::string consentVersion;
        /// The guided runs are done: nothing starts a run by itself, runs are free play.
        bool firstTutorialDone = true;
        /// A store file to launch on (kept between launches); "" keeps the store in memory.
        std::string prefsFile;
        /// Or a store of the test's own making.
        std::function<std::unique_ptr<host::PrefsBackend>()> backend;
        /// How the scene is built (the simulator's scene leaves the looks out).
        game::SceneOptions options;
    };

    SceneWorld() : SceneWorld(Seed{}) {}
    explicit SceneWorld(const Seed& seed) : m_logWasOn(host::Log::Enabled()) {
        auto& prefs = world.Get<host::PlayerPrefs>();
        if (!seed.prefsFile.empty()) prefs.OpenFile(seed.prefsFile);
        if (seed.backend) prefs.SetBackend(seed.backend());
        if (seed.consented)
            prefs.SetString("ConsentVersion", world.Get<host::Device>().version());
        else if (!seed.consentVersion.empty())
            prefs.SetString("ConsentVersion", seed.consentVersion);
        if (seed.firstTutorialDone) prefs.SetString(TutorialManager::kSaveKey, TutorialManager::kGuidedRunsDoneSave);
        scene = &world.Get<game::GameScene>();
        scene->Build(seed.options);
        Frame();  // the scene's first frame: the consent gate decides
    }
    ~SceneWorld() { host::Log::SetEnabled(m_logWasOn); }
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    void Frame(host::InputFrame in = {}) {
        world.Get<host::Input>().Feed(in);
        world.RunFrame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    /// A finger press and release over the middle of a control, as a player taps it.
    void Tap(const host::Button& button) {
        host::Vector2 at = button.GetComponent<host::RectTransform>()->screenRect().center();
        host::InputFrame down;
        down.touches.push_back({0, at, host::TouchPhase::Began});
        down.buttonHeld = true;
        down.pointer = at;
        Frame(down);
        host::InputFrame up;
        up.touches.push_back({0, at, host::TouchPhase::Ended});
        up.pointer = at;
        Frame(up);
    }
    /// Starts a run as the play button does and lets its first frame run.
    void StartRun() {
        scene->gameManager->StartGame();
        Frame();
    }
    static bool Shown(const host::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static bool Shown(const host::GameObject* o) { return o && o->activeInHierarchy(); }

    host::World world;
    game::GameScene* scene = nullptr;

private:
    bool m_logWasOn;
};

}  // namespace uitest
