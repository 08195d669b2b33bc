/*
 * Hands out inactive copies from a queue per template name and takes them back for reuse. Init
 * fills the queues, SpawnGameObject takes from the front and creates a copy when none is left, and
 * UnSpawn appends to the queue that KeyOf finds from the object's name.
 */
#include "spawn/ObjectPool.h"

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

void ObjectPool::CreateNewObjectForQueue(const host::ObjectTemplate& tpl) {
    host::GameObject& copy = World().Instantiate(tpl, &gameObject(), false);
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

// "Rocket_2(Clone)" and "Rocket(Clone)" both give "Rocket". SpawnGameObject looks under the
// template's full name, so a template needs a name without "_" for its copies to return to its
// queue.
std::string ObjectPool::KeyOf(const std::string& name) {
    if (size_t u = name.find('_'); u != std::string::npos) return name.substr(0, u);
    if (size_t c = name.find("(Clone)"); c != std::string::npos) return name.substr(0, c);
    return name;
}

void ObjectPool::UnSpawn(host::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    ObjectQueueMap[KeyOf(object->name())].push_back(object);
}

size_t ObjectPool::QueueSize(const std::string& key) const {
    auto it = ObjectQueueMap.find(key);
    return it == ObjectQueueMap.end() ? 0 : it->second.size();
}
