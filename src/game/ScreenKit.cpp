/*
 * Holds the helpers that the screens share for placing elements, wiring clicks and building a few
 * composite controls. Elements are placed by Centre, relative to the middle of their parent, and
 * created through the kit's UIBuilder. Event handlers are subscribed with an owner, and what they
 * capture has to stay valid for as long as that subscription does.
 */
#include "game/ScreenKit.h"

#include "audio/SoundMgr.h"
#include "audio/SoundToggle.h"
#include "game/GameScene.h"
#include "host/object/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace game {

using host::Vector2;

UILayout ScreenKit::Centre(Vector2 offset, Vector2 size) { return UILayout::At({0.5f, 0.5f}, offset, size); }

// The action is moved into the handler and run on every click, so it must not be empty: calling an
// empty std::function throws.
void ScreenKit::OnClick(host::Button& button, SoundDefine::ID sound, std::function<void()> action) {
    button.onClick.Subscribe(&button, [sound, action = std::move(action)] {
        sound::Play(sound);
        action();
    });
}

SoundToggle& ScreenKit::SoundSwitches(host::GameObject& parent, Vector2 centre, SoundToggle** musicSwitch,
                                      float scale) {
    // Offsets and sizes scale together. At scale 1 the buttons span -290 to -10 and 10 to 290
    // around the centre, a gap of 20; at 0.5 the gap is 10 and the text size 18.
    auto make = [&](const char* name, float dx, bool music, const char* onKey,
                    const char* offKey) -> SoundToggle& {
        host::Text* label = nullptr;
        host::Button& button = ui.Button(
            name, parent, Centre(centre + Vector2{dx * scale, 0.f}, {280.f * scale, 86.f * scale}), blue,
            onKey, {static_cast<int>(36.f * scale), kWhite, host::TextAnchor::MiddleCenter, true}, &label);
        auto& toggle = button.gameObject().AddComponent<SoundToggle>();
        toggle.music = music;
        toggle.label = label;
        toggle.onKey = onKey;
        toggle.offKey = offKey;
        return toggle;
    };
    SoundToggle& sfx = make("SoundSwitch", -150.f, false, "SOUND", "SOUND_OFF");
    SoundToggle& music = make("MusicSwitch", 150.f, true, "MUSIC", "MUSIC_OFF");
    if (musicSwitch) *musicSwitch = &music;
    return sfx;
}

void ScreenKit::HideOn(host::Event<>& event, host::Component& owner, host::GameObject& panel) {
    // Holds a bare pointer, so the panel must live at least as long as the owner's subscription.
    event.Subscribe(&owner, [p = &panel] { p->SetActive(false); });
}

host::Image& ScreenKit::RiderPicture(host::GameObject& parent, Vector2 centre, float diameter, bool happy) {
    // For a diameter of 124, k is 200: the body comes out 124 wide, and the ski 190 by 18, placed
    // 72 below the centre.
    const float k = diameter / 0.62f;  // canvas units per world unit of the rider's sprites
    host::GameObject& holder = ui.Element("Rider", parent, Centre(centre, {diameter, diameter})).gameObject();
    auto part = [&](const char* name, const char* sprite, Vector2 at, Vector2 size) -> host::Image& {
        host::Image& img = ui.Picture(name, holder, Centre(at * k, size * k), scene.SpriteOf(sprite));
        img.SetType(host::Image::Type::Simple);
        return img;
    };
    part("Ski", "RiderSki", {0.f, -0.36f}, {0.95f, 0.09f});
    host::Image& body = part("Body", "RiderBody", {0.f, 0.f}, {0.62f, 0.62f});
    part("Scarf", "RiderScarf", {-0.02f, -0.2f}, {0.5f, 0.13f});
    for (float x : {0.06f, 0.2f})
        part("Eye", happy ? "RiderEyeHappy" : "RiderEye", {x, 0.08f},
             happy ? Vector2{0.13f, 0.08f} : Vector2{0.1f, 0.13f});
    part("Mouth", happy ? "RiderMouthHappy" : "RiderMouthNormal", {0.14f, -0.07f},
         happy ? Vector2{0.2f, 0.1f} : Vector2{0.16f, 0.04f});
    return body;
}

}  // namespace game
