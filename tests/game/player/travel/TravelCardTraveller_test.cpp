// The walking card shows the player himself: his own model, posed from his walk, in the card's
// picture once its capture is drawn.
#include "game/player/travel/TravelCardTraveller.h"

#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "engine/three/CaptureQueue.h"
#include "game/core/life/RentalGameState.h"
#include "game/player/looks/CharacterModels.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

// Opaque pixels of the picture in each third of its height: head, body and legs all drawn.
std::array<int, 3> FigureThirds(const TravelCardTraveller& traveller) {
    engine::PixelImage picture;
    traveller.Target().ReadBack(picture);
    std::array<int, 3> thirds{};
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.At(x, y).a > 200)
                ++thirds[static_cast<std::size_t>(3 * y / picture.Height())];
    return thirds;
}

class TravelCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterBare("Derode");
        world.RegisterBare("Perumahan");
        world.SaveLife(RentalGameState{});
        world.Load("Derode");
    }
    void TearDown() override { world.Run(8.0); }
    SessionWorld world;
};

TEST_F(TravelCardTest, AWalkingTripShowsThePlayersOwnModelWalking) {
    ASSERT_NE(CharacterModels::Load(CharacterModels::Player), nullptr)
        << CharacterModels::Error(CharacterModels::Player);
    ASSERT_TRUE(TravelLoadingPanel::TryStart("Perumahan", TravelLoadingKind::Walking, nullptr));
    world.Run(0.3);
    engine::CaptureQueue::Main().Flush();
    const TravelLoadingPanel* card = TravelLoadingPanel::Current();
    ASSERT_NE(card, nullptr);
    const TravelCardTraveller* traveller = card->Traveller();
    ASSERT_NE(traveller, nullptr);
    ASSERT_TRUE(traveller->Shows());
    ASSERT_NE(card->CurrentSprite(), nullptr);
    EXPECT_EQ(card->CurrentSprite()->GetTexture()->Name(), "Travelling Player");
    const std::array<int, 3> early = FigureThirds(*traveller);
    for (int drawn : early)
        EXPECT_GT(drawn, 400);

    // A moment later the stride has moved on: the picture is posed at the card's time.
    world.Run(0.25);
    engine::CaptureQueue::Main().Flush();
    EXPECT_NE(FigureThirds(*traveller), early);
    EXPECT_EQ(card->CurrentSprite()->GetTexture()->Name(), "Travelling Player");
}

// Seated on a bike's picture, his hips are drawn where its seat is and nothing of him floats
// above his head's height.
TEST_F(TravelCardTest, ARideSeatsHimOnTheBikesPicture) {
    ASSERT_TRUE(TravelLoadingPanel::TryStart("Perumahan", TravelLoadingKind::Ojek, nullptr));
    world.Run(0.3);
    engine::CaptureQueue::Main().Flush();
    const TravelCardTraveller* traveller = TravelLoadingPanel::Current()->Traveller();
    ASSERT_NE(traveller, nullptr);
    ASSERT_TRUE(traveller->Shows());
    engine::PixelImage picture;
    traveller->Target().ReadBack(picture);
    const CardSeat seat = TravelCardTraveller::PillionSeat;
    // The rider's picture stands centred on the bike's, SeatedPictureSize units square.
    const float texel =
        static_cast<float>(picture.Width()) / TravelCardTraveller::SeatedPictureSize;
    const auto at = [&](engine::Vec2 p) {
        const float x = (p.x - seat.pictureSize.x * 0.5f) * texel + picture.Width() * 0.5f;
        const float yDown = (p.y - seat.pictureSize.y * 0.5f) * texel + picture.Height() * 0.5f;
        return picture.At(static_cast<int>(x), picture.Height() - 1 - static_cast<int>(yDown));
    };
    EXPECT_GT(at(seat.hips).a, 200);
    EXPECT_GT(at(seat.feet + engine::Vec2{0, -6}).a, 200);
    EXPECT_EQ(at(seat.hips + engine::Vec2{0, -175}).a, 0);
}

}  // namespace
}  // namespace kv
