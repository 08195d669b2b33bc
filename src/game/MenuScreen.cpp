/*
 * Builds the main menu with its character shop and, when enabled, a cheat panel. Build lays out
 * the widgets, hands them to the shop component, and connects the buttons to the shop and the game
 * manager. The two border cards of the carousel are made at once, while the character cards come
 * from a callback given to the shop. Choosing a character reaches the scene through an event, and
 * the start of a game, however triggered, hides the menu.
 */
#include "game/MenuScreen.h"

#include <algorithm>
#include <functional>

#include "character/CharacterProfile.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "game/GameScene.h"
#include "game/ScreenKit.h"
#include "host/object/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Text.h"
#include "ui/CheatMenu.h"
#include "ui/MenuMain.h"
#include "ui/MenuShop.h"
#include "ui/ScreenTransition.h"
#include "ui/ScrollViewShopController.h"
#include "ui/ShopCharItem.h"
#include "ui/UIManager.h"

namespace game {

namespace {
using Anchor = host::TextAnchor;
using host::Vector2;

constexpr float kCardStep = 380.f;  // one card of the carousel, and the view's width
constexpr float kCardHeight = 300.f;
constexpr float kPictureScale = 300.f;  // canvas units per world unit of a character's sprites

// One card at `slot` of the carousel's content: a frame, the character's picture (child 0)
// and the lock (child 1).
ShopCharItem& MakeCard(GameScene& scene, UIBuilder& ui, host::GameObject& grid, int slot) {
    // The position is the middle of the slot: 190 for slot 0, 950 for slot 2, and -190 for slot
    // -1, which lies before the content's left edge. The frame is 330 wide in a step of 380,
    // leaving 50 between cards.
    host::Image& frame = ui.Picture(
        "ShopCharItem", grid,
        UILayout::At({0.f, 0.5f}, {(slot + 0.5f) * kCardStep, 0.f}, {kCardStep - 50.f, kCardHeight}),
        scene.SpriteOf("UICard"));
    host::GameObject& card = frame.gameObject();
    auto& item = card.AddComponent<ShopCharItem>();
    item.pictureScale = kPictureScale;
    // The picture has to be created before the lock, since creation order sets the child indices
    // given above.
    host::GameObject& picture =
        ui.Element("Picture", card, ScreenKit::Centre({0.f, 10.f}, {240.f, 240.f})).gameObject();
    // Places one piece of the character, converting world units to canvas units: a body 0.62 wide
    // becomes 186. Each piece also goes into the item's list, and pieces added later are drawn
    // over earlier ones, so the board comes first and the face last.
    auto part = [&](const char* name, const char* sprite, Vector2 at, Vector2 size) -> host::Image& {
        host::Image& img =
            ui.Picture(name, picture, ScreenKit::Centre(at * kPictureScale, size * kPictureScale),
                       scene.SpriteOf(sprite));
        img.SetType(host::Image::Type::Simple);
        item.parts.push_back(&img);
        return img;
    };
    // Board, body and scarf get named pointers besides their place in the list. The eyes and mouth
    // can be reached only through the list.
    item.board = &part("Board", "RiderSki", {0.f, -0.36f}, {0.95f, 0.09f});
    item.body = &part("Body", "RiderBody", {0.f, 0.f}, {0.62f, 0.62f});
    item.scarf = &part("Scarf", "RiderScarf", {-0.02f, -0.2f}, {0.5f, 0.13f});
    for (float x : {0.06f, 0.2f}) part("Eye", "RiderEye", {x, 0.08f}, {0.1f, 0.13f});
    part("Mouth", "RiderMouthNormal", {0.14f, -0.07f}, {0.16f, 0.04f});
    host::GameObject& lock =
        ui.Element("Lock", card, ScreenKit::Centre({95.f, 95.f}, {80.f, 90.f})).gameObject();
    ui.Picture("Shackle", lock, ScreenKit::Centre({0.f, 18.f}, {44.f, 44.f}), scene.SpriteOf("UILockShackle"))
        .SetType(host::Image::Type::Simple);
    ui.Picture("Body", lock, ScreenKit::Centre({0.f, -12.f}, {64.f, 50.f}), scene.SpriteOf("UILockBody"))
        .SetType(host::Image::Type::Simple);
    return item;
}
// The developer's cheat panel behind a small button in the corner; both hidden unless
// content or the scene's options enable them.
CheatMenu& CheatPanel(ScreenKit& kit, host::GameObject& menu) {
    UIBuilder& ui = kit.ui;
    host::GameObject& cheats = ui.Element("Cheats", menu, UILayout::Fill()).gameObject();
    auto& define = cheats.AddComponent<CheatDefine>();
    // Either switch is enough to enable the cheats. The value is read once, when the menu is
    // built.
    define.enabled = kit.scene.options.cheats || kit.scene.content.uiSetting.CheatPanel;
    const UITextStyle style{28, kWhite, Anchor::MiddleCenter, true};
    host::Button& open =
        ui.Button("CheatButton", cheats, UILayout::At({0.f, 0.f}, {110.f, 50.f}, {180.f, 70.f}), kit.grey,
                  "CHEATS", style);
    host::GameObject& panel =
        ui.Picture("CheatPanel", cheats, kit.Centre({0.f, 20.f}, {760.f, 560.f}), kit.panel, kNavy)
            .gameObject();
    // The button handlers below keep this raw pointer. The component sits on the panel, which is
    // under the same menu as the buttons.
    CheatMenu* menuActions = &panel.AddComponent<CheatMenu>();
    struct Entry {
        const char* key;
        std::function<void()> action;
    };
    // The key serves as both the button's object name and its caption. The array is local, so each
    // action is handed to its button before this function returns.
    const Entry entries[] = {
        {"CHEAT_GOLD", [menuActions] { menuActions->IncreaseGold(); }},
        {"CHEAT_CLEAR_INVENTORY", [menuActions] { menuActions->ClearInventory(); }},
        {"CHEAT_RESET_TUTORIAL", [menuActions] { menuActions->ResetTutorial(); }},
        {"CHEAT_RESET_PROFILE", [menuActions] { menuActions->ResetProfile(); }},
        {"CHEAT_UNLIMITED_FUEL", [menuActions] { menuActions->UnlimitedEnergy(); }},
        {"CHEAT_MUSIC_ON", [menuActions] { menuActions->EnableMusic(true); }},
        {"CHEAT_MUSIC_OFF", [menuActions] { menuActions->EnableMusic(false); }},
        {"CHEAT_SFX_ON", [menuActions] { menuActions->EnableSFX(true); }},
        {"CHEAT_SFX_OFF", [menuActions] { menuActions->EnableSFX(false); }},
        {"CHEAT_PHONE_RES", [menuActions] { menuActions->SetIPhoneXRes(); }},
    };
    int i = 0;
    for (const Entry& e : entries) {
        // Two columns, filled row by row: entry 0 lands at (-180, 200), entry 1 at (180, 200) and
        // entry 9 at (180, -200). The panel reaches down to -280 from its centre, so an eleventh
        // entry, at -300, would fall outside it.
        const float x = (i % 2 == 0) ? -180.f : 180.f, y = 200.f - static_cast<float>(i / 2) * 100.f;
        host::Button& b = ui.Button(e.key, panel, kit.Centre({x, y}, {330.f, 80.f}), kit.blue, e.key, style);
        ScreenKit::OnClick(b, SoundDefine::ID::UI_BUTTON_OK, e.action);
        ++i;
    }
    panel.SetActive(false);
    // The opening button is beside the panel and not inside it, so it can still be clicked while
    // the panel is hidden.
    ScreenKit::OnClick(open, SoundDefine::ID::UI_BUTTON_OK, [menuActions] { menuActions->SwitchState(); });
    return *menuActions;
}
}  // namespace

// The scene's game manager and UI manager must be set before this call: the first is copied into
// the play button's handler, the second is written to at the end.
MenuScreen MenuScreen::Build(ScreenKit& kit) {
    UIBuilder& ui = kit.ui;
    GameScene& scene = kit.scene;
    GameManager* gm = scene.gameManager;
    MenuScreen s;
    host::GameObject& menu = ui.Element("MenuMain", kit.root, UILayout::Fill()).gameObject();
    s.object = &menu;
    // Made first, so that everything else in the menu is drawn over it.
    ui.Backdrop(menu, kit.backdrop, {1.f, 1.f, 1.f, 0.45f});
    // The title sits right of the sound switches, which take the top left corner.
    ui.LocalizedLabel("Title", menu, kit.Centre({40.f, 300.f}, {460.f, 100.f}), "GAME_TITLE",
                      {72, kWhite, Anchor::MiddleCenter, true});

    // Gold at the top right (the about button keeps the bottom right), best score under the title.
    host::GameObject& goldPill =
        ui.Picture("GoldBag", menu, UILayout::At({1.f, 1.f}, {-24.f, -24.f}, {240.f, 78.f}), kit.pill)
            .gameObject();
    ui.Picture("Coin", goldPill, UILayout::At({0.f, 0.5f}, {40.f, 0.f}, {50.f, 50.f}), scene.SpriteOf("Coin"))
        .SetType(host::Image::Type::Simple);
    host::Text& goldText =
        ui.Label("Amount", goldPill, {{0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {30.f, 0.f}, {-80.f, 0.f}}, "0",
                 {40, kWhite, Anchor::MiddleCenter, true});
    ui.LocalizedLabel("BestCaption", menu, kit.Centre({-115.f, 232.f}, {200.f, 44.f}), "BEST",
                      {32, kWhite, Anchor::MiddleRight, true});
    host::Text& bestText = ui.Label("Best", menu, kit.Centre({115.f, 232.f}, {200.f, 44.f}), "0m",
                                    {36, kWhite, Anchor::MiddleLeft, true});

    // The carousel: a view one card wide, its content holding every card side by side.
    host::RectTransform& view =
        ui.Element("Carousel", menu, kit.Centre({0.f, 40.f}, {kCardStep, kCardHeight}));
    // The content is as wide as all the cards together: 1520 for four characters. With no
    // characters it still gets the width of one card, so the scroll view never has empty content.
    // It is anchored and pivoted on the left, which puts slot 0 at its start.
    host::RectTransform& grid =
        ui.Element("CharacterGrid", view.gameObject(),
                   {{0.f, 0.5f},
                    {0.f, 0.5f},
                    {0.f, 0.5f},
                    {0.f, 0.f},
                    {kCardStep * static_cast<float>(std::max<size_t>(scene.content.characters.size(), 1)),
                     kCardHeight}});
    s.carouselView = &view.gameObject().AddComponent<host::ScrollRect>();
    s.carouselView->SetContent(&grid);
    // Leaves sideways scrolling only, along the row of cards.
    s.carouselView->SetVertical(false);
    s.carousel = &view.gameObject().AddComponent<ScrollViewShopController>();
    s.carousel->scrollView = s.carouselView;
    s.carousel->ContentGrid = &grid;

    host::Text& counter = ui.Label("CurrentChoose", menu, kit.Centre({0.f, -125.f}, {300.f, 40.f}), "",
                                   {30, kWhite, Anchor::MiddleCenter, true});
    host::GameObject& priceRow =
        ui.Element("Price", menu, kit.Centre({0.f, -168.f}, {260.f, 50.f})).gameObject();
    ui.Picture("Coin", priceRow, UILayout::At({0.5f, 0.5f}, {-55.f, 0.f}, {40.f, 40.f}),
               scene.SpriteOf("Coin"))
        .SetType(host::Image::Type::Simple);
    host::Text& priceText =
        ui.Label("Amount", priceRow, UILayout::At({0.5f, 0.5f}, {35.f, 0.f}, {140.f, 50.f}), "",
                 {40, kWhite, Anchor::MiddleLeft, true});
    host::Text& description = ui.Label("Description", menu, kit.Centre({0.f, -215.f}, {1000.f, 44.f}), "",
                                       {30, kWhite, Anchor::MiddleCenter, false});

    const UITextStyle arrowStyle{36, kWhite, Anchor::MiddleCenter, true};
    s.previousButton = &ui.Button("PreviousButton", menu, kit.Centre({-400.f, 40.f}, {230.f, 100.f}),
                                  kit.blue, "PREVIOUS", arrowStyle);
    s.nextButton = &ui.Button("NextButton", menu, kit.Centre({400.f, 40.f}, {230.f, 100.f}), kit.blue, "NEXT",
                              arrowStyle);
    s.buyButton = &ui.Button("BuyButton", menu, kit.Centre({0.f, -305.f}, {360.f, 110.f}), kit.green, "BUY",
                             {56, kWhite, Anchor::MiddleCenter, true});
    // Buy and play fill the same rectangle, so they are alternatives: if both were active, play
    // would be drawn over buy. The shop gets both pointers further down.
    s.playButton = &ui.Button("PlayButton", menu, kit.Centre({0.f, -305.f}, {360.f, 110.f}), kit.orange,
                              "PLAY", {64, kInk, Anchor::MiddleCenter, true});
    // One call makes both switches: the sound switch is returned and the music switch comes back
    // through the pointer argument.
    s.soundSwitch = &kit.SoundSwitches(menu, {-420.f, 318.f}, &s.musicSwitch, 0.7f);

    s.menuMain = &menu.AddComponent<MenuMain>();
    // The menu does not move: hidden, it fades out over what comes next.
    menu.AddComponent<ScreenTransition>().fromOffset = {0.f, 0.f};
    MenuShop* shop = s.shop = &menu.AddComponent<MenuShop>();
    // The shop borrows the profiles; the scene's content keeps owning them. Their order here
    // should match the slot numbers of the cards.
    for (auto& c : scene.content.characters) shop->profilesList.push_back(c.get());
    shop->CharacterGrid = &grid.gameObject();
    // Cards are made when the shop opens; the scene outlives the shop.
    shop->cardTemplate = [sc = &scene](host::GameObject& g, int slot) {
        // A fresh builder is made on each call and only the scene is captured, because the kit and
        // its builder are borrowed for the duration of Build.
        UIBuilder cards(sc->World());
        return &MakeCard(*sc, cards, g, slot);
    };
    // Two extra cards lie just outside the content, one before the first character and one after
    // the last. With four characters they are slots -1 and 4, centred at -190 and 1710. Because
    // they are made now, they come before the character cards among the grid's children.
    shop->borderLeft_Character = &MakeCard(scene, ui, grid.gameObject(), -1);
    shop->borderRight_Character =
        &MakeCard(scene, ui, grid.gameObject(), static_cast<int>(scene.content.characters.size()));
    shop->scrollViewController = s.carousel;
    shop->profileData = &scene.profileData;
    shop->tutorialSetting = &scene.content.tutorialSettings;
    shop->TextPrice = &priceText;
    shop->PriceGroup = &priceRow;
    shop->TextDescription = &description;
    shop->TextCurrentChoose = &counter;
    shop->TextGoldBag = &goldText;
    shop->HighScoreTextMM = &bestText;
    shop->ButtonBuy = s.buyButton;
    shop->ButtonPlay = s.playButton;
    shop->ButtonNext = s.nextButton;
    shop->ButtonPrevious = s.previousButton;
    // The handlers capture copies of the pointers, not references to locals, so they remain usable
    // after Build returns.
    kit.OnClick(*s.playButton, SoundDefine::ID::UI_BUTTON_PLAY, [gm] { gm->StartGame(); });
    kit.OnClick(*s.buyButton, SoundDefine::ID::UI_BUTTON_BUY, [shop] { shop->BuyCharacter(); });
    kit.OnClick(*s.nextButton, SoundDefine::ID::UI_BUTTON_OK, [shop] { shop->NextCharacter(); });
    kit.OnClick(*s.previousButton, SoundDefine::ID::UI_BUTTON_OK, [shop] { shop->PreviousCharacter(); });
    // Keeps the scene's current character in step with the event, whichever code raises it. The
    // handler stores only the pointer, so the profile has to stay alive while it is current.
    GameEvents::CHARACTER_CHANGED.Subscribe(shop,
                                            [sc = &scene](CharacterProfile* p) { sc->currentCharacter = p; });

    // Added after the other widgets, so the cheat button and panel are drawn on top of them.
    s.cheats = &CheatPanel(kit, menu);

    // However a run is started (play, the launch starter, tools), the menu makes way.
    kit.HideOn(GameEvents::GAME_START, *s.menuMain, menu);
    scene.uiManager->MenuMain = &menu;
    return s;
}

}  // namespace game
