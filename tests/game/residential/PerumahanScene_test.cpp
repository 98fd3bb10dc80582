// The endless residential street in a running scene: seven blocks around the player, the origin
// that follows him by whole blocks but never under an open window, the same block drawn the
// same way each time it is built, and used spots drawn used until their day is over.

#include "game/residential/PerumahanScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/SceneManager.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/residential/ScavengingState.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

class ResidentialWorld : public places_test::PlaceStreet {
protected:
    // `spread`: as in the window, where work that outlasts a frame is spread over frames.
    void Open(RentalGameState life = RentalGameState(), bool spread = false) {
        Load({{"Warung", "Bu Sari", 151.0f}}, std::move(life));
        // Set before the scene component exists, so its first build already follows the chosen
        // mode.
        engine::SceneManager::Get().SetSpreadsBuilds(spread);
        engine::GameObject& root = engine::GameObject::Create("Perumahan");
        scene = &root.AddComponent<PerumahanScene>();
        // The factory the scene calls for a place. Each gets a keeper with an anchor and a
        // location named "Tempat", the name the fake window serves.
        scene->Configure({}, [](ScavengeNodeKind kind, engine::GameObject& parent) {
            engine::GameObject& place = engine::GameObject::Create(
                kind == ScavengeNodeKind::Ojek ? "Ojek" : "Shop", &parent);
            engine::GameObject& keeper = engine::GameObject::Create("Keeper", &place);
            engine::GameObject& anchor = engine::GameObject::Create("Anchor", &keeper);
            place.AddComponent<LocationPoint2D>().Configure("Tempat", "Tempat", "Pak", "Halo.",
                                                            "Layanan", &keeper.transform(),
                                                            &anchor.transform());
            return &place;
        });
        world.Step();
    }
    // Moves body and transform together so they agree. With `step` false the scene has not yet
    // seen the new position, and a test can open a window first.
    void Teleport(float x, bool step = true) {
        body->SetPosition({x, 0.0f});
        player->transform().SetPosition({x, 0.0f, 0});
        if (step)
            world.Step();
    }
    // Looks 20 blocks to either side of the origin, lowest first, so results compare directly with
    // an ordered list.
    std::vector<std::int64_t> LoadedBlocks() const {
        std::vector<std::int64_t> blocks;
        for (std::int64_t b = scene->OriginBlock() - 20; b <= scene->OriginBlock() + 20; ++b) {
            if (scene->Chunk(b) != nullptr)
                blocks.push_back(b);
        }
        return blocks;
    }
    std::vector<const ScavengeNode*> Pickups(std::int64_t block) const {
        std::vector<const ScavengeNode*> found;
        for (const auto& ref : scene->Nodes()) {
            // A reference can outlive its node when a block is dropped, so it is checked before
            // use.
            if (ref.get() && ref->block == block && ref->kind == ScavengeNodeKind::Pickup)
                found.push_back(ref.get());
        }
        return found;
    }
    // Places are the nodes that are not loot, such as the ojek and the shops.
    int Places(std::int64_t block) const {
        int count = 0;
        for (const auto& ref : scene->Nodes())
            count += ref.get() && ref->block == block && !ref->IsLoot() ? 1 : 0;
        return count;
    }

    PerumahanScene* scene = nullptr;
};

TEST_F(ResidentialWorld, SevenBlocksStandAroundThePlayerAndPlacesOnlyOnEvenOnes) {
    Open();
    EXPECT_EQ(LoadedBlocks(), (std::vector<std::int64_t>{-3, -2, -1, 0, 1, 2, 3}));
    EXPECT_EQ(Places(-2), 3);
    EXPECT_EQ(Places(-1), 0);
    const engine::GameObject* odd = scene->Chunk(-1)->FindChild("Houses and road");
    ASSERT_NE(odd, nullptr);
    // Odd blocks are the same picture mirrored.
    EXPECT_TRUE(odd->GetComponent<engine::SpriteRenderer>()->flipX());
    EXPECT_FALSE(scene->Chunk(-2)
                     ->FindChild("Houses and road")
                     ->GetComponent<engine::SpriteRenderer>()
                     ->flipX());
    // A block is 30 units wide, so block 2 lies at 60 while the origin is block 0.
    EXPECT_FLOAT_EQ(scene->Chunk(2)->transform().position().x, 60.0f);
}

TEST_F(ResidentialWorld, ABlockBuiltAgainHasItsScrapWhereItLay) {
    Open();
    struct Lying {
        std::int32_t product;
        float y;
    };
    auto lying = [&] {
        std::vector<Lying> out;
        for (const ScavengeNode* node : Pickups(3))
            out.push_back({node->product, node->transform().position().y});
        return out;
    };
    // Copied as values, because the nodes themselves go when the block is dropped.
    const std::vector<Lying> first = lying();
    ASSERT_EQ(first.size(), 5u);
    Teleport(-140.0f);  // block 3 leaves the window
    EXPECT_EQ(scene->Chunk(3), nullptr);
    EXPECT_TRUE(Pickups(3).empty());
    Teleport(0.0f);
    const std::vector<Lying> again = lying();
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(again[i].product, first[i].product);
        EXPECT_FLOAT_EQ(again[i].y, first[i].y);
    }
}

// Collects the identity of each place seen while the player jumps about. If places were made anew
// for each block, the set would grow with every lap.
TEST_F(ResidentialWorld, PlacesOfDroppedBlocksServeTheBlocksBuiltNext) {
    Open();
    std::set<engine::ObjectId> seen;
    auto note = [&] {
        for (const auto& ref : scene->Nodes()) {
            if (ref.get() != nullptr && !ref->IsLoot())
                seen.insert(ref->gameObject().instanceId());
        }
    };
    note();
    for (int lap = 0; lap < 3; ++lap) {
        for (const float x : {60.0f, 120.0f, -90.0f, 0.0f, -140.0f, 30.0f}) {
            Teleport(x);
            note();
        }
    }
    // Never more than four even blocks of three places each stand at once.
    EXPECT_LE(seen.size(), 4u * 3u) << "a place is made only when none is waiting";
    for (const std::int64_t block : LoadedBlocks()) {
        // Comparing the remainder with 0 also works left of the origin, where -3 % 2 is -1.
        EXPECT_EQ(Places(block), block % 2 == 0 ? 3 : 0) << block;
        for (const auto& ref : scene->Nodes()) {
            if (ref.get() == nullptr || ref->block != block || ref->IsLoot())
                continue;
            // A reused place must be switched on again and hang under its new block, or it would
            // vanish or move with another one.
            EXPECT_TRUE(ref->gameObject().activeInHierarchy()) << block;
            EXPECT_EQ(ref->transform().parent(), &scene->Chunk(block)->transform()) << block;
        }
    }
}

// Moving the origin shifts the player and the blocks, so it waits until the dialog is closed.
TEST_F(ResidentialWorld, TheOriginFollowsByWholeBlocksButNotUnderAnOpenWindow) {
    Open();
    auto& window = world.Find("Places")->AddComponent<places_test::FakeWindow>();
    window.serves = "Tempat";
    dispatcher->AddWindow(&window, &window);
    // He stands at the stall 151 units out, its window open.
    Teleport(151.0f, false);
    dispatcher->OpenLocation(Point("Warung"));
    ASSERT_TRUE(dispatcher->DialogOpen());
    world.Step();
    ASSERT_TRUE(dispatcher->DialogOpen());
    EXPECT_EQ(scene->OriginBlock(), 0);
    EXPECT_NEAR(body->position().x, 151.0f, 1e-3f);

    dispatcher->Close(true);
    world.Step();
    // Five blocks of 30 make 150, so 151 becomes block 5 with 1 unit left over.
    EXPECT_EQ(scene->OriginBlock(), 5);
    EXPECT_NEAR(body->position().x, 1.0f, 1e-3f);
    EXPECT_LE(scene->ActiveChunks(), 7);
    EXPECT_FLOAT_EQ(scene->Chunk(5)->transform().position().x, 0.0f);
}

// One record covers a block: a bit for each used spot and a single time at which they all come
// back.
TEST_F(ResidentialWorld, UsedSpotsComeBackTogetherAfterADay) {
    RentalGameState life;
    // Read before `life` is moved into Open().
    const double t = life.gameSeconds;
    life.scavenging.blocks.push_back({0, 0b1000001, t + 86'400.0});  // pickup 0 and bin 6
    Open(life);
    auto spot = [&](int index) -> const ScavengeNode* {
        for (const auto& ref : scene->Nodes()) {
            if (ref.get() && ref->block == 0 && ref->IsLoot() && ref->index == index)
                return ref.get();
        }
        return nullptr;
    };
    ASSERT_NE(spot(0), nullptr);
    EXPECT_TRUE(spot(0)->used);
    // A taken piece is hidden by switching off its visual.
    EXPECT_FALSE(spot(0)->visual->enabled());
    EXPECT_TRUE(spot(6)->used);
    EXPECT_FALSE(spot(5)->used);

    // The end time itself already counts as over.
    session->State().gameSeconds = t + 86'400.0;
    world.Step();
    EXPECT_FALSE(spot(0)->used);
    EXPECT_TRUE(spot(0)->visual->enabled());
    EXPECT_FALSE(spot(6)->used);

    // A record read back holds a state of its own: it shows on the next frame.
    session->State().scavenging.blocks = {{0, 0b100000, t + 2 * 86'400.0}};
    world.Step();
    // Bit 5 of the replaced record is spot 5, which was unused until now.
    EXPECT_TRUE(spot(5)->used);
}

// Spreading the build changes when blocks appear, not which ones or how they look.
TEST_F(ResidentialWorld, SpreadOverFramesTheSameBlocksComeNearestFirstAndDrawnAsUsed) {
    RentalGameState life;
    life.scavenging.blocks.push_back({3, 0b1, life.gameSeconds + 86'400.0});  // pickup 0
    Open(life, true);
    // Ten frames are the most the seven blocks may take.
    for (int frame = 0; frame < 10 && LoadedBlocks().size() < 7; ++frame)
        world.Step();
    EXPECT_EQ(LoadedBlocks(), (std::vector<std::int64_t>{-3, -2, -1, 0, 1, 2, 3}));
    // Children are in the order they were added, so the player's own block came first.
    EXPECT_EQ(scene->transform().GetChild(0)->gameObject().name(), "Residential Block 0");
    EXPECT_EQ(Places(-2), 3);
    // Block 3 is at the edge of the window, and must show its used spot even when built later.
    const std::vector<const ScavengeNode*> far = Pickups(3);
    ASSERT_FALSE(far.empty());
    const auto first = std::find_if(far.begin(), far.end(), [](auto* n) { return n->index == 0; });
    ASSERT_NE(first, far.end());
    EXPECT_TRUE((*first)->used);
    EXPECT_FALSE((*first)->visual->enabled());
}

TEST_F(ResidentialWorld, BackFromAHouseHeStandsAtItsDoorInItsBlock) {
    RentalGameState life;
    life.hasHouseReturn = true;
    life.houseReturnBlock = -40;
    life.houseReturnPosition = {7.2f, -2.0f};
    life.houseReturnFacingLeft = true;
    Open(life);
    EXPECT_EQ(scene->OriginBlock(), -40);
    EXPECT_NEAR(body->position().x, 7.2f, 1e-3f);
    EXPECT_TRUE(player->Visual()->flipX());
    EXPECT_FALSE(session->State().hasHouseReturn);
    EXPECT_NE(scene->Chunk(-43), nullptr);
    EXPECT_NE(scene->Chunk(-37), nullptr);
    EXPECT_EQ(scene->Chunk(0), nullptr);
}

TEST_F(ResidentialWorld, TheWayBackFromAHouseIsClampedOntoTheRoadAndBeatsTheSavedSpot) {
    RentalGameState life;
    life.hasPlayerPosition = true;  // where the last save had him
    life.playerX = 90.0f;
    life.playerY = -3.0f;
    life.hasHouseReturn = true;
    life.houseReturnBlock = 6;
    life.houseReturnPosition = {-7.3f, 4.0f};  // above the road's far edge
    // Built by hand instead of through Open(), because the road must exist before the scene places
    // him.
    Load({}, std::move(life));
    auto& road = engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
    // The road's far edge is -4.2 + 2.05 = -2.15, so the return height of 4 is brought down to
    // that.
    road.Configure({-1.0e6f, -4.2f, 2.0e6f, 2.05f}, {-1.0e6f, 1.0e6f});
    engine::GameObject& root = engine::GameObject::Create("Perumahan");
    scene = &root.AddComponent<PerumahanScene>();
    world.Step();
    EXPECT_EQ(scene->OriginBlock(), 6);
    EXPECT_NEAR(body->position().x, -7.3f, 1e-3f);
    EXPECT_NEAR(body->position().y, -2.15f, 1e-3f);
    EXPECT_NEAR(player->transform().position().y, -2.15f, 1e-3f);
    EXPECT_FALSE(session->State().hasHouseReturn);
    // A second arrival finds no return pending and leaves him where he is.
    MovePlayer(3.0f, -3.0f);
    world.Step();
    // Had the return still been pending, he would be back at -7.3.
    EXPECT_NEAR(body->position().x, 3.0f, 1e-3f);
}

}  // namespace
}  // namespace kv
