/*
 * Checks the charging socket of the room through RoomSocket::Toggle, which plugs the phone in,
 * takes it out or refuses, and returns the notice for the player. Each case prepares a
 * RentalGameState, hands Toggle a save callback and then looks at the battery. The callback's
 * result decides whether the change stands, so the tests count its calls and also make it fail.
 */
#include "game/room/interior/RoomSocket.h"

#include <gtest/gtest.h>

#include "game/phone/PhoneBattery.h"
#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

TEST(RoomSocketRules, PlugsTheBestPhoneOrSaysWhyNot) {
    enum Where { Nowhere, Motor, Shop, Here };
    struct Case {
        const char* what;
        bool phone;
        double level;
        Where charging;
        const char* notice;
        bool pluggedAfter;
    };
    // In the refused rows the plug is not at this socket afterwards, even when the phone is
    // charging somewhere else.
    const Case cases[] = {
        {"no phone", false, 0.4, Nowhere, "Kamu belum punya HP.", false},
        {"charging on the bike", true, 0.4, Motor, "Ambil HP di motor dulu.", false},
        {"charging at the phone shop", true, 0.4, Shop, "Ambil HP di Konter HP dulu.", false},
        {"a full battery", true, 1.0, Nowhere, "Baterai HP sudah penuh.", false},
        {"a low battery", true, 0.4, Nowhere, "HP sedang dicas.", true},
        {"already at this socket", true, 0.4, Here, "HP sudah diambil.", false},
    };
    for (const Case& c : cases) {
        RentalGameState s;
        test::Settled(s);
        if (c.phone)
            test::GivePhone(s, 4);
        s.phoneBattery.ram = c.phone ? 4 : 0;
        s.phoneBattery.level = c.level;
        // The phone is plugged in before Toggle runs, so Toggle meets an existing charging place;
        // Nowhere leaves the battery unplugged.
        if (c.charging == Motor)
            s.phoneBattery.PlugOnMotor(ShowroomMotor::Matic);
        else if (c.charging == Shop)
            s.phoneBattery.PlugAtLocation("GamePlay", "KonterHP", "Konter HP", 0);
        else if (c.charging == Here)
            s.phoneBattery.PlugAtLocation(RentalGameState::RoomScene, RentalGameState::RoomSocketId,
                                          RoomSocket::Name, 0);
        int saves = 0;
        EXPECT_EQ(RoomSocket::Toggle(s,
                                     [&] {
                                         ++saves;
                                         return true;
                                     }),
                  c.notice)
            << c.what;
        EXPECT_EQ(RoomSocket::PhoneAtSocket(s.phoneBattery), c.pluggedAfter) << c.what;
        // Only a change is saved: a refusal writes nothing.
        const bool changed = c.charging == Here || c.pluggedAfter;
        // The row that starts at this socket ends unplugged yet still counts as a change, so
        // pluggedAfter alone would expect no save there.
        EXPECT_EQ(saves, changed ? 1 : 0) << c.what;
    }
}

TEST(RoomSocketRules, AFailedSaveTakesThePlugBackAndTheCaptionShowsTheCharge) {
    RentalGameState s;
    test::Settled(s);
    test::GivePhone(s, 4);
    s.phoneBattery.ram = 4;
    s.phoneBattery.level = 0.42;
    // A full copy, so the comparison after the failed save covers the whole battery and not just
    // the plug.
    const PhoneBattery before = s.phoneBattery;
    EXPECT_EQ(RoomSocket::Toggle(s, [] { return false; }), "Perubahan gagal disimpan. Coba lagi.");
    EXPECT_EQ(s.phoneBattery, before);
    EXPECT_EQ(RoomSocket::Caption(s.phoneBattery), "Cas HP");

    EXPECT_EQ(RoomSocket::Toggle(s, [] { return true; }), "HP sedang dicas.");
    EXPECT_EQ(RoomSocket::Caption(s.phoneBattery), "Ambil HP 42%");
    // The same rule in the other direction: when taking the phone out cannot be saved, it stays
    // plugged in.
    EXPECT_EQ(RoomSocket::Toggle(s, [] { return false; }), "Perubahan gagal disimpan. Coba lagi.");
    EXPECT_TRUE(RoomSocket::PhoneAtSocket(s.phoneBattery));
}

}  // namespace
}  // namespace kv
