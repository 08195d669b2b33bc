#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/GameSetting.h"
#include "host/object/World.h"
#include "host/platform/Screen.h"
#include "scenery/MainCameraRig.h"
#include "wall/CloudBand.h"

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

}  // namespace
