#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "host/object/Vector.h"

namespace host {

/// FNV-1a over the bytes of gameplay values; used to compare runs frame by frame.
class StateHasher {
public:
    void Add(const void* data, size_t n) {
        auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            m_h ^= p[i];
            m_h *= 1099511628211ull;
        }
    }
    void Add(uint64_t v) { Add(&v, sizeof v); }
    void Add(int v) { Add(&v, sizeof v); }
    void Add(bool v) { Add(static_cast<int>(v)); }
    void Add(float v) {
        if (v == 0.f) v = 0.f;  // -0 and +0 hash alike
        Add(&v, sizeof v);
    }
    void Add(double v) {
        if (v == 0.0) v = 0.0;
        Add(&v, sizeof v);
    }
    void Add(Vector2 v) { Add(v.x), Add(v.y); }
    void Add(Vector3 v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(std::string_view s) { Add(s.data(), s.size()), Add(static_cast<uint64_t>(s.size())); }
    /// An instance id (of an object or a component) as the object it names: ids keep
    /// growing over a process, so two runs that are alike hold different ids for the
    /// same road. Ids of objects no longer live (and -1) hash as "none".
    void AddRef(int64_t instanceId) { Add(Label(instanceId)); }
    /// The label AddRef hashes for an id (0 for "none").
    uint64_t Label(int64_t instanceId) const {
        if (!m_refs || instanceId < 0) return 0;
        auto it = m_refs->find(static_cast<uint64_t>(instanceId));
        return it == m_refs->end() ? 0 : it->second;
    }
    uint64_t value() const { return m_h; }

    /// Labels for AddRef, set by the World while it hashes.
    void SetRefs(const std::unordered_map<uint64_t, uint64_t>* refs) { m_refs = refs; }

private:
    uint64_t m_h = 1469598103934665603ull;
    const std::unordered_map<uint64_t, uint64_t>* m_refs = nullptr;
};

/// Which part of the game a piece of hashed state belongs to, so that a replay that
/// goes wrong can say what went wrong first.
enum class StatePart : int { Run, Rider, Camera, Roads, Objects, Count };

/// The hash of each part and of the whole.
struct StateHashParts {
    uint64_t part[static_cast<int>(StatePart::Count)] = {};
    uint64_t whole = 0;
    uint64_t operator[](StatePart p) const { return part[static_cast<int>(p)]; }
    static const char* Name(StatePart p) {
        switch (p) {
            case StatePart::Run:
                return "runState";
            case StatePart::Rider:
                return "rider";
            case StatePart::Camera:
                return "camera";
            case StatePart::Roads:
                return "roads";
            case StatePart::Objects:
                return "objects";
            case StatePart::Count:
                break;
        }
        return "?";
    }
};

}  // namespace host
