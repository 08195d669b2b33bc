#include "frontends/headless/Bot.h"

#include <algorithm>
#include <cmath>

#include "character/MainCharacter.h"
#include "character/TrajectoryMgr.h"
#include "core/GameManager.h"
#include "core/GameSetting.h"
#include "game/GameScene.h"
#include "host/platform/Screen.h"
#include "host/render/Camera.h"
#include "host/render/LineRenderer.h"
#include "items/BunchCoinItem.h"
#include "items/FuelItem.h"
#include "items/IndicatorUI.h"
#include "items/LaserItem.h"
#include "items/RocketItem.h"
#include "items/SoftCurrencyItem.h"
#include "items/SpeedBoostItem.h"
#include "items/SpeedPickupItem.h"
#include "road/RoadMeshGenerator.h"
#include "road/RoadPart.h"
#include "spawn/ObjectPool.h"
#include "tutorial/IntroRoad.h"

namespace headless {

namespace {
using host::Vector2;
using host::Vector3;
constexpr float kDeg = 3.14159265f / 180.f;
// The highest a flight may go: the cloud ceiling throws a rider back down, slower.
constexpr float kCeilingMargin = 1.2f;
// How long before the rider gets there a landing is planned: later sees the path better,
// earlier leaves time to draw.
constexpr float kPlanAheadSeconds = 0.75f;
constexpr int kMaxLagFrames = 24;
// A skill-0 bot notices a hazard this long after it appears, and misjudges its height by
// about this much (one standard deviation, at most twice that).
constexpr float kNoticeSeconds = 2.f;
constexpr float kHeightMisjudged = 0.6f;
// A moving beam is read as a band per slice of this length, where the beam will be then.
constexpr float kBeamSliceSeconds = 0.1f;
// How far below the landing point a valley reaches, about.
constexpr float kValleyDepth = 1.2f;

Vector2 Dir(float degreesBelow) { return {std::cos(degreesBelow * kDeg), -std::sin(degreesBelow * kDeg)}; }
}  // namespace

Bot::Bot(game::GameScene& scene, uint32_t seed, double skill)
    : m_scene(scene), m_random(seed ^ 0xB07B07u), m_skill(std::clamp(skill, 0.0, 1.0)) {
    m_lag = static_cast<int>(std::lround((1.0 - m_skill) * (1.0 - m_skill) * kMaxLagFrames));
}

float Bot::Gauss(host::Random& random) {
    // Box-Muller from the bot's own source.
    float u = std::max(random.value(), 1e-6f), v = random.value();
    return std::sqrt(-2.f * std::log(u)) * std::cos(2.f * 3.14159265f * v);
}

Bot::ItemsSeen Bot::Judge(const ItemsSeen& seen, double skill, host::Random& random) {
    const float miss = static_cast<float>(1.0 - std::clamp(skill, 0.0, 1.0));
    ItemsSeen judged;
    judged.coins = seen.coins;
    for (const Threat& t : seen.threats) {
        if (t.age < miss * kNoticeSeconds) continue;
        const float off = std::clamp(Gauss(random), -2.f, 2.f) * miss * kHeightMisjudged;
        judged.threats.push_back({t.yLow + off, t.yHigh + off, t.from, t.until, t.age});
    }
    return judged;
}

void Bot::Roads(float minX, float maxX, std::vector<Segment>& out) const {
    out.clear();
    auto scan = [&](const host::GameObject& obj) {
        const host::LineRenderer* line = obj.GetComponent<host::LineRenderer>();
        if (!line || !obj.activeInHierarchy()) return;
        Vector3 offset = line->useWorldSpace() ? Vector3{} : obj.transform().position();
        for (int i = 0; i + 1 < line->positionCount(); ++i) {
            Vector3 a = line->GetPosition(i) + offset, b = line->GetPosition(i + 1) + offset;
            if (a.x > b.x) std::swap(a, b);
            if (b.x >= minX && a.x <= maxX && b.x - a.x > 1e-6f) out.push_back({{a.x, a.y}, {b.x, b.y}});
        }
    };
    if (m_scene.introRoad) scan(m_scene.introRoad->gameObject());
    if (m_scene.roadDrawer)
        for (const RoadPart* part : m_scene.roadDrawer->roadPartList)
            if (part) scan(part->gameObject());
}

bool Bot::RoadBelow(Vector2 p, float& y) const {
    std::vector<Segment> near;
    Roads(p.x, p.x, near);
    bool found = false;
    for (const Segment& s : near) {
        float ry = s.a.y + (s.b.y - s.a.y) * (p.x - s.a.x) / (s.b.x - s.a.x);
        if (ry <= p.y + 0.05f && (!found || ry > y)) {
            y = ry;
            found = true;
        }
    }
    return found;
}

Bot::Seen Bot::Look() const {
    Seen s;
    Vector3 p = m_scene.rider->transform().position();
    s.rider = {p.x, p.y};
    if (m_scene.trajectory) s.velocity = m_scene.trajectory->LaunchVelocity;
    float y = 0.f;
    // The rider rides a little above the line it is drawn on.
    s.onRoad = RoadBelow(s.rider, y) && s.rider.y - y < 0.6f;
    return s;
}

Bot::ItemsSeen Bot::LookAtItems() const {
    ItemsSeen seen;
    if (!m_scene.objectPool) return seen;
    const GameSetting& gs = m_scene.content.gameSetting;
    // Half the rider's height and the hazard's, with a little room to spare.
    const float rocketBand = 1.f, beamBand = 0.8f;
    for (const host::GameObject* o : m_scene.objectPool->gameObject().children()) {
        if (!o->activeSelf()) continue;
        const float y = o->transform().position().y;
        if (const RocketItem* r = o->GetComponent<RocketItem>(); r && r->rocketParam) {
            const auto& p = *r->rocketParam;
            const float warn =
                p.FollowMC ? p.TimeToMoveWithMC + p.TimeWarningFlashing : p.TimeWarningFlashing;
            using RS = RocketItem::RocketState;
            if (r->state == RS::Indicator || r->state == RS::Flashing) {
                float launch = std::max(0.f, warn - r->timeCounter);
                seen.threats.push_back({y - rocketBand, y + rocketBand, launch,
                                        launch + gs.TimeRocketReachMC + 0.6f, r->timeCounter});
            } else if (r->state == RS::Moving && r->ReachTimer() < gs.TimeRocketReachMC) {
                seen.threats.push_back({y - rocketBand, y + rocketBand, 0.f,
                                        gs.TimeRocketReachMC - r->ReachTimer() + 0.6f, r->timeCounter});
            }
        } else if (const LaserItem* l = o->GetComponent<LaserItem>(); l && l->laserParam) {
            const auto& p = *l->laserParam;
            if (l->laserState() != LaserItem::State::PREPARING && l->laserState() != LaserItem::State::FIRING)
                continue;
            const float from = std::max(0.f, p.timePreparingLaser - l->timeCounter);
            const float until = p.timePreparingLaser + p.timeLaserExist - l->timeCounter;
            if (!p.isMoving || p.speedMoving <= 0.f || p.laserMovingDesY == p.laserPosY) {
                seen.threats.push_back(
                    {p.laserPosY - beamBand, p.laserPosY + beamBand, from, until, l->timeCounter});
                continue;
            }
            // A moving beam: where it will be, slice by slice, from where it is now.
            const bool firing = l->laserState() == LaserItem::State::FIRING;
            const float now = firing ? y : p.laserPosY, to = p.laserMovingDesY;
            auto at = [&](float t) {
                const float travelled = p.speedMoving * std::max(0.f, t - from);
                return to > now ? std::min(to, now + travelled) : std::max(to, now - travelled);
            };
            for (float t = from; t < until; t += kBeamSliceSeconds) {
                const float end = std::min(until, t + kBeamSliceSeconds);
                const float a = at(t), b = at(end);
                seen.threats.push_back(
                    {std::min(a, b) - beamBand, std::max(a, b) + beamBand, t, end, l->timeCounter});
            }
        } else {
            for (const SoftCurrencyItem* c : o->GetComponentsInChildren<SoftCurrencyItem>())
                if (c->Collectable()) {
                    Vector3 at = c->transform().position();
                    seen.coins.push_back({at.x, at.y});
                }
        }
    }
    return seen;
}

std::string Bot::Describe(const game::GameScene& scene) {
    std::string out;
    if (!scene.objectPool || !scene.camera) return out;
    static const char* const kRocket[] = {"Idle", "Indicator", "Flashing", "Moving", "Explode"};
    static const char* const kLaser[] = {"INACTIVE", "APPEAR", "PREPARING", "FIRING"};
    const float rightBound =
        scene.camera
            ->ScreenToWorldPoint({static_cast<float>(scene.World().Get<host::Screen>().width()), 0.f, 10.f})
            .x;
    auto word = [&](const host::GameObject& o, const char* kind, const std::string& state) {
        if (!out.empty()) out += ' ';
        out += kind;
        out += '#' + std::to_string(o.GetInstanceID()) + ':' + state;
    };
    for (const host::GameObject* o : scene.objectPool->gameObject().children()) {
        if (!o->activeSelf()) continue;
        if (const RocketItem* r = o->GetComponent<RocketItem>(); r && r->rocketParam) {
            word(*o, "rocket", kRocket[static_cast<int>(r->state)]);
        } else if (const LaserItem* l = o->GetComponent<LaserItem>(); l && l->laserParam) {
            word(*o, l->IsMoving() ? "moving-laser" : "laser", kLaser[static_cast<int>(l->laserState())]);
        } else if (const SpeedPickupItem* p = o->GetComponent<SpeedPickupItem>()) {
            const char* kind = dynamic_cast<const SpeedBoostItem*>(p) ? "speed-boost" : "speed-reduce";
            const bool shown = p->indicator && p->indicator->gameObject().activeSelf();
            word(*o, kind,
                 shown                                      ? "indicator"
                 : o->transform().position().x > rightBound ? "ahead"
                                                            : "onscreen");
        } else if (o->GetComponent<FuelItem>()) {
            word(*o, "fuel", "shown");
        } else if (o->GetComponent<BunchCoinItem>()) {
            int left = 0;
            for (const SoftCurrencyItem* c : o->GetComponentsInChildren<SoftCurrencyItem>())
                left += c->Collectable();
            word(*o, "coins", std::to_string(left));
        }
    }
    return out;
}

float Bot::PathCost(const std::vector<PathPoint>& path, float t0, const ItemsSeen& items) {
    float cost = 0.f;
    std::vector<bool> hit(items.threats.size(), false), taken(items.coins.size(), false);
    for (size_t i = 0; i < path.size(); ++i) {
        const float t = t0 + static_cast<float>(i) * 0.02f;
        const Vector2 q = path[i].p;
        for (size_t k = 0; k < items.threats.size(); ++k) {
            const Threat& h = items.threats[k];
            if (!hit[k] && t >= h.from && t <= h.until && q.y >= h.yLow && q.y <= h.yHigh) hit[k] = true;
        }
        for (size_t k = 0; k < items.coins.size(); ++k)
            if (!taken[k] && (items.coins[k] - q).sqrMagnitude() < 0.7f * 0.7f) taken[k] = true;
    }
    for (bool h : hit) cost += h ? 10.f : 0.f;
    for (bool c : taken) cost -= c ? 1.f : 0.f;
    return cost;
}

std::vector<Bot::PathPoint> Bot::Predict(Vector2 p, Vector2 v, float speed, float gravity, int steps) const {
    const float dt = 0.02f;
    const float accel = m_scene.inGameData.Gravity();
    std::vector<PathPoint> path;
    path.reserve(static_cast<size_t>(steps));
    for (int i = 0; i < steps; ++i) {
        gravity += accel * dt;
        v = v.normalized() * speed + Vector2{0.f, -dt * gravity};
        p += v * dt;
        path.push_back({p, v});
    }
    return path;
}

bool Bot::Plan(const Seen& seen) {
    const GameSetting& gs = m_scene.content.gameSetting;
    const host::Camera& cam = *m_scene.camera;
    const RoadMeshGenerator& drawer = *m_scene.roadDrawer;
    const float lift = drawer.offsetWithFinger;
    const float yTop = gs.MaxYToDrawRoad - 0.1f;
    const float yBottom = cam.ScreenToWorldPoint({0.f, drawer.minHeight, 10.f}).y + lift + 0.15f;
    const float xRight =
        cam.ScreenToWorldPoint(
               {static_cast<float>(m_scene.World().Get<host::Screen>().width()) - 4.f, 0.f, 10.f})
            .x;

    float speed = seen.velocity.magnitude();
    if (speed < 0.5f) speed = gs.MC_StartSpeed;
    // The flight as foreseen at take-off, when the rider's fall had not begun to gather
    // speed; without one (after a knock) it is guessed from the time in the air.
    const float gravity =
        m_scene.inGameData.Gravity_Default() + m_scene.inGameData.Gravity() * (m_airDistance / speed);
    std::vector<PathPoint> path;
    // A boost still running speeds the flight up: the take-off's foresight no longer holds.
    if (!m_flight.empty() && std::fabs(speed - m_flightSpeed) > 0.05f) m_flight.clear();
    if (!m_flight.empty()) {
        auto nearest =
            std::min_element(m_flight.begin(), m_flight.end(), [&](const PathPoint& a, const PathPoint& b) {
                return (a.p - seen.rider).sqrMagnitude() < (b.p - seen.rider).sqrMagnitude();
            });
        if ((nearest->p - seen.rider).magnitude() < 0.3f) path.assign(nearest + 1, m_flight.end());
    }
    if (path.empty()) path = Predict(seen.rider, m_direction * speed, speed, gravity, 300);

    const int samples = 7;
    const float lead = speed * (samples + 3 + m_lag) / 60.f + 0.2f;
    // The roads ahead: a path that meets one lands there, nothing to draw.
    std::vector<Segment> ahead;
    Roads(seen.rider.x, xRight + 2.f, ahead);

    // What it takes in of the items: where to land, and how steep a ramp to throw.
    const ItemsSeen items = Judge(LookAtItems(), m_skill, m_random);
    // A landing whose valley would dip into a band while it hurts is passed over.
    auto endangered = [&](Vector2 q, float t) {
        for (const Threat& h : items.threats)
            if (t + 0.4f >= h.from && t <= h.until && q.y >= h.yLow - kValleyDepth && q.y <= h.yHigh + 0.2f)
                return true;
        return false;
    };
    int pick = -1, fallback = -1, late = -1;
    float along = 0.f;
    Vector2 prev = seen.rider;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector2 q = path[i].p;
        for (const auto& [a, b] : ahead) {
            if (q.x < a.x || q.x > b.x) continue;
            float ry = a.y + (b.y - a.y) * (q.x - a.x) / (b.x - a.x);
            if (ry >= q.y && ry <= prev.y + 0.05f) return false;
        }
        along += (q - prev).magnitude();
        prev = q;
        // Too late for a good landing, perhaps not for any.
        if (q.y >= yBottom + 0.3f && q.y <= yTop && q.x >= 0.05f && along >= 0.5f) late = static_cast<int>(i);
        if (q.x > xRight) {
            fallback = late = -1;  // a better landing may come into view: wait for it
            break;
        }
        if (along < lead || q.x < 0.05f || q.y > yTop) continue;
        // A road just under another confuses the rider's footing: keep clear of old ones.
        bool crowded = false;
        for (const auto& [a, b] : ahead)
            crowded = crowded || (b.x > q.x - 0.4f && a.x < q.x + 0.4f && std::min(a.y, b.y) < q.y &&
                                  std::max(a.y, b.y) > q.y - 2.4f);
        if (crowded) continue;
        if (q.y < yBottom + 0.3f) break;
        if (endangered(q, static_cast<float>(i) * 0.02f)) continue;
        float below = std::atan2(-path[i].v.y, path[i].v.x) / kDeg;
        if (fallback < 0) fallback = static_cast<int>(i);
        if (below >= 22.f && q.y >= yBottom + 0.8f) {
            pick = static_cast<int>(i);
            break;
        }
    }
    if (pick < 0) pick = fallback >= 0 ? fallback : late;
    if (pick < 0) return false;
    // Wait for a better look while there is time.
    if (pick * 0.02f > kPlanAheadSeconds + m_lag / 60.f) return false;

    // The road starts a margin under the path (the prediction is not exact), so the path
    // meets it a little further on, heading down more steeply: choose the tilt that the
    // path's heading matches best where they meet.
    const float margin = 0.04f + 0.012f * along;
    Vector2 T = path[static_cast<size_t>(pick)].p - Vector2{0.f, margin};
    const float heading =
        std::atan2(-path[static_cast<size_t>(pick)].v.y, path[static_cast<size_t>(pick)].v.x) / kDeg;
    float slope = heading, best = 1e9f;
    for (float a = heading; a < heading + 25.f; a += 1.f) {
        Vector2 d = Dir(a);
        for (size_t i = static_cast<size_t>(pick); i < path.size(); ++i) {
            const Vector2 q = path[i].p;
            if (q.x <= T.x || q.y > T.y + d.y * ((q.x - T.x) / d.x)) continue;
            float mismatch = std::fabs(std::atan2(-path[i].v.y, path[i].v.x) / kDeg - a);
            if (mismatch < best) best = mismatch, slope = a;
            break;
        }
    }
    const float miss = static_cast<float>(1.0 - m_skill);
    slope += Gauss(m_random) * miss * miss * 18.f;
    T.y += Gauss(m_random) * miss * miss * miss * miss * 0.5f;
    slope = std::clamp(slope, 5.f, 70.f);

    // Landing slope down to a shallow valley floor: the fuel goes by length.
    float drop = std::clamp(0.6f + 0.05f * speed, 0.6f, std::max(0.1f, T.y - yBottom));
    float d1 = std::clamp(drop / std::sin(slope * kDeg), 0.4f, 2.5f);
    Vector2 B = T + Dir(slope) * d1;
    B.y = std::max(B.y, yBottom);
    // The ramp ends a little above where the rider landed, up to the drawing ceiling.
    const float exitY = std::min(yTop, std::max(T.y + 0.3f, B.y + 0.3f));

    // The ramp: as steep as keeps the flight under the ceiling, unless a flatter one
    // keeps clear of a rocket or a beam, or takes more coins.
    const float exitSpeed = std::min(speed * 1.1f + 1.f, gs.MC_MaxSpeed);
    float ramp = 10.f, bestCost = 1e9f;
    const bool anything = !items.threats.empty() || !items.coins.empty();
    const bool toTheSky = ThroughHole(B, exitY, exitSpeed, ramp);
    for (float a : {28.f, 22.f, 16.f, 10.f, 4.f}) {
        if (toTheSky) break;
        if (a == 4.f && !anything) break;  // the flattest ramp only to dodge or collect
        Vector2 up{std::cos(a * kDeg), std::sin(a * kDeg)};
        const float len = std::clamp((exitY - B.y) / up.y, 0.f, 4.f);
        const Vector2 exit = B + up * len;
        const auto flight =
            Predict(exit, up * exitSpeed, exitSpeed, m_scene.inGameData.Gravity_Default(), 150);
        float top = -1e9f;
        for (const PathPoint& q : flight) top = std::max(top, q.p.y - exit.y + yTop);
        if (top >= gs.SolidCloudHeight - kCeilingMargin) continue;
        if (!anything) {
            ramp = a;
            break;
        }
        const float t0 = pick * 0.02f + (d1 + len) / std::max(speed, 1.f);
        // The ride down the stroke counts too: a band it crosses hurts as much.
        std::vector<PathPoint> ride{{T, {}}, {B, {}}, {exit, {}}};
        float cost = PathCost(flight, t0, items) + PathCost(ride, pick * 0.02f, items);
        if (cost < bestCost - 0.5f) bestCost = cost, ramp = a;
    }
    Vector2 up{std::cos(ramp * kDeg), std::sin(ramp * kDeg)};
    float d2 = std::clamp((exitY - B.y) / up.y, 0.f, 4.f);

    // Fuel: keep a little for the next landing; the ramp gives way first.
    const float perUnit = std::max(gs.ValueLostByDraw, 1e-3f);
    float budget = (m_scene.inGameData.CurrentFuel() - 0.3f) / perUnit;
    if (budget < 0.5f) return false;
    if (d1 + d2 > budget) {
        d2 = std::max(0.f, budget - d1);
        if (d1 > budget) d1 = budget;
        B = T + Dir(slope) * d1;
    }
    // The finger stays on the screen: the camera moves on with the rider while it draws.
    const float reach = xRight + speed * samples / 60.f;
    if (B.x + up.x * d2 > reach) d2 = std::max(0.f, (reach - B.x) / up.x);
    if (B.x > reach || T.x > xRight) return false;

    m_stroke.clear();
    Vector2 start = T;
    for (int i = 0; i < 3; ++i) m_stroke.push_back(start + (B - start) * (i / 3.f));
    m_stroke.push_back(B);
    if (d2 > 0.2f)
        for (int i = 1; i <= 3; ++i) m_stroke.push_back(B + up * (d2 * i / 3.f));
    m_next = 0;
    m_emptyFrames = 0;
    return true;
}

FingerScript::Step Bot::Next(long frame) {
    FingerScript::Step up{frame, false, 0.f, 0.f};
    const MainCharacter* rider = m_scene.rider;
    if (!rider || !m_scene.camera || !m_scene.roadDrawer || !m_scene.gameManager ||
        !m_scene.gameManager->IsState(GameManager::State::PLAYING) || !rider->IsInActionPhase()) {
        m_stroke.clear();
        m_history.clear();
        m_hasLast = false;
        m_seenRoad = false;
        return up;
    }

    if (std::optional<FingerScript::Step> traced = m_tracer.Next(frame)) {
        // The guided roads carry the rider as drawn roads do: it is in play from here on.
        m_history.clear();
        m_hasLast = false;
        m_seenRoad = m_wasOnRoad = true;
        return *traced;
    }
    m_history.push_back(Look());
    if (static_cast<int>(m_history.size()) <= m_lag) return up;
    const Seen seen = m_history.front();
    m_history.pop_front();

    // Air distance and heading, from where the rider was seen.
    // The heading is the preview's: steps along a road jitter too much to read one from.
    if (seen.velocity.magnitude() > 1e-3f) m_direction = seen.velocity.normalized();
    if (m_hasLast) m_airDistance = seen.onRoad ? 0.f : m_airDistance + (seen.rider - m_lastRider).magnitude();
    if (seen.onRoad) {
        m_flight.clear();
    } else if (m_wasOnRoad && seen.velocity.magnitude() > 0.5f) {
        m_flight = Predict(seen.rider, seen.velocity, seen.velocity.magnitude(),
                           m_scene.inGameData.Gravity_Default(), 400);
        m_flightSpeed = seen.velocity.magnitude();
    }
    m_wasOnRoad = seen.onRoad;
    m_lastRider = seen.rider;
    m_hasLast = true;
    // Until the rider first rides a road it is only being dropped into the run.
    m_seenRoad = m_seenRoad || seen.onRoad;

    const RoadPart* current = m_scene.roadDrawer->currentRoadPart;
    size_t points = current ? current->roadPointsList.size() : 0;
    if (!m_stroke.empty()) {
        if (m_next > 0 && points <= m_roadPointsBefore) ++m_emptyFrames;
        // Drawing is not allowed yet (or the road went): let go and look again.
        if (m_emptyFrames >= 2) {
            m_stroke.clear();
            return up;
        }
        if (m_next >= m_stroke.size()) {
            m_strokeStartX = m_stroke.front().x;
            m_stroke.clear();
            return up;
        }
    } else if (m_seenRoad && !seen.onRoad && seen.rider.x > m_strokeStartX && Plan(seen)) {
        // A new stroke starts with this frame.
    } else {
        return up;
    }

    const host::Vector2 w = m_stroke[m_next++];
    const float lift = m_scene.roadDrawer->offsetWithFinger;
    Vector3 px = m_scene.camera->WorldToScreenPoint({w.x, w.y - lift, 0.f});
    const float height = static_cast<float>(m_scene.World().Get<host::Screen>().height());
    m_roadPointsBefore = points;
    return {frame, true, px.x, height - px.y};
}

}  // namespace headless
