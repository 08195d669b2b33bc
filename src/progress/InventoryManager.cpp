/*
 * Holds the player's gold, pending rewards, high score and owned characters in one record, m_data,
 * and keeps it in PlayerPrefs as JSON. Awake loads and repairs that record; the other methods then
 * change it in memory. Changes reach the store only through Save, which runs on GAME_SAVE and
 * right after a character is bought. Gold moves through IncreaseGold and SpendGold, which raise
 * GOLD_CHANGE so that listeners can follow the balance.
 */
#include "progress/InventoryManager.h"

#include <algorithm>
#include <numeric>

#include "character/CharacterProfile.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "host/object/GameObject.h"
#include "host/data/JsonUtility.h"
#include "host/object/Log.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/StoredRecord.h"
#include "host/object/World.h"

void InventoryManager::Awake() {
    Instance = this;
    LoadSave();
    GameEvents::COIN_DROP.Subscribe(this, &InventoryManager::OnCoinDrop);
    GameEvents::GAME_SAVE.Subscribe(this, &InventoryManager::Save);
}

void InventoryManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InventoryManager::Log(const std::string& text) const {
    if (EnableLog) host::Log::Info(LOG_TAG + " " + text);
}

void InventoryManager::LogWarning(const std::string& text) const {
    if (EnableLog) host::Log::Warning(LOG_TAG + " " + text);
}

void InventoryManager::SetHighScore(int value) {
    // An equal score is refused too, so the stored value only ever rises here.
    if (value <= m_data.HighScore) {
        host::Log::Info("New score is less than current high score. Can not set!");
        return;
    }
    m_data.HighScore = value;
}

bool InventoryManager::IsCharacterInBag(const CharacterProfile& profile) const {
    const auto& owned = m_data.unlockedChars;
    return std::find(owned.begin(), owned.end(), profile.CharacterID) != owned.end();
}

std::string InventoryManager::GetSaveString() const { return host::JsonUtility::ToJson(m_data); }

// The room left is found by subtracting the balance from INT32_MAX, which cannot overflow while
// the balance is not negative. With 10 below the limit, adding 25 lands exactly on the limit.
void InventoryManager::IncreaseGold(int gold) {
    if (gold <= 0) {
        LogWarning("Invalid gold increase: " + std::to_string(gold));
        return;
    }
    // Saturate rather than wrap: a wallet must never turn negative by overflow.
    m_data.TotalGold = gold > INT32_MAX - m_data.TotalGold ? INT32_MAX : m_data.TotalGold + gold;
    ActionExt::Raise(GameEvents::GOLD_CHANGE);
}

bool InventoryManager::SpendGold(int gold) {
    if (gold <= 0) {
        LogWarning("Invalid gold spend: " + std::to_string(gold));
        return false;
    }
    // Checked before subtracting, so a refused purchase leaves the balance untouched and raises no
    // event.
    if (m_data.TotalGold < gold) {
        LogWarning("Not enough gold!");
        return false;
    }
    m_data.TotalGold -= gold;
    ActionExt::Raise(GameEvents::GOLD_CHANGE);
    return true;
}

bool InventoryManager::Revive(int price) {
    if (m_data.TotalGold < price) return false;
    SpendGold(price);
    return true;
}

// Rewards wait in the bag and cannot be spent until one of the push methods moves them into the
// balance.
void InventoryManager::EarnRewardGold(int earnGold) {
    Log("EarnRewardGold " + std::to_string(earnGold));
    if (earnGold > 0)
        m_data.RewardGoldBag.push_back(earnGold);
    else
        LogWarning("Invalid gold increase: " + std::to_string(earnGold));
}

void InventoryManager::PushRewardGold() {
    if (m_data.RewardGoldBag.empty()) {
        Log("Nothing in reward bag!");
        return;
    }
    // The oldest reward is paid first, one per call.
    int first = m_data.RewardGoldBag.front();
    m_data.RewardGoldBag.erase(m_data.RewardGoldBag.begin());
    IncreaseGold(first);
}

void InventoryManager::PushAllRewardGold() {
    Log("PushAllRewardGold!");
    if (m_data.RewardGoldBag.empty()) {
        Log("Nothing in reward bag!");
        return;
    }
    // Summed in 64 bits: two rewards of 2,000,000,000 make 4,000,000,000, which an int cannot
    // hold, and are then capped at INT32_MAX.
    long long sum = std::accumulate(m_data.RewardGoldBag.begin(), m_data.RewardGoldBag.end(), 0LL);
    // Emptied before the gold is added, so a GOLD_CHANGE listener never sees rewards that are
    // already being paid.
    m_data.RewardGoldBag.clear();
    IncreaseGold(static_cast<int>(std::min<long long>(sum, INT32_MAX)));
}

bool InventoryManager::BuyCharacter(CharacterProfile& profile) {
    if (IsCharacterInBag(profile) || m_data.TotalGold < profile.Price) return false;
    SpendGold(profile.Price);
    m_data.unlockedChars.push_back(profile.CharacterID);
    // Saved before the event goes out, so the spent gold and the new character are stored together
    // by the time listeners react.
    Save();
    ActionExt::Raise(GameEvents::CHARACTER_BOUGHT, &profile);
    return true;
}

void InventoryManager::Save() {
    auto& prefs = World().Get<host::PlayerPrefs>();
    // Written into a kept buffer, so its storage is reused from one save to the next.
    host::JsonUtility::ToJson(m_data, m_saveText);
    KeepStoreRoom();
    prefs.SetString(kSaveKey, m_saveText);
    prefs.Save();
}

void InventoryManager::KeepStoreRoom() {
    // The store is asked for more room only when the buffer has grown past the largest size
    // already reserved.
    if (m_saveText.capacity() <= m_storeRoom) return;
    m_storeRoom = m_saveText.capacity();
    World().Get<host::PlayerPrefs>().ReserveText(kSaveKey, m_storeRoom);
}

void InventoryManager::LoadSave() {
    m_data = InventorySave{};
    // Stored records are outside input: values the game itself never writes are repaired.
    auto repair = [](InventorySave& d, std::vector<std::string>& problems) {
        // IncreaseGold relies on a balance that is not negative.
        if (d.TotalGold < 0) {
            problems.push_back("field 'TotalGold': " + std::to_string(d.TotalGold) + " is negative, using 0");
            d.TotalGold = 0;
        }
        std::vector<int> kept;
        // Keeps the valid rewards in their order: 50, -3, 20 becomes 50, 20.
        for (int g : d.RewardGoldBag) {
            if (g > 0)
                kept.push_back(g);
            else
                problems.push_back("field 'RewardGoldBag': " + std::to_string(g) +
                                   " is not a reward, dropped");
        }
        d.RewardGoldBag = std::move(kept);
    };
    host::StoredRecordLoad load =
        host::LoadStoredRecord(World().Get<host::PlayerPrefs>(), kSaveKey, m_data, repair);
    // Rewards still in the bag from an earlier session are credited at load.
    if (load.readable) PushAllRewardGold();
    // The list of owned characters is never empty after a load.
    if (m_data.unlockedChars.empty()) m_data.unlockedChars.push_back("DEFAULT");
    // The text saved at a run's end gets room for twice what it holds now (at least 1 KiB,
    // some twenty characters owned), here and in the store, so saving takes no new memory
    // until the inventory has doubled.
    host::JsonUtility::ToJson(m_data, m_saveText);
    // A text of 300 characters reserves 1024, one of 800 reserves 1600.
    m_saveText.reserve(std::max<size_t>(1024, 2 * m_saveText.size()));
    KeepStoreRoom();
}

void InventoryManager::ClearInventory() {
    auto& prefs = World().Get<host::PlayerPrefs>();
    prefs.SetString(kSaveKey, "");
    prefs.Save();
    // Reloading rebuilds the record and the save buffer by the same steps as at startup.
    LoadSave();
    // Raised here because the reload itself raises it only when it pays out rewards.
    ActionExt::Raise(GameEvents::GOLD_CHANGE);
}
