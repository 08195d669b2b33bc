#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/object/Component.h"
#include "host/object/Vector.h"
#include "host/object/World.h"

/// Reuses the stage's objects: a queue of inactive copies per template name. Copies are
/// children of the pool and are never destroyed by it.
class ObjectPool : public host::Component {
public:
    enum class ObjectTag : int32_t { OBSTACLE = 0, NO_DRAW_ZONE = 1, FUEL = 2, SCORE = 3, ROCKET = 4, LASER = 5 };
    struct ObjectPoolItem {
        const host::ObjectTemplate* prefab = nullptr;
        int size = 0;
    };

    static inline ObjectPool* Instance = nullptr;
    std::vector<ObjectPoolItem> poolObjectList;

    void Awake() override;
    void OnDestroy() override;

    void Init();
    /// An active copy of `tpl` at `position`; the rotation is accepted and not applied.
    host::GameObject* SpawnGameObject(const host::ObjectTemplate& tpl, host::Vector3 position,
                                      host::Quaternion rotation = {});
    void CreateNewObjectForQueue(const host::ObjectTemplate& tpl);
    /// Deactivates the copy and queues it under the template name found in its own name.
    void UnSpawn(host::GameObject* object);
    /// The queue key of a copy's name: the text before the first "_", else before "(Clone)".
    static std::string KeyOf(const std::string& name);
    /// KeyOf as a part of `name` itself.
    static std::string_view KeyView(std::string_view name);
    size_t QueueSize(const std::string& key) const;

private:
    /// Copies waiting in the order they came back, in storage kept as they come and go: once
    /// it has room for the most waiting at once, neither end asks the heap.
    class CopyQueue {
    public:
        bool empty() const { return m_count == 0; }
        size_t size() const { return m_count; }
        host::GameObject* front() const { return m_items[m_head]; }
        void pop_front() {
            m_head = m_head + 1 == m_items.size() ? 0 : m_head + 1;
            --m_count;
        }
        void push_back(host::GameObject* copy);

    private:
        std::vector<host::GameObject*> m_items;  // a ring: m_count from m_head on, wrapping
        size_t m_head = 0;
        size_t m_count = 0;
    };

    std::map<std::string, CopyQueue, std::less<>> ObjectQueueMap;
};
