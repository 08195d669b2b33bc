/*
 * Moves decor sprites against the camera and brings those that fall behind back in on the right
 * with a fresh picture. Camera moves drive both, and LateUpdate only advances the boost for later
 * moves. A DecorationGroup writes its members' largest local x into each of them, and a returning
 * member starts from that value instead of the screen edge.
 */
#include "scenery/ScrollingDecor.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "host/render/Sprite.h"
#include "host/render/SpriteRenderer.h"
#include "scenery/GameCamera.h"

void ScrollingDecor::Awake() {
    m_defaultLocalPosition = transform().localPosition();
    m_spriteRenderer = GetComponent<host::SpriteRenderer>();
    if (m_spriteRenderer) m_sizeWidth = m_spriteRenderer->bounds().size.x;
    GameEvents::GAME_START.Subscribe(this, &ScrollingDecor::OnGameStart);
    GameCamera::CAMERA_MOVE_POSITION.Subscribe(this, &ScrollingDecor::OnCameraMove);
}

void ScrollingDecor::Start() {
    GameEvents::CHARACTER_EXPRESSION_CHANGED.Subscribe(this, &ScrollingDecor::OnCharacterExpressionChanged);
    UpdateDecorSprite();
}

void ScrollingDecor::LateUpdate() { boost.Step(World().time().deltaTime()); }

float ScrollingDecor::CameraX() const {
    return GameCamera::Instance ? GameCamera::Instance->transform().position().x : 0.f;
}

void ScrollingDecor::OnGameStart() {
    LastXOfGroupDecor = -1.f;
    transform().SetLocalPosition(m_defaultLocalPosition);
    UpdateDecorSprite();
}

int ScrollingDecor::EntryFor(float x) const {
    if (ListDecor.empty()) return -1;
    int entry = 0;
    for (size_t i = 0; i < ListDecor.size(); ++i) {
        // Stops at the first entry not below x, so the list must ascend: with distances 0, 100 and
        // 200, x 150 gives entry 1 and x 100 still gives entry 0.
        if (!(ListDecor[i].Distance < x)) break;
        entry = static_cast<int>(i);
    }
    return entry;
}

void ScrollingDecor::UpdateDecorSprite() {
    int entry = EntryFor(CameraX());
    if (entry < 0 || !m_spriteRenderer) return;
    const auto& sprites = ListDecor[static_cast<size_t>(entry)].DecorSprites;
    if (sprites.empty()) return;
    m_spriteRenderer->SetSprite(sprites[static_cast<size_t>(m_random.Range(0, static_cast<int>(sprites.size())))]);
    m_sizeWidth = m_spriteRenderer->bounds().size.x;
}

void ScrollingDecor::OnCameraMove(host::Vector3) {
    const GameCamera* cam = GameCamera::Instance;
    if (!cam) return;
    host::Vector3 local = transform().localPosition();
    if (transform().position().x < cam->LeftBoundMaxX()) {
        // Comes first because the new picture updates m_sizeWidth, which the placement below adds.
        UpdateDecorSprite();
        // A group never writes a value below 0, so -1 stays free to mean that no group value has
        // arrived, as just after a game start.
        float base = LastXOfGroupDecor == -1.f ? cam->MaxHalfOfScreenWidth() : LastXOfGroupDecor;
        local.x = base + m_sizeWidth + m_random.Range(0.f, OffsetRandomX);
    } else {
        // With a depth of 1 and multiplier 1, a camera step of 0.2 takes 0.1 off the local x.
        local.x -= cam->DeltaPositionX * boost.m_multipleSpeedBoostValue / (DistanceWithMC + 1.f);
    }
    transform().SetLocalPosition(local);
}

void DecorationGroup::Awake() {
    decorArr.clear();
    for (host::GameObject* child : gameObject().children())
        if (auto* d = child->GetComponent<ScrollingDecor>()) decorArr.push_back(d);
}

void DecorationGroup::LateUpdate() {
    float x = 0.f;
    for (const ScrollingDecor* d : decorArr) x = std::max(x, d->transform().localPosition().x);
    for (ScrollingDecor* d : decorArr) d->LastXOfGroupDecor = x;
}
