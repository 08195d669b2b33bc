#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/render/ColorGradient.h"
#include "host/object/Component.h"
#include "host/object/Routine.h"

class InGameData;
namespace host {
class Animator;
class Button;
class Slider;
class Text;
}  // namespace host

/// Colour of the HUD's warning banner.
enum class ColorWarning : int32_t { RED = 0, BLUE = 1 };

/// The run's heads-up display: distance score, super-mode gauge, pause button and a
/// large warning banner with an optional countdown that events use to announce themselves.
class InGameHUD : public host::Component {
public:
    static inline InGameHUD* Instance = nullptr;
    /// The super gauge is full at this much energy.
    static constexpr float kSuperModeMax = 12.f;

    InGameData* inGameData = nullptr;
    host::Text* scoreText = nullptr;
    host::Text* warningText = nullptr;
    host::ColorGradient warningTextRed =
        host::ColorGradient::Vertical("WarningRed", {1.f, 0.86f, 0.3f, 1.f}, {0.92f, 0.16f, 0.12f, 1.f});
    host::ColorGradient warningTextBlue =
        host::ColorGradient::Vertical("WarningBlue", {0.78f, 0.98f, 1.f, 1.f}, {0.12f, 0.45f, 0.95f, 1.f});
    host::Text* countDownText = nullptr;
    host::Animator* warningAnimator = nullptr;
    host::Slider* barSuper = nullptr;
    host::Button* PauseButton = nullptr;

    /// Publishes Instance, subscribes, then hides its own object (the screen switcher shows it).
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    void OnShowPauseButton(bool isShow);
    /// Shows `text` for `duration` seconds; with `numberCountDown` > 0 the last
    /// `durationCount` seconds count down from that number.
    /// `text` is moved into the banner: a text made for the call is not copied.
    void ShowTextWarning(std::string_view text, float duration, int numberCountDown, float durationCount,
                         ColorWarning color);
    void DisableWarningText();

private:
    host::Routine WarningRoutine(float duration, int numberCountDown, float durationCount);

    int m_shownScore = -1;
    // The text of the banner being started; the routine moves it into the banner.
};
