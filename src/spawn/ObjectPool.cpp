#include "spawn/ObjectPool.h"

#include <algorithm>

#include "host/object/GameObject.h"

void ObjectPool::Awake() {
    Instance = this;
    Init();
}

void ObjectPool::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ObjectPool::Init() {
    ObjectQueueMap.clear();
    for (const ObjectPoolItem& item : poolObjectList) {
        if (!item.prefab) continue;
        ObjectQueueMap[item.prefab->name] = {};  // a later entry with the same name replaces
        for (int i = 0; i < item.size; ++i) CreateNewObjectForQueue(*item.prefab);
    }
}

namespace {
// The sub-stage spawner renames a copy at each spawn after the entry, its stage, its
// sub-stage and its number; names this long fit the room a new copy's name gets at once.
constexpr size_t kSpawnNameRoom = 63;

}  // namespace

void ObjectPool::CreateNewObjectForQueue(const host::ObjectTemplate& tpl) {
    host::GameObject& copy = World().Instantiate(tpl, &gameObject(), false);
    copy.ReserveName(kSpawnNameRoom);
    copy.transform().SetPosition({0.f, 0.f, 0.f});
    copy.transform().SetRotation(host::Quaternion::identity());
    ObjectQueueMap[tpl.name].push_back(&copy);
}

host::GameObject* ObjectPool::SpawnGameObject(const host::ObjectTemplate& tpl, host::Vector3 position,
                                              host::Quaternion) {
    auto& queue = ObjectQueueMap[tpl.name];
    host::GameObject* copy = nullptr;
    for (;;) {
        // A fresh copy is inactive and passes the test below, so the loop ends.
        if (queue.empty()) CreateNewObjectForQueue(tpl);
        copy = queue.front();
        queue.pop_front();
        // A copy given back twice sits in the queue twice: the second time it is still out.
        if (copy && !copy->destroyed() && !copy->activeSelf()) break;
    }
    // Placed while still inactive, so code that runs on activation sees the new position.
    copy->transform().SetPosition(position);
    copy->SetActive(true);
    return copy;
}

void ObjectPool::CopyQueue::push_back(host::GameObject* copy) {
    if (m_count == m_items.size()) {
        // Full: the waiting copies move in order to the front of a list twice as long (room
        // for 64 at first, as much as a block of the double-ended queue this replaces).
        std::vector<host::GameObject*> larger(std::max<size_t>(64, 2 * m_items.size()));
        for (size_t i = 0; i < m_count; ++i) larger[i] = m_items[(m_head + i) % m_items.size()];
        m_items.swap(larger);
        m_head = 0;
    }
    m_items[(m_head + m_count) % m_items.size()] = copy;
    ++m_count;
}

std::string_view ObjectPool::KeyView(std::string_view name) {
    if (size_t u = name.find('_'); u != std::string_view::npos) return name.substr(0, u);
    if (size_t c = name.find("(Clone)"); c != std::string_view::npos) return name.substr(0, c);
    return name;
}

std::string ObjectPool::KeyOf(const std::string& name) { return std::string(KeyView(name)); }

void ObjectPool::UnSpawn(host::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    // The key is looked up as a part of the name; only a key met for the first time is made.
    const std::string_view key = KeyView(object->name());
    auto it = ObjectQueueMap.find(key);
    if (it == ObjectQueueMap.end()) it = ObjectQueueMap.emplace(std::string(key), CopyQueue{}).first;
    it->second.push_back(object);
}

size_t ObjectPool::QueueSize(const std::string& key) const {
    auto it = ObjectQueueMap.find(key);
    return it == ObjectQueueMap.end() ? 0 : it->second.size();
}
