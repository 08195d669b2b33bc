// The sweep, the pair memory and the ray casts' box test against a plain search of every
// collider and every pair, over seeded scenes that change between steps: things move, turn,
// grow and shrink, get new points, are disabled, hidden with a parent, moved under another
// parent, destroyed, put on another layer (between casts too, and off the layer range),
// made triggers or not, and layers stop or start meeting.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/object/Random.h"
#include "host/object/World.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/detail/Geometry2D.h"

namespace {

using host::Vector2;

struct Line {
    std::string self;
    bool enter;
    std::string other;
    bool operator==(const Line&) const = default;
};
using Journal = std::vector<Line>;

std::string Describe(const Journal& j) {
    std::string s;
    for (const Line& l : j) s += l.self + (l.enter ? " enter " : " exit ") + l.other + "\n";
    return s;
}

class Listener : public host::Component {
public:
    explicit Listener(Journal* j) : journal(j) {}
    Journal* journal;
    void OnTriggerEnter2D(host::Collider2D& other) override {
        journal->push_back({gameObject().name(), true, other.gameObject().name()});
    }
    void OnTriggerExit2D(host::Collider2D& other) override {
        journal->push_back({gameObject().name(), false, other.gameObject().name()});
    }
};

struct SceneCase {
    const char* title;
    uint32_t seed;
    int colliders;
    float width;   // the scene spans [0, width] x [-height, height]
    float height;
    int rounds;
    float changeRate;  // share of colliders changed in a round
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.title; }

class Scene {
public:
    Journal journal;  // declared before the World: listeners write to it until teardown
    std::unique_ptr<host::World> world = std::make_unique<host::World>();
    std::vector<host::Collider2D*> colliders;
    std::vector<host::GameObject*> movers;  // parents without colliders
    host::Random rng;
    const SceneCase& c;

    explicit Scene(const SceneCase& sc) : rng(sc.seed), c(sc) {
        for (int i = 0; i < 3; ++i) {
            host::GameObject& m = world->CreateGameObject("mover" + std::to_string(i));
            m.transform().SetPosition({RandomX(), 0.f, 0.f});
            movers.push_back(&m);
        }
        for (int i = 0; i < c.colliders; ++i) Add(i);
    }

    host::Physics2D& physics() { return world->Get<host::Physics2D>(); }
    float RandomX() { return rng.Range(0.f, c.width); }
    float RandomY() { return rng.Range(-c.height, c.height); }

    std::vector<Vector2> RandomChain() {
        std::vector<Vector2> pts;
        const int n = rng.Range(2, 9);
        const float len = rng.value() < 0.2f ? c.width * 0.5f : rng.Range(0.5f, 6.f);
        for (int k = 0; k < n; ++k)
            pts.push_back({len * static_cast<float>(k) / static_cast<float>(n - 1) + rng.Range(-0.3f, 0.3f),
                           rng.Range(-1.5f, 1.5f)});
        if (rng.value() < 0.2f) pts.push_back(pts.front());  // a closed loop now and then
        if (rng.value() < 0.2f)
            for (Vector2& p : pts) p.y = pts.front().y;  // a flat road: its box has no height
        return pts;
    }

    void Add(int index) {
        host::GameObject* parent = rng.value() < 0.25f ? movers[static_cast<size_t>(rng.Range(0, 3))] : nullptr;
        host::GameObject& o = world->CreateGameObject("c" + std::to_string(index), parent);
        o.transform().SetLocalPosition({parent ? rng.Range(-3.f, 3.f) : RandomX(), RandomY(), 0.f});
        if (rng.value() < 0.4f) o.transform().SetLocalEulerAngles({0.f, 0.f, rng.Range(0.f, 360.f)});
        if (rng.value() < 0.2f) o.transform().SetLocalScale({rng.Range(0.5f, 2.f), rng.Range(0.5f, 2.f), 1.f});
        o.SetLayer(rng.Range(0, 4));
        host::Collider2D* col = nullptr;
        switch (index % 3) {
            case 0: {
                auto& circle = o.AddComponent<host::CircleCollider2D>();
                circle.SetRadius(rng.Range(0.f, 2.f));
                col = &circle;
                break;
            }
            case 1: {
                auto& box = o.AddComponent<host::BoxCollider2D>();
                box.SetSize({rng.Range(0.f, 3.f), rng.Range(0.f, 3.f)});
                col = &box;
                break;
            }
            default: {
                auto& edge = o.AddComponent<host::EdgeCollider2D>();
                edge.SetPoints(RandomChain());
                col = &edge;
                break;
            }
        }
        col->SetIsTrigger(rng.value() < 0.6f);
        if (rng.value() < 0.3f) col->SetOffset({rng.Range(-1.f, 1.f), rng.Range(-1.f, 1.f)});
        o.AddComponent<Listener>(&journal);
        colliders.push_back(col);
    }

    static bool Live(const host::Collider2D* col) {
        return col->enabled() && col->gameObject().activeInHierarchy();
    }
    static std::string Name(const host::Collider2D* col) { return col->gameObject().name(); }
    static bool Hears(const host::Collider2D* col) {
        return !col->gameObject().destroyed() && col->gameObject().activeInHierarchy();
    }

    // The pairs every live pair of colliders would give, tested one by one.
    using Pair = std::tuple<uint64_t, uint64_t, host::Collider2D*, host::Collider2D*>;
    std::vector<Pair> BruteForcePairs() {
        std::vector<Pair> pairs;
        for (host::Collider2D* a : colliders) {
            for (host::Collider2D* b : colliders) {
                if (a->GetInstanceID() >= b->GetInstanceID() || !Live(a) || !Live(b)) continue;
                if (&a->gameObject() == &b->gameObject()) continue;
                if (!a->isTrigger() && !b->isTrigger()) continue;
                if (physics().GetIgnoreLayerCollision(a->gameObject().layer(), b->gameObject().layer())) continue;
                if (!host::Geometry2D::Overlap(a->worldShape(), b->worldShape())) continue;
                pairs.emplace_back(a->GetInstanceID(), b->GetInstanceID(), a, b);
            }
        }
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }

    // The closest hit found by casting against every collider in turn.
    host::RaycastHit2D BruteForceRay(Vector2 origin, Vector2 direction, float distance, int mask) {
        host::RaycastHit2D best;
        Vector2 dir = direction / direction.magnitude();
        for (host::Collider2D* col : colliders) {
            if (!Live(col)) continue;
            if (!host::LayerMask(mask).Contains(col->gameObject().layer())) continue;
            if (col->isTrigger() && !physics().queriesHitTriggers()) continue;
            host::Geometry2D::RayHit hit;
            if (!host::Geometry2D::Raycast(col->worldShape(), origin, dir, distance, hit)) continue;
            if (best.collider && (hit.distance > best.distance ||
                                  (hit.distance == best.distance &&
                                   col->GetInstanceID() > best.collider->GetInstanceID())))
                continue;
            best.collider = col;
            best.distance = hit.distance;
            best.normal = hit.normal;
            best.point = origin + dir * hit.distance;
        }
        if (best.collider) best.fraction = std::isfinite(distance) && distance > 0.f ? best.distance / distance : 0.f;
        return best;
    }

    // One round of changes. Returns the collider destroyed in it (it goes at the end of the
    // next frame), if any.
    host::Collider2D* Change(int round) {
        host::Collider2D* destroyed = nullptr;
        for (host::Collider2D* col : colliders) {
            if (rng.value() >= c.changeRate) continue;
            host::GameObject& o = col->gameObject();
            switch (rng.Range(0, 10)) {
                case 0:
                case 1:
                    o.transform().Translate({rng.Range(-1.f, 1.f), rng.Range(-0.5f, 0.5f), 0.f});
                    break;
                case 2:
                    o.transform().SetLocalEulerAngles({0.f, 0.f, rng.Range(0.f, 360.f)});
                    break;
                case 3:
                    if (auto* circle = dynamic_cast<host::CircleCollider2D*>(col))
                        circle->SetRadius(rng.Range(0.f, 2.5f));
                    else if (auto* box = dynamic_cast<host::BoxCollider2D*>(col))
                        box->SetSize({rng.Range(0.f, 3.f), rng.Range(0.f, 3.f)});
                    else if (auto* edge = dynamic_cast<host::EdgeCollider2D*>(col))
                        edge->SetPoints(RandomChain());
                    break;
                case 4:
                    col->SetEnabled(!col->enabled());
                    break;
                case 5:
                    o.SetLayer(RandomLayer());
                    break;
                case 6:
                    col->SetIsTrigger(!col->isTrigger());
                    break;
                case 7:
                    col->SetOffset({rng.Range(-1.f, 1.f), rng.Range(-1.f, 1.f)});
                    break;
                case 8:
                    if (!destroyed && !o.destroyed() && o.children().empty()) {
                        world->Destroy(&o);
                        destroyed = col;
                    }
                    break;
                default:
                    o.transform().SetLocalScale({rng.Range(0.3f, 2.f), rng.Range(0.3f, 2.f), 1.f});
                    break;
            }
        }
        // Parents carry their children along, hide them and show them again.
        for (host::GameObject* m : movers) {
            if (rng.value() < 0.5f) m->transform().Translate({rng.Range(-2.f, 2.f), rng.Range(-1.f, 1.f), 0.f});
            if (rng.value() < 0.1f) m->SetActive(!m->activeSelf());
        }
        // Now and then one goes under another parent (or none), which may hide or show it.
        if (rng.value() < 0.3f && !colliders.empty()) Reparent(*PickCollider());
        if (round % 4 == 3)
            physics().IgnoreLayerCollision(rng.Range(0, 4), rng.Range(0, 4), rng.value() < 0.6f);
        return destroyed;
    }

    // Mostly the scene's four layers, now and then the last one or one outside 0..31.
    int RandomLayer() {
        if (rng.value() >= 0.1f) return rng.Range(0, 4);
        const int rare[] = {31, -1, 32, 1000};
        return rare[rng.Range(0, 4)];
    }
    host::Collider2D* PickCollider() {
        return colliders[static_cast<size_t>(rng.Range(0, static_cast<int>(colliders.size())))];
    }
    void Reparent(host::Collider2D& col) {
        host::GameObject& o = col.gameObject();
        if (o.destroyed()) return;
        const int to = rng.Range(-1, 3);
        o.SetParent(to < 0 ? nullptr : movers[static_cast<size_t>(to)]);
    }
    // A change made between two casts, without a step: the next cast must see it at once.
    void ChangeBetweenCasts() {
        if (colliders.empty()) return;
        host::Collider2D& col = *PickCollider();
        switch (rng.Range(0, 4)) {
            case 0:
            case 1:
                if (!col.gameObject().destroyed()) col.gameObject().SetLayer(RandomLayer());
                break;
            case 2:
                col.SetEnabled(!col.enabled());
                break;
            default:
                Reparent(col);
                break;
        }
    }

    // The oldest live collider containing the point, found by testing every one.
    host::Collider2D* BruteForcePoint(Vector2 point, int mask) {
        host::Collider2D* found = nullptr;
        for (host::Collider2D* col : colliders) {
            if (!Live(col) || !host::LayerMask(mask).Contains(col->gameObject().layer())) continue;
            if (col->isTrigger() && !physics().queriesHitTriggers()) continue;
            if (!host::Geometry2D::ContainsPoint(col->worldShape(), point)) continue;
            if (!found || col->GetInstanceID() < found->GetInstanceID()) found = col;
        }
        return found;
    }
};

class PhysicsAgreement : public ::testing::TestWithParam<SceneCase> {};

// Every step: the open contacts are exactly the pairs found by testing every pair, and the
// step's calls come as they always have: the ended pairs' exits in the order of the pair's
// instance ids (the older collider's side first), then the new pairs' enters in that order,
// then the exits of a destroyed collider's pairs.
TEST_P(PhysicsAgreement, ContactsAndTheirCallsMatchTestingEveryPair) {
    const SceneCase& c = GetParam();
    Scene s(c);
    std::vector<Scene::Pair> open;
    size_t seenEnters = 0, seenExits = 0, seenPairs = 0;
    for (int round = 0; round < c.rounds; ++round) {
        host::Collider2D* doomed = round == 0 ? nullptr : s.Change(round);
        // Changes that take colliders out end their contacts at once; those calls are not
        // the step's.
        std::erase_if(open, [](const Scene::Pair& p) {
            return !Scene::Live(std::get<2>(p)) || !Scene::Live(std::get<3>(p));
        });
        s.journal.clear();

        const std::vector<Scene::Pair> now = s.BruteForcePairs();
        Journal expected;
        auto say = [&](host::Collider2D* self, host::Collider2D* other, bool enter) {
            if (Scene::Hears(self)) expected.push_back({Scene::Name(self), enter, Scene::Name(other)});
        };
        for (const Scene::Pair& p : open)
            if (!std::binary_search(now.begin(), now.end(), p)) {
                say(std::get<2>(p), std::get<3>(p), false);
                say(std::get<3>(p), std::get<2>(p), false);
            }
        for (const Scene::Pair& p : now)
            if (!std::binary_search(open.begin(), open.end(), p)) {
                say(std::get<2>(p), std::get<3>(p), true);
                say(std::get<3>(p), std::get<2>(p), true);
            }
        open = now;
        if (doomed) {
            for (const Scene::Pair& p : open) {
                if (std::get<2>(p) == doomed) say(std::get<3>(p), doomed, false);
                if (std::get<3>(p) == doomed) say(std::get<2>(p), doomed, false);
            }
            std::erase_if(open, [&](const Scene::Pair& p) { return std::get<2>(p) == doomed || std::get<3>(p) == doomed; });
        }

        s.world->RunFrame(0.02f);
        ASSERT_EQ(s.journal, expected) << c.title << ", round " << round << "\nheard:\n"
                                       << Describe(s.journal) << "expected:\n" << Describe(expected);
        if (doomed) std::erase(s.colliders, doomed);

        ASSERT_EQ(s.physics().contactCount(), open.size()) << c.title << ", round " << round;
        for (const Scene::Pair& p : open)
            ASSERT_TRUE(s.physics().IsTouching(*std::get<2>(p), *std::get<3>(p)))
                << c.title << ", round " << round << ": " << Scene::Name(std::get<2>(p)) << " / "
                << Scene::Name(std::get<3>(p));
        for (const Line& l : expected) (l.enter ? seenEnters : seenExits) += 1;
        seenPairs += open.size();
    }
    // The scenes must be busy enough to mean something.
    EXPECT_GT(seenEnters, 20u) << c.title;
    EXPECT_GT(seenExits, 20u) << c.title;
    EXPECT_GT(seenPairs, static_cast<size_t>(c.rounds)) << c.title;
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Every round, rays of all kinds (straight down and up as the rider casts them, sideways,
// slanted, short, endless, from inside shapes) give the same hit as casting against every
// collider: the same collider, and point, normal, distance and fraction to the bit.
TEST_P(PhysicsAgreement, RaysMatchCastingAgainstEveryCollider) {
    const SceneCase& c = GetParam();
    Scene s(c);
    const Vector2 kDirections[] = {{0.f, -1.f}, {0.f, 1.f}, {1.f, 0.f}, {-1.f, 0.f}, {3.f, -4.f}};
    int hits = 0, casts = 0;
    for (int round = 0; round < c.rounds; ++round) {
        host::Collider2D* doomed = round == 0 ? nullptr : s.Change(round);
        s.world->RunFrame(0.02f);
        if (doomed) std::erase(s.colliders, doomed);
        s.physics().SetQueriesHitTriggers(round % 5 != 4);
        for (int k = 0; k < 40; ++k) {
            Vector2 origin{s.RandomX(), s.RandomY()};
            if (k % 8 == 7 && !s.colliders.empty()) {
                // From the middle of a shape.
                host::Collider2D* col = s.colliders[static_cast<size_t>(s.rng.Range(0, static_cast<int>(s.colliders.size())))];
                origin = col->bounds().center();
            }
            Vector2 dir = k % 6 < 5 ? kDirections[k % 5] : Vector2{s.rng.Range(-1.f, 1.f), s.rng.Range(-1.f, 1.f)};
            if (dir.sqrMagnitude() < 1e-6f) dir = {0.f, -1.f};
            if (k % 8 == 3 && !s.colliders.empty()) {
                // Grazing a shape's box: along its edge, off it by less than the rounding
                // allowance the exact tests give, as on a flat road's own line.
                host::Collider2D* col = s.colliders[static_cast<size_t>(s.rng.Range(0, static_cast<int>(s.colliders.size())))];
                const host::Bounds2D b = col->bounds();
                const float nudge = (s.rng.value() - 0.5f) * 2e-6f * (1.f + std::fabs(b.max.y));
                const bool alongTop = s.rng.value() < 0.5f;
                origin = alongTop ? Vector2{b.min.x - 1.f, b.max.y + nudge} : Vector2{b.max.x + nudge, b.max.y + 1.f};
                dir = alongTop ? Vector2{1.f, 0.f} : Vector2{0.f, -1.f};
            }
            const float distances[] = {2.f, 5.f, host::Physics2D::kInfinity, 0.f, s.rng.Range(0.f, 30.f)};
            const float distance = distances[k % 5];
            // Every layer, one or two of the scene's, some with the last layer's bit (a
            // negative mask), and none.
            int mask = k % 3 == 0 ? host::LayerMask::kEverything : (1 << s.rng.Range(0, 4)) | (1 << s.rng.Range(0, 4));
            if (k % 7 == 5) mask = static_cast<int>(0x80000000u | (s.rng.value() < 0.5f ? 0u : 1u << s.rng.Range(0, 4)));
            if (k % 13 == 12) mask = host::LayerMask::kNothing;
            if (k % 5 == 2) s.ChangeBetweenCasts();
            host::RaycastHit2D got = s.physics().Raycast(origin, dir, distance, mask);
            host::RaycastHit2D want = s.BruteForceRay(origin, dir, distance, mask);
            const std::string what = std::string(c.title) + ", round " + std::to_string(round) + ", ray " +
                                     std::to_string(k);
            ++casts;
            ASSERT_EQ(s.physics().OverlapPoint(origin, mask), s.BruteForcePoint(origin, mask)) << what;
            ASSERT_EQ(got.collider, want.collider) << what;
            if (!want.collider) continue;
            ++hits;
            EXPECT_TRUE(SameBits(got.point.x, want.point.x) && SameBits(got.point.y, want.point.y)) << what;
            EXPECT_TRUE(SameBits(got.normal.x, want.normal.x) && SameBits(got.normal.y, want.normal.y)) << what;
            EXPECT_TRUE(SameBits(got.distance, want.distance)) << what;
            EXPECT_TRUE(SameBits(got.fraction, want.fraction)) << what;
        }
    }
    EXPECT_GT(hits, casts / 10) << c.title << ": too few rays hit anything to mean something";
    EXPECT_LT(hits, casts) << c.title << ": some rays should miss";
}

// Shapes of one turned object and of its children, placed one after the other while the
// object turns, moves and grows: each lands where the transform puts it, whichever of its
// neighbours was placed just before (their turns are worked out from the same numbers).
TEST(PhysicsPlacement, ShapesUnderATurningParentFollowEveryTurn) {
    host::World world;
    host::GameObject& parent = world.CreateGameObject("parent");
    auto& own = parent.AddComponent<host::CircleCollider2D>();
    own.SetRadius(0.5f);
    std::vector<host::CircleCollider2D*> circles{&own};
    const Vector2 offsets[] = {{0.f, 0.f}, {0.f, 0.f}, {1.5f, -0.5f}};
    for (Vector2 at : offsets) {
        host::GameObject& child = world.CreateGameObject("child", &parent);
        child.transform().SetLocalPosition({at.x, at.y, 0.f});
        auto& circle = child.AddComponent<host::CircleCollider2D>();
        circle.SetRadius(0.25f);
        circles.push_back(&circle);
    }
    host::Random rng(5);
    for (int round = 0; round < 50; ++round) {
        parent.transform().SetPosition({rng.Range(-50.f, 50.f), rng.Range(-5.f, 5.f), 0.f});
        parent.transform().SetLocalEulerAngles({0.f, 0.f, rng.Range(-180.f, 180.f)});
        if (round % 5 == 4) parent.transform().SetLocalScale({rng.Range(0.5f, 2.f), rng.Range(0.5f, 2.f), 1.f});
        // A different order each round, and now and then one placed twice in a row.
        for (size_t k = 0; k < circles.size() + 1; ++k) {
            host::CircleCollider2D* c = circles[static_cast<size_t>(rng.Range(0, static_cast<int>(circles.size())))];
            const host::Vector3 expected = c->transform().position();
            const Vector2 centre = c->bounds().center();
            ASSERT_NEAR(centre.x, expected.x, 1e-3f) << "round " << round;
            ASSERT_NEAR(centre.y, expected.y, 1e-3f) << "round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, PhysicsAgreement,
    ::testing::Values(SceneCase{"a crowded strip, a few changes a round", 11u, 90, 60.f, 4.f, 40, 0.08f},
                      SceneCase{"a sparse field, most things changing", 23u, 60, 200.f, 10.f, 40, 0.6f},
                      SceneCase{"a small heap, all on top of each other", 37u, 30, 6.f, 2.f, 60, 0.3f},
                      SceneCase{"a long road of mostly still things", 41u, 120, 400.f, 3.f, 30, 0.03f}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return "seed" + std::to_string(info.param.seed); });

}  // namespace
