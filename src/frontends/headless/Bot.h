#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "frontends/headless/FingerScript.h"
#include "frontends/headless/TutorialTracer.h"
#include "host/object/Random.h"
#include "host/object/Vector.h"

namespace game {
class GameScene;
}

namespace headless {

/// A player made of code: each frame it looks at what the screen shows (the rider, the
/// roads, the fuel bar, the rider's velocity as the trajectory preview has it) and moves
/// one finger, which the game then reads like any other. While the rider flies it draws a
/// valley under the rider's path: a slope that meets the path along its direction (a
/// perfect landing) and a ramp that throws the rider up again, kept short to save fuel.
/// The ramp's steepness is chosen so the flight after it keeps out of the height band of a
/// rocket or beam on its way, and passes through coins where it can.
/// Skill (0 to 1) sets how late it sees and how far its aim strays: with m = 1 - skill,
/// its reaction lag and the tilt of its strokes stray by m², the height it puts a road at
/// by m⁴, and it notices a hazard m × 2 s after the hazard appears and misjudges its height
/// by up to about m units. Its errors are drawn from its own seeded source, never from the
/// game's.
class Bot {
public:
    Bot(game::GameScene& scene, uint32_t seed, double skill);

    /// The finger for the coming frame of the run.
    FingerScript::Step Next(long frame);

    struct PathPoint {
        host::Vector2 p;
        host::Vector2 v;
    };
    /// A height band that will hurt from `from` to `until` seconds from now.
    struct Threat {
        float yLow, yHigh;
        float from, until;
        float age = 1e9f;  // seconds since the hazard appeared
    };
    /// What the screen shows of the stage's items.
    struct ItemsSeen {
        std::vector<Threat> threats;
        std::vector<host::Vector2> coins;
    };
    /// How bad a flight is: hazards it meets count heavily, coins it takes count for it.
    /// `t0` is how many seconds from now the path begins; points are 0.02 s apart.
    static float PathCost(const std::vector<PathPoint>& path, float t0, const ItemsSeen& items);
    /// The items as a player of this skill takes them in: hazards that appeared too lately
    /// are not noticed yet, the others are seen a little higher or lower than they are.
    static ItemsSeen Judge(const ItemsSeen& seen, double skill, host::Random& random);

    /// The stage's items out of the pool, for the simulator's trace: one word each,
    /// `kind#id:state`, with the rocket's and beam's states, a speed pickup's "indicator"
    /// while its indicator shows and "ahead" or "onscreen" otherwise, and the coins left
    /// in a bunch.
    static std::string Describe(const game::GameScene& scene);

private:
    struct Seen {
        host::Vector2 rider;
        host::Vector2 velocity;  // as the preview shows it
        bool onRoad = false;
    };
    struct Segment {
        host::Vector2 a, b;  // a left of b
    };

    Seen Look() const;
    /// The pieces of road lines drawn between minX and maxX (world units).
    void Roads(float minX, float maxX, std::vector<Segment>& out) const;
    /// The rider's flight from what was seen, one rider step at a time.
    std::vector<PathPoint> Predict(host::Vector2 p, host::Vector2 v, float speed, float gravity,
                                   int steps) const;
    /// Plans a stroke under the predicted path; false when none is worth drawing yet.
    bool Plan(const Seen& seen);
    /// Road height under x on the roads shown, or false when no road spans it.
    bool RoadBelow(host::Vector2 p, float& y) const;
    /// The rockets and beams on their way and the coins still to take.
    ItemsSeen LookAtItems() const;
    /// A ramp from `from` steep enough to throw the rider up through the cloud hole and
    /// into the sky (BotSky.cpp); false when the hole is not ahead or no ramp gets there.
    bool ThroughHole(host::Vector2 from, float exitY, float exitSpeed, float& ramp) const;

    static float Gauss(host::Random& random);

    game::GameScene& m_scene;
    TutorialTracer m_tracer{m_scene};  // plays the guided runs
    host::Random m_random;
    double m_skill;
    int m_lag;  // frames between what happens and what the bot acts on
    std::deque<Seen> m_history;
    host::Vector2 m_lastRider{};
    host::Vector2 m_direction{1.f, 0.f};
    float m_airDistance = 0.f;  // path length since the rider last touched a road
    bool m_hasLast = false;
    bool m_seenRoad = false;
    bool m_wasOnRoad = false;
    std::vector<PathPoint> m_flight;  // foreseen at the last take-off
    float m_flightSpeed = 0.f;
    std::vector<host::Vector2> m_stroke;  // world points of the road still to draw
    size_t m_next = 0;
    bool m_down = false;
    float m_strokeStartX = -1e9f;  // where the last stroke begins: the rider has not reached it yet
    int m_emptyFrames = 0;         // samples the drawer did not take
    size_t m_roadPointsBefore = 0;
};

}  // namespace headless
