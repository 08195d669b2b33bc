#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "host/object/GameObject.h"
#include "host/object/Random.h"
#include "host/object/ReusedStorage.h"
#include "host/object/Routine.h"
#include "host/object/StateHasher.h"
#include "host/object/Time.h"

namespace host {

class World;

/// A recipe for an object tree; instantiated as name + "(Clone)".
struct ObjectTemplate {
    std::string name;
    std::function<void(GameObject&)> build;
    bool active = true;
};

/// A World-wide facility (physics, input, store, mixer...). Created on first use by
/// World::Get<T>(), destroyed with the World, in reverse order of creation.
class Service {
public:
    explicit Service(host::World& world) : m_world(&world) {}
    virtual ~Service() = default;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    host::World& World() const { return *m_world; }

    /// Start of a frame, before anything else runs.
    virtual void OnFrameBegin() {}
    /// Before each fixed step's FixedUpdate walk.
    virtual void OnBeforeFixedStep() {}
    /// After each fixed step's FixedUpdate walk (trigger contacts go here).
    virtual void OnAfterFixedStep() {}
    /// After LateUpdate and deferred destruction, before drawing.
    virtual void OnEndOfFrame() {}
    /// Clean quit, after every component's OnApplicationQuit (stores flush here).
    virtual void OnApplicationQuit() {}
    virtual void HashState(StateHasher& /*h*/) const {}
    virtual StatePart HashPart() const { return StatePart::Objects; }

private:
    host::World* m_world;
};

/// The parts of World::RunFrame, in the order they run; Done follows the last one.
enum class FramePhase { FrameBegin, FixedSteps, Update, Routines, LateUpdate, EndOfFrame, Done };
/// Told as each part of a frame begins; for measuring tools (one call per part).
using FramePhaseHook = void (*)(void* context, FramePhase phase);

/// Owns the scene and runs frames in one fixed order:
///  1. time advances; 2. Start of newly enabled components; 3. fixed steps (FixedUpdate,
///  then services' after-step hooks); 4. Update; 5. routines, then due Invoke calls;
///  6. LateUpdate; 7. deferred destruction.
/// Components enabled during a walk are not visited by it; ones disabled are skipped.
class World {
public:
    explicit World(uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Random& random() { return m_random; }

    /// The World's one T, made on first use. Services run their frame hooks and are hashed
    /// in the order World.cpp declares, whatever order they were made in; services it does
    /// not list (the game's own) follow, in the order they were made.
    template <class T>
    T& Get() {
        const size_t key = ServiceKey<T>();
        if (key < m_serviceByKey.size() && m_serviceByKey[key]) return static_cast<T&>(*m_serviceByKey[key]);
        auto s = std::make_unique<T>(*this);
        T& ref = *s;
        AddService(typeid(T), key, std::move(s), HooksOf<T>());
        return ref;
    }
    template <class T>
    T* Find() const {
        const size_t key = ServiceKey<T>();
        return key < m_serviceByKey.size() ? static_cast<T*>(m_serviceByKey[key]) : nullptr;
    }
    /// The services made so far, in the order their hooks run.
    std::vector<std::type_index> ServiceOrder() const;

    /// A new, empty, active object (at the root or under `parent`).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    /// Builds a copy of a template. `active` overrides the template's own flag.
    GameObject& Instantiate(const ObjectTemplate& tpl, GameObject* parent = nullptr,
                            std::optional<bool> active = std::nullopt);
    GameObject& Instantiate(const ObjectTemplate& tpl, Vector3 position, GameObject* parent = nullptr);
    /// Marks the object (and its children) for removal at the end of the frame.
    void Destroy(GameObject* obj);
    void Destroy(Component* c);
    /// Builds a scene: components added inside `build` wake only when it returns,
    /// all Awake calls first, then all OnEnable calls, in creation order.
    void LoadScene(const std::function<void(World&)>& build);
    bool loading() const { return m_loading; }

    /// First root-level object with that name (or a '/' path from the root).
    GameObject* FindObject(std::string_view path) const;
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return m_objects.size(); }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : m_objects) {
            if (o->m_destroyPending || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    /// Runs one rendered frame of `dt` unscaled seconds.
    void RunFrame(float dt);
    /// Installs (or, with nullptr, removes) the hook told of each part of RunFrame.
    void SetFramePhaseHook(FramePhaseHook hook, void* context) {
        m_phaseHook = hook;
        m_phaseContext = context;
    }
    /// Focus gained or lost: OnApplicationFocus on every live component.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);
    /// Clean quit: OnApplicationQuit on every live component, then services flush.
    void Quit();
    bool quitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    /// Hash of gameplay state since the run began: frames and time of the run, random
    /// state, live objects and their components (cosmetic ones, made inside a
    /// CosmeticScope, are left out). `parts` (optional) gets each part's hash.
    uint64_t StateHash(StateHashParts* parts = nullptr) const;
    /// A run starts: the fixed-step phase starts afresh, the random source is seeded with
    /// `seed`, and the state hash counts frames and time from here. Two runs begun alike
    /// and fed the same input then hash alike, whatever ran before them.
    void BeginRun(uint32_t seed);
    /// Frames run since the last BeginRun (or since the World was made).
    long runFrameCount() const { return m_time.m_frameCount - m_runStartFrame; }

    /// While one lives, new objects and components are cosmetic: looks only (effects,
    /// interface fades, drawn-pose helpers). They take their ids from a space of their own
    /// and enabling them advances no serial, so adding or removing one never shifts the ids
    /// gameplay objects get, the gameplay state hash or the gameplay random sequence.
    class CosmeticScope {
    public:
        explicit CosmeticScope(World& w) : m_world(w) { ++m_world.m_cosmeticDepth; }
        ~CosmeticScope() { --m_world.m_cosmeticDepth; }
        CosmeticScope(const CosmeticScope&) = delete;
        CosmeticScope& operator=(const CosmeticScope&) = delete;

    private:
        World& m_world;
    };
    bool makingCosmetic() const { return m_cosmeticDepth > 0; }

    // Routine and delayed-call plumbing used by Component.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopAllRoutines(Component& owner);
    bool IsRoutineRunning(const Component& owner, RoutineId id) const;
    void AddInvoke(Component& owner, const std::string& key, std::function<void()> fn, float delay,
                   float rate);
    void CancelInvoke(Component& owner, const std::string* key);
    bool IsInvoking(const Component& owner, const std::string* key) const;

private:
    friend class GameObject;
    friend class Component;

    struct RoutineSlot {
        HOST_RECYCLED_STORAGE
        Component* owner;
        RoutineId id;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };
    struct InvokeEntry {
        Component* owner;
        std::string key;
        std::function<void()> fn;
        double due;
        float rate;
        uint64_t order;
        bool cancelled = false;
    };
    enum class Phase { FixedUpdate, Update, LateUpdate };

    GameObject& NewObject(std::string name, GameObject* parent);
    /// A template's copy, built inactive so that nothing wakes yet.
    GameObject& Build(const ObjectTemplate& tpl, GameObject* parent);
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void WakeComponent(Component& c);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunStarts();
    void Walk(Phase phase);
    void RunRoutines();
    void RunInvokes();
    void ProcessDestroys();
    void DestroyNow(GameObject& obj);
    void CompactRoutines();
    void EnterPhase(FramePhase phase) {
        if (m_phaseHook) m_phaseHook(m_phaseContext, phase);
    }

    Time m_time;
    Random m_random;
    struct ServiceSlot {
        std::type_index type;
        size_t key;
        int rank;
        std::unique_ptr<Service> service;
        uint8_t hooks;  // HooksOf the service's type
    };
    /// A small number of its own for each service type, for a lookup by index (comparing
    /// type names cost a measurable share of every frame).
    static size_t NextServiceKey();
    template <class T>
    static size_t ServiceKey() {
        static const size_t key = NextServiceKey();
        return key;
    }
    /// Which per-frame hooks a service type defines itself (as Component::FrameCallsOf): the
    /// frame calls only those, most services defining one or two of the four.
    enum Hooks : uint8_t {
        kFrameBegin = 1,
        kBeforeFixedStep = 2,
        kAfterFixedStep = 4,
        kEndOfFrame = 8,
        kAllHooks = 15
    };
    template <class T>
    static constexpr uint8_t HooksOf() {
        // Inherited from Service unchanged: &T::OnFrameBegin names Service's own. One that
        // cannot be named from here (not public) is called, to be safe.
        constexpr bool begin = !requires {
            requires std::is_same_v<decltype(&T::OnFrameBegin), void (Service::*)()>;
        };
        constexpr bool before = !requires {
            requires std::is_same_v<decltype(&T::OnBeforeFixedStep), void (Service::*)()>;
        };
        constexpr bool after = !requires {
            requires std::is_same_v<decltype(&T::OnAfterFixedStep), void (Service::*)()>;
        };
        constexpr bool end = !requires {
            requires std::is_same_v<decltype(&T::OnEndOfFrame), void (Service::*)()>;
        };
        return (begin ? kFrameBegin : 0) | (before ? kBeforeFixedStep : 0) | (after ? kAfterFixedStep : 0) |
               (end ? kEndOfFrame : 0);
    }
    void AddService(std::type_index type, size_t key, std::unique_ptr<Service> service, uint8_t hooks);
    /// Runs `hook` on every service in order that defines it (`which`; kAllHooks: every
    /// service); one made meanwhile runs only if it sorts later.
    void EachService(void (Service::*hook)(), uint8_t which = kAllHooks);

    std::vector<ServiceSlot> m_services;   // hook order
    std::vector<Service*> m_servicesMade;  // creation order: torn down in reverse
    std::vector<Service*> m_serviceByKey;  // by ServiceKey; null where none was made
    size_t m_serviceWalk = SIZE_MAX;  // the service a hook walk is at

    std::vector<std::unique_ptr<GameObject>> m_objects;  // creation order
    std::vector<Component*> m_components;                // wake order
    // The awake components that define each per-frame hook, in wake order.
    std::vector<Component*> m_fixedUpdaters, m_updaters, m_lateUpdaters;
    std::vector<Component*> m_pendingStart;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    // ProcessDestroys' working lists, kept for their storage.
    std::vector<GameObject*> m_destroyRoots, m_destroyOrder, m_destroyStack;
    std::vector<Component*> m_destroyComponents;
    std::vector<std::unique_ptr<RoutineSlot>> m_routines;
    std::vector<InvokeEntry> m_invokes;
    std::vector<std::pair<double, uint64_t>> m_dueInvokes;
    /// How deep the tree walks' lists are stocked for at a scene's load.
    static constexpr size_t kNestedWalks = 3;
    ScratchLists<GameObject*> m_objectLists;    // working lists of tree walks
    ScratchLists<Component*> m_componentLists;  // RunInvokes' list, kept for its storage
    uint64_t m_serial = 0;
    uint64_t m_cosmeticSerial = uint64_t{1} << 62;  // far above any gameplay id
    int m_cosmeticDepth = 0;
    uint64_t m_invokeOrder = 0;
    RoutineId m_nextRoutineId = 0;
    bool m_loading = false;
    bool m_inRoutinePass = false;
    bool m_tearingDown = false;
    bool m_quitRequested = false;
    FramePhaseHook m_phaseHook = nullptr;
    void* m_phaseContext = nullptr;
    long m_runStartFrame = 0;
    double m_runStartTime = 0.0;
    double m_runStartUnscaledTime = 0.0;
};

}  // namespace host
