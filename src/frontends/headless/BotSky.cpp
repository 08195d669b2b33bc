// The bot's way into the sky: when the cloud hole's light is ahead, a steep ramp that
// throws the rider up through the hole, high enough for the view to lift above the clouds.
#include <cmath>

#include "core/GameSetting.h"
#include "frontends/headless/Bot.h"
#include "game/GameScene.h"
#include "wall/HoleOnCloud.h"

namespace headless {

namespace {
constexpr float kDeg = 3.14159265f / 180.f;
// The view lifts once the rider is this far above the clouds (with room to spare).
constexpr float kLiftAboveClouds = 6.f;
// How far inside the hole's edges the rider must pass the cloud line.
constexpr float kHoleMargin = 2.f;
}  // namespace

bool Bot::ThroughHole(host::Vector2 from, float exitY, float exitSpeed, float& ramp) const {
    const HoleOnCloud* hole = m_scene.cloudHole;
    if (!hole || !hole->IsOpen()) return false;
    const host::Vector2 range = hole->HoleRangeX();
    // Only with the hole's light ahead of the rider, and not far off.
    if (!(range.y > range.x) || from.x > range.x + kHoleMargin || range.x - from.x > 40.f) return false;
    const float cloud = m_scene.content.gameSetting.SolidCloudHeight;
    for (float a : {46.f, 40.f, 34.f}) {
        const host::Vector2 up{std::cos(a * kDeg), std::sin(a * kDeg)};
        const float len = std::fmax(0.f, std::fmin((exitY - from.y) / up.y, 4.f));
        const host::Vector2 exit = from + up * len;
        const auto flight =
            Predict(exit, up * exitSpeed, exitSpeed, m_scene.inGameData.Gravity_Default(), 300);
        bool crossed = false;
        float top = -1e9f;
        for (size_t i = 1; i < flight.size(); ++i) {
            const PathPoint& q = flight[i];
            top = std::fmax(top, q.p.y);
            if (!crossed && flight[i - 1].p.y <= cloud && q.p.y > cloud) {
                // Through the cloud line: inside the hole, or it would bounce off the clouds.
                if (q.p.x < range.x + kHoleMargin || q.p.x > range.y - kHoleMargin) break;
                crossed = true;
            }
            if (q.v.y < 0.f && crossed) break;
        }
        if (crossed && top >= cloud + kLiftAboveClouds) {
            ramp = a;
            return true;
        }
    }
    return false;
}

}  // namespace headless
