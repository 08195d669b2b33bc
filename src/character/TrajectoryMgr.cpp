/*
 * Lays out a row of dots along the parabola the rider would fly from its current position,
 * velocity and gravity. Callers feed in the launch values, then LayoutDots creates the dots on
 * first use and places them by the motion formula. Showing and hiding switch the container, so the
 * dots are kept between uses.
 */
#include "character/TrajectoryMgr.h"

#include "host/object/GameObject.h"

void TrajectoryMgr::OnDestroy() {
    // A newer manager may have taken over Instance, so only the registered one clears it.
    if (Instance == this) Instance = nullptr;
}

void TrajectoryMgr::UpdateInfo(host::Vector2 velocity, host::Vector2 gravity, host::Vector3 currentPosition) {
    LaunchVelocity = velocity;
    Gravity = gravity;
    UpdatePositionInfo(currentPosition);
}

void TrajectoryMgr::InitDots() {
    if (hasDots) return;
    // Later calls return early, so a change to NUM_DOTS_TO_SHOW after this point has no effect on
    // the number of dots.
    hasDots = true;
    for (int i = 0; i < NUM_DOTS_TO_SHOW; ++i) {
        host::GameObject& dot = World().Instantiate(dotTemplate, container);
        DotTransformList.push_back(&dot.transform());
    }
}

host::Vector2 TrajectoryMgr::CalculatePosition(float t) const {
    // Constant-acceleration motion, p0 + v*t + g*t*t/2. With the default values at t = 0.5, x is
    // 20 * 0.5 = 10 and y is 80 * 0.5 - 240 * 0.125 = 10.
    return InitialPosition + LaunchVelocity * t + Gravity * (0.5f * t * t);
}

void TrajectoryMgr::LayoutDots() {
    InitDots();
    // Dot 0 sits on InitialPosition, since its time is zero.
    for (size_t i = 0; i < DotTransformList.size(); ++i) {
        host::Vector2 p = CalculatePosition(static_cast<float>(i) * DOT_TIME_STEP);
        DotTransformList[i]->SetPosition({p.x, p.y, 0.f});
    }
}

void TrajectoryMgr::ShowTrajectory() {
    if (container) container->SetActive(true);
}

void TrajectoryMgr::HideTrajectory() {
    if (container) container->SetActive(false);
}
