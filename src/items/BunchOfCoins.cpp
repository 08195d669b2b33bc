/*
 * Builds a coin grid once in Init, then lets game events show it and reset it. CoinList, gathered
 * after the grid is built, is what ResetCoins walks to respawn the coins.
 */
#include "items/BunchOfCoins.h"

#include "core/GameEvents.h"
#include "host/object/World.h"
#include "items/SoftCurrencyItem.h"

void BunchOfCoins::Init() {
    // Without a container the coins hang under this object, and the events then leave its
    // visibility alone.
    host::GameObject* container = GenerateCoinsContainer ? GenerateCoinsContainer : &gameObject();
    float h = 0.f;
    for (const CoinsLayer& layer : CoinLayers) {
        if (!layer.coin) continue;
        for (int a = 0; a < layer.TotalColumns; ++a)
            for (int i = 0; i < layer.TotalRows; ++i) {
                // Placed before it wakes: a coin keeps the place it woke at as its own.
                host::GameObject& c = World().Instantiate(*layer.coin, container, false);
                c.transform().SetLocalPosition({a * layer.cellWidth, h + i * layer.cellHeight, 0.f});
                c.SetActive(true);
            }
        // Layers stack upwards: two rows of height 10 make the next layer start 20 higher. A layer
        // without a template takes no height.
        h += layer.TotalRows * layer.cellHeight;
    }
    CoinList = gameObject().GetComponentsInChildren<SoftCurrencyItem>(true);
    for (SoftCurrencyItem* coin : CoinList) coin->IsRainBowCoin = true;
    GameEvents::MC_ENTER_RAINBOW.Subscribe(this, &BunchOfCoins::OnMCEnterRainbow);
    GameEvents::MC_BACK_TO_PLAYGROUND.Subscribe(this, &BunchOfCoins::ResetCoins);
}

void BunchOfCoins::ResetCoins() {
    for (SoftCurrencyItem* coin : CoinList) coin->OnSpawn();
    if (GenerateCoinsContainer) GenerateCoinsContainer->SetActive(false);
}

void BunchOfCoins::OnMCEnterRainbow() {
    if (GenerateCoinsContainer) GenerateCoinsContainer->SetActive(true);
}
