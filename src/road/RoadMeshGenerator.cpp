/*
 * Samples the held pointer each frame and feeds the points to the current RoadPart, which rebuilds
 * its line and collider. A piece is kept ready before a stroke begins: finishing one announces it
 * and creates the next empty piece, and both resets do the same after destroying the old ones.
 * Game events open and close the permission to draw, and Update also needs fuel. LateUpdate then
 * removes finished pieces that lie behind the camera.
 */
#include "road/RoadMeshGenerator.h"

#include <algorithm>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "core/UIEvents.h"
#include "host/render/Camera.h"
#include "host/ui/EventSystem.h"
#include "host/object/GameObject.h"
#include "host/platform/Input.h"
#include "host/object/StateHasher.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"
#include "tutorial/TutorialManager.h"

void RoadMeshGenerator::Awake() {
    World().Get<host::Input>().SetSimulateMouseWithTouches(true);
    Instance = this;
    GameEvents::BACK_HOME.Subscribe(this, &RoadMeshGenerator::Reset);
    GameEvents::GAME_START.Subscribe(this, &RoadMeshGenerator::Reset);
    UIEvents::REVIVE_OPTION_SHOW.Subscribe(this, &RoadMeshGenerator::ResetRevive);
    GameEvents::FREEZE_TO_INPUT.Subscribe(this, &RoadMeshGenerator::OnFreezeToInput);
    GameEvents::LOCK_INPUT.Subscribe(this, &RoadMeshGenerator::OnLockInput);
    GameEvents::UNLOCK_INPUT.Subscribe(this, &RoadMeshGenerator::OnUnlockInput);
}

// Instance is cleared only while it still points here, so a generator that has since taken the
// slot in Awake keeps it.
void RoadMeshGenerator::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RoadMeshGenerator::Start() {
    roadPartList.clear();
    LoadGameSetting();
}

const GameSetting& RoadMeshGenerator::Settings() const { return GameSetting::OrDefault(gameSetting); }

void RoadMeshGenerator::LoadGameSetting() {
    float minY = Settings().MinYToDrawRoad;
    // The limit is a world height, but Update compares it with the pointer, so it is kept in
    // screen coordinates. It is converted here once; without a camera minHeight keeps its earlier
    // value.
    if (GameCamera::Instance && GameCamera::Instance->GetCamera())
        minHeight = GameCamera::Instance->GetCamera()->WorldToScreenPoint({0.f, minY, 0.f}).y;
    offsetWithFinger = Settings().OffsetWithFinger;
}

bool RoadMeshGenerator::IsTouched() const { return World().Get<host::Input>().GetMouseButton(0); }

bool RoadMeshGenerator::IsHaveFuel() const { return inGameData && inGameData->CurrentFuel() > 0.f; }

bool RoadMeshGenerator::IsPointerOverGameObject(host::World& world) {
    auto& input = world.Get<host::Input>();
    // Without a touch there is no finger id to ask about, so a stroke driven by the mouse alone is
    // not held back by the interface.
    if (input.touchCount() <= 0) return false;
    return world.Get<host::EventSystem>().IsPointerOverGameObject(input.GetTouch(0).fingerId);
}

bool RoadMeshGenerator::IsOverlapNoDrawZone(host::Vector2 point) const {
    if (!inGameData || !inGameData->HasNoDrawRectList()) return false;
    const auto& zones = inGameData->GetNoDrawRectList();
    return std::any_of(zones.begin(), zones.end(), [&](const host::Rect& r) { return r.Contains(point); });
}

void RoadMeshGenerator::Update() {
    host::World& world = World();
    auto& input = world.Get<host::Input>();
    const bool touched = input.GetMouseButton(0);
    const bool drawing = touched && IsHaveFuel() && m_IsAllowDraw;
    // Only a stroke to grow or to finish asks whether the finger is over the interface: a
    // finger that cannot draw and no finger without a stroke open do nothing either way.
    if (!drawing && (touched || !isGettingPoints)) return;
    if (IsPointerOverGameObject(world)) return;
    if (drawing) {
        host::Camera* cam = GameCamera::Instance ? GameCamera::Instance->GetCamera() : nullptr;
        if (!cam || !currentRoadPart) return;
        host::Vector3 pointer = input.mousePosition();
        // A pointer at or below the lowest row draws on that row without the finger offset. With
        // minHeight 100, a pointer at 80 samples row 100 as it is, while one at 101 is raised by
        // offsetWithFinger.
        bool aboveLowestRow = pointer.y > minHeight;
        float row = std::max(pointer.y, minHeight);
        host::Vector3 w = cam->ScreenToWorldPoint({pointer.x, row, 0.f});
        if (w.x < currentRoadPart->lastPositionX) return;  // strokes only grow to the right
        float wy = w.y;
        if (aboveLowestRow) wy += offsetWithFinger;
        // Capped after the offset is added, so the offset cannot lift a sample over the limit. The
        // cap applies only with a wired sheet.
        if (gameSetting) wy = std::min(wy, gameSetting->MaxYToDrawRoad);
        host::Vector2 sample{w.x, wy};
        // No road inside a no-draw zone: reaching one ends the stroke there; the finger
        // starts a new stroke once it is out again.
        if (IsOverlapNoDrawZone(sample)) {
            // Finishing clears isGettingPoints, so a finger held inside the zone does not announce
            // a stroke and create a piece every frame.
            if (isGettingPoints) FinishStroke();
            return;
        }
        isGettingPoints = true;
        auto& points = currentRoadPart->roadPointsList;
        // A finger resting over a still view adds nothing: repeating the last point would
        // only grow the piece and its rebuild cost.
        if (!points.empty() && points.back() == sample) return;
        points.push_back(sample);
        currentRoadPart->UpdateRoadWithLineRenderer();
        // The update above may have trimmed old points from the front of this same list, so the
        // size is tested afterwards. Each new sample pays for its straight distance to the one
        // before: 0.5 units at a rate of 2 cost 1 fuel. The first point of a stroke is free.
        if (!unlimitedMode && points.size() >= 2 && inGameData) {
            float d = host::Vector2::Distance(points[points.size() - 1], points[points.size() - 2]);
            float cost = d * Settings().ValueLostByDraw;
            inGameData->IncreaseCurrentFuel(-cost);
        }
        return;
    }
    // A stroke that ran dry stays open until the finger lifts (returned above).
    FinishStroke();
}

void RoadMeshGenerator::FinishStroke() {
    // Set before the event is raised, so its handlers already read true. Only Reset clears it, so
    // a revive does not announce a first road again.
    if (!isFirstRoadCreated) {
        isFirstRoadCreated = true;
        ActionExt::Raise(GameEvents::FIRST_ROAD_DRAWN);
    }
    ActionExt::Raise(GameEvents::ROAD_DRAWN);
    isGettingPoints = false;
    // Comes last: the finished piece stays current while the events are raised, and once replaced
    // it can be culled by LateUpdate.
    CreateRoadMesh();
}

void RoadMeshGenerator::LateUpdate() {
    if (!GameCamera::Instance) return;
    float left = GameCamera::Instance->GetCameraLeftBoundX();
    host::World& world = World();
    for (RoadPart* piece : roadPartList) {
        // The piece being drawn stays, however far behind it lies: the finger still feeds it.
        if (piece == currentRoadPart) continue;
        // The margin of 1 unit keeps a piece until its end is clearly out of view: with the left
        // edge at 10, it goes once its end is below 9.
        if (piece && !piece->destroyed() && piece->CheckLastPositionWithCameraLeftBound(left - 1.f))
            world.Destroy(&piece->gameObject());
    }
    // Erased after the loop, since removing entries inside it would invalidate the iteration.
    roadPartList.erase(std::remove_if(roadPartList.begin(), roadPartList.end(),
                                      [](RoadPart* p) { return !p || p->gameObject().destroyed(); }),
                       roadPartList.end());
}

void RoadMeshGenerator::CreateRoadMesh() {
    host::GameObject& obj = World().Instantiate(roadPartTemplate, roadParent);
    // The samples are world points, so the piece sits unrotated at the origin to keep its line and
    // collider where the finger drew them.
    obj.transform().SetPosition({0.f, 0.f, 0.f});
    obj.transform().SetRotation(host::Quaternion::identity());
    RoadPart* part = obj.GetComponent<RoadPart>();
    if (!part) part = &obj.AddComponent<RoadPart>();
    currentRoadPart = part;
    part->Init();
    roadPartList.push_back(part);
}

// Leaves currentRoadPart pointing at a destroyed piece, so a caller must follow with
// CreateRoadMesh before the next Update or LateUpdate.
void RoadMeshGenerator::DestroyAllPieces() {
    for (RoadPart* piece : roadPartList)
        if (piece && !piece->gameObject().destroyed()) World().Destroy(&piece->gameObject());
    roadPartList.clear();
}

void RoadMeshGenerator::Reset() {
    DestroyAllPieces();
    CreateRoadMesh();
    isFirstRoadCreated = false;
    // Drawing stays closed until OnFreezeToInput or OnUnlockInput opens it. ResetRevive leaves the
    // permission as it was.
    m_IsAllowDraw = false;
}

void RoadMeshGenerator::ResetRevive() {
    DestroyAllPieces();
    CreateRoadMesh();
}

void RoadMeshGenerator::OnFreezeToInput() {
    // During a tutorial this event changes nothing; drawing then opens through OnUnlockInput.
    if (!TutorialManager::Instance || !TutorialManager::Instance->IsInTutorial()) m_IsAllowDraw = true;
}

void RoadMeshGenerator::HashState(host::StateHasher& h) const {
    h.Add(static_cast<uint64_t>(roadPartList.size()));
    h.Add(isGettingPoints);
    h.Add(m_IsAllowDraw);
    h.Add(isFirstRoadCreated);
    h.Add(minHeight);
    h.Add(offsetWithFinger);
    h.Add(unlimitedMode);
    // The raw samples decide the smoothed curve and the collider.
    for (const RoadPart* piece : roadPartList) {
        if (!piece) continue;
        h.AddRef(static_cast<int64_t>(piece->GetInstanceID()));
        h.Add(piece->lastPositionX);
        h.Add(piece->IsCharacterLanding());
        // The count precedes the points, so the same five samples split 2 and 3 or 3 and 2 between
        // pieces feed the hasher differently.
        h.Add(static_cast<uint64_t>(piece->roadPointsList.size()));
        for (host::Vector2 p : piece->roadPointsList) h.Add(p);
    }
    h.AddRef(currentRoadPart ? static_cast<int64_t>(currentRoadPart->GetInstanceID()) : -1);
}
