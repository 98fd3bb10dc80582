/*
 * Follows the landlady's visits on the street: she walks in at the booked time, can be spoken to
 * once she stands there, and walks off when her visit is over. The view moves her from the shared
 * life state, so the tests set the game clock or let it run and then read both.
 */
#include "game/room/landlady/RentalStateView.h"

#include <gtest/gtest.h>

#include "tests/game/room/dialogue/DialogueStreet.h"

namespace kv::dialogue_test {
namespace {

class RentalStateViewTest : public DialogueStreet {};

TEST_F(RentalStateViewTest, ABookedVisitWalksInAndHerArrivalIsSaved) {
    RentalGameState life;
    life.ratnaArrival = 24.0;  // one real second from now
    Load(life);
    EXPECT_FALSE(view->MotherIsVisible());
    world.Run(1.2);
    ASSERT_TRUE(S().RatnaIsWalking());
    EXPECT_TRUE(view->MotherIsVisible());
    EXPECT_TRUE(view->Walking());
    EXPECT_FALSE(Place("Kontrakan").IsOpen());  // she cannot be spoken to on the way
    // The time her walk takes, with 0.2 s to spare for the frame that ends it.
    world.Run(RentalStateView::WalkDistance / RentalStateView::WalkSpeed + 0.2);
    EXPECT_FALSE(view->Walking());
    EXPECT_TRUE(S().RatnaCanOfferLease());
    EXPECT_TRUE(world.Saved().ratnaArrived);
    EXPECT_TRUE(Place("Kontrakan").IsOpen());
}

TEST_F(RentalStateViewTest, SheStaysWhileALeaseTalkRunsAfterSevenAndLeavesAfterIt) {
    RentalGameState life;
    // The game clock counts from 08:00, so 10 h 59 min is 18:59.
    life.gameSeconds = 10 * test::Hour + 59 * 60;  // 18:59
    test::LandladyArrived(life);
    Load(life);
    ASSERT_TRUE(view->MotherIsVisible());
    panel->Begin(Place("Kontrakan"));
    ASSERT_TRUE(panel->RatnaVisitConversationOpen());
    // The clock jumps past seven with the talk open; the open talk is all that keeps her there.
    S().gameSeconds = 11 * test::Hour + 60;  // 19:01, the meeting still going
    world.Run(1.0);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(view->MotherIsVisible());
    EXPECT_FALSE(view->Walking());
    panel->Close();  // "Nanti dulu": the booked visit is used up
    world.Step();
    EXPECT_TRUE(view->Departing());
    world.Run(RentalStateView::WalkDistance / RentalStateView::WalkSpeed + 0.2);
    EXPECT_FALSE(view->MotherIsVisible());
}

}  // namespace
}  // namespace kv::dialogue_test
