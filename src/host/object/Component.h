#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "host/object/BlockRecycler.h"
#include "host/object/Event.h"
#include "host/object/Routine.h"

namespace host {

class GameObject;
class Transform;
class World;
class Collider2D;
class StateHasher;
enum class StatePart : int;

/// Base of every behaviour attached to a GameObject. The World calls the lifecycle
/// hooks in the documented frame order; see World.h.
class Component : public EventOwner {
public:
    Component() = default;
    HOST_RECYCLED_STORAGE
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    inline Transform& transform() const;  // defined with GameObject
    inline host::World& World() const;

    bool enabled() const { return m_enabled; }
    /// Runs OnEnable / OnDisable at once when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, awake and on an active object.
    bool isActiveAndEnabled() const { return m_live; }
    bool destroyed() const { return m_destroyPending; }

    /// This component as a T, or null: what dynamic_cast<T*> answers, found for a component
    /// made by AddComponent from a table by the type it was made as (the first component of
    /// each type asked for each T pays one dynamic_cast; the lookups of every frame were
    /// a tenth of a frame's instructions).
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    /// Starts a routine, running it to its first wait. Refused (0) on an inactive object.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineId id) const;

    /// Calls `fn` after `delay` seconds of scaled time, under `key`.
    void Invoke(const std::string& key, std::function<void()> fn, float delay);
    /// Calls `fn` after `delay`, then every `rate` seconds until cancelled.
    void InvokeRepeating(const std::string& key, std::function<void()> fn, float delay, float rate);
    void CancelInvoke(const std::string& key);
    void CancelInvoke();
    bool IsInvoking(const std::string& key) const;
    bool IsInvoking() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    /// Adds gameplay state to the World's determinism hash.
    virtual void HashState(StateHasher& /*h*/) const {}
    /// Where HashState's values go; anything but Objects leaves the object's own hash.
    virtual StatePart HashPart() const;

    /// Stable id, unique within the process.
    uint64_t GetInstanceID() const { return m_instanceId; }
    /// Looks only (see World::CosmeticScope).
    bool cosmetic() const { return m_cosmetic; }

    /// Which of the per-frame hooks a component type defines itself; the World calls only
    /// those (most components define none, and the empty calls were a large share of a frame).
    enum FrameCalls : uint8_t { kCallsFixedUpdate = 1, kCallsUpdate = 2, kCallsLateUpdate = 4 };
    template <class T>
    static constexpr uint8_t FrameCallsOf() {
        // Inherited from Component unchanged: &T::Update names Component's own. One that
        // cannot be named from here (not public) is called, to be safe.
        constexpr bool fixed = !requires {
            requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        };
        constexpr bool update = !requires {
            requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        };
        constexpr bool late = !requires {
            requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        };
        return (fixed ? kCallsFixedUpdate : 0) | (update ? kCallsUpdate : 0) | (late ? kCallsLateUpdate : 0);
    }

private:
    friend class GameObject;
    friend class World;

    /// A small number of its own for each component type made by AddComponent.
    static uint32_t NextTypeKey();
    template <class T>
    static uint32_t TypeKey() {
        static const uint32_t key = NextTypeKey();
        return key;
    }
    static constexpr uint32_t kNoTypeKey = UINT32_MAX;  // not known: every lookup asks dynamic_cast
    // For each wanted type T, by type key: the offset from a Component to its T, or one of these.
    static constexpr int32_t kCastUnknown = INT32_MIN, kCastNone = INT32_MIN + 1;
    template <class T>
    struct CastTable {
        static inline std::vector<int32_t> offsets;
    };
    template <class T>
    T* LearnCast();

    GameObject* m_gameObject = nullptr;
    uint32_t m_typeKey = kNoTypeKey;  // the type this component was made as
    uint8_t m_frameCalls = kCallsFixedUpdate | kCallsUpdate | kCallsLateUpdate;
    uint64_t m_instanceId = 0;
    bool m_cosmetic = false;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_live = false;  // OnEnable ran and OnDisable has not
    bool m_destroyPending = false;
    bool m_dying = false;  // taken away in the destruction pass under way
    uint64_t m_enableSerial = 0;
};

}  // namespace host

// The component templates above are defined with GameObject; every user of Component gets them.
#include "host/object/GameObject.h"
