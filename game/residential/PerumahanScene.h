#pragma once
// The world of the endless residential street: the 30-unit blocks loaded around the player, the
// world origin that follows him by whole blocks, the scrap and bins of each block drawn used or
// not, and the block's places. ResidentialStreet makes the decisions; this builds and moves the
// objects, and takes the player back to the door he left by on his return from a house.

#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/residential/ResidentialBlock.h"
#include "game/residential/ResidentialStreet.h"
#include "game/residential/ScavengeNode.h"

namespace kv {

class LifeGameSession;
class LocationInteraction2D;
class PlayerLocomotion2D;
class RoadBounds2D;
class RoadCameraFollow2D;

class PerumahanScene : public engine::Component {
public:
    static constexpr int FullBin = 6;
    static constexpr int SearchedBin = 7;
    static constexpr int PickupOrder = 460;
    static constexpr int BinOrder = 320;
    static constexpr int BackgroundOrder = -100;

    struct Art {
        engine::SpritePtr background;  // houses and road of one block
        // 0..5 the scrap products as they lie, 6 a full bin, 7 a searched one.
        std::array<engine::SpritePtr, 8> props;
        float backgroundY = 0.0f;  // where the houses' foot stands
        int backgroundLayer = 0;
        int spotLayer = 0;  // the player's, so that he walks before and behind the spots
    };
    // Builds a block's kiosk, eatery or taxi stand (an object with its LocationPoint2D) under
    // `parent`; null when the street has none of that kind.
    using PlaceFactory = std::function<engine::GameObject*(ScavengeNodeKind, engine::GameObject&)>;

    void Configure(Art art, PlaceFactory places = {});

    // A search or a bin game runs: the life clock stands still.
    bool IsActivityBusy() const { return working; }
    // Nothing of the world may move under an open window or a running search.
    bool IsBusy() const;
    // The street has no pedestrian encounters yet.
    bool PedestrianUIOpen() const { return false; }

    void UpdateWorld(bool force);
    void RefreshWorld() { UpdateWorld(true); }
    // Draws the used spots of `state` on the loaded blocks.
    void RefreshLoot(const ScavengingState& state, double now);

    const std::vector<engine::Ref<ScavengeNode>>& Nodes() const { return nodes_; }
    int ActiveChunks() const { return static_cast<int>(chunks_.size()); }
    std::int64_t OriginBlock() const { return street_.OriginBlock(); }
    engine::GameObject* Chunk(std::int64_t block) const;
    LocationInteraction2D* Dispatcher() const { return dispatcher_.get(); }

    bool working = false;
    bool travelling = false;
    engine::Ref<ScavengeNode> workNode;

    void Start() override;
    void Update() override { UpdateWorld(false); }

private:
    bool Ready();
    void ReturnFromHouse();
    void ShiftOrigin();
    void SpawnChunk(std::int64_t block);
    // The blocks waiting for their objects, nearest the centre first, a frame's share of them;
    // true when some came.
    bool SpawnWaiting();
    void DropChunk(std::int64_t block);
    ScavengeNode& AddSpot(engine::GameObject& root, std::int64_t block,
                          const ResidentialSpot& spot);
    void AddPlace(engine::GameObject& root, std::int64_t block, const ResidentialSpot& spot);
    engine::GameObject* MakePlace(ScavengeNodeKind kind, engine::GameObject& root);
    void ParkPlaces(std::int64_t block);
    void DrawSpot(ScavengeNode& node) const;
    void MovePlayer(engine::Vec2 to);

    Art art_;
    PlaceFactory places_;
    ResidentialStreet street_;
    std::vector<std::pair<std::int64_t, engine::Ref<engine::GameObject>>> chunks_;
    std::vector<engine::Ref<ScavengeNode>> nodes_;
    std::vector<std::int64_t> dropped_, built_;
    // Where builds are spread (the window), blocks loaded but not built yet: seven at once
    // outlast a frame.
    std::vector<std::int64_t> waiting_;
    // Places of dropped blocks, switched off and kept for the next blocks built: a place made
    // afresh looks up the scene and draws its keeper again, too slow for a frame on the run.
    std::vector<std::pair<ScavengeNodeKind, engine::Ref<engine::GameObject>>> idlePlaces_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<LifeGameSession> session_;
    engine::Ref<LocationInteraction2D> dispatcher_;
    engine::Ref<RoadBounds2D> road_;
    engine::Ref<RoadCameraFollow2D> camera_;
};

}  // namespace kv
