#pragma once

#include <vector>

#include "host/object/Component.h"

class SoftCurrencyItem;
namespace host {
struct ObjectTemplate;
class GameObject;
}  // namespace host

/// The sky's coin field inside the cloud hole: a grid of layers built once, shown when
/// the rider enters the rainbow, reset (every coin back) and hidden below the clouds.
class BunchOfCoins : public host::Component {
public:
    struct CoinsLayer {
        const host::ObjectTemplate* coin = nullptr;
        float cellHeight = 10.f;
        float cellWidth = 10.f;
        int TotalRows = 2;
        int TotalColumns = 4;
    };

    std::vector<CoinsLayer> CoinLayers;
    host::GameObject* GenerateCoinsContainer = nullptr;
    std::vector<SoftCurrencyItem*> CoinList;

    /// Builds the field (the cloud hole calls it when it wakes).
    void Init();
    void ResetCoins();
    void OnMCEnterRainbow();
};
