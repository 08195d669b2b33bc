/*
 * Chooses a colour band from the score in LateUpdate and eases the material towards it. Awake
 * converts the authored values and works out the table's repeat length, so it has to run before
 * Start shows the first band. GetHSVIndex turns the score into a distance within the current
 * repeat, and ChangeHSV writes each colour and keeps it in m_shown, where the next blend starts.
 */
#include "scenery/HSVChangeOverdistance.h"

#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"

namespace {
constexpr const char* kAdjust = "_HSVAAdjust";
host::Vector4 Lerp(host::Vector4 a, host::Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
}  // namespace

// Hue 90, saturation 50 and value -100 become 0.25, 0.25 and -0.5.
host::Vector4 HSVDistance::ToShader(host::Vector4 p) { return {p.x / 360.f, p.y / 200.f, p.z / 200.f, 0.f}; }

void HSVChangeOverdistance::Awake() {
    GameEvents::GAME_START.Subscribe(this, &HSVChangeOverdistance::OnGameStart);
    if (!material)
        if (auto* r = GetComponent<host::Renderer>()) material = &r->material();
    for (HSVDistance& e : HSVConfig) e.HSVValue = HSVDistance::ToShader(e.HSVPhotoshopValue);
    // The last band is stretched by the first one's length: limits 100, 200 and 300 give a repeat
    // length of 400, with the last band holding from 200 to 400.
    if (!HSVConfig.empty()) m_distanceMinusOffset = HSVConfig.back().Distance + HSVConfig.front().Distance;
    m_distanceToReset = m_distanceMinusOffset;
}

void HSVChangeOverdistance::Start() {
    if (HSVConfig.empty()) return;
    ChangeHSV(HSVConfig.front().HSVValue);
    m_currentIndex = m_targetIndex = 0;
}

void HSVChangeOverdistance::OnGameStart() {
    // -1 matches no band, so an idle component blends from the shown colour to the new run's band
    // instead of jumping.
    m_currentIndex = -1;
    m_distanceToReset = m_distanceMinusOffset;
    m_distanceMinus = 0.f;
}

void HSVChangeOverdistance::ChangeHSV(host::Vector4 value) {
    m_shown = value;
    if (material) material->SetVector(kAdjust, value);
}

int HSVChangeOverdistance::GetHSVIndex() {
    if (HSVConfig.empty()) return -1;
    const float factor = m_gameSetting ? m_gameSetting->Distance2ScoreFactor : GameSetting{}.Distance2ScoreFactor;
    const float score = m_inGameData ? static_cast<float>(m_inGameData->ScoreInGame()) : 0.f;
    const float d = factor > 0.f ? score / factor : 0.f;
    // A table with no length cannot repeat.
    if (m_distanceMinusOffset > 0.f && d > m_distanceToReset) {
        // Each call moves on by at most one length, so calling this changes state. With length 400
        // and distance 850, the first call subtracts 400 and the second 800, leaving 50.
        m_distanceToReset += m_distanceMinusOffset;
        m_distanceMinus += m_distanceMinusOffset;
    }
    const float e = d - m_distanceMinus;
    for (size_t i = 0; i < HSVConfig.size(); ++i)
        if (HSVConfig[i].Distance > e) return static_cast<int>(i);
    return static_cast<int>(HSVConfig.size()) - 1;
}

void HSVChangeOverdistance::LateUpdate() {
    if (HSVConfig.empty()) return;
    const int target = GetHSVIndex();
    const bool idleAndOff = m_State != State::CHANGING && target != m_currentIndex;
    // Compared with the band being blended to: m_currentIndex stays old during a blend, so testing
    // it would restart the timer every frame.
    const bool blendingElsewhere = m_State == State::CHANGING && target != m_targetIndex;
    if (idleAndOff || blendingElsewhere) {
        // A new band: blend to it from whatever is shown, even halfway through a blend.
        m_targetIndex = target;
        m_from = m_shown;
        m_changingTimer = 0.f;
        m_State = State::CHANGING;
    }
    if (m_State != State::CHANGING) return;
    m_changingTimer += World().time().deltaTime();
    const float t = TimeToChangeHSV > 0.f ? m_changingTimer / TimeToChangeHSV : 1.f;
    const host::Vector4 to = HSVConfig[static_cast<size_t>(m_targetIndex)].HSVValue;
    if (t >= 1.f) {
        // Writes the band's exact value, so a timer that ran past the end does not carry the
        // colour beyond it.
        ChangeHSV(to);
        m_currentIndex = m_targetIndex;
        m_State = State::IDLE;
        return;
    }
    ChangeHSV(Lerp(m_from, to, t));
}
