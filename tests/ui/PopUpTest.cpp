#include <gtest/gtest.h>

#include <string>

#include "UISceneFixture.h"
#include "core/ActionExt.h"
#include "core/UIEvents.h"
#include "host/Image.h"
#include "host/Sprite.h"
#include "host/Text.h"
#include "ui/PopUpControl.h"
#include "ui/PopupManager.h"

namespace {

using uitest::SceneWorld;

// The three message boxes of the scene, opened through their UI events.
struct Popups : ::testing::Test {
    SceneWorld s;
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
    for (PopUpControl* box : {g.popupOK, g.popupImageOK, g.popupYesNo}) EXPECT_FALSE(SceneWorld::Shown(box));
}

TEST_F(Popups, OkRunsItsCallbackOnceAndHidesTheBox) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("Saved!"), Yes());
    ASSERT_TRUE(SceneWorld::Shown(g.popupOK));
    EXPECT_EQ(g.popupOK->description->text(), "Saved!");
    s.Tap(*g.popupOkButton);
    s.Tap(*g.popupOkButton);  // the box is gone: nothing is under the finger
    g.popupOkButton->Click();
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(SceneWorld::Shown(g.popupOK));
}

TEST_F(Popups, TheBoxIsHiddenBeforeTheCallbackRuns) {
    bool shownDuringCallback = true;
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("Hi"),
                     UIEvents::Callback([&] { shownDuringCallback = SceneWorld::Shown(g.popupOK); }));
    s.Tap(*g.popupOkButton);
    EXPECT_FALSE(shownDuringCallback);
}

TEST_F(Popups, AnEmptyDescriptionKeepsThePreviousText) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("First"), Yes());
    s.Tap(*g.popupOkButton);
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string(), Yes());
    EXPECT_EQ(g.popupOK->description->text(), "First");
}

TEST_F(Popups, AnOkWithoutACallbackJustCloses) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("Nothing to do"), UIEvents::Callback{});
    s.Tap(*g.popupOkButton);
    EXPECT_FALSE(SceneWorld::Shown(g.popupOK));
}

TEST_F(Popups, YesAndNoEachRunTheirOwnCallback) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_YES_NO, std::string("Rate the game?"), Yes(), No());
    s.Tap(*g.popupNoButton);
    EXPECT_EQ(yes, 0);
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(SceneWorld::Shown(g.popupYesNo));
    ActionExt::Raise(UIEvents::SHOW_POPUP_YES_NO, std::string("Rate the game?"), Yes(), No());
    s.Tap(*g.popupYesButton);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
}

TEST_F(Popups, TheOneAnswerFormLeavesTheSecondCallbackAsItWas) {
    PopUpControl& box = *g.popupYesNo;
    box.Setup("Sure?", Yes(), No());
    box.Setup("Sure?", Yes());
    box.OnNoClick();
    EXPECT_EQ(no, 1);
}

TEST_F(Popups, TheImageBoxShowsTheSpriteOpaqueOrNothingAtAll) {
    host::Sprite sprite("Gift", host::Sprite::Shape::Circle, {1.f, 1.f});
    ActionExt::Raise(UIEvents::SHOW_POPUP_IMAGE_OK, std::string("A new rider joins you!"), &sprite, Yes());
    ASSERT_TRUE(SceneWorld::Shown(g.popupImageOK));
    EXPECT_EQ(g.popupImageOK->image->sprite(), &sprite);
    EXPECT_EQ(g.popupImageOK->image->color(), (host::Color{1.f, 1.f, 1.f, 1.f}));
    s.Tap(*g.popupImageOkButton);
    EXPECT_EQ(yes, 1);

    ActionExt::Raise(UIEvents::SHOW_POPUP_IMAGE_OK, std::string("No picture"),
                     static_cast<const host::Sprite*>(nullptr), Yes());
    EXPECT_EQ(g.popupImageOK->image->sprite(), nullptr);
    EXPECT_EQ(g.popupImageOK->image->color().a, 0.f);
}

TEST_F(Popups, ACallbackMayOpenTheBoxAgain) {
    ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("One"), UIEvents::Callback([this] {
                         ActionExt::Raise(UIEvents::SHOW_POPUP_OK, std::string("Two"), Yes());
                     }));
    s.Tap(*g.popupOkButton);
    ASSERT_TRUE(SceneWorld::Shown(g.popupOK));
    EXPECT_EQ(g.popupOK->description->text(), "Two");
    s.Tap(*g.popupOkButton);
    EXPECT_EQ(yes, 1);
}

}  // namespace
