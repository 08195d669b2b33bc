#pragma once

#include <string>
#include <vector>

#include "host/object/Component.h"

class CharacterProfile;
class TrackingData;

/// The player's wallet and collection: gold, owned characters, pending rewards.
/// Persisted whole as one JSON record under "Inventory".
class InventoryManager : public host::Component {
public:
    struct InventorySave {
        int HighScore = 0;
        std::vector<std::string> unlockedChars{"DEFAULT"};
        int TotalGold = 0;
        std::vector<int> RewardGoldBag;

        template <class V>
        void Fields(V& v) {
            v("HighScore", HighScore);
            v("unlockedChars", unlockedChars);
            v("TotalGold", TotalGold);
            v("RewardGoldBag", RewardGoldBag);
        }
    };

    static inline InventoryManager* Instance = nullptr;
    static constexpr const char* kSaveKey = "Inventory";

    std::string LOG_TAG = "Inventory";
    bool EnableLog = true;
    TrackingData* trackingData = nullptr;

    void Awake() override;
    void OnDestroy() override;

    int TotalGold() const { return m_data.TotalGold; }
    int HighScore() const { return m_data.HighScore; }
    /// Refused (with a log line) unless greater than the stored value. Not saved.
    void SetHighScore(int value);
    std::vector<std::string> CharacterBought() const { return m_data.unlockedChars; }
    bool IsCharacterInBag(const CharacterProfile& profile) const;
    bool EnoughGold(int goldNeed) const { return m_data.TotalGold >= goldNeed; }
    std::string GetSaveString() const;
    const InventorySave& data() const { return m_data; }

    void IncreaseGold(int gold);
    bool SpendGold(int gold);
    /// Pays a revive; true when the balance covered the price.
    bool Revive(int price);
    void EarnRewardGold(int earnGold);
    void PushRewardGold();
    void PushAllRewardGold();
    bool BuyCharacter(CharacterProfile& profile);

    void Save();
    void LoadSave();
    void ResetSave() { m_data = InventorySave{}; }
    void ClearInventory();
    void OnCoinDrop(int coin) { IncreaseGold(coin); }

private:
    void Log(const std::string& text) const;
    void LogWarning(const std::string& text) const;

    /// After the stored text took more room, gives the store's copy as much.
    void KeepStoreRoom();

    InventorySave m_data;
    std::string m_saveText;  // the stored text, written into the storage of the last save
    size_t m_storeRoom = 0;  // the room the store's copy of it was given
};
