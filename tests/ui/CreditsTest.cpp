/*
 * Opens the credits by tapping through the assembled scene and compares the blocks CreditsLoader
 * built with the localized texts. Blocks turns the container's children into plain pairs of look
 * and text, so a whole list is compared at once, order included. The rolling is checked by running
 * frames between two readings of the position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UISceneFixture.h"
#include "host/platform/Device.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "ui/CreditsLoader.h"
#include "ui/Localization.h"

namespace {

using uitest::SceneWorld;

SceneWorld::Seed Consented() {
    SceneWorld::Seed seed;
    seed.consented = true;
    return seed;
}

struct Block {
    std::string look;
    std::string text;
    bool operator==(const Block&) const = default;
};

// Child 0 is skipped because it is not one of the built blocks. Destroyed children are passed over
// as they can still be in the list until a later frame. The look is the object's name up to the
// first '(', or the whole name if there is none.
std::vector<Block> Blocks(const CreditsLoader& c) {
    std::vector<Block> out;
    const auto& children = c.container->gameObject().children();
    for (size_t i = 1; i < children.size(); ++i) {
        if (children[i]->destroyed()) continue;
        const std::string name = children[i]->name();
        out.push_back({name.substr(0, name.find('(')), children[i]->GetComponent<host::Text>()->text()});
    }
    return out;
}

TEST(CreditsTest, TheAboutScreenListsTheNumberedTextsInTheirLooksAndRebuildsEachTime) {
    SceneWorld s(Consented());
    game::GameScene& g = *s.scene;
    ASSERT_TRUE(SceneWorld::Shown(g.credits.openButton));
    s.Tap(*g.credits.openButton);
    ASSERT_TRUE(SceneWorld::Shown(g.credits.object));
    CreditsLoader& c = *g.credits.loader;
    const Localization& loc = Localization::Instance();
    auto text = [&](int i) { return loc.GetString("UI_ABOUT_" + std::to_string(i)); };
    std::string version = loc.GetString("UI_ABOUT_VERSION");
    // The text must contain {0}: if find came back empty-handed, replace would throw.
    version.replace(version.find("{0}"), 3, s.world.Get<host::Device>().version());
    // With the first alternating key at 3: key 1 content, key 2 title, then title, content, ...
    const std::vector<Block> expected = {{"Content", version + "\n\n"},     {"Content", text(1) + "\n"},
                                         {"Title", text(2) + "\n"},         {"Title", text(3)},
                                         {"Content", text(4) + "\n"},       {"Title", text(5)},
                                         {"Content", text(6) + "\n"},       {"Content", ""}};
    ASSERT_FALSE(loc.HasString("UI_ABOUT_7")) << "the shipped credits end at 6";
    EXPECT_EQ(Blocks(c), expected);
    const float rolled = c.curPos().y;
    s.Frames(30);  // half a second rolling up
    // At 200 units a second, 30 frames of a sixtieth each come to 100 units.
    EXPECT_NEAR(c.curPos().y - rolled, 200.f * 30.f / 60.f, 0.01f);
    EXPECT_EQ(c.container->offsetMax().y, c.curPos().y);
    // Leaving and coming back builds the list afresh from the top.
    s.Tap(*g.credits.backButton);
    EXPECT_FALSE(SceneWorld::Shown(g.credits.object));
    s.Tap(*g.credits.openButton);
    EXPECT_EQ(Blocks(c), expected);
    EXPECT_LT(c.container->offsetMax().y, 10.f) << "back at the top: only the tap's frames rolled";
    // This frame lets the destroyed blocks leave the child list. What remains is the 8 expected
    // blocks and the skipped first child, 9 in all.
    s.Frame();
    EXPECT_EQ(c.container->gameObject().children().size(), expected.size() + 1) << "the old blocks are gone";
}

TEST(CreditsTest, WithoutTheFirstNumberedTextOnlyTheVersionLineAndAnEmptyBlockShow) {
    SceneWorld s(Consented());
    game::GameScene& g = *s.scene;
    Localization::DestroyInstance();  // no texts at all: every key reads as itself
    s.Tap(*g.credits.openButton);
    // The key standing in for the version text has no {0}, so the loader must also cope with a
    // line that has no place for the version.
    const std::vector<Block> expected = {{"Content", "UI_ABOUT_VERSION\n\n"}, {"Content", ""}};
    EXPECT_EQ(Blocks(*g.credits.loader), expected);
}

}  // namespace
