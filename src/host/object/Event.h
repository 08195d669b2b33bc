#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace host {

class EventOwner;

namespace detail {
class EventBase {
public:
    virtual ~EventBase() = default;
    virtual void DropOwner(EventOwner* owner) = 0;
};

/// Identity of a handler: the owner plus either a member-function pointer or a subscription id.
struct HandlerKey {
    const std::type_info* type = nullptr;
    unsigned char bytes[32] = {};
    uint64_t id = 0;

    bool operator==(const HandlerKey& o) const {
        if (id != 0 || o.id != 0) return id == o.id;
        return type && o.type && *type == *o.type && std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
    }
};
inline uint64_t NextSubscriptionId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace detail

/// Anything that subscribes to events. Its subscriptions end when it is destroyed
/// (or when DropSubscriptions is called), so a dead owner is never called back.
class EventOwner {
public:
    EventOwner() = default;
    EventOwner(const EventOwner&) {}
    EventOwner& operator=(const EventOwner&) { return *this; }
    virtual ~EventOwner() { DropSubscriptions(); }

    /// Removes every handler this owner subscribed, on every event.
    void DropSubscriptions() {
        auto events = std::move(m_events);
        m_events.clear();
        std::sort(events.begin(), events.end());
        events.erase(std::unique(events.begin(), events.end()), events.end());
        for (detail::EventBase* e : events) e->DropOwner(this);
    }

private:
    template <class...>
    friend class Event;
    void Link(detail::EventBase* e) { m_events.push_back(e); }
    void Unlink(detail::EventBase* e) {
        auto it = std::find(m_events.begin(), m_events.end(), e);
        if (it != m_events.end()) m_events.erase(it);
    }
    std::vector<detail::EventBase*> m_events;
};

/// Ordered multicast event. Subscribe appends; Unsubscribe removes the last equal entry;
/// Raise runs a snapshot of the list, so changes made by handlers count from the next raise.
/// Handlers of an owner that is destroyed mid-raise are skipped.
template <class... Args>
class Event final : public detail::EventBase {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() override { Clear(); }

    /// Subscribes a member function of `owner`.
    template <class C, class M>
    void Subscribe(C* owner, M C::*method) {
        static_assert(std::is_base_of_v<EventOwner, C>, "subscribers must be EventOwners");
        detail::HandlerKey key = MemberKey(method);
        Add(owner, key, [owner, method](Args... a) { (owner->*method)(a...); });
    }
    template <class C, class M>
    void Unsubscribe(C* owner, M C::*method) {
        Remove(owner, MemberKey(method));
    }

    /// Subscribes a free-standing handler, optionally bound to an owner's life.
    /// Returns an id for Unsubscribe.
    uint64_t Subscribe(EventOwner* owner, Handler fn) {
        detail::HandlerKey key;
        key.id = detail::NextSubscriptionId();
        Add(owner, key, std::move(fn));
        return key.id;
    }
    uint64_t Subscribe(Handler fn) { return Subscribe(nullptr, std::move(fn)); }
    void Unsubscribe(uint64_t id) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if ((*it)->key.id == id) {
                EventOwner* owner = (*it)->owner;
                m_entries.erase(std::next(it).base());
                if (owner) owner->Unlink(this);
                return;
            }
        }
    }

    /// Runs every handler in subscription order. No handlers: nothing happens.
    template <class... A>
    void Raise(A&&... args) {
        if (m_entries.empty()) return;
        auto snapshot = m_entries;
        for (auto& e : snapshot) {
            if (*e->alive) e->fn(args...);
        }
    }

    bool IsEmpty() const { return m_entries.empty(); }
    size_t Count() const { return m_entries.size(); }

    /// Removes every handler (and tells their owners).
    void Clear() {
        auto entries = std::move(m_entries);
        m_entries.clear();
        for (auto& e : entries) {
            *e->alive = false;
            if (e->owner) e->owner->Unlink(this);
        }
    }

    void DropOwner(EventOwner* owner) override {
        for (auto& e : m_entries)
            if (e->owner == owner) *e->alive = false;
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [&](const auto& e) { return e->owner == owner; }),
                        m_entries.end());
    }

private:
    struct Entry {
        EventOwner* owner;
        detail::HandlerKey key;
        Handler fn;
        std::shared_ptr<bool> alive;
    };

    template <class M>
    static detail::HandlerKey MemberKey(M method) {
        static_assert(sizeof(M) <= sizeof(detail::HandlerKey::bytes));
        detail::HandlerKey key;
        key.type = &typeid(M);
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    void Add(EventOwner* owner, const detail::HandlerKey& key, Handler fn) {
        m_entries.push_back(std::make_shared<Entry>(
            Entry{owner, key, std::move(fn), std::make_shared<bool>(true)}));
        if (owner) owner->Link(this);
    }

    void Remove(EventOwner* owner, const detail::HandlerKey& key) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if ((*it)->owner == owner && (*it)->key == key) {
                // Not marked dead: a raise already under way still calls it (snapshot rule).
                m_entries.erase(std::next(it).base());
                if (owner) owner->Unlink(this);
                return;
            }
        }
    }

    std::vector<std::shared_ptr<Entry>> m_entries;
};

}  // namespace host
