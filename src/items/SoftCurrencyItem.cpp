/*
 * Handles a coin's life from reset, through magnet pull, to pickup or removal. Awake records the
 * resting place and OnSpawn restores it on each enabling. Display and the collider together say
 * whether the coin can still be collected, and the ways of losing a coin all switch both off
 * rather than destroying the object.
 */
#include "items/SoftCurrencyItem.h"

#include "audio/SoundMgr.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/StateHasher.h"
#include "host/object/World.h"
#include "host/physics/Collider2D.h"
#include "scenery/GameCamera.h"

namespace {
void Show(host::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
bool Shown(const host::GameObject* o) { return o && o->activeSelf(); }
}  // namespace

void SoftCurrencyItem::Awake() {
    // Captured before a magnet can move the coin, since OnSpawn returns it to this place.
    defaultLocalPos = transform().localPosition();
    m_collider = GetComponent<host::Collider2D>();
    if (!Display) Display = gameObject().Find("Display");
    m_awake = true;
}

void SoftCurrencyItem::OnEnable() { OnSpawn(); }

void SoftCurrencyItem::OnSpawn() {
    // Before Awake, defaultLocalPos has not been read, so a reset would move the coin to the wrong
    // place.
    if (!m_awake) return;  // a coin not yet woken is fresh when it wakes
    Show(Display, true);
    Show(SC_CollectFX, false);
    if (m_collider) m_collider->SetEnabled(true);
    transform().SetLocalPosition(defaultLocalPos);
    m_isFollowingMagnet = false;
    m_MagnetFlyingTimer = 0.f;
    m_MagnetTarget = nullptr;
}

bool SoftCurrencyItem::Collectable() const { return m_collider && m_collider->enabled() && Shown(Display); }

void SoftCurrencyItem::OnTriggerEnter2D(host::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) {
        sound::Play(SoundDefine::ID::COIN);
        OnCharacterCollected();
        ActionExt::Raise(GameEvents::COIN_DROP, 1);
    }
    if (other.gameObject().CompareTag("Magnet")) {
        // Only OnSpawn clears this flag, so the pull continues after contact with the magnet has
        // ended.
        m_isFollowingMagnet = true;
        m_MagnetTarget = &other.gameObject().transform();
    }
}

void SoftCurrencyItem::OnCharacterCollected() {
    Show(SC_CollectFX, true);
    Show(Display, false);
    // Off at once: a second contact in the same step collects nothing.
    if (m_collider) m_collider->SetEnabled(false);
    ActionExt::Raise(GameEvents::REQUEST_CHANGE_CHARACTER_EXPRESSION, CharacterExpression::COLLECT);
}

void SoftCurrencyItem::Update() {
    host::Vector3 p = transform().position();
    if (inGameData && !IsRainBowCoin && m_collider && m_collider->enabled()) {
        host::Vector2 hole = inGameData->DestroyCoinsRangeX();
        // Both ends are exclusive: a range of 10 to 20 removes a coin at 15 but not one at 10, and
        // a range with equal ends removes nothing.
        if (p.x > hole.x && p.x < hole.y) {
            Show(Display, false);
            Show(SC_CollectFX, false);
            m_collider->SetEnabled(false);
            return;
        }
    }
    if (m_isFollowingMagnet && m_MagnetTarget) {
        // The blend starts from the coin's current position, so the pull strengthens with time:
        // with a flight time of 0.5 and the timer at 0.25, this frame closes half of the remaining
        // gap. A flight time of zero or less jumps straight to the target.
        float w = timeFlyToMagnet > 0.f ? m_MagnetFlyingTimer / timeFlyToMagnet : 1.f;
        host::Vector2 to = host::Vector2::Lerp({p.x, p.y}, m_MagnetTarget->position(), w);
        transform().SetPosition({to.x, to.y, p.z});
        m_MagnetFlyingTimer += World().time().deltaTime();
        // A coin being pulled skips the left-edge check below, so it is not hidden while it trails
        // behind the view.
        return;
    }
    // With both visuals already hidden there is nothing left to put away.
    if (!Shown(SC_CollectFX) && !Shown(Display)) return;
    if (GameCamera::Instance && p.x < GameCamera::Instance->GetCameraLeftBoundX()) {
        Show(SC_CollectFX, false);
        Show(Display, false);
        if (m_collider) m_collider->SetEnabled(false);
    }
}

void SoftCurrencyItem::HashState(host::StateHasher& h) const {
    h.Add(m_isFollowingMagnet);
    h.Add(m_MagnetFlyingTimer);
    h.Add(Shown(Display));
    h.Add(m_collider && m_collider->enabled());
}
