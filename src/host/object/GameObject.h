#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "host/object/Component.h"
#include "host/object/Transform.h"

namespace host {

class World;

/// A scene object: a name, tag, layer, a Transform, components and children.
/// Created and owned by the World; never delete one yourself (use World::Destroy).
class GameObject {
public:
    HOST_RECYCLED_STORAGE
    /// Room an object's component list and child list get with their first entry (grown
    /// by doubling after), so that the lists handed on to later objects seldom grow.
    static constexpr size_t kFirstComponentRoom = 8;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    /// The same, copied into the storage the name already has (for names set again and
    /// again, such as a pooled object's on each spawn).
    void AssignName(std::string_view n) { m_name.assign(n); }
    /// Room for names up to `size` characters, so that names assigned later keep to it.
    void ReserveName(size_t size) { m_name.reserve(size); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string t) { m_tag = std::move(t); }
    bool CompareTag(std::string_view t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    void SetLayer(int l) {
        if (l == m_layer) return;
        m_layer = l;
        if (!m_components.empty()) ++s_layerChanges;  // colliders are filed by layer
    }
    /// Grows whenever an object with components changes layer (one count for every World).
    static uint64_t LayerChangeCount() { return s_layerChanges; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    /// Runs OnEnable / OnDisable of the affected components inside the call.
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    host::World& World() const { return *m_world; }
    uint64_t GetInstanceID() const { return m_instanceId; }
    /// Looks only: made inside a World::CosmeticScope or under a cosmetic parent.
    bool cosmetic() const { return m_cosmetic; }
    bool destroyed() const { return m_destroyPending; }

    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    /// Re-parents; with worldPositionStays the world pose is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    /// Direct child by name, or a path of names separated by '/'.
    GameObject* Find(std::string_view path) const;

    /// Adds a component. On an active object it wakes (Awake, then OnEnable) at once.
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        ref.m_frameCalls = Component::FrameCallsOf<T>();
        ref.m_typeKey = Component::TypeKey<T>();
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->m_destroyPending)
                if (T* t = c->template As<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->m_destroyPending)
                if (T* t = c->template As<T>()) out.push_back(t);
        return out;
    }
    /// This object first, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* ch : m_children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachComponentInChildren<T>([&out](T& t) { out.push_back(&t); }, includeInactive);
        return out;
    }
    /// The same components, in the same order, handed to `fn` without building a list.
    template <class T, class F>
    void ForEachComponentInChildren(F&& fn, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : m_components)
            if (!c->m_destroyPending)
                if (T* t = c->template As<T>()) fn(*t);
        for (GameObject* ch : m_children) ch->ForEachComponentInChildren<T>(fn, includeInactive);
    }
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// A count for the whole tree this object is in (kept on its root) that grows with every
    /// change of the tree's shape: an object of it activated or deactivated, a component
    /// made live or not, marked for destruction, added or taken away, a child added or taken
    /// away, an object brought in or moved out. The counts come from one sequence for every
    /// World, as Transform::ChangeCount, so an object moved to another tree reads a count
    /// it never read before. What was worked out from which objects of a tree are active,
    /// which of their components are live and their child and component lists, at count N,
    /// still holds while the tree's count is N (poses are not covered: see
    /// Transform::UnchangedSince).
    uint64_t TreeChangeCount() const {
        const GameObject* top = this;
        while (top->m_parent) top = top->m_parent;
        return top->m_treeChangedAt;
    }

private:
    friend class World;
    friend class Component;
    void TreeChanged() {
        GameObject* top = this;
        while (top->m_parent) top = top->m_parent;
        top->m_treeChangedAt = ++s_treeChanges;
    }
    static inline uint64_t s_treeChanges = 0;
    static inline uint64_t s_layerChanges = 0;
    GameObject(host::World& world, std::string name, uint64_t id);
    void Attach(std::unique_ptr<Component> c);

    host::World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyPending = false;
    bool m_dying = false;  // taken away in the destruction pass under way
    bool m_cosmetic = false;
    uint64_t m_instanceId;
    uint64_t m_treeChangedAt = ++s_treeChanges;  // read on a root only
    Transform m_transform;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

inline Transform& Component::transform() const { return m_gameObject->transform(); }
inline host::World& Component::World() const { return m_gameObject->World(); }

template <class T>
T* Component::As() {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return this;
    } else {
        const std::vector<int32_t>& table = CastTable<T>::offsets;
        if (m_typeKey < table.size()) {
            const int32_t offset = table[m_typeKey];
            if (offset == kCastNone) return nullptr;
            if (offset != kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + offset);
        }
        return LearnCast<T>();
    }
}

// The answer is the same for every component made as one type: the type fixes the layout.
template <class T>
T* Component::LearnCast() {
    T* t = dynamic_cast<T*>(this);
    if (m_typeKey == kNoTypeKey) return t;
    std::vector<int32_t>& table = CastTable<T>::offsets;
    if (m_typeKey >= table.size()) table.resize(m_typeKey + 1, kCastUnknown);
    table[m_typeKey] =
        t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(this))
          : kCastNone;
    return t;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return m_gameObject->GetComponentInParent<T>();
}

}  // namespace host
