#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "host/physics/detail/Geometry2D.h"
#include "host/physics/LayerMask.h"
#include "host/physics/RaycastHit2D.h"
#include "host/object/World.h"

namespace host {

class Collider2D;
class GameObject;

/// The World's 2D collision: ray casts against live colliders and trigger contacts.
///
/// Contacts are computed after every fixed step between live colliders of different objects
/// when at least one of the pair is a trigger and their layers may touch. A new contact calls
/// OnTriggerEnter2D(other) on every live component of each side's object; a contact that ends
/// (separation, or a collider disabled, deactivated or destroyed) calls OnTriggerExit2D. Every
/// side that heard an enter hears exactly one exit, and an object that is inactive or marked
/// for destruction hears nothing. Notifications raised while others are being delivered wait
/// their turn, so a handler never sees a nested trigger call.
class Physics2D : public Service {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit Physics2D(host::World& world);
    ~Physics2D() override;

    /// Closest collider on the ray from `origin` along `direction`, at most `distance` away
    /// (a hit exactly at `distance` counts), on a layer in `layerMask`. A ray starting on or
    /// inside a shape hits it at distance 0. Equal distances go to the older collider.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                         int layerMask = LayerMask::kEverything) const;
    /// A live collider containing the world point (the oldest one when several do), or null.
    Collider2D* OverlapPoint(Vector2 point, int layerMask = LayerMask::kEverything) const;

    /// Whether ray casts and point tests see trigger colliders (they do by default).
    bool queriesHitTriggers() const { return m_queriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_queriesHitTriggers = hit; }
    /// Stops (or restarts) trigger contacts between two layers; contacts already open end at the next step.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    /// Number of live colliders.
    size_t colliderCount() const { return m_colliders.size(); }
    /// Number of open trigger contacts.
    size_t contactCount() const { return m_contacts.size(); }
    /// Whether a trigger contact between the two colliders is open.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;

    /// Finds the contacts that began and ended in this step and delivers them.
    void OnAfterFixedStep() override;
    void HashState(StateHasher& h) const override;

private:
    friend class Collider2D;

    struct Contact {
        Collider2D* a;  // the collider with the lower instance id
        Collider2D* b;
        uint64_t idA;
        uint64_t idB;
        uint64_t shapeA;  // the shapes' versions when last found touching
        uint64_t shapeB;
        bool aEntered;
        bool bEntered;
    };
    struct Notice {
        Collider2D* self;
        Collider2D* other;
        bool enter;
    };
    // A live collider with its object, so that the layer test of a query reads one pointer.
    struct Registered {
        Collider2D* collider;
        const GameObject* object;
    };
    // A live collider in its layer's list, with its slot in m_colliders: each layer's list
    // is in the order of m_colliders, so a cast over some layers meets the colliders in the
    // order a walk of the whole list would.
    struct Filed {
        Collider2D* collider;
        size_t registryIndex;
    };
    struct SweepEntry {
        Bounds2D box;
        uint64_t id;
        Collider2D* collider;
        const GameObject* object;
        bool inert;  // no shape to touch
    };

    void Register(Collider2D& c);
    /// Removes `c` and ends its contacts; with `notify` off (world teardown) nobody is told.
    void Unregister(Collider2D& c, bool notify);
    /// Whether the layer lists still hold every live collider under its object's layer.
    bool LayerListsCurrent() const;
    /// Files every live collider again under its object's layer, in registry order.
    void RefileLayers() const;
    /// Calls `fn(collider)` for each live collider whose layer is in `mask`, in registry order.
    template <class F>
    void ForEachInLayers(uint32_t mask, F&& fn) const;
    bool LayersMayTouch(int a, int b) const;
    void FindOverlaps();
    /// Whether the pair was touching after the last step with both shapes as they are now.
    bool StillTouching(uint64_t idA, uint64_t idB, uint64_t shapeA, uint64_t shapeB) const;
    void Dispatch();
    void Deliver(const Notice& n);

    std::vector<Registered> m_colliders;
    // The same colliders by layer, filled again when stale (an object changed layer: a
    // GameObject count tells), otherwise kept as colliders come and go. A collider on a
    // layer outside 0..31 is in none of them.
    mutable std::vector<Filed> m_byLayer[LayerMask::kLayerCount];
    mutable uint32_t m_filledLayers = 0;  // bit n: m_byLayer[n] holds some
    mutable uint64_t m_layerChangesSeen = 0;
    mutable bool m_layerListsStale = true;
    std::vector<Contact> m_contacts;  // sorted by (idA, idB)
    std::vector<Contact> m_found;     // scratch vectors, kept for their capacity
    std::vector<Contact> m_merged;
    std::vector<SweepEntry> m_sweep;  // last step's order; rebuilt when colliders come or go
    bool m_sweepDirty = true;
    std::vector<Notice> m_queue;
    std::vector<Notice> m_enters;
    size_t m_queueHead = 0;
    bool m_dispatching = false;
    bool m_queriesHitTriggers = true;
    uint32_t m_ignoreLayers[LayerMask::kLayerCount] = {};
};

}  // namespace host
