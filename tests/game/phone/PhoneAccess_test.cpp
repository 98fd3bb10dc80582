/*
 * Checks the rules for where and when the phone can be used: whether the device opens, whether a
 * motorbike or a Wi-Fi network is in reach, which place can charge it and what the charge button
 * says. The inputs are a battery record, a list of places and a player position, so no scene has
 * to run. Place lookups answer with an index into the list, or -1 for no match, which makes the
 * order of the places part of each expectation.
 */
#include "game/phone/PhoneAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/phone/PhoneBattery.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {
namespace {

using Place = PhoneAccess::Place;

PhoneBattery Phone(double level) {
    PhoneBattery b;
    b.SelectPhone(4);
    b.level = level;
    return b;
}

// The id doubles as the display name. The availability flags keep their defaults, under which a
// place counts as open and reachable; tests switch off the one they are about.
Place At(std::string id, float x, std::string scene = "GamePlay") {
    Place p;
    p.id = std::move(id);
    p.displayName = p.id;
    p.scene = std::move(scene);
    p.keeper = {x, 0};
    return p;
}

// The cases follow the order of the checks: no phone, left at a place, on a motorbike out of
// reach, flat. A motorbike nearby does not help a phone left at the counter, and one at hand still
// leaves a flat battery as the reason. A level of 0.01 is enough to open.
TEST(PhoneAccessTest, OpeningShowsTheFirstReasonTheDeviceCannotOpen) {
    PhoneBattery atCounter = Phone(0.5);
    atCounter.PlugAtLocation("GamePlay", "KonterHP", "Konter HP", 0);
    PhoneBattery onMotor = Phone(0.5);
    onMotor.PlugOnMotor(ShowroomMotor::Matic);
    PhoneBattery flatOnMotor = Phone(0.0);
    flatOnMotor.PlugOnMotor(ShowroomMotor::Matic);
    struct Case {
        const char* name;
        PhoneBattery battery;
        int ram;
        bool nearMotor;
        const char* title;  // null: the device opens
        const char* message;
    } cases[] = {
        {"no phone", PhoneBattery{}, 0, false, "Belum punya HP", "Beli HP dulu di Konter HP."},
        {"left at the counter", atCounter, 4, true, "HP sedang dicas \u00b7 50%",
         "Ambil HP di Konter HP agar bisa dipakai lagi."},
        {"on a motorbike out of reach", onMotor, 4, false, "HP ada di motor",
         "Dekati motor untuk memakai atau mencabut cas HP."},
        {"on a motorbike at hand", onMotor, 4, true, nullptr, nullptr},
        {"flat on a motorbike at hand", flatOnMotor, 4, true, "Baterai HP habis",
         "Numpang cas di Pinggiran Kota atau cas HP di motor."},
        {"flat", Phone(0.0), 4, false, "Baterai HP habis",
         "Numpang cas di Pinggiran Kota atau cas HP di motor."},
        {"in hand", Phone(0.01), 4, false, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto notice = PhoneAccess::OpeningNotice(c.battery, c.ram, c.nearMotor);
        if (c.title == nullptr) {
            EXPECT_FALSE(notice.has_value()) << c.name;
            continue;
        }
        // Stops here when there is no notice, since the next lines dereference it.
        ASSERT_TRUE(notice.has_value()) << c.name;
        EXPECT_EQ(notice->title, c.title) << c.name;
        EXPECT_EQ(notice->message, c.message) << c.name;
    }
}

TEST(PhoneAccessTest, AParkedMotorbikeIsWithinReachAtTwoPointSeven) {
    ShowroomAccount showroom;
    // Without an owned motorbike the answer is no, even with the flag set that later brings the
    // bike within reach without a parked position.
    EXPECT_FALSE(PhoneAccess::NearMotor(showroom, "GamePlay", true, {0, 0}));
    showroom.lastPurchase = 1;
    EXPECT_TRUE(PhoneAccess::NearMotor(showroom, "GamePlay", true, {0, 0}));
    showroom.parkedMotorScene = "GamePlay";
    showroom.parkedMotorPosition = {10.0f, 0.0f};
    // 12.7 - 10 = 2.7 is still in reach, 12.71 is not. A different scene refuses even at a
    // distance of 2.
    EXPECT_TRUE(PhoneAccess::NearMotor(showroom, "GamePlay", false, {12.7f, 0.0f}));
    EXPECT_FALSE(PhoneAccess::NearMotor(showroom, "GamePlay", false, {12.71f, 0.0f}));
    EXPECT_FALSE(PhoneAccess::NearMotor(showroom, "Derode", false, {12.0f, 0.0f}));
}

TEST(PhoneAccessTest, WifiReachesFiveUnitsOnTheCityEdgeStreetOnly) {
    const std::vector<Place> places = {At("KonterHP", 0.0f), At("Warteg", 4.0f),
                                       At("PangkalanOjek", 9.0f)};
    // At 4.5 both networks are 4.5 away; at 4.4 it is 4.4 against 4.6, so Konter HP wins. The
    // Warteg at 4.0 is nearer still but has no network. The names contain spaces that the ids and
    // display names built by At lack, so they do not come from those fields.
    struct Case {
        const char* scene;
        float x;
        const char* network;
    } cases[] = {
        {"GamePlay", -5.0f, "Wi-Fi Konter HP"},     {"GamePlay", -5.01f, ""},
        {"GamePlay", 4.5f, "Wi-Fi Pangkalan Ojek"},  // the tie goes to the later place
        {"GamePlay", 4.4f, "Wi-Fi Konter HP"},      {"Derode", 0.0f, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhoneAccess::WifiAt(c.scene, places, {c.x, 0}), c.network) << c.x;
    // With Konter HP inactive the next network is 9 units off, beyond the reach of 5.
    std::vector<Place> closed = places;
    closed[0].active = false;
    EXPECT_EQ(PhoneAccess::WifiAt("GamePlay", closed, {0, 0}), "");
}

TEST(PhoneAccessTest, ChargersAreOpenPlacesOfTheStreetButNeverTheBath) {
    std::vector<Place> places = {At("TempatMandi", 0.0f), At("Warteg", 3.0f), At("KonterHP", 1.0f)};
    places[2].inRange = false;  // shut for the night
    // The bath at distance 0 is passed over and Konter HP is shut, which leaves the Warteg at
    // index 1. Once open, Konter HP wins at distance 1 against 3.
    EXPECT_EQ(PhoneAccess::FindCharger(Phone(1), "GamePlay", places, {0, 0}), 1);
    places[2].inRange = true;
    EXPECT_EQ(PhoneAccess::FindCharger(Phone(1), "GamePlay", places, {0, 0}), 2);
    std::vector<Place> elsewhere = {At("Warteg", 0.0f, "Perumahan")};
    EXPECT_EQ(PhoneAccess::FindCharger(Phone(1), "Perumahan", elsewhere, {0, 0}), -1);
    PhoneBattery onMotor = Phone(1);
    onMotor.PlugOnMotor(ShowroomMotor::Matic);
    EXPECT_EQ(PhoneAccess::FindCharger(onMotor, "GamePlay", places, {0, 0}), -1);
}

TEST(PhoneAccessTest, APhoneLeftAtAPlaceIsFoundOnlyThere) {
    PhoneBattery left = Phone(0.3);
    left.PlugAtLocation("GamePlay", "KonterHP", "Konter HP", 0);
    // The Warteg is nearer, but the phone is not there, so the search must return index 1. The
    // closing flag is ignored for a pickup, while canReachCharger still blocks it.
    std::vector<Place> places = {At("Warteg", 0.0f), At("KonterHP", 6.0f)};
    places[1].inRange = false;  // it may be taken back even after hours
    EXPECT_EQ(PhoneAccess::FindCharger(left, "GamePlay", places, {0, 0}), 1);
    places[1].canReachCharger = false;
    EXPECT_EQ(PhoneAccess::FindCharger(left, "GamePlay", places, {0, 0}), -1);
}

TEST(PhoneAccessTest, TheChargeButtonOffersWhatCanBeDoneHere) {
    PhoneBattery left = Phone(0.42);
    left.PlugAtLocation("GamePlay", "KonterHP", "Konter HP", 0);
    PhoneBattery onMotor = Phone(0.8);
    onMotor.PlugOnMotor(ShowroomMotor::Matic);
    // Where the phone is decides which flag counts: one left at a place ignores the motorbike, and
    // one on the motorbike ignores a charger nearby. In hand, either of the two is enough.
    struct Case {
        const char* name;
        PhoneBattery battery;
        bool charger, motor;
        const char* label;  // null: hidden
    } cases[] = {
        {"left, at that place", left, true, false, "Ambil 42%"},
        {"left, walked away", left, false, true, nullptr},
        {"on the motorbike at hand", onMotor, false, true, "Cabut 80%"},
        {"on the motorbike out of reach", onMotor, true, false, nullptr},
        {"in hand by a place", Phone(1), true, false, "Cas HP"},
        {"in hand by the motorbike", Phone(1), false, true, "Cas HP"},
        {"in hand, nothing near", Phone(1), false, false, nullptr},
    };
    for (const Case& c : cases) {
        const auto label = PhoneAccess::ChargeButton(c.battery, c.charger, c.motor);
        if (c.label == nullptr)
            EXPECT_FALSE(label.has_value()) << c.name;
        else
            EXPECT_EQ(label.value_or("(hidden)"), c.label) << c.name;
    }
}

}  // namespace
}  // namespace kv
