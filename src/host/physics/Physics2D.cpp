/*
 * Keeps the registry of enabled colliders and answers ray casts, point queries and trigger
 * contacts from it. Colliders enter through Register and leave through Unregister, which keep the
 * registry, the per-layer lists and the sweep's dirty flag in step. After a fixed step,
 * FindOverlaps sweeps the boxes along x and produces touching pairs sorted by id; OnAfterFixedStep
 * merges them with the previous contacts and queues the differences. Dispatch then drains that
 * queue into component handlers, which may themselves disable colliders, so contacts are settled
 * before a handler runs. Queries walk the layer lists, refiled lazily when some object's layer has
 * changed.
 */
#include "host/physics/Physics2D.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "host/physics/Collider2D.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"

namespace host {

namespace {

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Orders id pairs by first id, then second: (1, 9) comes before (2, 3), and (2, 3) before (2, 5).
// m_contacts and m_found are kept in this order for the binary searches and the merge.
bool KeyLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 < a2 || (a1 == a2 && b1 < b2); }

// Guards the indexing of the per-layer arrays; an object may carry a layer number outside the
// range.
bool LayerValid(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }

}  // namespace

Physics2D::Physics2D(host::World& world) : Service(world) {}

Physics2D::~Physics2D() {
    // Normally empty by now (colliders leave on OnDisable); if any outlive the service they
    // must not call back into it.
    for (const Registered& r : m_colliders) r.collider->m_registryIndex = -1;
}

// Registering twice is a no-op, since m_registryIndex doubles as the "is registered" flag. No
// contact starts here: the newcomer's overlaps are found by the next FindOverlaps.
void Physics2D::Register(Collider2D& c) {
    if (c.m_registryIndex >= 0) return;
    const size_t index = m_colliders.size();
    c.m_registryIndex = static_cast<int>(index);
    m_colliders.push_back({&c, &c.gameObject()});
    m_sweepDirty = true;
    // The newest collider is last in the registry, so last in its layer's list too.
    c.m_filedLayer = -1;
    // With stale lists the collider stays unfiled (-1); the next query runs RefileLayers, which
    // files it from the registry.
    if (!LayerListsCurrent()) return;
    const int layer = c.gameObject().layer();
    if (!LayerValid(layer)) return;
    c.m_filedLayer = layer;
    m_byLayer[layer].push_back({&c, index});
    m_filledLayers |= LayerMask::Bit(layer);
}

// Removes a collider in constant time from the registry by moving the last entry into its slot.
// With `notify` the open contacts end with exit notices; without it they vanish silently, along
// with undelivered notices that mention the collider.
void Physics2D::Unregister(Collider2D& c, bool notify) {
    if (c.m_registryIndex < 0) return;
    size_t idx = static_cast<size_t>(c.m_registryIndex);
    const Registered last = m_colliders.back();
    m_colliders[idx] = last;
    // Must come before c's own index is set to -1: when c is itself the last entry, this line
    // writes to c, and the later reset has to win.
    last.collider->m_registryIndex = static_cast<int>(idx);
    m_colliders.pop_back();
    c.m_registryIndex = -1;
    m_sweepDirty = true;
    if (LayerListsCurrent()) {
        // The lists are sorted by registry slot, so a slot can be found by binary search. Stale
        // lists are left alone here, because RefileLayers empties them before they are read again.
        auto bySlot = [](const Filed& f, size_t slot) { return f.registryIndex < slot; };
        if (c.m_filedLayer >= 0) {
            std::vector<Filed>& list = m_byLayer[c.m_filedLayer];
            list.erase(std::lower_bound(list.begin(), list.end(), idx, bySlot));
            if (list.empty()) m_filledLayers &= ~LayerMask::Bit(c.m_filedLayer);
        }
        // The registry's last collider took the freed slot: it moves up its own list, from
        // the end (it had the highest slot) to where its new slot belongs.
        if (last.collider != &c && last.collider->m_filedLayer >= 0) {
            std::vector<Filed>& list = m_byLayer[last.collider->m_filedLayer];
            auto from = list.end() - 1;
            // Example: the last collider had slot 4 in a list of slots 0, 2, 4, and slot 1 was
            // freed. The search stops at 2, the move shifts 2 to the end, and the collider is
            // written before it with slot 1, giving 0, 1, 2.
            auto to = std::lower_bound(list.begin(), from, idx, bySlot);
            std::move_backward(to, from, list.end());
            *to = {last.collider, idx};
        }
    }
    c.m_filedLayer = -1;

    // Exits are queued and the contacts erased before Dispatch, so a handler already sees the pair
    // as apart, and disabling the other collider from a handler does not queue the same exit
    // again.
    for (const Contact& k : m_contacts) {
        if (!notify || (k.a != &c && k.b != &c)) continue;
        if (k.aEntered) m_queue.push_back({k.a, k.b, false});
        if (k.bEntered) m_queue.push_back({k.b, k.a, false});
    }
    // remove_if keeps the order of the remaining contacts, so the list stays sorted by id pair.
    m_contacts.erase(std::remove_if(m_contacts.begin(), m_contacts.end(),
                                    [&](const Contact& k) { return k.a == &c || k.b == &c; }),
                     m_contacts.end());
    if (notify) {
        Dispatch();
    } else {
        // Nothing may refer to a collider that is going away unannounced.
        auto first = m_queue.begin() + static_cast<std::ptrdiff_t>(m_queueHead);
        m_queue.erase(std::remove_if(first, m_queue.end(),
                                     [&](const Notice& n) { return n.self == &c || n.other == &c; }),
                      m_queue.end());
    }
}

// The change count covers layer changes on any object, not just those with colliders, so a single
// change makes the lists stale as a whole.
bool Physics2D::LayerListsCurrent() const {
    return !m_layerListsStale && m_layerChangesSeen == GameObject::LayerChangeCount();
}

// Rebuilds the lists by walking the registry in slot order, which leaves them sorted by slot as
// Unregister and the merge in ForEachInLayers require. It is const because queries trigger it.
void Physics2D::RefileLayers() const {
    // `bits &= bits - 1` drops the lowest set bit, so just the filled layers are visited: binary
    // 10100 gives layer 2, then layer 4.
    for (uint32_t bits = m_filledLayers; bits; bits &= bits - 1) m_byLayer[std::countr_zero(bits)].clear();
    m_filledLayers = 0;
    for (size_t i = 0; i < m_colliders.size(); ++i) {
        const Registered& r = m_colliders[i];
        const int layer = r.object->layer();
        if (!LayerValid(layer)) {
            r.collider->m_filedLayer = -1;
            continue;
        }
        r.collider->m_filedLayer = layer;
        m_byLayer[layer].push_back({r.collider, i});
        m_filledLayers |= LayerMask::Bit(layer);
    }
    m_layerChangesSeen = GameObject::LayerChangeCount();
    m_layerListsStale = false;
}

// Calls `fn` for the colliders on the masked layers, in registry order whichever of the three
// paths is taken. `fn` must not register or unregister colliders, as the loops hold iterators and
// raw pointers into the lists.
template <class F>
void Physics2D::ForEachInLayers(uint32_t mask, F&& fn) const {
    if (!LayerListsCurrent()) RefileLayers();
    uint32_t bits = mask & m_filledLayers;
    if (bits == 0) return;
    // True when exactly one bit is set, as clearing the lowest one leaves nothing.
    if ((bits & (bits - 1)) == 0) {
        // One layer (the common cast): its own list, nothing else to look at.
        for (const Filed& f : m_byLayer[std::countr_zero(bits)]) fn(f.collider);
        return;
    }
    if (bits == m_filledLayers) {
        // Every layer that holds colliders: the registry itself, less any off the layer range.
        for (const Registered& r : m_colliders)
            if (LayerMask::Bit(r.object->layer()) & mask) fn(r.collider);
        return;
    }
    // Some layers: their lists merged by registry slot.
    const Filed* at[LayerMask::kLayerCount];
    const Filed* end[LayerMask::kLayerCount];
    int lists = 0;
    for (; bits; bits &= bits - 1) {
        const std::vector<Filed>& list = m_byLayer[std::countr_zero(bits)];
        at[lists] = list.data();
        end[lists] = list.data() + list.size();
        ++lists;
    }
    // Takes the lowest slot among the list heads on each turn: lists with slots 0, 5 and 2, 3 are
    // visited as 0, 2, 3, 5. An exhausted list is replaced by the last one, so the heads stay
    // packed in the first `lists` places.
    while (lists > 0) {
        int first = 0;
        for (int k = 1; k < lists; ++k)
            if (at[k]->registryIndex < at[first]->registryIndex) first = k;
        fn(at[first]->collider);
        if (++at[first] == end[first]) {
            --lists;
            at[first] = at[lists];
            end[first] = end[lists];
        }
    }
}

// Finds the nearest hit; at equal distance the lower instance id wins, so the result does not
// depend on registry order, which Unregister shuffles. Unusable input returns a hit without a
// collider, while an infinite distance is accepted.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
    RaycastHit2D best;
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance) || distance < 0.f) return best;
    float len = direction.magnitude();
    // Written as !(len > 0) so that NaN fails too. A finite but huge direction can still overflow
    // to an infinite length, which is refused as well.
    if (!(len > 0.f) || !std::isfinite(len)) return best;
    // `distance` is measured along the unit vector, so the length of `direction` has no influence:
    // (3, 4) becomes (0.6, 0.8).
    Vector2 dir = direction / len;
    LayerMask mask(layerMask);

    float bestDistance = kInfinity;
    uint64_t bestId = 0;
    Geometry2D::RayHit hit;
    ForEachInLayers(static_cast<uint32_t>(mask.value), [&](Collider2D* c) {
        if (c->isTrigger() && !m_queriesHitTriggers) return;
        // Must precede the m_rayBoundsValid test below: placing the shape again clears that flag,
        // and the padded box would otherwise belong to the old position.
        const WorldShape2D& shape = c->worldShape();
        if (shape.kind == WorldShape2D::Kind::None) return;
        // The reach shrinks to the best hit so far, letting the box test discard farther colliders
        // early.
        float reach = std::min(distance, bestDistance);
        if (!c->m_rayBoundsValid) {
            c->m_rayBounds = Geometry2D::RayBoundsPad(shape.bounds);
            c->m_rayBoundsValid = true;
        }
        if (!Geometry2D::RayReachesPaddedBounds(c->m_rayBounds, origin, dir, reach)) return;
        if (!Geometry2D::Raycast(shape, origin, dir, reach, hit)) return;
        uint64_t id = c->GetInstanceID();
        if (best.collider && (hit.distance > bestDistance || (hit.distance == bestDistance && id > bestId)))
            return;
        bestDistance = hit.distance;
        bestId = id;
        best.collider = c;
        best.distance = hit.distance;
        best.normal = hit.normal;
        best.point = origin + dir * hit.distance;
    });
    // A hit at 3 along a cast of 12 gives 0.25. Infinite and zero distances have no meaningful
    // ratio and give 0.
    if (best.collider)
        best.fraction = std::isfinite(distance) && distance > 0.f ? best.distance / distance : 0.f;
    return best;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) const {
    if (!Finite(point)) return nullptr;
    LayerMask mask(layerMask);
    Collider2D* found = nullptr;
    ForEachInLayers(static_cast<uint32_t>(mask.value), [&](Collider2D* c) {
        if (c->isTrigger() && !m_queriesHitTriggers) return;
        // The lowest instance id wins, so a collider with a higher id than the one found can skip
        // the geometry test.
        if (found && c->GetInstanceID() > found->GetInstanceID()) return;
        if (c->OverlapPoint(point)) found = c;
    });
    return found;
}

// Both layers' rows are written, keeping the table symmetric, so LayersMayTouch needs to read one
// row. Contacts already open are not ended here; the next FindOverlaps leaves the pair out and
// OnAfterFixedStep then queues the exits.
void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerValid(layerA) || !LayerValid(layerB)) {
        Log::Warning("Physics2D: IgnoreLayerCollision(" + std::to_string(layerA) + ", " +
                     std::to_string(layerB) + ") names a layer outside 0..31");
        return;
    }
    uint32_t bitA = LayerMask::Bit(layerA), bitB = LayerMask::Bit(layerB);
    if (ignore) {
        m_ignoreLayers[layerA] |= bitB;
        m_ignoreLayers[layerB] |= bitA;
    } else {
        m_ignoreLayers[layerA] &= ~bitB;
        m_ignoreLayers[layerB] &= ~bitA;
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return !LayersMayTouch(layerA, layerB);
}

bool Physics2D::LayersMayTouch(int a, int b) const {
    // A layer outside the range has no row in the table, so it may touch everything.
    if (!LayerValid(a) || !LayerValid(b)) return true;
    return (m_ignoreLayers[a] & LayerMask::Bit(b)) == 0;
}

// Argument order does not matter: ids 9 and 4 are looked up as (4, 9), the way contacts are
// stored. The answer reflects the last step's contacts, less those ended by Unregister since, not
// the current positions.
bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
    uint64_t x = std::min(a.GetInstanceID(), b.GetInstanceID());
    uint64_t y = std::max(a.GetInstanceID(), b.GetInstanceID());
    auto it = std::lower_bound(m_contacts.begin(), m_contacts.end(), std::pair{x, y},
                               [](const Contact& k, const std::pair<uint64_t, uint64_t>& key) {
                                   return KeyLess(k.idA, k.idB, key.first, key.second);
                               });
    return it != m_contacts.end() && it->idA == x && it->idB == y;
}

// Fills m_found with the touching pairs, sorted by id pair. m_contacts still holds the previous
// step's pairs at this point, which StillTouching relies on.
void Physics2D::FindOverlaps() {
    auto before = [](const SweepEntry& l, const SweepEntry& r) {
        return l.box.min.x < r.box.min.x || (l.box.min.x == r.box.min.x && l.id < r.id);
    };
    // After a registration change the entries are collected anew, since old ones may point to
    // colliders that have left; their boxes are filled in by the refresh below.
    if (m_sweepDirty) {
        m_sweep.clear();
        for (const Registered& r : m_colliders)
            m_sweep.push_back({{}, r.collider->GetInstanceID(), r.collider, r.object, false});
    }
    // The list's storage is held in a local throughout: stores into the entries would
    // otherwise make the compiler read it again at every turn of the loops. Things move
    // little between steps, so last step's order most often still holds: the refresh finds
    // out on its way.
    SweepEntry* const sweep = m_sweep.data();
    const size_t n = m_sweep.size();
    bool ordered = true;
    for (size_t i = 0; i < n; ++i) {
        SweepEntry& e = sweep[i];
        // This call also brings m_world and the shape version up to date, which the pair loop
        // later reads directly.
        const WorldShape2D& shape = e.collider->worldShape();
        e.box = shape.bounds;
        e.inert = shape.kind == WorldShape2D::Kind::None;
        if (i > 0 && ordered && before(e, sweep[i - 1])) ordered = false;
    }
    if (m_sweepDirty) {
        std::sort(m_sweep.begin(), m_sweep.end(), before);
        m_sweepDirty = false;
    } else if (!ordered) {
        // Nearly sorted: an insertion sort leaves the entries in place where they are. A
        // scene that was shuffled wholesale falls back to a full sort.
        const size_t budget = 8 * n + 64;
        size_t moves = 0;
        for (size_t i = 1; i < n && moves <= budget; ++i) {
            if (!before(sweep[i], sweep[i - 1])) continue;
            SweepEntry e = sweep[i];
            size_t j = i;
            for (; j > 0 && before(e, sweep[j - 1]); --j) sweep[j] = sweep[j - 1];
            sweep[j] = e;
            moves += i - j;
        }
        if (moves > budget) std::sort(m_sweep.begin(), m_sweep.end(), before);
    }

    // Layer and trigger flags are read only for the few pairs whose boxes meet: both can
    // change at any time, and most entries never get that far.
    m_found.clear();
    for (size_t i = 0; i < n; ++i) {
        const SweepEntry& e = sweep[i];
        if (e.inert) continue;
        // The list is sorted by left edge, so the first box starting beyond e's right edge ends
        // the search. With e spanning 0 to 2 and later boxes starting at 1, 2 and 3, the first two
        // are examined; equal edges count as meeting.
        for (size_t j = i + 1; j < n && sweep[j].box.min.x <= e.box.max.x; ++j) {
            const SweepEntry& f = sweep[j];
            if (f.inert) continue;
            if (f.box.min.y > e.box.max.y || e.box.min.y > f.box.max.y) continue;
            if (e.object == f.object) continue;
            if (!e.collider->isTrigger() && !f.collider->isTrigger()) continue;
            if (!LayersMayTouch(e.object->layer(), f.object->layer())) continue;
            // The lower id goes first, so a pair has one key however the two lie along x.
            const SweepEntry& lo = e.id < f.id ? e : f;
            const SweepEntry& hi = e.id < f.id ? f : e;
            const uint64_t shapeLo = lo.collider->shapeVersion(), shapeHi = hi.collider->shapeVersion();
            const WorldShape2D& se = e.collider->m_world;
            const WorldShape2D& sf = f.collider->m_world;
            if (se.kind == WorldShape2D::Kind::Circle && sf.kind == WorldShape2D::Kind::Circle) {
                // The common pair, tested here without the dispatch (the boxes are known to
                // meet, which is all Overlap checks first).
                if (!Geometry2D::CircleCircle(se.center, se.radius, sf.center, sf.radius)) continue;
            } else if (!StillTouching(lo.id, hi.id, shapeLo, shapeHi)) {
                // A pair that touched last step, neither shape placed again since, still
                // touches: the exact test would answer the same from the same numbers.
                if (!Geometry2D::Overlap(se, sf)) continue;
            }
            m_found.push_back({lo.collider, hi.collider, lo.id, hi.id, shapeLo, shapeHi, true, true});
        }
    }
    auto key = [](const Contact& l, const Contact& r) { return KeyLess(l.idA, l.idB, r.idA, r.idB); };
    // Pairs come out in sweep order, by position, but the merge in OnAfterFixedStep needs them by
    // id.
    if (!std::is_sorted(m_found.begin(), m_found.end(), key)) std::sort(m_found.begin(), m_found.end(), key);
}

// True just when the previous step recorded this pair with the same two shape versions. False does
// not mean apart, only that the exact test has to run.
bool Physics2D::StillTouching(uint64_t idA, uint64_t idB, uint64_t shapeA, uint64_t shapeB) const {
    auto it = std::lower_bound(m_contacts.begin(), m_contacts.end(), std::pair{idA, idB},
                               [](const Contact& k, const std::pair<uint64_t, uint64_t>& key) {
                                   return KeyLess(k.idA, k.idB, key.first, key.second);
                               });
    return it != m_contacts.end() && it->idA == idA && it->idB == idB && it->shapeA == shapeA &&
           it->shapeB == shapeB;
}

// Merges two lists sorted by id pair. With old contacts (1, 2), (1, 5) and found pairs (1, 5), (3,
// 4), the first pair exits, (1, 5) carries on without a notice and (3, 4) enters.
void Physics2D::OnAfterFixedStep() {
    FindOverlaps();
    m_merged.clear();
    m_enters.clear();
    size_t i = 0, j = 0;
    while (i < m_contacts.size() || j < m_found.size()) {
        bool takeOld = j == m_found.size() ||
                       (i < m_contacts.size() &&
                        KeyLess(m_contacts[i].idA, m_contacts[i].idB, m_found[j].idA, m_found[j].idB));
        bool takeNew = i == m_contacts.size() ||
                       (j < m_found.size() &&
                        KeyLess(m_found[j].idA, m_found[j].idB, m_contacts[i].idA, m_contacts[i].idB));
        if (takeOld) {
            const Contact& k = m_contacts[i++];
            if (k.aEntered) m_queue.push_back({k.a, k.b, false});
            if (k.bEntered) m_queue.push_back({k.b, k.a, false});
        } else if (takeNew) {
            const Contact& k = m_found[j++];
            m_merged.push_back(k);
            m_enters.push_back({k.a, k.b, true});
            m_enters.push_back({k.b, k.a, true});
        } else {
            Contact k = m_contacts[i++];
            // A continuing contact takes the new versions, otherwise StillTouching would compare
            // against outdated shapes at the next step.
            k.shapeA = m_found[j].shapeA;
            k.shapeB = m_found[j].shapeB;
            m_merged.push_back(k);
            ++j;
        }
    }
    // Done before Dispatch, so handlers calling IsTouching see the new state, and an Unregister
    // from a handler edits the list that is now current.
    m_contacts.swap(m_merged);
    // Separations first, so a side leaving one trigger and entering another hears it in that order.
    m_queue.insert(m_queue.end(), m_enters.begin(), m_enters.end());
    Dispatch();
}

// A nested call, made when a handler disables a collider, returns at once; its notices wait in the
// queue for the outer loop, so handlers for contacts do not run inside one another.
void Physics2D::Dispatch() {
    if (m_dispatching) return;
    m_dispatching = true;
    while (m_queueHead < m_queue.size()) {
        // Copied, because a handler may append to the queue and move its storage. The head
        // advances before delivery, so an Unregister that purges notices touches just the
        // undelivered ones.
        Notice n = m_queue[m_queueHead++];
        Deliver(n);
    }
    m_queue.clear();
    m_queueHead = 0;
    m_dispatching = false;
}

// Tells the components of the `self` object about the other collider. An object destroyed or
// deactivated by the time its notice comes up hears nothing.
void Physics2D::Deliver(const Notice& n) {
    GameObject& obj = n.self->gameObject();
    if (obj.destroyed() || !obj.activeInHierarchy()) return;
    const auto& comps = obj.components();
    const size_t count = comps.size();  // components added by a handler hear from the next contact on
    for (size_t i = 0; i < count && i < comps.size(); ++i) {
        Component* c = comps[i].get();
        // Checked per component at call time, since an earlier handler in this loop may have
        // disabled or destroyed a later one.
        if (!c->isActiveAndEnabled() || c->destroyed()) continue;
        if (n.enter)
            c->OnTriggerEnter2D(*n.other);
        else
            c->OnTriggerExit2D(*n.other);
    }
}

// Hashes the touching pairs by label instead of raw id. Labels need not follow id order, so pairs
// are put low-high and sorted again, making the hash independent of how m_contacts is ordered.
void Physics2D::HashState(StateHasher& h) const {
    std::vector<std::pair<uint64_t, uint64_t>> pairs;
    pairs.reserve(m_contacts.size());
    for (const Contact& k : m_contacts) {
        uint64_t a = h.Label(static_cast<int64_t>(k.idA)), b = h.Label(static_cast<int64_t>(k.idB));
        pairs.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(pairs.begin(), pairs.end());
    h.Add(static_cast<uint64_t>(pairs.size()));
    for (auto [a, b] : pairs) h.Add(a), h.Add(b);
}

}  // namespace host
