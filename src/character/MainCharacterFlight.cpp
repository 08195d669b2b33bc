/*
 * Turns the rider's airborne velocity into bounces, landings and rewards, one physics step at a
 * time. GoSki calls Fly when neither probe finds a road; on a touchdown TouchRoad picks Bounce if
 * the angle is too steep, or Land before Ride if the road takes the rider. These steps share
 * velocityVector, the scalar current speed and gravitySpeed, and GoSki moves the rider by the
 * velocity they leave. A perfect landing arms a speed boost that SpeedBoostBehavior spends step by
 * step, while OnAirBehavior pays fuel for long flights.
 */
#include "analytics/TrackingData.h"
#include "audio/SoundMgr.h"
#include "character/GlobalVFX.h"
#include "character/MainCharacter.h"
#include "character/MainCharacterHelpers.h"
#include "character/PerfectScoreText.h"
#include "character/SplashVFX.h"
#include "character/TrajectoryMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/render/ParticleSystem.h"
#include "road/RoadMeshGenerator.h"

using host::Vector2;
using host::Vector3;
using namespace main_character;

void MainCharacter::Bounce(Vector2 g, float gravityDefault) {
    Vector2 n = Perpendicular(g).normalized();
    // Reflected before the speed drops, then rescaled to the reduced speed, so the loss changes
    // the length and not the direction: on flat ground (3, -4) turns into (3, 4), and a remaining
    // speed of 4 makes it (2.4, 3.2).
    Vector2 r = Reflect(velocityVector, n);
    transform().SetLocalEulerAngles({0.f, 0.f, Vector2::SignedAngle(kLeft, r)});
    gravitySpeed = gravityDefault;
    SetCurrentSpeed(currentSpeed() - bounceDecreaseSpeed);
    velocityVector = r.normalized() * currentSpeed();
    // TouchRoad allows no second bounce while this is set, and clears it when the rider snaps to a
    // road.
    m_hasBounced = true;
    ActionExt::Raise(SplashVFX::LANDING_SPLASH, SplashVFX::SplashType::BAD, transform().position());
}

void MainCharacter::Fly(host::Vector3 start, float dt, float gravity) {
    const float cloud = Settings().SolidCloudHeight;
    if (m_mcStatus == MC_STATUS::ON_AIR_UP && start.y > cloud) {
        // Rising through the hole sets m_isOnSky, which keeps the cloud from reflecting the rider
        // until it has come back down below cloud height.
        if (m_CloudHoleRangeX.x < start.x && start.x < m_CloudHoleRangeX.y) {
            m_isOnSky = true;
        } else if (!m_isOnSky && EnableBounceSolidCloud) {
            velocityVector = Reflect(velocityVector, Vector2{1.f, start.y}.normalized());
            // Halves the angle to the right-hand horizontal: a reflected velocity at -40 degrees
            // has a signed angle of 40, turns by 20 and ends at -20.
            velocityVector = Rotate(velocityVector, 0.5f * Vector2::SignedAngle(velocityVector, kRight));
            SetCurrentSpeed(currentSpeed() - Settings().SolidCloudReduceSpeed);
            ActionExt::Raise(GlobalVFX::PLAY_VFX, GlobalVFX::VFXDefine::HIT_SOLID_CLOUD, transform().position());
        }
    } else if (m_mcStatus != MC_STATUS::ON_AIR_UP && m_isOnSky && start.y < cloud) {
        m_isCollidedRainbow = false;
        if (trackingData) trackingData->SetCountReachTheSky(trackingData->CountReachTheSky() + 1);
        ActionExt::Raise(GameEvents::MC_BACK_TO_PLAYGROUND);
        ActionExt::Raise(GameEvents::END_SAY_SOMETHING);
        m_isOnSky = false;
    }
    accelerate = accelerateOnAir;
    // GoSki zeroes airTimer whenever a probe finds a road, so this acceleration covers just the
    // first airSpeedTimer seconds of free flight.
    if (gameSetting && airTimer < gameSetting->airSpeedTimer && m_state == State::PLAYING)
        SetCurrentSpeed(currentSpeed() + accelerate * dt);
    gravitySpeed += gravity * dt;
    velocityVector = velocityVector.normalized() * currentSpeed();
    if (TrajectoryMgr::Instance) TrajectoryMgr::Instance->UpdateVelocityInfo(velocityVector);
    // Gravity is added after the rescale, so it bends the path without entering the current speed;
    // the next step's normalization keeps the new direction and drops the extra length.
    velocityVector += sensorVector * (dt * gravitySpeed);
    SetStatus(velocityVector.y < 0.f ? MC_STATUS::ON_AIR_DOWN : MC_STATUS::ON_AIR_UP);
    airTimer += dt;
    if (lastHitColliderID >= 0) AddRoadID(lastHitColliderID);
}

// Must run before Ride, which replaces the flight velocity that both angles are measured from. The
// angle a lies between velocity and ground, and a2 tells how far the velocity points below the
// right-hand horizontal: falling at -30 degrees onto a slope of -20 gives a = 10 and a2 = 30. A
// perfect landing needs a small a, a large enough a2 and a road below the rider.
void MainCharacter::Land(const host::RaycastHit2D& front, float a, float slope) {
    const float a2 = Vector2::SignedAngle(velocityVector, kRight);
    const GameSetting& s = Settings();
    float perfectGround = s.PerfectAngleBetweenVelocityAndGroundVector;
    float perfectRight = s.PerfectAngleBetweenVelocityAndRightVector;
    bool byAngles = sensorVector == kDown && a <= perfectGround && a2 > perfectRight;
    // The second-time tutorial step accepts any landing as perfect; the first-time step accepts
    // none.
    bool perfect = (byAngles || InTutorial(TutorialManager::TUTORIAL_STEP::SECOND_TIME_TUTORIAL)) &&
                   !InTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL);
    if (perfect) {
        SaySomething(Speech::PERFECT_LANDING);
        ActionExt::Raise(GameEvents::CHARACTER_LAND_PERFECT_ROAD,
                         Vector3{front.point.x, front.point.y, 0.f});
        m_isInPerfectLanding = true;
        ++m_perfectLandingCount;
        SpeedBoostAngleTrigger();
        sound::Play(SoundDefine::ID::SPEED_BOOST);
        ActionExt::Raise(GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION,
                         CharacterExpression::PERFECT_SLIDE);
        ActionExt::Raise(SplashVFX::LANDING_SPLASH, SplashVFX::SplashType::PERFECT,
                         transform().position());
        if (perfectLandingFX) perfectLandingFX->Play();
    } else {
        // An ordinary landing ends a boost still running from an earlier perfect one.
        SpeedBoostSetTimer = false;
        SpeedBoostTimer = 0.f;
        if (slope < -1.f && normalAccelerateFX) normalAccelerateFX->Play();
        ActionExt::Raise(SplashVFX::LANDING_SPLASH, SplashVFX::SplashType::NORMAL,
                         transform().position());
        sound::Play(SoundDefine::ID::LAND_SLOPE);
    }
    ActionExt::Raise(GameEvents::MC_LAND_ON_ROAD, slope);
}

// ---- flight rewards ----------------------------------------------------------------

void MainCharacter::OnAirBehavior(float dt) {
    if (!InFlight() || !gameSetting) return;
    bool drawing = RoadMeshGenerator::Instance && RoadMeshGenerator::Instance->IsDrawing();
    // CommonUpdate advances onairTimer and Ride zeroes it through StopAirBonusVFX. Drawing a road
    // withholds the reward but does not reset the timer, so fuel resumes as soon as drawing stops.
    if (onairTimer > gameSetting->AirEnergyTimerTrigger && !drawing &&
        !InTutorial(TutorialManager::TUTORIAL_STEP::FIRST_TIME_TUTORIAL)) {
        if (inGameData) inGameData->IncreaseCurrentFuel(gameSetting->ValueWinByAir * dt);
        PlayAirBonusVFX();
    }
}

void MainCharacter::PlayAirBonusVFX() {
    if (!AirBonus_VFX) return;
    AirBonus_VFX->Play();
    AirBonus_VFX->Emit(1);
}

void MainCharacter::StopAirBonusVFX() {
    onairTimer = 0.f;
    if (AirBonus_VFX) AirBonus_VFX->Stop();
}

void MainCharacter::SpeedBoostAngleTrigger() {
    // A trigger during a running boost restarts its time instead of stacking a second boost.
    if (SpeedBoostSetTimer)
        SpeedBoostTimer = 0.f;
    else
        SpeedBoostSetTimer = true;
    const GameSetting& s = Settings();
    float value = s.SpeedBonusColliderValue;
    float end = s.SpeedBoostEnd;
    // This is the gain per fixed step, not per second: a value of 10 over an end of 2 with a step
    // of 0.02 gives 0.1 for each SpeedBoostBehavior call. A zero end gives no gain instead of a
    // division by zero.
    speedBoostValue = end != 0.f ? value / end * World().time().fixedDeltaTime() : 0.f;
    SpeedBootRef = s.SpeedBonusColliderTimer;
    if (inGameData) inGameData->IncreaseCurrentFuel(s.EnergyBonusSpeedBoost);
    if (trackingData) trackingData->SetCountSpeedBoost(trackingData->CountSpeedBoost() + 1);
}

void MainCharacter::SpeedBoostBehavior(float dt) {
    if (!SpeedBoostSetTimer || World().time().timeScale() == 0.f) return;
    SpeedBoostTimer += dt;
    SetCurrentSpeed(currentSpeed() + speedBoostValue);
    if (SpeedBoostTimer > SpeedBootRef) {
        SpeedBoostSetTimer = false;
        SpeedBoostTimer = 0.f;
    }
}

void MainCharacter::AddPerfectLandingScore() {
    PerfectScoreText* text = GetPerfectTextScore();
    if (!text) return;
    text->SetBonusText(Settings().BonusScoreOnPerfectLanding);
    // Activation comes last because it triggers OnEnable, which restarts the display time; the
    // text then appears with its new value and place.
    text->gameObject().SetActive(true);
}

// Reuses a text that has deactivated itself, searching from the newest, and instantiates another
// only when all are still showing.
PerfectScoreText* MainCharacter::GetPerfectTextScore() {
    for (auto it = PerfectScoreTextList.rbegin(); it != PerfectScoreTextList.rend(); ++it)
        if (!(*it)->gameObject().activeSelf()) return *it;
    host::GameObject& copy = World().Instantiate(perfectScoreBonusText, &gameObject(), false);
    PerfectScoreText* text = copy.GetComponent<PerfectScoreText>();
    if (!text) text = &copy.AddComponent<PerfectScoreText>();
    PerfectScoreTextList.push_back(text);
    return text;
}
