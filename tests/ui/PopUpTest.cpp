/*
 * Opens the scene's message boxes through their UI events, presses their buttons and checks the
 * text, the picture and the callbacks. The fixture hands out callbacks that count the answers, so
 * a test can tell a missing call from a repeated one. Most presses are taps on the screen and so
 * need the box to be showing, while a few calls go straight to a button or box.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "UISceneFixture.h"
#include "core/ActionExt.h"
#include "core/UIEvents.h"
#include "host/ui/Image.h"
#include "host/render/Sprite.h"
#include "host/ui/Text.h"
#include "ui/PopUpControl.h"
#include "ui/PopupManager.h"

namespace {

using uitest::SceneWorld;

// The three message boxes of the scene, opened through their UI events.
struct Popups : ::testing::Test {
    SceneWorld s;
    // Bound to the scene inside s, so it has to be declared after s.
    game::GameScene& g = *s.scene;
    int yes = 0, no = 0;
    UIEvents::Callback Yes() {
        return [this] { ++yes; };
    }
    UIEvents::Callback No() {
        return [this] { ++no; };
    }
};

TEST_F(Popups, AllThreeAreHiddenAtLaunch) {
    for (PopUpControl* box : {g.popups.ok, g.popups.imageOk, g.popups.yesNo})
        EXPECT_FALSE(SceneWorld::Shown(box));
}

TEST_F(Popups, OkRunsItsCallbackOnceAndHidesTheBox) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("Saved!"), Yes());
    ASSERT_TRUE(SceneWorld::Shown(g.popups.ok));
    EXPECT_EQ(g.popups.ok->description->text(), "Saved!");
    s.Tap(*g.popups.okButton);
    s.Tap(*g.popups.okButton);  // the box is gone: nothing is under the finger
    // Click goes straight to the button without needing it under a finger. Three presses in all
    // must still give one call, so a hidden box may not run its callback again.
    g.popups.okButton->Click();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(SceneWorld::Shown(g.popups.ok));
}

TEST_F(Popups, TheBoxIsHiddenBeforeTheCallbackRuns) {
    // Starts as true, so the test also fails if the callback never runs.
    bool shownDuringCallback = true;
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("Hi"),
                     UIEvents::Callback([&] { shownDuringCallback = SceneWorld::Shown(g.popups.ok); }));
    s.Tap(*g.popups.okButton);
    EXPECT_FALSE(shownDuringCallback);
}

TEST_F(Popups, AnEmptyDescriptionKeepsThePreviousText) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("First"), Yes());
    s.Tap(*g.popups.okButton);
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string(), Yes());
    EXPECT_EQ(g.popups.ok->description->text(), "First");
}

// The event hands the text over as a view: the box keeps its own copy, whatever becomes of
// the text it was given, and room made for its text leaves what it shows as it was.
TEST_F(Popups, TheBoxKeepsItsOwnCopyOfTheText) {
    {
        std::string text = "A text that is gone after the raise";
        ActionExt::Raise(UIEvents::SHOW_POPUP_YES_NO, text, Yes(), No());
        // The new characters take the place of the old ones at the same length, so a box that had
        // kept only a view would now show '#' signs. The end of the block then destroys the string
        // altogether.
        text.assign(text.size(), '#');
    }
    EXPECT_EQ(g.popups.yesNo->description->text(), "A text that is gone after the raise");

    g.popups.yesNo->ReserveDescription(400);
    EXPECT_EQ(g.popups.yesNo->description->text(), "A text that is gone after the raise");
    EXPECT_GE(g.popups.yesNo->description->text().capacity(), 400u);
    s.Tap(*g.popups.noButton);
    // These 300 characters fit into the room for 400 reserved above. The box was closed with No in
    // between, which is the one call counted at the end.
    const std::string longer(300, 'w');
    ActionExt::Raise(UIEvents::SHOW_POPUP_YES_NO, std::string_view(longer), Yes(), No());
    EXPECT_EQ(g.popups.yesNo->description->text(), longer);
    EXPECT_EQ(no, 1);
}

TEST_F(Popups, AnOkWithoutACallbackJustCloses) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("Nothing to do"), UIEvents::Callback{});
    s.Tap(*g.popups.okButton);
    EXPECT_FALSE(SceneWorld::Shown(g.popups.ok));
}

TEST_F(Popups, YesAndNoEachRunTheirOwnCallback) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_YES_NO, std::string("Rate the game?"), Yes(), No());
    s.Tap(*g.popups.noButton);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(SceneWorld::Shown(g.popups.yesNo));
    // Opened a second time so that both answers are tried on the same box. After the Yes tap the
    // No count must still be 1, which shows that closing with one answer does not run the other.
    ActionExt::Raise(UIEvents::SHOW_POPUP_YES_NO, std::string("Rate the game?"), Yes(), No());
    s.Tap(*g.popups.yesButton);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
}

TEST_F(Popups, TheOneAnswerFormLeavesTheSecondCallbackAsItWas) {
    PopUpControl& box = *g.popups.yesNo;
    box.Setup("Sure?", Yes(), No());
    // Without a third argument the earlier No callback stays in place, so the click below still
    // runs it. Whoever reuses the box in this form must reckon with a callback left over from the
    // previous Setup.
    box.Setup("Sure?", Yes());
    box.OnNoClick();
    EXPECT_EQ(no, 1);
}

TEST_F(Popups, TheImageBoxShowsTheSpriteOpaqueOrNothingAtAll) {
    host::Sprite sprite("Gift", host::Sprite::Shape::Circle, {1.f, 1.f});
    ActionExt::Raise(UIEvents::SHOW_POPUP_IMAGE_OK, std::string("A new rider joins you!"), &sprite, Yes());
    ASSERT_TRUE(SceneWorld::Shown(g.popups.imageOk));
    // Compared by address: the box must show this very sprite object.
    EXPECT_EQ(g.popups.imageOk->image->sprite(), &sprite);
    EXPECT_EQ(g.popups.imageOk->image->color(), (host::Color{1.f, 1.f, 1.f, 1.f}));
    s.Tap(*g.popups.imageOkButton);
    EXPECT_EQ(yes, 1);

    // The cast gives the null pointer the sprite type the event passes on. The image was opaque
    // after the first raise, so the alpha of 0 checked below has to be set by this one.
    ActionExt::Raise(UIEvents::SHOW_POPUP_IMAGE_OK, std::string("No picture"),
                     static_cast<const host::Sprite*>(nullptr), Yes());
    EXPECT_EQ(g.popups.imageOk->image->sprite(), nullptr);
    EXPECT_EQ(g.popups.imageOk->image->color().a, 0.f);
}

TEST_F(Popups, ACallbackMayOpenTheBoxAgain) {
    // The callback raises the same event while the box is still handling the tap. This works
    // because the box is hidden before its callback runs; hiding it afterwards would close the
    // message "Two" at once. The inner raise also sets a new callback while the old one is
    // running, and that new one must wait for the second tap.
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("One"), UIEvents::Callback([this] {
                         ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("Two"), Yes());
                     }));
    s.Tap(*g.popups.okButton);
    ASSERT_TRUE(SceneWorld::Shown(g.popups.ok));
    EXPECT_EQ(g.popups.ok->description->text(), "Two");
    s.Tap(*g.popups.okButton);
    EXPECT_EQ(yes, 1);
}

}  // namespace
