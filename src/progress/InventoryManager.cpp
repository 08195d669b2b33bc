#include "progress/InventoryManager.h"

#include <algorithm>
#include <numeric>

#include "character/CharacterProfile.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "host/GameObject.h"
#include "host/JsonUtility.h"
#include "host/Log.h"
#include "host/PlayerPrefs.h"
#include "host/World.h"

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
    long long sum = std::accumulate(m_data.RewardGoldBag.begin(), m_data.RewardGoldBag.end(), 0LL);
    m_data.RewardGoldBag.clear();
    IncreaseGold(static_cast<int>(std::min<long long>(sum, INT32_MAX)));
}

bool InventoryManager::BuyCharacter(CharacterProfile& profile) {
    if (IsCharacterInBag(profile) || m_data.TotalGold < profile.Price) return false;
    SpendGold(profile.Price);
    m_data.unlockedChars.push_back(profile.CharacterID);
    Save();
    ActionExt::Raise(GameEvents::CHARACTER_BOUGHT, &profile);
    return true;
}

void InventoryManager::Save() {
    auto& prefs = World().Get<host::PlayerPrefs>();
    prefs.SetString(kSaveKey, GetSaveString());
    prefs.Save();
}

void InventoryManager::LoadSave() {
    std::string text = World().Get<host::PlayerPrefs>().GetString(kSaveKey, "");
    if (text.empty()) {
        m_data = InventorySave{};
    } else {
        InventorySave loaded;
        loaded.unlockedChars.clear();  // a stored list replaces the default one
        host::JsonResult r = host::JsonUtility::FromJson(text, loaded);
        if (!r) {
            host::Log::Warning(LOG_TAG + " stored inventory is unreadable (" + r.error + "); starting fresh");
            m_data = InventorySave{};
        } else {
            // Stored records are outside input: repair values the game itself never writes.
            if (loaded.TotalGold < 0) {
                host::Log::Warning(LOG_TAG + " stored gold " + std::to_string(loaded.TotalGold) + " is negative; using 0");
                loaded.TotalGold = 0;
            }
            auto& bag = loaded.RewardGoldBag;
            size_t before = bag.size();
            bag.erase(std::remove_if(bag.begin(), bag.end(), [](int g) { return g <= 0; }), bag.end());
            if (bag.size() != before) host::Log::Warning(LOG_TAG + " dropped non-positive stored rewards");
            m_data = std::move(loaded);
            PushAllRewardGold();
        }
    }
    if (m_data.unlockedChars.empty()) m_data.unlockedChars.push_back("DEFAULT");
}

void InventoryManager::ClearInventory() {
    auto& prefs = World().Get<host::PlayerPrefs>();
    prefs.SetString(kSaveKey, "");
    prefs.Save();
    LoadSave();
    ActionExt::Raise(GameEvents::GOLD_CHANGE);
}
