#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/GameSetting.h"
#include "host/object/World.h"
#include "host/platform/Screen.h"
#include "scenery/MainCameraRig.h"
#include "wall/CloudBand.h"
#include "wall/HoleOnCloud.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

struct BandRig {
    host::World world;
    GameSetting setting;
    GameCamera* cam = nullptr;
    CloudBand* band = nullptr;
    host::GameObject* cloud = nullptr;

    BandRig() {
        world.Get<host::Screen>().SetSize(1280, 720, 96.f);
        world.LoadScene([&](host::World& w) {
            cam = &AddMainCamera(w, setting, {0.f, 0.f, -10.f});
            cloud = &w.CreateGameObject("SolidCloud");
            cloud->transform().SetPosition({0.f, 12.f, 0.f});
            band = &cloud->AddComponent<CloudBand>();
            for (int i = 0; i < 6; ++i) {
                host::GameObject& puff = w.CreateGameObject("Puff", cloud);
                puff.transform().SetLocalPosition({0.f, 0.25f * static_cast<float>(i), 0.f});
                band->puffs.push_back(&puff);
            }
        });
        world.RunFrame(kFrame);
        world.RunFrame(kFrame);
    }

    // Where the band puts puff i for the camera where it is now.
    float GridX(size_t i) const {
        const float first = std::floor((cam->LeftBoundMaxX() - band->spacing) / band->spacing) * band->spacing;
        return first + static_cast<float>(i) * band->spacing;
    }
};

// The band keeps puffs that are already in place as they are; each case changes something
// that must put them back on the camera's grid the next frame.
TEST(CloudBand, PuffsReturnToTheGridWhateverMovedThem) {
    struct Case {
        const char* what;
        std::function<void(BandRig&)> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [](BandRig&) {}},
        {"the camera within a cell", [](BandRig& r) { r.cam->transform().Translate({0.3f, 0.f, 0.f}); }},
        {"the camera across cells", [](BandRig& r) { r.cam->transform().Translate({5.1f, 0.f, 0.f}); }},
        {"the band sideways", [](BandRig& r) { r.cloud->transform().Translate({0.7f, 0.f, 0.f}); }},
        {"the band up", [](BandRig& r) { r.cloud->transform().Translate({0.f, 1.5f, 0.f}); }},
        {"one puff", [](BandRig& r) { r.band->puffs[2]->transform().SetLocalPosition({99.f, 0.5f, 0.f}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BandRig rig;
        std::vector<float> heights;
        for (host::GameObject* p : rig.band->puffs) heights.push_back(p->transform().position().y);
        c.change(rig);
        const float lift = rig.cloud->transform().position().y - 12.f;
        rig.world.RunFrame(kFrame);
        for (size_t i = 0; i < rig.band->puffs.size(); ++i) {
            const host::Vector3 p = rig.band->puffs[i]->transform().position();
            EXPECT_NEAR(p.x, rig.GridX(i), 1e-4f) << "puff " << i;
            EXPECT_NEAR(p.y, heights[i] + lift, 1e-4f) << "puff " << i << " keeps its height on the band";
        }
    }
}

// The band as first written, without any keeping: every puff is shown or hidden and placed
// again every frame, from wherever it is.
class EveryFrameBand : public host::Component {
public:
    const HoleOnCloud* hole = nullptr;
    std::vector<host::GameObject*> puffs;
    float spacing = 1.6f;

    void LateUpdate() override {
        const GameCamera* cam = GameCamera::Instance;
        if (!cam || puffs.empty()) return;
        const float first = std::floor((cam->LeftBoundMaxX() - spacing) / spacing) * spacing;
        const host::Vector2 gap = hole && hole->IsOpen() ? hole->HoleRangeX() : host::Vector2{0.f, 0.f};
        const float y = transform().position().y;
        for (size_t i = 0; i < puffs.size(); ++i) {
            const float x = first + static_cast<float>(i) * spacing;
            puffs[i]->SetActive(!(gap.y > gap.x && x > gap.x - 0.4f && x < gap.y + 0.4f));
            host::Transform& t = puffs[i]->transform();
            const host::Vector3 p = t.position();
            t.SetPosition({x, y + (p.y - y), p.z});
        }
    }
};

// Two worlds stepped alike, one with the band, one with the band placing everything every
// frame; after every frame each puff must sit exactly where the other world's does.
struct TwinBands {
    struct Side {
        host::World world;
        GameSetting setting;
        GameCamera* cam = nullptr;
        host::GameObject* cloud = nullptr;
        host::GameObject* elsewhere = nullptr;  // somewhere else to hang a puff
        host::GameObject* spare = nullptr;      // under the band from the start, not a puff
        HoleOnCloud* hole = nullptr;
        std::vector<host::GameObject*>* puffs = nullptr;
        float* spacing = nullptr;
    };
    Side kept, plain;

    // `level`: all puffs at one height on the band, as in the game; else each a step higher.
    // `cloudScale` and `cloudTurn` (degrees): the band's scale and turn, which make a placement
    // round differently on the way back.
    TwinBands(bool level, host::Vector3 cloudScale, float cloudTurn) {
        for (Side* side : {&kept, &plain}) {
            side->world.Get<host::Screen>().SetSize(1280, 720, 96.f);
            // The hole opens a few cells ahead of the start, once the run starts.
            side->setting.StartDistanceToShowTheHeavenLight = 12.f;
            side->setting.HeavenLightWidth = 6.f;
            side->world.LoadScene([&](host::World& w) {
                side->cam = &AddMainCamera(w, side->setting, {0.3f, 0.f, -10.f});
                host::GameObject& holeObj = w.CreateGameObject("HoleOnCloud");
                side->hole = &holeObj.AddComponent<HoleOnCloud>();
                side->hole->Container = &w.CreateGameObject("Container", &holeObj);
                side->hole->m_gameSetting = &side->setting;
                side->cloud = &w.CreateGameObject("SolidCloud");
                side->cloud->transform().SetPosition({0.37f, 12.3f, 0.f});
                side->cloud->transform().SetLocalScale(cloudScale);
                side->cloud->transform().SetLocalEulerAngles({0.f, 0.f, cloudTurn});
                side->elsewhere = &w.CreateGameObject("Elsewhere");
                side->elsewhere->transform().SetPosition({5.f, -2.f, 0.f});
                side->spare = &w.CreateGameObject("Spare", side->cloud);
                side->spare->transform().SetLocalPosition({-7.f, 0.3f, 0.1f});
                std::vector<host::GameObject*> made;
                for (int i = 0; i < 26; ++i) {
                    host::GameObject& puff = w.CreateGameObject("Puff", side->cloud);
                    puff.transform().SetLocalPosition(
                        {0.f, level ? 0.f : 0.13f * static_cast<float>(i), 0.1f});
                    made.push_back(&puff);
                }
                if (side == &kept) {
                    auto& band = side->cloud->AddComponent<CloudBand>();
                    band.hole = side->hole;
                    band.puffs = made;
                    side->puffs = &band.puffs;
                    side->spacing = &band.spacing;
                } else {
                    auto& band = side->cloud->AddComponent<EveryFrameBand>();
                    band.hole = side->hole;
                    band.puffs = made;
                    side->puffs = &band.puffs;
                    side->spacing = &band.spacing;
                }
            });
        }
    }
    void Both(const std::function<void(Side&)>& change) {
        change(kept);
        change(plain);
    }
    // Runs a frame on both and compares every puff, bit for bit.
    void FrameAndCompare(const char* when) {
        kept.world.RunFrame(kFrame);
        plain.world.RunFrame(kFrame);
        auto bits = [](float f) { return std::bit_cast<uint32_t>(f); };
        for (size_t i = 0; i < kept.puffs->size(); ++i) {
            const host::Vector3 a = (*kept.puffs)[i]->transform().localPosition();
            const host::Vector3 b = (*plain.puffs)[i]->transform().localPosition();
            ASSERT_TRUE(bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z))
                << when << ", puff " << i << ": (" << a.x << ", " << a.y << ", " << a.z << ") against ("
                << b.x << ", " << b.y << ", " << b.z << ")";
            ASSERT_EQ((*kept.puffs)[i]->activeSelf(), (*plain.puffs)[i]->activeSelf())
                << when << ", puff " << i;
        }
    }
};

TEST(CloudBand, PlacesEveryPuffExactlyAsPlacingThemAllEveryFrameWould) {
    struct Rig {
        const char* what;
        bool level;
        host::Vector3 scale;
        float turn;
    };
    const Rig rigs[] = {
        {"level puffs", true, {1.f, 1.f, 1.f}, 0.f},
        {"stepped puffs", false, {1.f, 1.f, 1.f}, 0.f},
        {"level puffs on a scaled band", true, {1.3f, 0.7f, 1.f}, 0.f},
        {"level puffs on a scaled, turned band", true, {1.3f, 0.7f, 1.f}, 17.f},
        {"stepped puffs on a turned band", false, {1.f, 1.f, 1.f}, -31.f},
    };
    for (const Rig& rig : rigs) {
        SCOPED_TRACE(rig.what);
        TwinBands twins(rig.level, rig.scale, rig.turn);
        twins.FrameAndCompare("the first frame");
        twins.Both([](TwinBands::Side& s) { s.hole->OnGameStart(); });
        // Scrolling at riding speed, over the hole: a new cell every few frames.
        for (int i = 0; i < 90; ++i) {
            twins.Both([](TwinBands::Side& s) { s.cam->transform().Translate({0.2537f, 0.f, 0.f}); });
            twins.FrameAndCompare("scrolling");
        }
        // Back to the start of a run, many cells at once.
        twins.Both([](TwinBands::Side& s) { s.cam->transform().SetPosition({0.3f, 0.f, -10.f}); });
        twins.FrameAndCompare("after the jump back");
        // A puff moved by something else, then the camera on to the next cell.
        twins.Both([](TwinBands::Side& s) {
            (*s.puffs)[7]->transform().SetLocalPosition({-3.f, 0.4f, 0.1f});
        });
        twins.FrameAndCompare("after one puff moved");
        twins.Both([](TwinBands::Side& s) { s.cam->transform().Translate({1.6f, 0.f, 0.f}); });
        twins.FrameAndCompare("a cell on after one puff moved");
        // A puff hung from something else, then back under the band where it hangs.
        twins.Both([](TwinBands::Side& s) { (*s.puffs)[4]->SetParent(s.elsewhere, false); });
        twins.FrameAndCompare("with a puff hung elsewhere");
        twins.Both([](TwinBands::Side& s) { (*s.puffs)[4]->SetParent(s.cloud, false); });
        twins.FrameAndCompare("with the puff back under the band");
        // The hole closes where the camera is.
        twins.Both([](TwinBands::Side& s) {
            s.cam->transform().SetPosition({14.f, 0.f, -10.f});
            s.hole->OnGameStart();
        });
        twins.FrameAndCompare("over the open hole");
        twins.Both([](TwinBands::Side& s) { s.hole->OnGameOver(); });
        twins.FrameAndCompare("after the hole closed");
        // The band itself moved, between and across cells.
        twins.Both([](TwinBands::Side& s) { s.cloud->transform().Translate({0.05f, 0.f, 0.f}); });
        twins.FrameAndCompare("after the band moved sideways");
        twins.Both([](TwinBands::Side& s) {
            s.cloud->transform().Translate({0.f, 0.9f, 0.f});
            s.cam->transform().Translate({3.3f, 0.f, 0.f});
        });
        twins.FrameAndCompare("after the band rose and the camera moved on");
        for (int i = 0; i < 20; ++i) {
            twins.Both([](TwinBands::Side& s) { s.cam->transform().Translate({0.31f, 0.f, 0.f}); });
            twins.FrameAndCompare("scrolling again");
        }
    }
}

// The band keeps what it can between frames: whether nothing moved at all, and where puffs
// came to rest in each grid cell. Each case changes one thing after a scroll has filled
// both, then scrolls back over the cells laid out before and on again: every frame, every
// puff must sit exactly where the band that keeps nothing puts it.
TEST(CloudBand, KeepsNothingThatAChangeHasMadeWrong) {
    struct Case {
        const char* what;
        std::function<void(TwinBands::Side&)> change;
        // Where the camera is taken (and a frame run) before the change, if anywhere.
        std::function<void(TwinBands::Side&)> before = nullptr;
    };
    const std::vector<Case> cases = {
        {"nothing", [](TwinBands::Side&) {}},
        {"a puff hidden by something else", [](TwinBands::Side& s) { (*s.puffs)[3]->SetActive(false); }},
        {"a puff set where it already was",
         [](TwinBands::Side& s) {
             host::Transform& t = (*s.puffs)[6]->transform();
             t.SetLocalPosition(t.localPosition());
         }},
        {"a puff nudged", [](TwinBands::Side& s) {
             host::Transform& t = (*s.puffs)[6]->transform();
             const host::Vector3 p = t.localPosition();
             t.SetLocalPosition({p.x, p.y + 0.001f, p.z});
         }},
        {"a puff turned", [](TwinBands::Side& s) { (*s.puffs)[2]->transform().SetLocalEulerAngles({0.f, 0.f, 9.f}); }},
        {"a puff swapped for a new object",
         [](TwinBands::Side& s) {
             host::GameObject& other = s.world.CreateGameObject("Stand-in", s.cloud);
             other.transform().SetLocalPosition({-7.f, 0.3f, 0.1f});
             (*s.puffs)[5] = &other;
         }},
        {"a puff swapped for one left alone since before it", [](TwinBands::Side& s) { (*s.puffs)[5] = s.spare; }},
        {"the spacing", [](TwinBands::Side& s) { *s.spacing = 1.7f; }},
        // Puff 0's cell starts at 0 for both spacings: only the spacing tells the layouts apart.
        {"the spacing, in a cell at 0 either way", [](TwinBands::Side& s) { *s.spacing = 1.7f; },
         [](TwinBands::Side& s) { s.cam->transform().Translate({2.05f - s.cam->LeftBoundMaxX(), 0.f, 0.f}); }},
        {"the band rescaled", [](TwinBands::Side& s) { s.cloud->transform().SetLocalScale({1.1f, 0.9f, 1.f}); }},
        {"the band turned", [](TwinBands::Side& s) { s.cloud->transform().SetLocalEulerAngles({0.f, 0.f, 3.f}); }},
        {"the band lowered", [](TwinBands::Side& s) { s.cloud->transform().Translate({0.f, -0.37f, 0.f}); }},
        {"the band moved and put back", [](TwinBands::Side& s) {
             host::Transform& t = s.cloud->transform();
             const host::Vector3 p = t.localPosition();
             t.SetLocalPosition({p.x + 5.f, p.y, p.z});
             t.SetLocalPosition(p);
         }},
        {"the band hung under something else", [](TwinBands::Side& s) { s.cloud->SetParent(s.elsewhere, true); }},
    };
    for (bool level : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(level ? "level puffs" : "stepped puffs");
            TwinBands twins(level, {1.3f, 0.7f, 1.f}, 0.f);
            twins.FrameAndCompare("the first frame");
            for (int i = 0; i < 40; ++i) {
                twins.Both([](TwinBands::Side& s) { s.cam->transform().Translate({0.2537f, 0.f, 0.f}); });
                twins.FrameAndCompare("scrolling");
            }
            if (c.before) {
                twins.Both(c.before);
                twins.FrameAndCompare("before the change");
            }
            twins.Both(c.change);
            twins.FrameAndCompare("after the change");
            twins.FrameAndCompare("a frame later");
            // Back over the cells laid out before the change, and on past them.
            twins.Both([](TwinBands::Side& s) { s.cam->transform().SetPosition({0.3f, 0.f, -10.f}); });
            twins.FrameAndCompare("back at the start");
            for (int i = 0; i < 50; ++i) {
                twins.Both([](TwinBands::Side& s) { s.cam->transform().Translate({0.2537f, 0.f, 0.f}); });
                twins.FrameAndCompare("scrolling again");
            }
        }
    }
}

}  // namespace
