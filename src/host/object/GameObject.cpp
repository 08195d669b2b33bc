#include "host/object/GameObject.h"

#include <algorithm>

#include "host/object/Log.h"
#include "host/object/ReusedStorage.h"
#include "host/object/World.h"

namespace host {

GameObject::GameObject(host::World& world, std::string name, uint64_t id)
    : m_world(&world),
      m_name(std::move(name)),
      m_instanceId(id),
      m_transform(*this),
      m_children(SpareVectors<GameObject*>::Take()),
      m_components(SpareVectors<std::unique_ptr<Component>>::Take()) {}

GameObject::~GameObject() {
    // A component being taken apart is no longer all of the type it was made as: lookups
    // made meanwhile ask dynamic_cast, which knows.
    for (auto& c : m_components) c->m_typeKey = Component::kNoTypeKey;
    m_components.clear();  // components go first, as the members' order had them
    SpareVectors<std::unique_ptr<Component>>::Give(m_components);
    SpareVectors<GameObject*>::Give(m_children);
    SpareStrings::Give(m_name);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (!o->m_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    bool was = activeInHierarchy();
    m_activeSelf = active;
    TreeChanged();
    bool now = activeInHierarchy();
    if (was == now || m_world->m_loading || m_world->m_tearingDown || m_destroyPending) return;
    if (now)
        m_world->ActivateTree(*this);
    else
        m_world->DeactivateTree(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (GameObject* p = parent; p; p = p->m_parent) {
        if (p == this) {
            Log::Error("SetParent refused: '" + m_name + "' cannot become its own descendant");
            return;
        }
    }
    Vector3 pos = m_transform.position();
    Quaternion rot = m_transform.rotation();
    Vector3 scale = m_transform.lossyScale();
    bool was = activeInHierarchy();
    TreeChanged();  // the tree it leaves
    if (m_parent) {
        auto& sib = m_parent->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    m_parent = parent;
    m_transform.m_parent = parent ? &parent->m_transform : nullptr;
    m_transform.Touch();
    if (parent) parent->m_children.push_back(this);
    TreeChanged();  // and the one it joins
    if (worldPositionStays) {
        m_transform.SetPosition(pos);
        m_transform.SetRotation(rot);
        Vector3 ps = parent ? parent->transform().lossyScale() : Vector3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        m_transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    bool now = activeInHierarchy();
    if (was == now || m_world->m_loading || m_world->m_tearingDown) return;
    if (now)
        m_world->ActivateTree(*this);
    else
        m_world->DeactivateTree(*this);
}

GameObject* GameObject::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (GameObject* ch : m_children) {
        if (ch->m_destroyPending || ch->m_name != head) continue;
        if (slash == std::string_view::npos) return ch;
        // A dead end does not stop the search: with two children named "a", "a/b" is also tried in
        // the second.
        if (GameObject* found = ch->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.m_gameObject = this;
    ref.m_cosmetic = m_cosmetic || m_world->makingCosmetic();
    ref.m_instanceId = ref.m_cosmetic ? ++m_world->m_cosmeticSerial : ++m_world->m_serial;
    // Grown by more than one at a time from the start, so that the lists handed on to the
    // next objects (SpareVectors) seldom have to grow again.
    if (m_components.size() == m_components.capacity())
        m_components.reserve(std::max<size_t>(kFirstComponentRoom, 2 * m_components.capacity()));
    m_components.push_back(std::move(c));
    m_transform.Touch();  // what was worked out from this object's components may differ
    TreeChanged();
    if (m_destroyPending || m_world->m_loading || m_world->m_tearingDown || !activeInHierarchy()) return;
    m_world->WakeComponent(ref);
    if (ref.m_enabled && !ref.m_live && activeInHierarchy() && !ref.m_destroyPending)
        m_world->EnableComponent(ref);
}

}  // namespace host
