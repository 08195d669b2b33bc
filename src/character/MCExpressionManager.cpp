/*
 * Turns requests for a face into the one the rider shows. Requests arrive by event or from the
 * fuel check in Update, pass the filter in SetExpression, and leave through SetCurrentExpression,
 * which announces them. Init and the time-out in Update skip the filter, so they can end even a
 * PERFECT_SLIDE. The timer and the low-fuel flag are shared by all these paths.
 */
#include "character/MCExpressionManager.h"

#include "character/McExpressionSetting.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/object/Time.h"
#include "host/object/World.h"

namespace {
bool Passing(CharacterExpression e) {
    return e == CharacterExpression::COLLECT || e == CharacterExpression::ENERGY_LOW ||
           e == CharacterExpression::PERFECT_SLIDE;
}
}  // namespace

void MCExpressionManager::Awake() {
    GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION.Subscribe(this, &MCExpressionManager::SetExpression);
    GameEvents::GAME_START.Subscribe(this, &MCExpressionManager::Init);
    GameEvents::GAME_SPAWN.Subscribe(this, [this](bool) { Init(); });
}

const McExpressionSetting& MCExpressionManager::Setting() const {
    static const McExpressionSetting kDefaults;
    return setting ? *setting : kDefaults;
}

bool MCExpressionManager::ReverseLaunching() const { return reverseLaunching && reverseLaunching(); }

void MCExpressionManager::SetCurrentExpression(CharacterExpression e) {
    m_expression = e;
    ActionExt::Raise(GameEvents::CHARACTER_EXPRESSION_CHANGED, e);
}

void MCExpressionManager::Init() {
    m_isLowFuel = false;
    SetCurrentExpression(CharacterExpression::NORMAL);
    timeCounter = 0.f;
}

void MCExpressionManager::SetExpression(CharacterExpression changeType) {
    // Only the timer restarts, with no new announcement: a coin 0.4 s into COLLECT gives the face
    // its full duration again from that moment.
    if (Passing(changeType) && changeType == m_expression) {
        timeCounter = 0.f;
        return;
    }
    if (changeType == m_expression || m_expression == CharacterExpression::PERFECT_SLIDE) return;
    if (m_expression == CharacterExpression::COLLECT && changeType != CharacterExpression::PERFECT_SLIDE) return;
    // The wall spares PERFECT_SLIDE, but a launching gravity event turns even that to NORMAL.
    // Clearing the flag lets low fuel ask again at the next update.
    if ((changeType != CharacterExpression::PERFECT_SLIDE && WallActive()) || ReverseLaunching() ||
        (changeType == CharacterExpression::NORMAL && m_expression != CharacterExpression::COLLECT)) {
        m_isLowFuel = false;
        SetCurrentExpression(CharacterExpression::NORMAL);
    } else {
        SetCurrentExpression(changeType);
    }
    timeCounter = 0.f;
}

void MCExpressionManager::Update() {
    timeCounter += gameObject().World().time().deltaTime();
    const McExpressionSetting& s = Setting();
    // The flag makes low fuel ask once rather than every frame. It is set even when COLLECT or
    // PERFECT_SLIDE turns the request away; the end of that face clears it, so fuel that is still
    // low asks again on the next update.
    if (inGameData && inGameData->CurrentFuelRatio() < s.EnergyLowRatio && !m_isLowFuel) {
        m_isLowFuel = true;
        SetExpression(CharacterExpression::ENERGY_LOW);
    }
    // Faces not listed here, such as EVENT, have no time limit and last until a request or Init
    // replaces them.
    const bool over = (m_expression == CharacterExpression::COLLECT && timeCounter > s.CollectDuration) ||
                      (m_expression == CharacterExpression::PERFECT_SLIDE && timeCounter > s.PerfectDuration) ||
                      (m_expression == CharacterExpression::ENERGY_LOW && timeCounter > s.BadDuration);
    if (over) {
        m_isLowFuel = false;
        timeCounter = 0.f;
        SetCurrentExpression(CharacterExpression::NORMAL);
    }
}
