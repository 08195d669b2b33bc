/*
 * Turns the waiting tutorial road into one finger step per frame. Next asks WaitingRoad for the
 * road to trace, interpolates between its marks in world space and projects the point to the
 * screen. m_road and m_step carry the stroke between calls, so each call that presses moves the
 * drag one frame on.
 */
#include "frontends/headless/TutorialTracer.h"

#include "game/GameScene.h"
#include "host/object/GameObject.h"
#include "host/platform/Screen.h"
#include "host/render/Camera.h"
#include "tutorial/HandTouchCollider.h"
#include "tutorial/PreDefineRoadTutorial.h"
#include "tutorial/TutorialManager.h"

namespace headless {

namespace {
constexpr int kFramesPerMark = 4;  // an unhurried drag: about a quarter second per mark
}

PreDefineRoadTutorial* TutorialTracer::WaitingRoad() const {
    const TutorialManager* tm = m_scene.tutorialManager;
    for (const auto* list : {&tm->FirstTutorialRoads, &tm->SecondTutorialRoads})
        for (host::GameObject* o : *list) {
            if (!o->activeInHierarchy()) continue;
            auto* road = o->GetComponent<PreDefineRoadTutorial>();
            // Next relies on the two-mark minimum: it subtracts one from the unsigned size and
            // needs a segment to drag along.
            if (road && road->AllowDraw && !road->IsCompleted() && road->handTouchList.size() >= 2) return road;
        }
    return nullptr;
}

std::optional<FingerScript::Step> TutorialTracer::Next(long frame) {
    const TutorialManager* tm = m_scene.tutorialManager;
    FingerScript::Step up{frame, false, 0.f, 0.f};
    PreDefineRoadTutorial* road = tm ? WaitingRoad() : nullptr;
    if (!road) {
        // Forgetting the road makes its next stroke start at the first mark, even if the same road
        // returns.
        m_road = nullptr;
        if (tm && tm->IsInTutorial() && !tm->WaitingForFreeRoad()) return up;
        return std::nullopt;
    }
    if (road != m_road) {
        m_road = road;
        m_step = 0;
    }
    const auto& marks = road->handTouchList;
    // Three marks give 8: steps 0 to 8 press, step 9 lifts and rewinds.
    const int strokeFrames = static_cast<int>(marks.size() - 1) * kFramesPerMark;
    if (m_step > strokeFrames) {
        // Lifted: a traced road completes at once; a wiped one is tried again.
        m_step = 0;
        return up;
    }
    int i = m_step / kFramesPerMark;
    float f = static_cast<float>(m_step % kFramesPerMark) / kFramesPerMark;
    host::Vector3 a = marks[static_cast<size_t>(i)]->transform().position();
    // On the last step i is already the final mark, so the clamp keeps the index inside the list.
    host::Vector3 b = marks[std::min(static_cast<size_t>(i) + 1, marks.size() - 1)]->transform().position();
    host::Vector3 p = m_scene.camera->WorldToScreenPoint(a + (b - a) * f);
    ++m_step;
    const float height = static_cast<float>(m_scene.World().Get<host::Screen>().height());
    return FingerScript::Step{frame, true, p.x, height - p.y};
}

}  // namespace headless
