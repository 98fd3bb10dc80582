/*
 * Checks the phone battery record: how its level moves with time, how it is plugged in and out,
 * which saved states are accepted and how it is written to JSON. The RAM size identifies the phone
 * and selects both its running time and its charging time; a RAM of 0 means there is no phone.
 * AdvanceCharge moves the level by itself, while Advance also takes the showroom account, so that
 * a phone on a motorbike that is gone is unplugged before the time is applied.
 */
#include "game/phone/PhoneBattery.h"

#include <gtest/gtest.h>

#include "engine/base/JsonRecord.h"
#include "game/shops/ShowroomAccount.h"
#include "tests/game/phone/JsonKeys.h"

namespace kv {
namespace {

TEST(PhoneBatteryTest, TablesByRam) {
    struct Row {
        int ram;
        double hours;
        double minutes;
    };
    // The rows sit on both sides of each step: 5 and 6 share a band, as do 7 and 8, 9 and 12, and
    // 13 and 64. A RAM of 0 reads like 1, so the tables give usable numbers even without a phone.
    const Row rows[] = {{0, 3, 60},     {1, 3, 60},   {2, 4, 55},  {3, 5, 50}, {4, 6, 45},
                        {5, 7.5, 35},   {6, 7.5, 35}, {7, 9, 30},  {8, 9, 30}, {9, 10.5, 20},
                        {12, 10.5, 20}, {13, 12, 15}, {64, 12, 15}};
    for (const Row& row : rows) {
        EXPECT_EQ(PhoneBattery::RuntimeHours(row.ram), row.hours) << row.ram;
        EXPECT_EQ(PhoneBattery::ChargeMinutes(row.ram), row.minutes) << row.ram;
    }
}

TEST(PhoneBatteryTest, PercentShowsNearlyEmptyAndNearlyFullAsOneAndNinetyNine) {
    struct Row {
        int ram;
        double level;
        int percent;
    };
    // 0.57 * 100 and 0.29 * 100 land just under 57 and 29 in floating point, so plain truncation
    // would show 56 and 28. A level above 0 shows at least 1, and one below 1.0 at most 99.
    // Without a phone the result is 100 whatever the level.
    const Row rows[] = {{0, 0.0, 100},     {4, 0.0, 0},    {4, -0.1, 0}, {4, 1.0, 100},
                        {4, 0.005, 1},     {4, 0.995, 99}, {4, 0.5, 50}, {4, 0.999999, 99},
                        {4, 0.0000001, 1}, {4, 0.57, 57},  {4, 0.29, 29}};
    for (const Row& row : rows) {
        PhoneBattery battery;
        battery.ram = row.ram;
        battery.level = row.level;
        EXPECT_EQ(battery.Percent(), row.percent) << row.ram << " " << row.level;
    }
    // Level() answers 1.0 without a phone, although the field holds 0.2.
    PhoneBattery none;
    none.level = 0.2;
    EXPECT_EQ(none.Level(), 1.0);
}

TEST(PhoneBatteryTest, FourGigabytePhoneDrainsInSixHours) {
    PhoneBattery battery;
    battery.SelectPhone(4);
    // Half of the six hours takes exactly half the charge, from the full level SelectPhone gave.
    battery.AdvanceCharge(3 * 3600.0);
    EXPECT_EQ(battery.Percent(), 50);
    battery.AdvanceCharge(3 * 3600.0);
    EXPECT_EQ(battery.Percent(), 0);
    EXPECT_EQ(battery.level, 0.0);
}

TEST(PhoneBatteryTest, OneGigabytePhoneChargesFullInAnHourAtASocket) {
    PhoneBattery battery;
    battery.ram = 1;
    battery.level = 0.0;
    battery.PlugAtLocation("KontrakanInterior", "Kontrakan", "Kamar Kontrakan", 0);
    battery.AdvanceCharge(59 * 60.0);
    EXPECT_LT(battery.level, 1.0);
    // The comparison with 1.0 is exact: if the two steps summed to slightly less, Percent would
    // stay at 99.
    battery.AdvanceCharge(60.0);
    EXPECT_EQ(battery.level, 1.0);
    EXPECT_EQ(battery.Percent(), 100);
}

TEST(PhoneBatteryTest, SelectPhoneSwitchesOnlyWhenNotCharging) {
    PhoneBattery battery;
    battery.ram = 2;
    battery.level = 0.3;
    battery.SelectPhone(2);
    EXPECT_EQ(battery.level, 0.3);  // the same phone keeps its charge
    battery.SelectPhone(8);
    EXPECT_EQ(battery.ram, 8);
    EXPECT_EQ(battery.level, 1.0);
    battery.level = 0.4;
    battery.PlugAtLocation("GamePlay", "Warteg", "Warteg Bu Sri", 0);
    // A plugged-in phone cannot be swapped: the request is ignored as a whole, so both the RAM and
    // the level stay.
    battery.SelectPhone(16);
    EXPECT_EQ(battery.ram, 8);
    EXPECT_EQ(battery.level, 0.4);
}

TEST(PhoneBatteryTest, PlugAndUnplug) {
    PhoneBattery battery;
    battery.ram = 4;
    battery.PlugAtLocation("Perumahan", "WartegPerumahan", "Warteg Bu Rini", 12);
    EXPECT_TRUE(battery.AtLocation());
    EXPECT_TRUE(battery.IsCharging());
    // Scene, place id and block must all match, and the id is case-sensitive. The block tells
    // apart places that share an id.
    EXPECT_TRUE(battery.IsAtCharger("Perumahan", "WartegPerumahan", 12));
    EXPECT_FALSE(battery.IsAtCharger("Perumahan", "WartegPerumahan", 13));
    EXPECT_FALSE(battery.IsAtCharger("Perumahan", "wartegperumahan", 12));
    EXPECT_EQ(battery.LocationName(), "Warteg Bu Rini");
    battery.Unplug();
    EXPECT_FALSE(battery.IsCharging());
    // Unplugging clears the whole location, so no old place remains in the record.
    EXPECT_EQ(battery.scene, "");
    EXPECT_EQ(battery.locationId, "");
    EXPECT_EQ(battery.locationName, "");
    EXPECT_EQ(battery.residentialBlock, 0);
    battery.PlugOnMotor(static_cast<ShowroomMotor>(2));
    EXPECT_TRUE(battery.OnMotor());
    EXPECT_EQ(static_cast<int>(battery.motor), 2);
}

TEST(PhoneBatteryTest, SaveCheck) {
    struct Row {
        const char* what;
        int ram;
        double level;
        int charger;
        const char* scene;
        const char* locationId;
        int motor;
        bool valid;
    };
    // The casts below let a row hold enum numbers that have no meaning, as a damaged save could.
    // Charger 1 needs a phone, a scene and a place; charger 2 needs a phone and a motorbike from 0
    // to 3. NaN has its own row because it fails every comparison: a test for "below 0 or above 1"
    // would let it through.
    const Row rows[] = {
        {"new", 0, 0.0, 0, "", "", 0, true},
        {"negative ram", -1, 0.5, 0, "", "", 0, false},
        {"level above 1", 4, 1.01, 0, "", "", 0, false},
        {"level below 0", 4, -0.01, 0, "", "", 0, false},
        {"level NaN", 4, std::nan(""), 0, "", "", 0, false},
        {"socket", 4, 0.5, 1, "GamePlay", "Warteg", 0, true},
        {"socket without phone", 0, 0.5, 1, "GamePlay", "Warteg", 0, false},
        {"socket without scene", 4, 0.5, 1, "", "Warteg", 0, false},
        {"socket without place", 4, 0.5, 1, "GamePlay", "", 0, false},
        {"motorbike", 4, 0.5, 2, "", "", 3, true},
        {"motorbike without phone", 0, 0.5, 2, "", "", 0, false},
        {"undefined motorbike", 4, 0.5, 2, "", "", 4, false},
        {"negative motorbike", 4, 0.5, 2, "", "", -1, false},
        {"undefined charger", 4, 0.5, 3, "", "", 0, false},
    };
    for (const Row& row : rows) {
        PhoneBattery battery;
        battery.ram = row.ram;
        battery.level = row.level;
        battery.charger = static_cast<PhoneBattery::Charger>(row.charger);
        battery.scene = row.scene;
        battery.locationId = row.locationId;
        battery.motor = static_cast<ShowroomMotor>(row.motor);
        EXPECT_EQ(battery.IsValid(), row.valid) << row.what;
    }
}

TEST(PhoneBatteryTest, JsonKeepsFieldOrderAndReadsBackExactly) {
    PhoneBattery battery;
    battery.ram = 6;
    // 0.1 + 0.2 is not the double nearest to 0.3, so a writer that shortened digits would change
    // it. The block number below does not fit in 32 bits.
    battery.level = 0.1 + 0.2;
    battery.PlugAtLocation("Perumahan", "WartegPerumahan", "Warteg Bu Rini", -9'000'000'000LL);
    const engine::Json j = battery;
    EXPECT_EQ(test::KeysOf(j),
              (std::vector<std::string>{"ram", "level", "charger", "scene", "locationId",
                                        "locationName", "residentialBlock", "motor"}));
    EXPECT_EQ(j["charger"], 1);
    EXPECT_EQ(test::RoundTrip(battery), battery);
    // Missing keys fall back to the defaults, so an empty object reads as a new record.
    EXPECT_EQ(engine::Json::object().get<PhoneBattery>(), PhoneBattery{});
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(PhoneBatteryTest, MotorbikeChargingEndsWhenThatMotorbikeIsGone) {
    struct Row {
        const char* what;
        int lastPurchase;  // active bike as model + 1
        bool stillCharging;
    };
    // The phone hangs on the Sport, which is stored as 3. A 0 means no bike, and 1 is a different
    // model.
    const Row rows[] = {
        {"the same bike", 3, true},
        {"sold", 0, false},
        {"another model", 1, false},
    };
    for (const Row& row : rows) {
        ShowroomAccount showroom;
        showroom.lastPurchase = row.lastPurchase;
        PhoneBattery battery;
        battery.ram = 4;
        battery.level = 0.5;
        battery.PlugOnMotor(ShowroomMotor::Sport);
        // The return value is true when the phone had to be unplugged, hence the negation.
        EXPECT_EQ(battery.RecoverFromMissingMotor(showroom), !row.stillCharging) << row.what;

        PhoneBattery advanced;
        advanced.ram = 4;
        advanced.level = 0.5;
        advanced.PlugOnMotor(ShowroomMotor::Sport);
        // This is a tenth of the 45-minute charging time: still plugged, 0.5 rises to 0.6.
        // Unplugged, the same 270 seconds take 270 / 21,600 = 0.0125 off.
        advanced.Advance(45 * 60.0 * 0.1, showroom);
        EXPECT_EQ(advanced.IsCharging(), row.stillCharging) << row.what;
        // Unplugged before the step: the phone drained instead of charging.
        EXPECT_EQ(advanced.level > 0.5, row.stillCharging) << row.what;
    }
    // An account without a motorbike must not unplug a phone that charges at a place.
    PhoneBattery atSocket;
    atSocket.ram = 4;
    atSocket.PlugAtLocation("GamePlay", "Warteg", "Warteg", 0);
    EXPECT_FALSE(atSocket.RecoverFromMissingMotor(ShowroomAccount{}));
    EXPECT_TRUE(atSocket.AtLocation());
}

TEST(PhoneBatteryTest, NoPhoneNeverDrains) {
    PhoneBattery battery;
    // Ten hours would empty any phone in the lower RAM bands, yet the record must stay equal to a
    // new one.
    battery.Advance(10 * 3600.0, ShowroomAccount{});
    EXPECT_EQ(battery, PhoneBattery{});
    EXPECT_EQ(battery.Percent(), 100);
}

}  // namespace
}  // namespace kv
