#pragma once

#include <functional>

#include "audio/SoundDefine.h"
#include "host/object/Event.h"
#include "host/object/Vector.h"
#include "host/render/TextAnchor.h"
#include "ui/UIBuilder.h"

namespace host {
class AnimatorLibrary;
class Button;
class Component;
class GameObject;
class Image;
class Sprite;
class World;
}  // namespace host

class SoundToggle;

namespace game {

class GameScene;

// The interface's palette and text styles, shared by every screen.
inline constexpr host::Color kNavy{0.106f, 0.165f, 0.286f, 1.f};
inline constexpr host::Color kInk{0.33f, 0.16f, 0.f, 1.f};  // labels on the orange buttons
inline constexpr host::Color kWhite{1.f, 1.f, 1.f, 1.f};
inline constexpr host::Color kShade{1.f, 1.f, 1.f, 0.62f};  // the dark backdrop behind panels

inline const UITextStyle kButtonOnOrange{48, kInk, host::TextAnchor::MiddleCenter, true};
inline const UITextStyle kButtonOnColour{44, kWhite, host::TextAnchor::MiddleCenter, true};
inline const UITextStyle kPanelTitle{64, kNavy, host::TextAnchor::MiddleCenter, true};
inline const UITextStyle kPanelBody{34, kNavy, host::TextAnchor::MiddleCenter, false};

/// What every screen builder works with: the scene it wires into, the element builder, the
/// canvas root the screens hang under and the pictures most screens use.
struct ScreenKit {
    GameScene& scene;
    host::World& world;
    UIBuilder& ui;
    host::AnimatorLibrary& animators;
    host::GameObject& root;
    const host::Sprite* backdrop;
    const host::Sprite* panel;
    const host::Sprite* orange;
    const host::Sprite* green;
    const host::Sprite* blue;
    const host::Sprite* grey;
    const host::Sprite* pill;

    /// A layout centred on the parent, moved by `offset`.
    static UILayout Centre(host::Vector2 offset, host::Vector2 size);
    /// A click plays the control's sound, then does its job.
    static void OnClick(host::Button& button, SoundDefine::ID sound, std::function<void()> action);
    /// The player's effects and music switches, side by side around `centre` of `parent`.
    /// Returns the effects switch; `musicSwitch` receives the other. `scale` shrinks both
    /// (size, gap and text) where the screen has less room.
    SoundToggle& SoundSwitches(host::GameObject& parent, host::Vector2 centre,
                               SoundToggle** musicSwitch = nullptr, float scale = 1.f);
    /// Hides a panel whenever `event` is raised; the subscription lives as long as `owner`.
    static void HideOn(host::Event<>& event, host::Component& owner, host::GameObject& panel);
    /// The rider drawn from its parts, as the world shows it; returns the body picture.
    /// `diameter` is the body's size in canvas units.
    host::Image& RiderPicture(host::GameObject& parent, host::Vector2 centre, float diameter, bool happy);
};

}  // namespace game
