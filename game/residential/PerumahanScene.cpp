/*
 * Keeps a street of blocks built around the player as he walks. UpdateWorld drives it: it waits
 * for the session and player, applies a pending return from a house, shifts the world origin when
 * asked to, then lets street_ name the blocks to drop and build. Blocks are spawned at once or
 * queued in waiting_ and built under a time budget, nearest first. Loot spots are created anew
 * with their block, while places are parked in idlePlaces_ and reused. nodes_ holds both kinds,
 * and its loot entries are redrawn from the scavenging record when street_ says a refresh is due.
 */
#include "game/residential/PerumahanScene.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/InteractionHint2D.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/road/RoadCameraFollow2D.h"
#include "game/residential/ResidentialBlock.h"

namespace kv {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;

std::string SpotName(const ResidentialSpot& spot) {
    const char* kind = spot.kind == ScavengeNodeKind::Bin ? "Bin " : "Pickup ";
    return kind + std::to_string(spot.index);
}

// Scales `renderer`'s object so that its sprite stands `height` units tall.
void ScaleToHeight(SpriteRenderer& renderer, float height) {
    const engine::Sprite* sprite = renderer.sprite().get();
    const float drawn = sprite != nullptr ? sprite->WorldSize().y : 0.0f;
    // A missing sprite or one without height keeps scale 1, which also avoids dividing by zero. A
    // sprite 2 units tall asked to stand 0.5 gets scale 0.25.
    const float scale = drawn > 0.0f ? height / drawn : 1.0f;
    renderer.transform().SetLocalScale({scale, scale, 1});
}

float VerticalReach(ScavengeNodeKind kind) {
    return kind == ScavengeNodeKind::Ojek ? 0.8f : 0.65f;
}

}  // namespace

void PerumahanScene::Configure(Art art, PlaceFactory places) {
    art_ = std::move(art);
    places_ = std::move(places);
}

// ShiftOrigin passes this on to ShiftBlocks when it asks how far to move the world. A scene
// without a dispatcher counts as having no dialog open.
bool PerumahanScene::IsBusy() const {
    const LocationInteraction2D* dispatcher = dispatcher_.get();
    return IsActivityBusy() || (dispatcher != nullptr && dispatcher->DialogOpen()) ||
           PedestrianUIOpen();
}

// Gives null for a block that is still in waiting_, since a root is recorded only by SpawnChunk.
engine::GameObject* PerumahanScene::Chunk(std::int64_t block) const {
    for (const auto& [id, root] : chunks_) {
        if (id == block)
            return root.get();
    }
    return nullptr;
}

void PerumahanScene::Start() {
    const engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return;
    session_ = LifeGameSession::FindInScene(scene);
    player_ = scene->FindFirstObjectOfType<PlayerLocomotion2D>();
    dispatcher_ = LocationInteraction2D::FindInScene(scene);
    road_ = scene->FindFirstObjectOfType<RoadBounds2D>();
    camera_ = scene->FindFirstObjectOfType<RoadCameraFollow2D>();
}

// Looks the scene objects up again while the session or player is missing, so Start may run more
// than once and must stay repeatable.
bool PerumahanScene::Ready() {
    if (!session_ || !player_)
        Start();
    return session_ && player_ && session_->ArrivalInitialized();
}

// Body and transform are both set because ShiftOrigin reads the body's position when there is one,
// while UpdateWorld reads the transform's.
void PerumahanScene::MovePlayer(Vec2 to) {
    PlayerLocomotion2D& player = *player_;
    if (engine::Rigidbody2D* body = player.Body())
        body->SetPosition(to);
    player.transform().SetPosition({to.x, to.y, 0});
}

// Acts only before the first block is loaded. The origin block has to be restored before
// UpdateWorld picks the centre, because the saved position is used as it stands, relative to that
// origin. Clearing the flag makes the return happen once.
void PerumahanScene::ReturnFromHouse() {
    RentalGameState& record = session_->State();
    if (street_.LoadedCenter() != ResidentialStreet::NothingLoaded || !record.hasHouseReturn)
        return;
    street_.SetOriginBlock(record.houseReturnBlock);
    const Vec2 at = road_ ? road_->Clamp(record.houseReturnPosition) : record.houseReturnPosition;
    MovePlayer(at);
    if (SpriteRenderer* visual = player_->Visual())
        visual->SetFlipX(record.houseReturnFacingLeft);
    record.hasHouseReturn = false;
    if (camera_)
        camera_->SnapToTarget();
}

// Everything placed in world space must move by the same delta in the same call: player, ojol
// order, block roots and camera. Leaving one out would tear it away from the street.
void PerumahanScene::ShiftOrigin() {
    const Vec2 at = player_->Body() ? player_->Body()->position()
                                    : Vec2{player_->transform().position().x,
                                           player_->transform().position().y};
    const std::int64_t blocks = ResidentialStreet::ShiftBlocks(at.x, IsBusy());
    if (blocks == 0)
        return;
    const float delta = street_.Shift(blocks);
    MovePlayer({at.x + delta, at.y});
    session_->State().ojolOrder.ShiftWorld(gameObject().scene()->name(), delta);
    // Roots are placed afresh from their block number instead of having delta added, so rounding
    // doesn't build up over many shifts. Queued blocks need nothing here, as SpawnChunk reads the
    // origin when it builds them.
    for (const auto& [block, root] : chunks_) {
        if (GameObject* object = root.get())
            object->transform().SetLocalPosition(
                {ResidentialBlock::OriginX(block, street_.OriginBlock()), 0, 0});
    }
    if (camera_)
        camera_->ShiftWorld(delta);
}

void PerumahanScene::UpdateWorld(bool force) {
    if (!Ready())
        return;
    ReturnFromHouse();
    ShiftOrigin();
    // Read only now, since both calls above can move the player.
    const float x = player_->transform().position().x;
    const bool moved = street_.MoveWindow(street_.CentreFor(x), dropped_, built_);
    if (moved) {
        for (const std::int64_t block : dropped_) {
            // Places must leave the block's root before it is destroyed, or they would go with it
            // as its children.
            ParkPlaces(block);
            DropChunk(block);
        }
        // Done after parking, because ParkPlaces finds the places through nodes_.
        std::erase_if(nodes_, [&](const engine::Ref<ScavengeNode>& node) {
            return node.get() == nullptr || !street_.IsLoaded(node->block);
        });
        // A block that left the window before its turn is forgotten here; DropChunk found no root
        // for it.
        std::erase_if(waiting_, [&](std::int64_t block) { return !street_.IsLoaded(block); });
        const bool spread = engine::SceneManager::Get().spreadsBuilds();
        for (const std::int64_t block : built_) {
            if (spread)
                waiting_.push_back(block);
            else
                SpawnChunk(block);
        }
        if (dispatcher_)
            dispatcher_->RefreshLocations();
    }
    // Runs on each update, not just after a move, so a queue too long for one budget is worked off
    // over the following ones.
    const bool spawned = SpawnWaiting();
    if (spawned && dispatcher_)
        dispatcher_->RefreshLocations();
    const RentalGameState& record = session_->State();
    const double now = record.gameSeconds;
    // Newly built spots haven't had their used state read from the record yet, so a move or a
    // spawn is reported along with the time.
    if (street_.LootDue(record.scavenging, now, moved || spawned, force))
        RefreshLoot(record.scavenging, now);
    street_.NoteLootTime(now);
}

// Returns true when at least one block was built, which tells UpdateWorld to refresh locations and
// loot.
bool PerumahanScene::SpawnWaiting() {
    if (waiting_.empty())
        return false;
    const std::int64_t centre = street_.LoadedCenter();
    // With centre 5, a queue of 7, 4, 5 becomes 5, 4, 7. Blocks equally far away keep their queued
    // order.
    std::stable_sort(waiting_.begin(), waiting_.end(), [centre](std::int64_t a, std::int64_t b) {
        return std::llabs(a - centre) < std::llabs(b - centre);
    });
    const auto until = std::chrono::steady_clock::now() + engine::SceneManager::WakeBudget;
    std::size_t built = 0;
    // The first block is built whatever the clock says, so the queue shrinks on each call even if
    // one block takes longer than the budget.
    while (built < waiting_.size() && (built == 0 || std::chrono::steady_clock::now() < until))
        SpawnChunk(waiting_[built++]);
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(built));
    return true;
}

// The street's own state is brought up to date first, since IsUsed is then asked for each loot
// node. Places are skipped.
void PerumahanScene::RefreshLoot(const ScavengingState& state, double now) {
    street_.RefreshLoot(state, now);
    for (const engine::Ref<ScavengeNode>& ref : nodes_) {
        ScavengeNode* node = ref.get();
        if (node == nullptr || !node->IsLoot())
            continue;
        node->used = street_.IsUsed(node->block, node->index);
        DrawSpot(*node);
    }
}

void PerumahanScene::DrawSpot(ScavengeNode& node) const {
    SpriteRenderer* visual = node.visual.get();
    if (visual == nullptr)
        return;
    if (node.kind == ScavengeNodeKind::Pickup) {
        visual->SetEnabled(!node.used);
        return;
    }
    // A bin being worked on already looks searched, before its used flag is set.
    const bool searched = node.used || workNode.get() == &node;
    const engine::SpritePtr& look = art_.props[searched ? SearchedBin : FullBin];
    if (visual->sprite() != look)
        visual->SetSprite(look);
}

void PerumahanScene::DropChunk(std::int64_t block) {
    const auto found = std::find_if(chunks_.begin(), chunks_.end(),
                                    [&](const auto& chunk) { return chunk.first == block; });
    if (found == chunks_.end())
        return;
    if (GameObject* root = found->second.get()) {
        // Switched off first, so the block is out of play whenever the destruction takes effect.
        root->SetActive(false);
        engine::Destroy(root);
    }
    chunks_.erase(found);
}

// The root is positioned from the current origin, and the spots below it use local positions, so a
// later shift only has to move the root.
void PerumahanScene::SpawnChunk(std::int64_t block) {
    GameObject& root =
        GameObject::Create("Residential Block " + std::to_string(block), &gameObject());
    root.transform().SetLocalPosition(
        {ResidentialBlock::OriginX(block, street_.OriginBlock()), 0, 0});
    chunks_.emplace_back(block, &root);
    GameObject& houses = GameObject::Create("Houses and road", &root);
    houses.transform().SetLocalPosition({0, art_.backgroundY, 0});
    auto& background = houses.AddComponent<SpriteRenderer>();
    background.SetSprite(art_.background);
    background.SetSortingLayer(art_.backgroundLayer);
    background.SetSortingOrder(BackgroundOrder);
    background.SetFlipX(ResidentialBlock::IsMirrored(block));
    for (const ResidentialSpot& spot : ResidentialBlock::Build(block)) {
        if (spot.kind == ScavengeNodeKind::Pickup || spot.kind == ScavengeNodeKind::Bin)
            nodes_.push_back(&AddSpot(root, block, spot));
        else
            AddPlace(root, block, spot);
    }
}

ScavengeNode& PerumahanScene::AddSpot(GameObject& root, std::int64_t block,
                                      const ResidentialSpot& spot) {
    GameObject& object = GameObject::Create(SpotName(spot), &root);
    object.transform().SetLocalPosition({spot.local.x, spot.local.y, 0});
    auto& node = object.AddComponent<ScavengeNode>();
    node.kind = spot.kind;
    node.block = block;
    node.index = spot.index;
    node.product = spot.product;
    // The picture sits on a child so that ScaleToHeight resizes it alone and leaves the spot's own
    // object unscaled.
    GameObject& artwork = GameObject::Create("Artwork", &object);
    auto& sprite = artwork.AddComponent<SpriteRenderer>();
    const bool pickup = spot.kind == ScavengeNodeKind::Pickup;
    // Keeps the index within the six product entries: a product of 9 would be drawn as 5. The node
    // itself keeps the unclamped number.
    const auto product = static_cast<std::size_t>(std::clamp(spot.product, 0, 5));
    sprite.SetSprite(pickup ? art_.props[product] : art_.props[FullBin]);
    sprite.SetSortingLayer(art_.spotLayer);
    sprite.SetSortingOrder(pickup ? PickupOrder : BinOrder);
    ScaleToHeight(
        sprite, pickup ? ResidentialBlock::GroundHeights()[product] : ResidentialBlock::BinHeight);
    node.visual = &sprite;
    if (!pickup) {
        // The "!" over a bin still to search, as over an open place.
        engine::Ref<ScavengeNode> bin = &node;
        // The test holds a Ref, so it answers false once the node is gone.
        InteractionHint2D::Attach(
            object, [bin] { return bin.get() != nullptr && !bin->used; }, player_.get(),
            art_.spotLayer);
    }
    return node;
}

// Moves the block's places, switched off, under this object to await reuse. Their old local
// position doesn't matter, as AddPlace sets a new one.
void PerumahanScene::ParkPlaces(std::int64_t block) {
    for (const engine::Ref<ScavengeNode>& ref : nodes_) {
        ScavengeNode* node = ref.get();
        if (node == nullptr || node->IsLoot() || node->block != block)
            continue;
        GameObject& place = node->gameObject();
        place.SetActive(false);
        place.transform().SetParent(&transform(), false);
        idlePlaces_.emplace_back(node->kind, &place);
    }
}

// Takes a parked place of the same kind before asking the factory for a new one. Gives null when
// nothing is parked and no factory was configured, and AddPlace then leaves the spot empty.
GameObject* PerumahanScene::MakePlace(ScavengeNodeKind kind, GameObject& root) {
    for (auto it = idlePlaces_.begin(); it != idlePlaces_.end(); ++it) {
        GameObject* place = it->second.get();
        if (it->first != kind || place == nullptr)
            continue;
        idlePlaces_.erase(it);
        place->transform().SetParent(&root.transform(), false);
        place->SetActive(true);
        return place;
    }
    return places_ ? places_(kind, root) : nullptr;
}

void PerumahanScene::AddPlace(GameObject& root, std::int64_t block, const ResidentialSpot& spot) {
    GameObject* place = MakePlace(spot.kind, root);
    if (place == nullptr)
        return;
    place->transform().SetLocalPosition({spot.local.x, spot.local.y, 0});
    if (spot.kind == ScavengeNodeKind::Ojek) {
        const float s = ResidentialBlock::TaxiStandScale;
        place->transform().SetLocalScale({s, s, 1});
    }
    // A reused place already carries its node, so one is added only the first time. Its block must
    // be rewritten, because pruning and parking both go by it.
    auto* node = place->GetComponent<ScavengeNode>();
    if (node == nullptr)
        node = &place->AddComponent<ScavengeNode>();
    node->kind = spot.kind;
    node->block = block;
    if (auto* point = place->GetComponent<LocationPoint2D>()) {
        point->SetVerticalInteractionRadius(VerticalReach(spot.kind));
        // The anchor is set only when the point has a keeper.
        if (engine::Transform* keeper = point->Keeper())
            node->anchor = &keeper->gameObject();
        point->SetEnabled(true);
    }
    nodes_.push_back(node);
}

}  // namespace kv
