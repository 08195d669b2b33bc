#pragma once

#include <vector>

#include "host/object/Component.h"
#include "host/object/Random.h"
#include "host/object/Vector.h"
#include "host/object/World.h"

class InGameData;

/// A row of larger decor pieces standing in the world from one run distance to another:
/// laid out ahead of the camera when its range begins (once the group before it has
/// gone), each piece moved on past the right-most piece of all groups when it leaves the
/// view on the left, and taken away once the range ends.
class ScrollingGroupDecor : public host::Component {
public:
    /// The group that last laid itself out, and the right-most piece of all groups.
    static inline ScrollingGroupDecor* CurrentGroupDecor = nullptr;
    static inline host::GameObject* LastDecor = nullptr;
    static void ResetStatics() { CurrentGroupDecor = nullptr, LastDecor = nullptr; }

    InGameData* inGameData = nullptr;
    std::vector<host::ObjectTemplate> pieces;
    /// Run distance where the group starts, and where it stops coming back (0: never).
    host::Vector2 RangeSpawn{0.f, 0.f};
    /// Random gap between pieces, from x to y.
    host::Vector2 OffsetBetweenDecor{0.f, 0.f};
    bool keepTemplatePositions = false;
    std::vector<host::GameObject*> DecorList;
    bool init = false;
    bool stop = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Init();
    /// A new run: the group waits for its range again.
    void OnGameStart();
    void SetSeed(uint32_t seed) { m_random.InitState(seed); }

private:
    void Loop(host::GameObject& piece);
    float Distance() const;
    host::Random m_random{0x6D0Bu};
    std::vector<host::GameObject*> m_live;
};
