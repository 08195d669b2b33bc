#pragma once

#include "host/object/Component.h"

class InGameData;
class ProfileData;
class GameSetting;
class TrackingData;
namespace host {
class Button;
class GameObject;
class Text;
}  // namespace host

/// The game-over panel: the run's score, the best score, the coins of the run, and a
/// restart button held back once so that the shop tutorial can start.
class MenuResult : public host::Component {
public:
    host::Text* ScoreText = nullptr;
    host::Text* HighScoreText = nullptr;
    host::Text* GameOverText = nullptr;
    host::Text* txt_GoldBagEarned = nullptr;
    host::Text* RestartButtonText = nullptr;
    host::Button* ButtonHome = nullptr;
    host::Button* ButtonRestart = nullptr;
    host::GameObject* GoldBagEarned = nullptr;
    host::GameObject* MC_Image = nullptr;
    host::GameObject* MC_Image_Highscore = nullptr;

    InGameData* inGameData = nullptr;
    ProfileData* profileData = nullptr;
    GameSetting* gameSetting = nullptr;
    TrackingData* trackingData = nullptr;

    void OnEnable() override;

    void SetText();
    /// Home button.
    void BackHome();

private:
    bool RestartAllowed() const;
};
