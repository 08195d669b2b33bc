/*
 * Fills one shop card from a profile: pictures first, then one tint for owned or not, which the
 * body and scarf colours are multiplied by.
 */
#include "ui/ShopCharItem.h"

#include "character/CharacterProfile.h"
#include "host/object/GameObject.h"
#include "host/render/Sprite.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "progress/InventoryManager.h"

namespace {
void ShowSprite(host::Image* img, const host::Sprite* sprite, float scale) {
    if (!img || !sprite) return;
    img->SetSprite(sprite);
    // The rectangle follows the sprite: 2 by 3 units at scale 100 become 200 by 300 canvas units.
    if (auto* rt = img->GetComponent<host::RectTransform>()) rt->SetSizeDelta(sprite->size() * scale);
}
host::Color Times(host::Color a, host::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

void ShopCharItem::UpdateData(CharacterProfile* profile) {
    m_profile = profile;
    if (!profile) return;
    ShowSprite(body, profile->SelectExpression(CharacterExpression::NORMAL), pictureScale);
    ShowSprite(board, profile->boardSprite, pictureScale);
    const bool owned = InventoryManager::Instance && InventoryManager::Instance->IsCharacterInBag(*profile);
    const auto& children = gameObject().children();
    if (children.size() > 1) children[1]->SetActive(!owned);
    const host::Color tint = owned ? host::Color{1.f, 1.f, 1.f, 1.f} : host::Color{0.5f, 0.5f, 0.5f, 1.f};
    for (host::Image* part : parts)
        if (part) part->SetColor(tint);
    // Must come after the loop, which would overwrite it with the plain tint. A BodyColor red of
    // 0.8 on a card not owned gives 0.8 * 0.5 = 0.4.
    if (body && !profile->bodySprite) body->SetColor(Times(profile->BodyColor, tint));
    if (scarf) scarf->SetColor(Times(profile->ScarfColor, tint));
}
