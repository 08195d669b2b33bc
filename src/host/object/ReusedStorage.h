#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <vector>

namespace host {

/// Copies `from` into `to`, keeping to's storage. A list that grows a little each frame
/// (a stroke being drawn) grows its storage geometrically instead of by the exact size,
/// so that a frame seldom allocates.
template <class T>
void AssignReusingStorage(std::vector<T>& to, std::span<const T> from) {
    if (from.size() > to.capacity()) to.reserve(std::max(from.size(), 2 * to.capacity()));
    to.assign(from.begin(), from.end());
}

/// Makes containers with room for `capacity` in `spares` until `count` of them (at most
/// `bound`) have that room; returns how many it made. When the list is full a spare
/// without that room makes way; a new one goes last, where the next take looks first.
template <class C>
size_t StockRoomySpares(std::vector<C>& spares, size_t count, size_t capacity, size_t bound) {
    count = std::min(count, bound);
    size_t roomy = 0;
    for (const C& c : spares) roomy += c.capacity() >= capacity ? 1 : 0;
    size_t made = 0;
    for (; roomy < count; ++roomy, ++made) {
        C c;
        c.reserve(capacity);
        if (spares.size() < bound) {
            spares.push_back(std::move(c));
            continue;
        }
        auto small = std::find_if(spares.begin(), spares.end(),
                                  [capacity](const C& k) { return k.capacity() < capacity; });
        if (small != spares.end() - 1) *small = std::move(spares.back());
        spares.back() = std::move(c);
    }
    return made;
}

/// Working lists for code that may run inside itself (activating a tree wakes components
/// that activate other trees): each Lease takes a list of its own and gives it back, with
/// its storage, when it ends.
template <class T>
class ScratchLists {
public:
    class Lease {
    public:
        explicit Lease(ScratchLists& pool) : m_pool(pool) {
            if (!pool.m_free.empty()) {
                m_list.swap(pool.m_free.back());
                pool.m_free.pop_back();
            }
            m_list.clear();
        }
        ~Lease() { m_pool.m_free.push_back(std::move(m_list)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return m_list; }
        std::vector<T>* operator->() { return &m_list; }

    private:
        ScratchLists& m_pool;
        std::vector<T> m_list;
    };

    /// Makes free lists with room for `room` elements until `lists` of them have that
    /// room: an owner that knows how deep its walks nest and how long they get gives them
    /// room when it is made, so that the first deep walk grows nothing.
    void Stock(size_t lists, size_t room) {
        size_t roomy = 0;
        for (const auto& l : m_free) roomy += l.capacity() >= room ? 1 : 0;
        for (; roomy < lists; ++roomy) {
            m_free.emplace_back();
            m_free.back().reserve(room);
        }
    }
    /// How many free lists are kept, and the room of the smallest of them.
    size_t FreeLists() const { return m_free.size(); }
    size_t LeastRoom() const {
        size_t least = m_free.empty() ? 0 : m_free.front().capacity();
        for (const auto& l : m_free) least = std::min(least, l.capacity());
        return least;
    }

private:
    std::vector<std::vector<T>> m_free;
};

/// Vectors given back by destroyed things (an object's component list, a road piece's
/// points), kept with their storage for the next thing of that kind to take: a scene that
/// makes a new road piece for every stroke and culls old ones reuses their lists. Main
/// thread only, like the scene.
template <class T>
class SpareVectors {
public:
    /// An empty vector, with the storage of one given back when there is one.
    static std::vector<T> Take() {
        auto& spares = Spares();
        if (spares.empty()) return {};
        std::vector<T> v = std::move(spares.back());
        spares.pop_back();
        return v;
    }
    /// Keeps `v`'s storage (its elements are dropped), up to a bound.
    static void Give(std::vector<T>& v) {
        v.clear();
        auto& spares = Spares();
        if (v.capacity() == 0 || spares.size() >= kKept) return;
        spares.push_back(std::move(v));
        v = std::vector<T>();
    }
    /// Makes vectors with room for `capacity` elements until `count` of the kept ones
    /// (at most the bound) have that room; returns how many it made. A set-up that knows
    /// how many lists of a size a run will hold at once stocks them, so that the first time
    /// that many are alive takes no new memory then.
    static size_t Stock(size_t count, size_t capacity) {
        return StockRoomySpares(Spares(), count, capacity, kKept);
    }
    /// How many vectors are kept.
    static size_t Kept() { return Spares().size(); }

    static constexpr size_t kKept = 256;

private:
    // Never destroyed: things may be destroyed while statics are torn down.
    static std::vector<std::vector<T>>& Spares() {
        static auto* spares = [] {
            auto* s = new std::vector<std::vector<T>>();
            s->reserve(kKept);
            return s;
        }();
        return *spares;
    }
};

/// Names given back by destroyed objects, kept with their storage: a name longer than the
/// string's own buffer ("RoadPiece(Clone)") then costs no allocation when the next clone
/// takes it. Main thread only, like the scene.
class SpareStrings {
public:
    /// An empty string, with the storage of one given back when there is one.
    static std::string Take() {
        auto& spares = Spares();
        if (spares.empty()) return {};
        std::string s = std::move(spares.back());
        spares.pop_back();
        s.clear();
        return s;
    }
    /// Keeps `s`'s storage when it has storage of its own, up to a bound.
    static void Give(std::string& s) {
        auto& spares = Spares();
        if (s.capacity() <= std::string().capacity() || spares.size() >= kKept) return;
        spares.push_back(std::move(s));
        s = std::string();
    }
    /// Makes strings with room for `capacity` characters until `count` of the kept ones
    /// (at most the bound) have that room; returns how many it made.
    static size_t Stock(size_t count, size_t capacity) {
        return StockRoomySpares(Spares(), count, capacity, kKept);
    }
    static size_t Kept() { return Spares().size(); }

    static constexpr size_t kKept = 256;

private:
    static std::vector<std::string>& Spares() {
        static auto* spares = [] {
            auto* s = new std::vector<std::string>();
            s->reserve(kKept);
            return s;
        }();
        return *spares;
    }
};

}  // namespace host
