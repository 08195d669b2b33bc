/*
 * Lays out a row of pieces under its own object and keeps them passing the camera while the run
 * distance is in range. Update calls Init once no other active group is in charge, then gives each
 * live piece to Loop, which moves it to the right or, after the range has ended, destroys it. All
 * groups share CurrentGroupDecor and LastDecor, so code that destroys a piece first clears
 * LastDecor if it points there.
 */
#include "scenery/ScrollingGroupDecor.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/InGameData.h"
#include "host/object/GameObject.h"
#include "host/render/SpriteRenderer.h"
#include "scenery/GameCamera.h"
#include "scenery/ScrollingDecor.h"

namespace {
float WidthOf(const host::GameObject* o) {
    const auto* r = o ? o->GetComponent<host::SpriteRenderer>() : nullptr;
    return r ? r->bounds().size.x : 0.f;
}
void SetWorldX(host::GameObject& o, float x) {
    host::Vector3 p = o.transform().position();
    p.x = x;
    o.transform().SetPosition(p);
}
}  // namespace

void ScrollingGroupDecor::Awake() {
    GameEvents::GAME_START.Subscribe(this, &ScrollingGroupDecor::OnGameStart);
}

void ScrollingGroupDecor::OnDestroy() {
    if (CurrentGroupDecor == this) CurrentGroupDecor = nullptr;
    for (host::GameObject* p : DecorList)
        if (LastDecor == p) LastDecor = nullptr;
}

// Without game data the distance stays 0, so a group whose range starts above 0 does not begin.
float ScrollingGroupDecor::Distance() const { return inGameData ? inGameData->CurrentDistance() : 0.f; }

void ScrollingGroupDecor::OnGameStart() {
    for (host::GameObject* p : DecorList) {
        if (LastDecor == p) LastDecor = nullptr;
        World().Destroy(p);
    }
    DecorList.clear();
    if (CurrentGroupDecor == this) CurrentGroupDecor = nullptr;
    init = false;
    stop = false;
    SetEnabled(true);
}

void ScrollingGroupDecor::Update() {
    const float d = Distance();
    if (RangeSpawn.y != 0.f && d > RangeSpawn.y) {
        stop = true;
        // The list is empty once the last piece has left the view, or when the row was never laid
        // out. Giving up CurrentGroupDecor lets the next group start, and OnGameStart enables this
        // one again.
        if (DecorList.empty()) {
            if (CurrentGroupDecor == this) CurrentGroupDecor = nullptr;
            SetEnabled(false);
            return;
        }
    }
    if (d < RangeSpawn.x) return;
    if (!init && !stop && (!CurrentGroupDecor || !CurrentGroupDecor->isActiveAndEnabled())) Init();
    // Loop may recycle pieces and change the list: walk a copy kept between frames.
    m_live.assign(DecorList.begin(), DecorList.end());
    for (host::GameObject* p : m_live) Loop(*p);
}

void ScrollingGroupDecor::Init() {
    const GameCamera* cam = GameCamera::Instance;
    host::World::CosmeticScope looksOnly(World());
    CurrentGroupDecor = this;
    DecorList.clear();
    float prevX = 0.f, prevW = 0.f;
    for (const host::ObjectTemplate& tpl : pieces) {
        host::GameObject& piece = World().Instantiate(tpl, &gameObject(), true);
        const float w = WidthOf(&piece);
        if (!keepTemplatePositions) {
            host::Vector3 local = piece.transform().localPosition();
            // Half of both widths plus the gap separates the centres: widths 4 and 6 with a gap of
            // 1 give x 3 and then 9, so the edges lie at 5 and 6.
            local.x =
                prevX + prevW / 2.f + w / 2.f + m_random.Range(OffsetBetweenDecor.x, OffsetBetweenDecor.y);
            piece.transform().SetLocalPosition(local);
            if (LastDecor)
                SetWorldX(piece,
                          std::max(piece.transform().position().x, LastDecor->transform().position().x));
            // Read back from the transform because the clamp to LastDecor may have moved the
            // piece.
            prevX = piece.transform().localPosition().x;
            prevW = w;
        }
        if (auto* d = piece.GetComponent<ScrollingDecor>()) d->SetEnabled(true);
        if (!LastDecor || piece.transform().position().x > LastDecor->transform().position().x)
            LastDecor = &piece;
        DecorList.push_back(&piece);
    }
    // Moves the parent after the layout, so the row shifts as a whole and keeps its gaps.
    if (cam)
        SetWorldX(gameObject(),
                  cam->GetCameraRightBoundX() + (DecorList.empty() ? 0.f : WidthOf(DecorList[0])));
    init = true;
    stop = false;
}

void ScrollingGroupDecor::Loop(host::GameObject& piece) {
    const GameCamera* cam = GameCamera::Instance;
    if (!cam) return;
    const float w = WidthOf(&piece);
    // Half the width plus 1 unit lets the piece clear the edge first: with the bound at -10 and a
    // width of 4 it goes below -13.
    if (!(piece.transform().position().x < cam->GetCameraLeftBoundX() - w / 2.f - 1.f)) return;
    if (stop) {
        piece.SetActive(false);
        if (LastDecor == &piece) LastDecor = nullptr;
        DecorList.erase(std::remove(DecorList.begin(), DecorList.end(), &piece), DecorList.end());
        World().Destroy(&piece);
        return;
    }
    float x = cam->GetCameraRightBoundX() + w, e = 0.f;
    // With the right bound at 10 and a width of 4, x starts at 14. A LastDecor of width 6 at 20
    // raises it to 20, and 2 + 3 plus a gap of 1 then put the piece at 26.
    if (LastDecor) {
        x = std::max(x, LastDecor->transform().position().x);
        e = WidthOf(LastDecor) / 2.f;
    }
    SetWorldX(piece, x);
    host::Vector3 local = piece.transform().localPosition();
    local.x += w / 2.f + e + m_random.Range(OffsetBetweenDecor.x, OffsetBetweenDecor.y);
    piece.transform().SetLocalPosition(local);
    if (!LastDecor || piece.transform().position().x > LastDecor->transform().position().x)
        LastDecor = &piece;
}
