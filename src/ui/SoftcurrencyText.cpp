/*
 * Writes the inventory's total gold into the text on its own object, on enabling and on each coin
 * or gold event. The total is read afresh each time, so the dropped amount is ignored.
 */
#include "ui/SoftcurrencyText.h"

#include <string>

#include "core/GameEvents.h"
#include "host/render/Animator.h"
#include "host/ui/Text.h"
#include "progress/InventoryManager.h"

void SoftcurrencyText::Awake() {
    coinText = GetComponent<host::Text>();
    GameEvents::COIN_DROP.Subscribe(this, &SoftcurrencyText::OnCoinDrop);
    GameEvents::GOLD_CHANGE.Subscribe(this, &SoftcurrencyText::UpdateText);
}

void SoftcurrencyText::OnEnable() {
    if (InventoryManager::Instance) UpdateText();
}

void SoftcurrencyText::OnCoinDrop(int /*coinDrop*/) {
    if (scAnimator) scAnimator->SetTrigger("Collect");
    UpdateText();
}

void SoftcurrencyText::UpdateText() {
    if (!coinText) return;
    InventoryManager* inv = InventoryManager::Instance;
    // Without an inventory the counter reads 0.
    coinText->SetText(std::to_string(inv ? inv->TotalGold() : 0));
}
