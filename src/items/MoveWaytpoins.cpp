/*
 * Loops a hand through press, drag and release by combining an animator's state with a timer. Run
 * measures the path and resets the timer; Update waits at zero for the press to finish, moves
 * along the path until m_MaxTime, then waits for the release and returns the timer to zero.
 */
#include "items/MoveWaytpoins.h"

#include "host/object/World.h"
#include "host/render/Animator.h"
#include "host/render/SpriteRenderer.h"

void MoveWaytpoins::Awake() {
    if (!handAnimator) handAnimator = GetComponentInChildren<host::Animator>(true);
    if (!display) display = GetComponentInChildren<host::SpriteRenderer>(true);
}

void MoveWaytpoins::Run() {
    SetupWaypoints();
    m_timer = 0.f;
    m_isRun = true;
}

void MoveWaytpoins::SetupWaypoints() {
    wayPointsList.clear();
    waypointPath.clear();
    // Null transforms are skipped, so the path joins the neighbours on either side.
    for (host::Transform* t : wayPointTransforms)
        if (t) wayPointsList.push_back(UseLocalPosition ? t->localPosition() : t->position());
    m_MaxDistance = 0.f;
    for (size_t i = 1; i < wayPointsList.size(); ++i) {
        waypointPath.push_back(host::Vector3::Distance(wayPointsList[i - 1], wayPointsList[i]));
        m_MaxDistance += waypointPath.back();
    }
    m_MaxTime = speed > 0.f ? m_MaxDistance / speed : 0.f;
}

host::Vector3 MoveWaytpoins::GetWaypointPosition(float d) const {
    if (wayPointsList.empty()) return transform().position();
    float total = 0.f;
    for (size_t i = 0; i < waypointPath.size(); ++i) {
        float end = total + waypointPath[i];
        // With segments of 3 and 4 and d at 5, the first ends at 3 and is passed, and the second
        // is entered at (5 - 3) / 4 = 0.5. The strict comparison also steps over zero-length
        // segments, which would otherwise divide by zero.
        if (end > d)
            return host::Vector3::Lerp(wayPointsList[i], wayPointsList[i + 1], (d - total) / waypointPath[i]);
        total = end;
    }
    return wayPointsList.back();
}

void MoveWaytpoins::Place(host::Vector3 p) {
    if (UseLocalPosition)
        transform().SetLocalPosition(p);
    else
        transform().SetPosition(p);
}

void MoveWaytpoins::Update() {
    if (!m_isRun || !handAnimator) return;
    host::AnimatorStateInfo info = handAnimator->GetCurrentAnimatorStateInfo(0);
    // A timer of exactly zero marks the press phase, so the hand stays on the first waypoint until
    // the press animation is 95% played.
    if (m_timer == 0.f) {
        if (!info.IsName("Tutorial_Hold_Start")) {
            Place(GetWaypointPosition(0.f));
            handAnimator->Play("Tutorial_Hold_Start", 0.f);
            return;
        }
        if (display) display->SetEnabled(true);
        if (info.normalizedTime < 0.95f) return;
    }
    const host::Time& time = World().time();
    m_timer += UseUnscaleTime ? time.unscaledDeltaTime() : time.deltaTime();
    if (m_timer >= m_MaxTime) {
        // The timer stays past m_MaxTime during the release, so this branch is reached each frame
        // until the animation is nearly done and the cycle restarts.
        if (info.IsName("Tutorial_Hold_End")) {
            if (info.normalizedTime >= 0.95f) {
                m_timer = 0.f;
                handAnimator->StopPlayback();
                if (display) display->SetEnabled(false);
            }
        } else {
            Place(GetWaypointPosition(speed * m_MaxTime));
            handAnimator->Play("Tutorial_Hold_End", 0.f);
        }
        return;
    }
    if (!info.IsName("Tutorial_Hold")) handAnimator->Play("Tutorial_Hold");
    Place(GetWaypointPosition(speed * m_timer));
}
