#pragma once

#include <functional>
#include <vector>

#include "host/object/Component.h"

class CharacterProfile;
class ProfileData;
class ScrollViewShopController;
class ShopCharItem;
class TutorialSettings;
namespace host {
class Button;
class GameObject;
class Text;
}  // namespace host

/// The main menu as the character shop: a carousel of the characters with the shown
/// one's price, description and place in the list, the gold and best score, and the
/// previous, next, buy and play buttons. The shown character becomes the profile's
/// current one and is announced with CHARACTER_CHANGED when the menu closes. It also
/// carries the shop's steps of the character-buying tutorial.
class MenuShop : public host::Component {
public:
    std::vector<CharacterProfile*> profilesList;
    /// Parent of the cards; `cardTemplate` builds one card under it at a slot (0 the first
    /// character's place, one card width apart).
    host::GameObject* CharacterGrid = nullptr;
    std::function<ShopCharItem*(host::GameObject& grid, int slot)> cardTemplate;
    ShopCharItem* borderLeft_Character = nullptr;
    ShopCharItem* borderRight_Character = nullptr;
    ScrollViewShopController* scrollViewController = nullptr;
    ProfileData* profileData = nullptr;
    TutorialSettings* tutorialSetting = nullptr;
    host::Text* TextPrice = nullptr;
    /// The price with its coin; hidden for a rider the player owns.
    host::GameObject* PriceGroup = nullptr;
    host::Text* TextDescription = nullptr;
    host::Text* TextCurrentChoose = nullptr;
    host::Text* TextGoldBag = nullptr;
    host::Text* HighScoreTextMM = nullptr;
    host::Button* ButtonBuy = nullptr;
    host::Button* ButtonPlay = nullptr;
    host::Button* ButtonNext = nullptr;
    host::Button* ButtonPrevious = nullptr;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void NextCharacter();
    void PreviousCharacter();
    void BuyCharacter();

    CharacterProfile* chooseProfile() const { return m_chooseProfile; }
    const std::vector<ShopCharItem*>& shopCharList() const { return m_shopCharList; }

private:
    void CreateCards();
    /// The card index of the profile's current character (0 when it is not in the list).
    int SavedIndex() const;
    void Choose(int index);
    void Refresh();
    void RefreshGold();
    void RefreshBestScore();
    void ShopTutorialCheck();
    void SetButtons(bool buy, bool play, bool next, bool previous);

    CharacterProfile* m_chooseProfile = nullptr;
    std::vector<ShopCharItem*> m_shopCharList;
};
