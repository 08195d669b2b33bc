/*
 * Runs the life of a scene: makes objects, wakes and enables their components, steps them frame by
 * frame and frees them. RunFrame is the hub; it advances the clocks, then takes pending starts,
 * fixed steps, Update, routines, delayed calls, LateUpdate and destruction in a set order, with
 * service hooks around them. Callbacks may create, stop or destroy things in the middle of a pass,
 * so requests are kept as flags and queues and carried out at set points. Objects own their
 * components while several lists here hold raw pointers to them, so a pointer has to leave those
 * lists before its object is freed. StateHash boils the live state down to numbers that two runs
 * can compare.
 */
#include "host/object/World.h"

#include <algorithm>
#include <atomic>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "host/render/AnimatorLibrary.h"
#include "host/render/Camera.h"
#include "host/platform/Device.h"
#include "host/render/DrawInterpolation.h"
#include "host/ui/EventSystem.h"
#include "host/platform/Input.h"
#include "host/object/Log.h"
#include "host/object/ReusedStorage.h"
#include "host/physics/Physics2D.h"
#include "host/data/PlayerPrefs.h"
#include "host/ui/RectTransform.h"
#include "host/render/RenderRegistry.h"
#include "host/data/Resources.h"
#include "host/platform/Screen.h"
#include "host/audio/SoftwareMixer.h"
#include "host/render/SpriteLibrary.h"

namespace host {

World::World(uint32_t seed) : m_random(seed) {}

// Tears down in stages: routines, then OnDisable for live components, then OnDestroy, then the
// objects, and last the services, so that component code can still reach a service while it shuts
// down.
World::~World() {
    m_tearingDown = true;
    // Stop every routine first: their frames may refer to components.
    for (auto& slot : m_routines) slot->routine = Routine{};
    m_routines.clear();
    m_invokes.clear();
    // Walks a copy, because a callback may wake another component and so grow m_components.
    // WakeComponent is what fills that list, so everything in the copy has had its Awake and is
    // due an OnDestroy.
    std::vector<Component*> comps = m_components;
    for (Component* c : comps) {
        if (c->m_live) {
            c->m_live = false;
            c->m_gameObject->TreeChanged();
            c->OnDisable();
        }
    }
    // Nothing new starts now: StartRoutine and Invoke refuse while tearing down.
    for (Component* c : comps) c->OnDestroy();
    m_components.clear();
    m_fixedUpdaters.clear();
    m_updaters.clear();
    m_lateUpdaters.clear();
    m_pendingStart.clear();
    m_objects.clear();
    // Reverse order of creation: a service may rely on those made before it.
    while (!m_servicesMade.empty()) {
        Service* last = m_servicesMade.back();
        m_servicesMade.pop_back();
        for (ServiceSlot& slot : m_services)
            if (slot.service.get() == last) {
                // The key table is emptied before the service is destroyed, so a lookup by key
                // from its destructor finds null and not a half-destroyed object.
                m_serviceByKey[slot.key] = nullptr;
                slot.service.reset();
            }
    }
    m_services.clear();
}

namespace {

// The order services run their frame hooks in and are hashed in: the order the game scene
// has always made them in, which recorded runs' state hashes depend on. Input comes
// before the pointer pass (EventSystem) that reads it. The test of the order spells it out.
const std::vector<std::type_index>& DeclaredServiceOrder() {
    static const std::vector<std::type_index> order = {
        typeid(Screen),          typeid(Resources),        typeid(SpriteLibrary),
        typeid(AnimatorLibrary), typeid(PlayerPrefs),      typeid(Device),
        typeid(Input),           typeid(Camera::Registry), typeid(DrawInterpolation),
        typeid(RenderRegistry),  typeid(Physics2D),        typeid(EventSystem),
        typeid(SoftwareMixer),
    };
    return order;
}

// The rank is the place in the declared list: Screen is 0, Input 6, EventSystem 11. A type that
// isn't listed gets 13, the size of the list, and so sorts behind the declared ones.
int ServiceRank(std::type_index type) {
    const auto& order = DeclaredServiceOrder();
    auto it = std::find(order.begin(), order.end(), type);
    return it == order.end() ? static_cast<int>(order.size()) : static_cast<int>(it - order.begin());
}

}  // namespace

// The counter is shared by every World in the process, so keys in one world may have gaps.
// AddService fills those with null: key 5 in an empty table makes six entries, five of them null.
size_t World::NextServiceKey() {
    static std::atomic<size_t> next{0};
    return next++;
}

void World::AddService(std::type_index type, size_t key, std::unique_ptr<Service> service, uint8_t hooks) {
    const int rank = ServiceRank(type);
    // upper_bound places a newcomer after the services of equal rank, so unlisted services keep
    // the order in which they were added.
    auto at = std::upper_bound(m_services.begin(), m_services.end(), rank,
                               [](int r, const ServiceSlot& slot) { return r < slot.rank; });
    const size_t pos = static_cast<size_t>(at - m_services.begin());
    // A hook may add a service while EachService is walking. With the walk at 4 and an insertion
    // at 2, the running service moves to 5; without this step the walk would go on to 5 and run it
    // a second time. The newcomer at 2 misses this walk, while one inserted further on is still
    // reached.
    if (m_serviceWalk != SIZE_MAX && pos <= m_serviceWalk) ++m_serviceWalk;
    if (key >= m_serviceByKey.size()) m_serviceByKey.resize(key + 1, nullptr);
    // The raw pointer is stored here and in m_servicesMade before the unique_ptr is moved from
    // below.
    m_serviceByKey[key] = service.get();
    m_servicesMade.push_back(service.get());
    m_services.insert(at, ServiceSlot{type, key, rank, std::move(service), hooks});
}

// Calls one hook on the services whose mask has the given bit, or on all of them for kAllHooks.
// The position lives in a member so that AddService can correct it, and the outer value is put
// back at the end so that a hook may start a walk of its own. SIZE_MAX stands for no walk.
void World::EachService(void (Service::*hook)(), uint8_t which) {
    const size_t outer = m_serviceWalk;
    for (m_serviceWalk = 0; m_serviceWalk < m_services.size(); ++m_serviceWalk)
        if (which == kAllHooks || (m_services[m_serviceWalk].hooks & which))
            (m_services[m_serviceWalk].service.get()->*hook)();
    m_serviceWalk = outer;
}

std::vector<std::type_index> World::ServiceOrder() const {
    std::vector<std::type_index> order;
    for (const ServiceSlot& slot : m_services) order.push_back(slot.type);
    return order;
}

GameObject& World::NewObject(std::string name, GameObject* parent) {
    // An object is cosmetic if it is made inside a cosmetic scope or under a cosmetic parent. It
    // takes its number from a separate counter, so extra cosmetic objects don't shift the serials
    // of ordinary ones, and StateHash leaves it out.
    const bool cosmetic = m_cosmeticDepth > 0 || (parent && parent->m_cosmetic);
    auto obj = std::unique_ptr<GameObject>(
        new GameObject(*this, std::move(name), cosmetic ? ++m_cosmeticSerial : ++m_serial));
    // The reference outlasts growth of m_objects, since the vector moves the unique_ptr and not
    // the object.
    GameObject& ref = *obj;
    ref.m_cosmetic = cosmetic;
    m_objects.push_back(std::move(obj));
    if (parent) {
        ref.m_parent = parent;
        ref.m_transform.m_parent = &parent->m_transform;
        auto& children = parent->m_children;
        // As with component lists: grown several at a time, for the spares handed on.
        if (children.size() == children.capacity()) children.reserve(std::max<size_t>(GameObject::kFirstComponentRoom, 2 * children.capacity()));
        children.push_back(&ref);
        ref.TreeChanged();
    }
    return ref;
}

GameObject& World::CreateGameObject(std::string name, GameObject* parent) {
    return NewObject(std::move(name), parent);
}

// Hands the object back inactive, so a caller can finish setting it up before its components wake.
// A template named "Coin" gives "Coin(Clone)".
GameObject& World::Build(const ObjectTemplate& tpl, GameObject* parent) {
    std::string name = SpareStrings::Take();
    name.append(tpl.name).append("(Clone)");
    GameObject& obj = NewObject(std::move(name), parent);
    obj.m_activeSelf = false;  // build without waking anything
    obj.TreeChanged();
    if (tpl.build) tpl.build(obj);
    return obj;
}

GameObject& World::Instantiate(const ObjectTemplate& tpl, GameObject* parent, std::optional<bool> active) {
    GameObject& obj = Build(tpl, parent);
    // An explicit value wins over the template's own setting; passing false leaves the new object
    // asleep even if the template is active.
    if (active.value_or(tpl.active)) obj.SetActive(true);
    return obj;
}

GameObject& World::Instantiate(const ObjectTemplate& tpl, Vector3 position, GameObject* parent) {
    GameObject& obj = Build(tpl, parent);
    // The position is set before activation, so code that runs on waking already sees the object
    // in its place.
    obj.transform().SetPosition(position);
    if (tpl.active) obj.SetActive(true);
    return obj;
}

// Only marks and queues; the object stays allocated until ProcessDestroys, which RunFrame calls
// after LateUpdate. The flag makes a second request for the same object do nothing, and null is
// ignored. Children are marked later, when the tree is walked.
void World::Destroy(GameObject* obj) {
    if (!obj || obj->m_destroyPending) return;
    obj->m_destroyPending = true;
    m_destroyQueue.push_back(obj);
}

void World::Destroy(Component* c) {
    if (!c || c->m_destroyPending) return;
    c->m_destroyPending = true;
    c->m_gameObject->m_transform.Touch();  // lookups no longer find it
    c->m_gameObject->TreeChanged();
    m_componentDestroyQueue.push_back(c);
}

void World::LoadScene(const std::function<void(World&)>& build) {
    bool wasLoading = m_loading;
    m_loading = true;
    build(*this);
    m_loading = wasLoading;
    // Loads can nest. An inner one returns here and leaves the waking to the outermost, which then
    // sees the whole scene built.
    if (wasLoading) return;
    // Components are gathered first because an Awake may create objects and grow m_objects during
    // the loop.
    std::vector<Component*> toWake;
    for (auto& o : m_objects) {
        if (o->m_destroyPending || !o->activeInHierarchy()) continue;
        for (auto& c : o->m_components)
            if (!c->m_awoken) toWake.push_back(c.get());
    }
    // Two passes: the Awake calls come first and the OnEnable calls after, so an OnEnable can rely
    // on the others in the list having been set up. The conditions are tested again for each
    // component, since an earlier callback may have woken, destroyed or deactivated it.
    for (Component* c : toWake)
        if (!c->m_awoken && !c->m_destroyPending && c->m_gameObject->activeInHierarchy()) WakeComponent(*c);
    for (Component* c : toWake)
        if (c->m_enabled && !c->m_live && !c->m_destroyPending && c->m_gameObject->activeInHierarchy())
            EnableComponent(*c);
    // A tree walk lists at most every object or component of the scene; walks nest when
    // waking a tree activates others (a screen that raises a pop-up as it wakes). Room
    // for the whole scene at that depth, so that the first deep activation grows nothing.
    size_t components = 0;
    for (auto& o : m_objects) components += o->m_components.size();
    m_objectLists.Stock(kNestedWalks, m_objects.size());
    m_componentLists.Stock(kNestedWalks, components);
    // Destruction's lists likewise hold at most the scene's objects (a run's reset
    // destroys every road piece at once).
    for (auto* list : {&m_destroyQueue, &m_destroyRoots, &m_destroyOrder, &m_destroyStack})
        list->reserve(m_objects.size());
}

// For "A/B/C" the head is "A" and the rest "B/C" goes to Find on the matching root. If several
// roots share the name, they are tried in creation order until one holds the rest of the path.
// Inactive roots match too.
GameObject* World::FindObject(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& o : m_objects) {
        if (o->m_parent || o->m_destroyPending || o->m_name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (GameObject* f = o->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : m_objects)
        if (!o->m_parent && !o->m_destroyPending) out.push_back(o.get());
    return out;
}

namespace {
void CollectActive(GameObject& obj, bool isRoot, std::vector<GameObject*>& out) {
    // The root is taken whatever its own flag says, because DeactivateTree needs it after the flag
    // may have been cleared. An inactive child cuts off its whole subtree, including children
    // whose own flags are set.
    if (!isRoot && !obj.activeSelf()) return;
    out.push_back(&obj);
    for (GameObject* ch : obj.children()) CollectActive(*ch, false, out);
}
}  // namespace

void World::ActivateTree(GameObject& root) {
    // Both lists are filled before any callback runs, so an Awake that adds children or components
    // doesn't disturb the loops. Leases give a nested activation lists of its own.
    ScratchLists<GameObject*>::Lease objs(m_objectLists);
    CollectActive(root, true, *objs);
    ScratchLists<Component*>::Lease comps(m_componentLists);
    for (GameObject* o : *objs)
        for (auto& c : o->m_components) comps->push_back(c.get());
    for (Component* c : *comps)
        if (!c->m_awoken && !c->m_destroyPending && c->m_gameObject->activeInHierarchy()) WakeComponent(*c);
    // The m_awoken test matters here: the first pass may have skipped a component whose object was
    // inactive at that moment, and OnEnable must not come before Awake.
    for (Component* c : *comps)
        if (c->m_enabled && c->m_awoken && !c->m_live && !c->m_destroyPending &&
            c->m_gameObject->activeInHierarchy())
            EnableComponent(*c);
}

void World::DeactivateTree(GameObject& root) {
    ScratchLists<GameObject*>::Lease objs(m_objectLists);
    CollectActive(root, true, *objs);
    for (GameObject* o : *objs) {
        for (auto& c : o->m_components) {
            if (!c->m_live) continue;
            // Deactivating an object ends its components' routines. DisableComponent alone
            // doesn't, so a component disabled on its own keeps them running.
            StopAllRoutines(*c);
            DisableComponent(*c);
        }
    }
}

void World::WakeComponent(Component& c) {
    // Set before Awake runs, so that an activation started from inside Awake doesn't wake the
    // component twice. The component then stays in its phase lists until destroyed; while
    // disabled, Walk passes over it.
    c.m_awoken = true;
    m_components.push_back(&c);
    if (c.m_frameCalls & Component::kCallsFixedUpdate) m_fixedUpdaters.push_back(&c);
    if (c.m_frameCalls & Component::kCallsUpdate) m_updaters.push_back(&c);
    if (c.m_frameCalls & Component::kCallsLateUpdate) m_lateUpdaters.push_back(&c);
    c.Awake();
}

void World::EnableComponent(Component& c) {
    c.m_live = true;
    c.m_gameObject->TreeChanged();
    // A cosmetic component takes the current serial: a walk running now may visit it.
    c.m_enableSerial = c.m_cosmetic ? m_serial : ++m_serial;
    // m_startQueued keeps a component that is switched off and on again before its Start from
    // being queued twice.
    if (!c.m_started && !c.m_startQueued) {
        c.m_startQueued = true;
        m_pendingStart.push_back(&c);
    }
    c.OnEnable();
}

void World::DisableComponent(Component& c) {
    c.m_live = false;
    c.m_gameObject->TreeChanged();
    c.OnDisable();
}

void World::RunStarts() {
    if (m_pendingStart.empty()) return;
    ScratchLists<Component*>::Lease batch(m_componentLists);
    // Swapping empties the queue first, so components enabled by a Start collect there and wait
    // for the next RunStarts. RunFrame calls it twice a frame.
    batch->swap(m_pendingStart);
    for (Component* c : *batch) {
        // Cleared even for components skipped below; otherwise EnableComponent would think a
        // disabled one was still waiting and its Start would be lost.
        c->m_startQueued = false;
        if (c->m_started || c->m_destroyPending) continue;
        if (!c->m_live) continue;  // queued again when next enabled
        c->m_started = true;
        c->Start();
    }
}

void World::Walk(Phase phase) {
    // Components enabled during the walk wait for the next one. If the serial is 40 here, an
    // ordinary component enabled by a callback gets 41 and is skipped.
    uint64_t serial = m_serial;
    const std::vector<Component*>& list = phase == Phase::FixedUpdate ? m_fixedUpdaters
                                          : phase == Phase::Update    ? m_updaters
                                                                      : m_lateUpdaters;
    // The size is fixed up front and elements are read by index, since a callback that wakes
    // components can append to this list and move its storage.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c->m_live || !c->m_started || c->m_enableSerial > serial) continue;
        switch (phase) {
            case Phase::FixedUpdate:
                c->FixedUpdate();
                break;
            case Phase::Update:
                c->Update();
                break;
            case Phase::LateUpdate:
                c->LateUpdate();
                break;
        }
    }
}

void World::RunFrame(float dt) {
    if (dt < 0.f) dt = 0.f;
    // The cap limits scaled time only. With a maximum of 0.25, a dt of 1 at scale 1 moves game
    // time by 0.25 and unscaled time by the full 1.
    float capped = std::min(dt, m_time.m_maximumDeltaTime);
    m_time.m_unscaledDeltaTime = dt;
    m_time.m_deltaTime = capped * m_time.m_timeScale;
    m_time.m_time += m_time.m_deltaTime;
    m_time.m_unscaledTime += dt;
    ++m_time.m_frameCount;
    EnterPhase(FramePhase::FrameBegin);
    EachService(&Service::OnFrameBegin, kFrameBegin);

    // Runs ahead of the fixed steps so that a waiting component has its Start before its first
    // FixedUpdate. The second call, before Update, serves those enabled during the steps.
    RunStarts();

    m_time.m_accumulator += m_time.m_deltaTime;
    const double step = m_time.m_fixedDeltaTime;
    // With a maximum of 0.25 and a step of 0.0625 this gives 4 + 1 = 5 steps; the spare one covers
    // the remainder carried over from the last frame.
    const int maxSteps = static_cast<int>(m_time.m_maximumDeltaTime / m_time.m_fixedDeltaTime) + 1;
    int steps = 0;
    EnterPhase(FramePhase::FixedSteps);
    // The small tolerance accepts a sum that rounding left just short of a full step. The
    // subtraction can then end slightly below zero, which is why the remainder is clamped after
    // the loop.
    while (m_time.m_accumulator + 1e-7 >= step && steps < maxSteps) {
        m_time.m_inFixedStep = true;
        m_time.m_fixedTime += step;
        EachService(&Service::OnBeforeFixedStep, kBeforeFixedStep);
        Walk(Phase::FixedUpdate);
        EachService(&Service::OnAfterFixedStep, kAfterFixedStep);
        m_time.m_inFixedStep = false;
        m_time.m_accumulator -= step;
        ++steps;
    }
    if (m_time.m_accumulator < 0.0) m_time.m_accumulator = 0.0;
    // Drops the backlog when the limit was reached and more than a step is left. At scale 4 with
    // the numbers above, a frame can add 1.0; five steps use 0.3125, and the other 0.6875 is
    // discarded instead of burdening later frames.
    if (steps == maxSteps && m_time.m_accumulator > step) m_time.m_accumulator = 0.0;

    EnterPhase(FramePhase::Update);
    RunStarts();
    Walk(Phase::Update);
    EnterPhase(FramePhase::Routines);
    RunRoutines();
    RunInvokes();
    EnterPhase(FramePhase::LateUpdate);
    Walk(Phase::LateUpdate);
    ProcessDestroys();
    EnterPhase(FramePhase::EndOfFrame);
    EachService(&Service::OnEndOfFrame, kEndOfFrame);
    EnterPhase(FramePhase::Done);
}

// ---- routines ---------------------------------------------------------------

RoutineId World::StartRoutine(Component& owner, Routine routine) {
    // Runs the routine up to its first suspension inside this call. The result is 0 when it was
    // refused, and also when it finished or was stopped during that first run.
    if (!routine.Valid()) return 0;
    if (!owner.m_gameObject->activeInHierarchy() || owner.m_destroyPending || m_tearingDown) {
        Log::Warning("Routine not started: '" + owner.gameObject().name() + "' is inactive");
        return 0;
    }
    auto slot = std::make_unique<RoutineSlot>();
    slot->owner = &owner;
    slot->id = ++m_nextRoutineId;
    slot->routine = std::move(routine);
    // The slot lives on the heap, so this pointer holds even if the routine starts others and
    // m_routines grows. The running flag set below keeps CompactRoutines from removing it
    // meanwhile.
    RoutineSlot* raw = slot.get();
    m_routines.push_back(std::move(slot));
    raw->running = true;
    Routine::Begin(raw->routine.handle(), *this);
    raw->running = false;
    if (raw->routine.Done()) raw->stopped = true;
    if (raw->stopped) {
        raw->routine = Routine{};
        // During RunRoutines the list must not shrink, because the pass goes by index; it compacts
        // once at its own end.
        if (!m_inRoutinePass) CompactRoutines();
        return 0;
    }
    return raw->id;
}

void World::StopRoutine(Component& owner, RoutineId id) {
    for (auto& s : m_routines) {
        if (s->owner != &owner || s->id != id || s->stopped) continue;
        s->stopped = true;
        // A routine that stops itself is still executing in its frame, so it is only marked.
        // Whoever resumed it, StartRoutine or RunRoutines, frees the frame once control is back.
        if (!s->running) s->routine = Routine{};
    }
    if (!m_inRoutinePass) CompactRoutines();
}

void World::StopAllRoutines(Component& owner) {
    for (auto& s : m_routines) {
        if (s->owner != &owner || s->stopped) continue;
        s->stopped = true;
        if (!s->running) s->routine = Routine{};
    }
    if (!m_inRoutinePass) CompactRoutines();
}

bool World::IsRoutineRunning(const Component& owner, RoutineId id) const {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [&](const auto& s) { return s->owner == &owner && s->id == id && !s->stopped; });
}

void World::CompactRoutines() {
    // A slot still executing (stopped from inside itself) is removed once it returns.
    m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(),
                                    [](const auto& s) { return s->stopped && !s->running; }),
                     m_routines.end());
}

void World::RunRoutines() {
    m_inRoutinePass = true;
    // Routines started during the pass lie beyond this count. They have already had their first
    // run in StartRoutine, so their first Step comes in the next frame.
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineSlot* s = m_routines[i].get();
        if (s->stopped) continue;
        s->running = true;
        bool alive = Routine::Step(s->routine.handle(), *this);
        s->running = false;
        if (!alive) s->stopped = true;
        if (s->stopped) s->routine = Routine{};
    }
    m_inRoutinePass = false;
    CompactRoutines();
}

// ---- delayed calls ------------------------------------------------------------

void World::AddInvoke(Component& owner, const std::string& key, std::function<void()> fn, float delay,
                      float rate) {
    if (m_tearingDown || owner.m_destroyPending) return;
    // Due times are in scaled time, so a time scale of 0 holds the calls back. A negative delay
    // counts as 0. The order number identifies the entry even when owner and key are shared with
    // others.
    m_invokes.push_back(
        InvokeEntry{&owner, key, std::move(fn), m_time.m_time + std::max(0.f, delay), rate, ++m_invokeOrder});
}

void World::CancelInvoke(Component& owner, const std::string* key) {
    // A null key cancels every call of the owner. Entries are only marked, so a delayed call may
    // cancel itself or others while RunInvokes is working through the list.
    for (auto& e : m_invokes)
        if (e.owner == &owner && (!key || e.key == *key)) e.cancelled = true;
}

bool World::IsInvoking(const Component& owner, const std::string* key) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const InvokeEntry& e) {
        return e.owner == &owner && !e.cancelled && (!key || e.key == *key);
    });
}

void World::RunInvokes() {
    std::vector<std::pair<double, uint64_t>>& due = m_dueInvokes;
    due.clear();
    // Due calls are noted by time and order number, not by pointer, because the calls may add
    // entries and move the storage. Sorting the pairs runs earlier times first and equal times in
    // the order they were added. Calls added meanwhile wait for the next pass, even with no delay.
    for (auto& e : m_invokes)
        if (!e.cancelled && e.due <= m_time.m_time + 1e-9) due.emplace_back(e.due, e.order);
    std::sort(due.begin(), due.end());
    for (auto& [when, order] : due) {
        auto it = std::find_if(m_invokes.begin(), m_invokes.end(),
                               [&, o = order](const InvokeEntry& e) { return e.order == o; });
        if (it == m_invokes.end() || it->cancelled) continue;
        // Calls a copy, since the entry itself may move if the function adds another delayed call.
        std::function<void()> fn = it->fn;
        // The entry is updated before the call, so the call can still cancel its own repeats. The
        // next time counts from the due time, not from now: due at 1.0 with rate 0.5 and run at
        // 1.2, it is next due at 1.5. It runs at most once per pass, so a short rate catches up
        // over several frames.
        if (it->rate > 0.f)
            it->due += it->rate;
        else
            it->cancelled = true;
        if (fn) fn();
    }
    m_invokes.erase(
        std::remove_if(m_invokes.begin(), m_invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
        m_invokes.end());
}

// ---- destruction --------------------------------------------------------------

void World::ProcessDestroys() {
    // Marks instead of sets and lists kept between frames: a frame that destroys something
    // (a culled road piece, a spent effect) allocates nothing here.
    for (int round = 0; round < 16 && (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty());
         ++round) {
        // Swapping the queue out lets OnDisable and OnDestroy ask for more destruction; those
        // requests form the next round. What is left after 16 rounds stays queued for the next
        // frame.
        std::vector<GameObject*>& roots = m_destroyRoots;
        roots.clear();
        roots.swap(m_destroyQueue);
        std::vector<GameObject*>& order = m_destroyOrder;
        order.clear();
        for (GameObject* root : roots) {
            std::vector<GameObject*>& stack = m_destroyStack;
            // Lists the tree with parents before their children: A with children B and C gives A,
            // C, B. The m_dying test keeps an object from being listed twice when both it and its
            // parent were queued.
            stack.assign(1, root);
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                if (o->m_dying) continue;
                o->m_dying = true;
                o->m_destroyPending = true;
                order.push_back(o);
                for (GameObject* ch : o->m_children) stack.push_back(ch);
            }
        }

        // A component whose object dies in this pass is destroyed with the object, once.
        std::vector<Component*>& compQueue = m_destroyComponents;
        compQueue.clear();
        compQueue.swap(m_componentDestroyQueue);
        for (Component* c : compQueue) {
            if (c->m_gameObject->m_dying) continue;
            if (c->m_live) {
                StopAllRoutines(*c);
                DisableComponent(*c);
            }
            if (c->m_awoken) c->OnDestroy();
            c->m_dying = true;
        }
        // The live components of these objects are disabled before the first of their OnDestroy
        // calls, so that no member of the tree is still enabled when teardown begins.
        for (GameObject* o : order)
            for (auto& c : o->m_components)
                if (c->m_live) {
                    StopAllRoutines(*c);
                    DisableComponent(*c);
                }
        for (GameObject* o : order)
            for (auto& c : o->m_components) {
                // Set before OnDestroy, so that StartRoutine and AddInvoke refuse new work from
                // this component.
                c->m_destroyPending = true;
                o->m_transform.Touch();
                o->TreeChanged();
                if (c->m_awoken) c->OnDestroy();
                c->m_dying = true;
            }

        // Catches routines that StopAllRoutines was not called for above, such as those of a
        // component that was already disabled, and any started during the callbacks.
        for (auto& s : m_routines)
            if (!s->stopped && s->owner->m_dying) {
                s->stopped = true;
                if (!s->running) s->routine = Routine{};
            }
        CompactRoutines();
        for (auto& e : m_invokes)
            if (!e.cancelled && e.owner->m_dying) e.cancelled = true;
        m_invokes.erase(std::remove_if(m_invokes.begin(), m_invokes.end(),
                                       [](const InvokeEntry& e) { return e.cancelled; }),
                        m_invokes.end());
        auto isDead = [](Component* c) { return c->m_dying; };
        // The raw pointers must be gone from these lists before the components are freed below, or
        // the next Walk or RunStarts would follow a dangling one.
        for (auto* list : {&m_components, &m_fixedUpdaters, &m_updaters, &m_lateUpdaters, &m_pendingStart})
            list->erase(std::remove_if(list->begin(), list->end(), isDead), list->end());

        // Components destroyed on their own (object survives).
        for (Component* c : compQueue) {
            GameObject* o = c->m_gameObject;
            if (o->m_dying) continue;
            c->m_typeKey = Component::kNoTypeKey;  // as in ~GameObject
            auto& list = o->m_components;
            list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }),
                       list.end());
            o->TreeChanged();
        }
        for (GameObject* root : roots) {
            // Only the roots can have a surviving parent; their descendants go together with the
            // parents that list them.
            if (GameObject* p = root->m_parent; p && !p->m_dying) {
                auto& sib = p->m_children;
                sib.erase(std::remove(sib.begin(), sib.end(), root), sib.end());
                p->TreeChanged();
            }
        }
        // Comes last, because the loops above still read the dying objects through roots and the
        // component queue. The survivors keep their creation order, which FindObject and StateHash
        // go by.
        m_objects.erase(
            std::remove_if(m_objects.begin(), m_objects.end(), [](const auto& o) { return o->m_dying; }),
            m_objects.end());
    }
}

// ---- application --------------------------------------------------------------

void World::SetApplicationFocus(bool hasFocus) {
    std::vector<Component*> comps = m_components;
    for (Component* c : comps)
        if (c->m_live) c->OnApplicationFocus(hasFocus);
}

void World::SetApplicationPause(bool paused) {
    std::vector<Component*> comps = m_components;
    for (Component* c : comps)
        if (c->m_live) c->OnApplicationPause(paused);
}

void World::Quit() {
    std::vector<Component*> comps = m_components;
    // Components hear of the quit before the services do, and the request flag is set only after
    // both.
    for (Component* c : comps)
        if (c->m_live) c->OnApplicationQuit();
    EachService(&Service::OnApplicationQuit);
    m_quitRequested = true;
}

void World::BeginRun(uint32_t seed) {
    // Clearing the leftover fixed time makes the steps of a run fall on the same frames whatever
    // ran before. The start marks below let StateHash count frames and time from the beginning of
    // the run.
    m_time.m_accumulator = 0.0;
    m_random.InitState(seed);
    m_runStartFrame = m_time.m_frameCount;
    m_runStartTime = m_time.m_time;
    m_runStartUnscaledTime = m_time.m_unscaledTime;
}

uint64_t World::StateHash(StateHashParts* parts) const {
    constexpr int kParts = static_cast<int>(StatePart::Count);
    StateHasher h[kParts];
    auto in = [&h](StatePart p) -> StateHasher& { return h[static_cast<int>(p)]; };

    // Instance ids are labelled by the object they name: its name and its place among
    // the live objects of that name, which two alike runs share whatever ran before.
    std::unordered_map<uint64_t, uint64_t> refs;
    std::unordered_map<std::string_view, uint64_t> seen;
    std::vector<const GameObject*> live;
    for (auto& o : m_objects) {
        // The interface shows the game's state and holds none of its own that a run needs.
        if (o->m_destroyPending || o->m_cosmetic || !o->activeInHierarchy() ||
            o->GetComponent<RectTransform>())
            continue;
        live.push_back(o.get());
        StateHasher label;
        label.Add(o->m_name);
        // The first live "Coin" is labelled with the name and 0, the second with the name and 1.
        label.Add(seen[o->m_name]++);
        refs[o->m_instanceId] = label.value() | 1;  // never 0, the label of "none"
        // A component's label is its object's label plus the distance between their ids. Ids 50
        // and 52 in one run and 90 and 92 in another both give a distance of 2, so the labels
        // agree.
        for (auto& c : o->m_components)
            if (!c->m_cosmetic)
                refs[c->m_instanceId] = (label.value() + c->m_instanceId - o->m_instanceId) | 1;
    }
    // Attached once the table is complete, since a component may refer to an object that comes
    // later in the list.
    for (auto& x : h) x.SetRefs(&refs);

    StateHasher& run = in(StatePart::Run);
    run.Add(static_cast<uint64_t>(m_time.m_frameCount - m_runStartFrame));
    run.Add(m_time.m_time - m_runStartTime);
    run.Add(m_time.m_unscaledTime - m_runStartUnscaledTime);
    run.Add(m_random.StateHash());

    // Objects are hashed one by one and then as a sorted set: an object taken again
    // from a pool sits earlier in creation order than one made during the run.
    std::vector<uint64_t> objects;
    objects.reserve(live.size());
    for (const GameObject* o : live) {
        StateHasher oh;
        oh.SetRefs(&refs);
        oh.Add(o->m_name);
        oh.Add(o->transform().position());
        oh.Add(o->transform().localRotation().z);
        for (auto& c : o->m_components) {
            if (!c->m_live || c->m_cosmetic) continue;
            StatePart p = c->HashPart();
            // State of the Objects part goes into the object's own hash and is sorted with it
            // below. Other parts are fed directly, so for them the order of objects and components
            // counts.
            c->HashState(p == StatePart::Objects ? oh : in(p));
        }
        objects.push_back(oh.value());
    }
    std::sort(objects.begin(), objects.end());
    for (uint64_t v : objects) in(StatePart::Objects).Add(v);
    // Goes in rank order, so it doesn't matter which declared service was made first.
    for (const ServiceSlot& slot : m_services) slot.service->HashState(in(slot.service->HashPart()));

    StateHasher whole;
    for (auto& x : h) whole.Add(x.value());
    // The separate parts show where two runs differ when the whole does; a caller that needs just
    // the total may pass null.
    if (parts) {
        for (int i = 0; i < kParts; ++i) parts->part[i] = h[i].value();
        parts->whole = whole.value();
    }
    return whole.value();
}

}  // namespace host
