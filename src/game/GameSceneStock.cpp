// Storage a run is known to need, made while the scene is set up: memory made ahead moves
// no object ids and no random draws, so a run plays as before, but the first time more
// road pieces or effects are alive than ever before takes no new memory in that frame.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScene.h"
#include "host/object/BlockRecycler.h"
#include "host/object/Component.h"
#include "host/object/GameObject.h"
#include "host/object/ReusedStorage.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/render/LineRenderer.h"
#include "host/render/ParticleSystem.h"
#include "road/RoadMeshGenerator.h"
#include "road/RoadOutline.h"
#include "road/RoadPart.h"

namespace game {

namespace {
// `count` more free blocks of T's size than the recycler keeps now.
template <class T>
void StockBlocksFor(size_t count) {
    host::BlockRecycler::Stock(sizeof(T), host::BlockRecycler::Kept(sizeof(T)) + count);
}
}  // namespace

void GameScene::StockParticleStorage() {
    // Before the scene is built: the pooled copies' effects take their storage when they
    // are made, and keep it. Each stocked list has room for the largest item effect
    // (40 particles of 52 bytes, about 2 KiB): kStockedEffects of them about 260 KiB.
    host::SpareVectors<host::ParticleSystem::Particle>::Stock(kStockedEffects,
                                                              static_cast<size_t>(ItemTemplates::kLargestEffect));
}

void GameScene::StockRoadPieces() {
    // After the scene is built (its own objects would take the stock otherwise). A piece
    // is two objects (the piece and its outline), two lines, an edge, the outline's
    // follower and the piece itself; four lists of points in the road's plane (the
    // stroke, the edge's points, its world chain, the piece's edge) and four in space
    // (two lines' positions, the piece's work and smoothed lists), each with room for
    // RoadPart::kReservedPoints; two component lists and one child list of the room an
    // object's first component takes; and the piece's name.
    const size_t n = kStockedRoadPieces;
    StockBlocksFor<host::GameObject>(2 * n);
    StockBlocksFor<host::LineRenderer>(2 * n);
    StockBlocksFor<host::EdgeCollider2D>(n);
    StockBlocksFor<RoadOutline>(n);
    StockBlocksFor<RoadPart>(n);
    host::SpareVectors<host::Vector2>::Stock(4 * n, RoadPart::kReservedPoints);
    host::SpareVectors<host::Vector3>::Stock(4 * n, RoadPart::kReservedPoints);
    host::SpareVectors<std::unique_ptr<host::Component>>::Stock(2 * n, host::GameObject::kFirstComponentRoom);
    host::SpareVectors<host::GameObject*>::Stock(n, host::GameObject::kFirstComponentRoom);
    host::SpareStrings::Stock(n, roadDrawer ? roadDrawer->roadPartTemplate.name.size() + std::string("(Clone)").size() : 0);
}

}  // namespace game
