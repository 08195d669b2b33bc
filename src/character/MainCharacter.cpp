/*
 * Sets the rider up and keeps the state of its run. Awake subscribes to the game's events, Start
 * reads the scene and the tuning, and Reset puts everything back on GAME_START. The run's phase
 * changes through SetState, which copies it to the run data, while SetStatus tracks riding and
 * flight and counts take-offs. Speed can be changed through SetCurrentSpeed only in the PLAYING
 * phase. Touched roads are kept in two lists that must hold the same ids, and HashState feeds the
 * run's state to a hasher.
 */
#include "character/MainCharacter.h"

#include <algorithm>

#include "analytics/TrackingData.h"
#include "character/CharacterProfile.h"
#include "character/Shield.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/ReviveSystemSetting.h"
#include "core/UIEvents.h"
#include "host/render/Animator.h"
#include "host/physics/Collider2D.h"
#include "host/object/GameObject.h"
#include "host/physics/LayerMask.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/object/StateHasher.h"
#include "host/render/TrailRenderer.h"
#include "tutorial/TutorialManager.h"

using host::Vector2;
using host::Vector3;

void MainCharacter::Awake() {
    Instance = this;
    PerfectScoreTextList.clear();
    ClearRoadIDs();
    if (ShieldObject && !m_shield) m_shield = ShieldObject->GetComponent<Shield>();
    m_collider = GetComponent<host::Collider2D>();
    if (DisplayRenderer) m_animator = DisplayRenderer->gameObject().GetComponent<host::Animator>();
    GameEvents::CHARACTER_CHANGED.Subscribe(this, &MainCharacter::OnCharacterChanged);
    GameEvents::CHARACTER_EXPRESSION_CHANGED.Subscribe(this, &MainCharacter::SetupExpression);
    GameEvents::GAME_START.Subscribe(this, &MainCharacter::Reset);
    GameEvents::START_RUN_ON_INTRO_ROAD.Subscribe(this, &MainCharacter::OnStartRunOnIntroRoad);
    GameEvents::ROAD_DRAWN.Subscribe(this, &MainCharacter::OnRoadDrawn);
    GameEvents::COIN_DROP.Subscribe(this, &MainCharacter::CoinDrop);
    GameEvents::CLOUD_HOLE_CHANGED.Subscribe(this, &MainCharacter::OnCloudHoleChanged);
    UIEvents::REVIVE_CONFIRM.Subscribe(this, &MainCharacter::Revive);
    UIEvents::REVIVE_SKIP.Subscribe(this, &MainCharacter::ReviveSkip);
}

void MainCharacter::OnDestroy() {
    // A rider that woke later has taken over Instance, and the end of this one must not clear it.
    if (Instance == this) Instance = nullptr;
}

void MainCharacter::Start() {
    if (Display) m_trail = Display->GetComponent<host::TrailRenderer>();
    // Reset returns the rider to this position, so it has to be read before the rider first moves.
    defaultPosition = transform().position();
    raycastVectorOffset = {raycastAngleOffset, 0.f};
    velocityVector = {1.f, 0.f};
    snowRoadLayerMask = host::LayerMask::GetMask({"SnowRoad"});
    LoadGameSetting();
}

// Copies the tuning into the rider's own fields; without a sheet they keep their present values.
// Only the top speed takes the character's modifier here: a sheet value of 10 with a modifier of
// 1.5 gives 11.5.
void MainCharacter::LoadGameSetting() {
    if (!gameSetting) return;
    startSpeed = gameSetting->MC_StartSpeed;
    maxSpeed = gameSetting->MC_MaxSpeed + Modifier(&CharacterProfile::MC_MaxSpeed_Modifier);
    minSpeed = gameSetting->MC_MinSpeed;
    maxHeightPlayerCanJump = gameSetting->MC_MaxJumpHeight;
    accelerateOnAir = gameSetting->AccelerateOnAir;
}

const GameSetting& MainCharacter::Settings() const { return GameSetting::OrDefault(gameSetting); }

const ReviveSystemSetting& MainCharacter::ReviveSettings() const {
    return ReviveSystemSetting::OrDefault(reviveSetting);
}

// Takes a pointer to a member, so one function serves every modifier field; with no character
// chosen the modifier is 0.
float MainCharacter::Modifier(float CharacterProfile::*field) const {
    return m_charProfile ? m_charProfile->*field : 0.f;
}

void MainCharacter::OnCharacterChanged(CharacterProfile* profile) {
    m_charProfile = profile;
    if (profile && AirBonus_VFX) AirBonus_VFX->SetStartColor(profile->AirBonusTrailColor);
    if (profile && m_animator && profile->AnimatorExpression) m_animator->SetController(profile->AnimatorExpression);
    // Must come after m_charProfile is set, because Modifier reads it; earlier, the top speed
    // would carry the previous character's modifier.
    LoadGameSetting();
    // Sent as a request rather than set directly, so the expression rules still apply: during a
    // PERFECT_SLIDE it is ignored.
    ActionExt::Raise(GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION, CharacterExpression::NORMAL);
}

void MainCharacter::SetupExpression(CharacterExpression expression) {
    if (!m_animator) return;
    // A trigger left set from an earlier face would fire on the next frame and undo this one.
    for (const char* trigger : {"NORMAL", "HAPPY", "SAD"}) m_animator->ResetTrigger(trigger);
    switch (expression) {
        case CharacterExpression::NORMAL: m_animator->SetTrigger("NORMAL"); break;
        case CharacterExpression::COLLECT:
        case CharacterExpression::PERFECT_SLIDE: m_animator->SetTrigger("HAPPY"); break;
        case CharacterExpression::ENERGY_LOW:
        case CharacterExpression::EVENT: m_animator->SetTrigger("SAD"); break;
        // Other values set no trigger, and the loop above has already cleared the three.
        default: break;
    }
}

void MainCharacter::Reset() {
    m_isIntroRoad = true;
    m_isInPerfectLanding = false;
    m_isOnSky = false;
    onairTimer = 0.f;
    accelerate = 0.1f;
    SetState(State::IDLE);
    if (inGameData) {
        inGameData->SetGravityType(ReverseGravityType::Down);
        gravitySpeed = inGameData->Gravity_Default();
    }
    transform().SetPosition(defaultPosition);
    transform().SetRotation(host::Quaternion::identity());
    SetStatus(MC_STATUS::INIT);
    velocityVector = {1.f, 0.f};
    if (gameSetting) {
        startSpeed = gameSetting->MC_StartSpeed;
        accelerateOnAir = gameSetting->AccelerateOnAir;
    }
    // Written directly because SetCurrentSpeed ignores calls outside PLAYING, and the state is
    // IDLE by now.
    m_currentSpeed = startSpeed;
    StopAirBonusVFX();
    // Ids left from the last run would make IsNewRoad treat those roads as already touched.
    ClearRoadIDs();
    m_isCollidedRainbow = false;
    UseShield(m_charProfile && m_charProfile->HaveShield());
    if (MagnetObject) MagnetObject->SetActive(m_charProfile && m_charProfile->HaveMagnet());
    m_flightCount = 0;
    m_perfectLandingCount = 0;
    m_hasBounced = false;
}

void MainCharacter::OnStartRunOnIntroRoad() {
    // Only an idle rider starts the intro, so a repeated event cannot throw a running one back to
    // it.
    if (m_state == State::IDLE) SetState(State::RUN_INTRO);
}

void MainCharacter::OnRoadDrawn() {
    if (m_state == State::RUN_INTRO || m_state == State::WAIT_FOR_INPUT) ActionExt::Raise(GameEvents::END_INTRO);
}

void MainCharacter::CoinDrop(int) {
    if (trackingData) trackingData->SetCountSoftCurrency(trackingData->CountSoftCurrency() + 1);
}

// Outside PLAYING the intro speed is reported whatever is stored; in the tutorial the stored speed
// counts in every state but RUN_INTRO. With 6 stored and an intro speed of 3, WAIT_FOR_INPUT gives
// 3 normally and 6 in the tutorial.
float MainCharacter::currentSpeed() const {
    float intro = Settings().MC_Speed_At_Intro;
    if (TutorialManager::Instance && TutorialManager::Instance->IsInTutorial())
        return m_state == State::RUN_INTRO ? intro : m_currentSpeed;
    return m_state == State::PLAYING ? m_currentSpeed : intro;
}

void MainCharacter::SetCurrentSpeed(float value) {
    if (m_state != State::PLAYING) return;
    // std::clamp needs its lower bound not above its upper one, and a negative modifier can push
    // maxSpeed below minSpeed. With a minimum of 5 and a maximum of 4, the upper bound becomes 5
    // and the speed is 5.
    m_currentSpeed = std::clamp(value, minSpeed, std::max(minSpeed, maxSpeed));
}

void MainCharacter::SetState(State state) {
    m_state = state;
    if (inGameData) inGameData->SetMcState(state);
}

void MainCharacter::SetStatus(MC_STATUS status) {
    if (status == m_mcStatus) return;
    // Raised before m_mcStatus changes, so a listener that calls status() still gets the old one;
    // the new one is the argument.
    ActionExt::Raise(GameEvents::MC_STATUS_CHANGED, status);
    if (status == MC_STATUS::ON_AIR_DOWN) transform().SetLocalRotation(host::Quaternion::identity());
    // Has to be read before the new status overwrites the old.
    const bool wasRiding = m_mcStatus == MC_STATUS::CLIMB_UP || m_mcStatus == MC_STATUS::GO_STRAIGHT ||
                           m_mcStatus == MC_STATUS::SLIDE_DOWN;
    m_mcStatus = status;
    // Only leaving a road counts: SLIDE_DOWN, ON_AIR_UP, ON_AIR_DOWN is one flight, and going from
    // INIT into the air is none.
    if (wasRiding && InFlight()) ++m_flightCount;
    if (status == MC_STATUS::ON_AIR_UP) {
        if (trackingData) trackingData->SetEnergyRegenNum(trackingData->EnergyRegenNum() + 1);
    }
}

bool MainCharacter::IsNewRoad(int id) const {
    return !std::binary_search(m_roadIdsSorted.begin(), m_roadIdsSorted.end(), id);
}

// Keeps both lists in step and free of duplicates: touching 7, 3, 7, 5 leaves RoadIDList as 7, 3,
// 5 and the sorted list as 3, 5, 7. The sorted insert is what keeps the binary search in IsNewRoad
// valid.
void MainCharacter::AddRoadID(int id) {
    auto at = std::lower_bound(m_roadIdsSorted.begin(), m_roadIdsSorted.end(), id);
    if (at != m_roadIdsSorted.end() && *at == id) return;
    m_roadIdsSorted.insert(at, id);
    RoadIDList.push_back(id);
}

void MainCharacter::ClearRoadIDs() {
    RoadIDList.clear();
    m_roadIdsSorted.clear();
    // Room for a long run's roads from the start, so a run adds to them without new memory;
    // a run that touches more doubles it as it goes.
    constexpr size_t kRoadRoom = 256;
    // Clearing a vector keeps its capacity, so after the first call these reserves cost nothing.
    RoadIDList.reserve(kRoadRoom);
    m_roadIdsSorted.reserve(kRoadRoom);
}

void MainCharacter::SaySomething(Speech speech) { ActionExt::Raise(GameEvents::SAY_SOMETHING, speech); }

// Two runs match only if they feed equal values in the same order. The sorted road list is left
// out because it holds the same ids as RoadIDList.
void MainCharacter::HashState(host::StateHasher& h) const {
    h.Add(transform().position());
    h.Add(transform().localRotation().z);
    h.Add(static_cast<int>(m_state));
    h.Add(static_cast<int>(m_mcStatus));
    // The cause of the last loss stays until a revive; it means something only once lost.
    if (m_state == State::WAIT_FOR_REVIVE || m_state == State::DEATH) h.Add(static_cast<int>(m_deadType));
    h.Add(m_currentSpeed);
    h.Add(velocityVector);
    h.Add(sensorVector);
    h.Add(gravitySpeed);
    h.Add(accelerate);
    h.AddRef(currentRoadID);
    h.AddRef(lastHitColliderID);
    // The count goes in ahead of the ids, so lists of different lengths stay distinct from the
    // values that follow them.
    h.Add(static_cast<uint64_t>(RoadIDList.size()));
    for (int id : RoadIDList) h.AddRef(id);
    h.Add(airTimer);
    h.Add(onairTimer);
    h.Add(SpeedBoostSetTimer);
    h.Add(SpeedBoostTimer);
    h.Add(speedBoostValue);
    h.Add(m_isIntroRoad);
    h.Add(m_isInPerfectLanding);
    h.Add(m_isOnSky);
    h.Add(m_isCollidedRainbow);
    h.Add(m_isShieldEnable);
    h.Add(m_flightCount);
    h.Add(m_perfectLandingCount);
}
