/*
 * Checks the ojol driver that the phone supplies by itself while no street driver is set, and the
 * handover between the two. Each test builds a street with a phone, takes the phone's own driver
 * as a port pointer and compares answers or pointers.
 */
#include "game/phone/OjolStandInDriver.h"

#include <gtest/gtest.h>

#include <string>

#include "game/motorbike_work/ojol/OjolDriverRules.h"
#include "game/phone/ui/PlayerPhoneUI.h"
#include "tests/game/phone/ui/StreetPhone.h"

namespace kv {
namespace {

// The stand-in refuses in the street driver's words.
using Rules = OjolDriverRules;

// The phone's driver on the outskirts street, before any street driver is given to it.
TEST(OjolStandInDriverTest, OutsideTheStreetItSaysWhyAndFindsNoOneThere) {
    struct Case {
        const char* name;
        bool ownsBike;
        const char* reason;
    } cases[] = {
        {"no motorbike", false, Rules::NoMotor},
        {"a motorbike neither ridden nor in view", true, Rules::MotorNotInView},
    };
    // A new street for each case keeps the bike and the saved order of one case out of the next.
    for (const Case& c : cases) {
        pages_test::StreetPhone street;
        ASSERT_NE(street.phone, nullptr);
        OjolDriverPort* driver = street.phone->OjolDriver();
        ASSERT_NE(driver, nullptr) << c.name;
        if (c.ownsBike)
            street.session->State().showroom.maticOwned = 1;
        EXPECT_FALSE(driver->InDerode()) << c.name;
        EXPECT_EQ(driver->BlockReason(), c.reason) << c.name;
        // Travel is refused with the same text as BlockReason, so the player reads one explanation
        // for both. The other actions have refusals of their own, whether or not a bike is owned.
        EXPECT_EQ(driver->TravelToDerodeArea(), c.reason) << c.name;
        EXPECT_EQ(driver->FindPassenger(), Rules::OnlyInDerode) << c.name;
        EXPECT_EQ(driver->CancelOrder(), Rules::OnlyInDerode) << c.name;
        EXPECT_EQ(driver->AcceptOffer(), Rules::OfferGone) << c.name;
        EXPECT_FALSE(driver->Offer().IsActive()) << c.name;
        // A saved order belongs to the street: outside it the page sees none.
        street.session->State().ojolOrder = OjolOrder(OjolOrder::DerodeScene, {4, -2.05f}, 2, 0);
        EXPECT_FALSE(driver->Order().IsActive()) << c.name;
    }
}

TEST(OjolStandInDriverTest, TheStreetsDriverTakesThePagesPlaceAndGivesItBack) {
    pages_test::StreetPhone street;
    ASSERT_NE(street.phone, nullptr);
    OjolDriverPort* standIn = street.phone->OjolDriver();
    // Its answers are empty because the test compares addresses, not behaviour.
    struct Other final : OjolDriverPort {
        bool InDerode() const override { return true; }
        std::string BlockReason() override { return {}; }
        OjolOrder Order() const override { return {}; }
        OjolOrder Offer() const override { return {}; }
        std::string OfferPickupDetails() const override { return {}; }
        std::string FindPassenger() override { return {}; }
        std::string AcceptOffer() override { return {}; }
        void ClearOffer() override {}
        std::string CancelOrder() override { return {}; }
        std::string OpenPickupMap(std::function<void()>) override { return {}; }
        std::string TravelToDerodeArea() override { return {}; }
    } other;
    // The driver is set before the page is shown, and the device must then hand out this very
    // object.
    street.phone->SetOjolDriver(&other);
    ASSERT_TRUE(street.Show(PhonePage::Home));
    EXPECT_EQ(street.Device()->Ojol(), &other);
    street.phone->SetOjolDriver(nullptr);
    EXPECT_EQ(street.Device()->Ojol(), standIn);
}

}  // namespace
}  // namespace kv
