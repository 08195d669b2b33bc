#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "host/object/BlockRecycler.h"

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
        // Called through a plain function with the method kept in the key: a std::function
        // holding the owner and the method would not fit its own storage and allocate.
        Entry& e = Add(owner, key, Handler{});
        e.target = owner;
        e.call = &CallMember<C, M C::*>;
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
        for (size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = *m_entries[i];
            if (e.removedAt != kListed || e.key.id != id) continue;
            EventOwner* owner = e.owner;
            Erase(i);
            if (owner) owner->Unlink(this);
            return;
        }
    }

    /// Runs every handler in subscription order. No handlers: nothing happens.
    template <class... A>
    void Raise(A&&... args) {
        if (m_entries.empty()) return;
        // The snapshot without a copy: a raise calls the entries that were subscribed when it
        // began and not removed before it. Entries stay in place while any raise runs;
        // removed ones leave the list when the outermost raise ends.
        const uint64_t stamp = ++m_stamp;
        ++m_raising;
        const size_t n = m_entries.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = *m_entries[i];
            if (!e.alive || e.addedAt >= stamp || stamp > e.removedAt) continue;
            if (e.call)
                e.call(e, args...);
            else
                e.fn(args...);
        }
        if (--m_raising == 0 && m_removed > 0) Compact();
    }

    bool IsEmpty() const { return Count() == 0; }
    size_t Count() const { return m_entries.size() - m_removed; }

    /// Removes every handler (and tells their owners).
    void Clear() {
        for (size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = *m_entries[i];
            if (e.removedAt != kListed) continue;
            e.alive = false;
            EventOwner* owner = e.owner;
            Erase(i);
            if (owner) owner->Unlink(this);
        }
    }

    void DropOwner(EventOwner* owner) override {
        for (size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = *m_entries[i];
            if (e.owner != owner || e.removedAt != kListed) continue;
            e.alive = false;
            Erase(i);
        }
    }

private:
    static constexpr uint64_t kListed = UINT64_MAX;  // removedAt of an entry not removed
    struct Entry {
        HOST_RECYCLED_STORAGE
        EventOwner* owner;
        detail::HandlerKey key;
        Handler fn;
        uint64_t addedAt;              // raises stamped later call it
        uint64_t removedAt = kListed;  // raises stamped up to this one still call it
        bool alive = true;             // false: not even a raise under way calls it
        void* target = nullptr;        // a member handler's owner, as its own class
        void (*call)(const Entry&, Args...) = nullptr;  // set for a member handler
    };

    template <class C, class P>
    static void CallMember(const Entry& e, Args... a) {
        P method;
        std::memcpy(&method, e.key.bytes, sizeof(P));
        (static_cast<C*>(e.target)->*method)(a...);
    }

    template <class M>
    static detail::HandlerKey MemberKey(M method) {
        static_assert(sizeof(M) <= sizeof(detail::HandlerKey::bytes));
        detail::HandlerKey key;
        key.type = &typeid(M);
        std::memcpy(key.bytes, &method, sizeof(M));
        return key;
    }

    Entry& Add(EventOwner* owner, const detail::HandlerKey& key, Handler fn) {
        m_entries.push_back(std::make_unique<Entry>(Entry{owner, key, std::move(fn), m_stamp}));
        if (owner) owner->Link(this);
        return *m_entries.back();
    }

    void Remove(EventOwner* owner, const detail::HandlerKey& key) {
        for (size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = *m_entries[i];
            if (e.removedAt != kListed || e.owner != owner || !(e.key == key)) continue;
            // Still alive: a raise already under way calls it (snapshot rule).
            Erase(i);
            if (owner) owner->Unlink(this);
            return;
        }
    }

    /// Takes entry i out of the list; during a raise it stays in place, stamped, until the
    /// outermost raise ends (the handler running now may be this very entry).
    void Erase(size_t i) {
        if (m_raising == 0) {
            m_entries.erase(m_entries.begin() + static_cast<long>(i));
            return;
        }
        m_entries[i]->removedAt = m_stamp;
        ++m_removed;
    }
    void Compact() {
        m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                       [](const auto& e) { return e->removedAt != kListed; }),
                        m_entries.end());
        m_removed = 0;
    }

    std::vector<std::unique_ptr<Entry>> m_entries;
    uint64_t m_stamp = 0;  // stamps of raises begun
    int m_raising = 0;     // raises under way
    size_t m_removed = 0;  // entries removed during raises, still in the list
};

}  // namespace host
