#pragma once
// The motorbike-taxi job's rules, apart from the street that shows them: where an offer is
// placed, which distance comes next, when the rider is at a stop, what the trip plate says, the
// passenger's seat on each model, and how every change of the saved order is written (order and
// wallet both put back when the save fails).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "game/motorbike_work/OjolOrder.h"
#include "game/motorbike_work/derode/DerodeRoadRect.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

class RentalGameState;
struct ShowroomAccount;

class OjolDriverRules {
public:
    static constexpr float PickupDistance = 1.8f;
    static constexpr float PickupDistanceSqr = 3.24f;
    static constexpr float DropOffDistance = 7.0f;
    static constexpr float PickupSidewalkY = -2.05f;
    static constexpr float MinimumRoadSide = 4.0f;
    static constexpr float ArrivalSpeechSeconds = 3.0f;

    static constexpr const char* NoMotor =
        "Kamu wajib memiliki motor untuk menjadi pengemudi OJOL.";
    static constexpr const char* NoRoad =
        "Motor harus tersedia di area tempat kamu bisa mengendarainya.";
    static constexpr const char* NoFuel = "Bensin habis. Motor belum bisa dipakai untuk OJOL.";
    static constexpr const char* MotorNotInView =
        "Motor harus tersedia dan terlihat di layar. Ambil motor dari kontrakan atau dekati "
        "tempat parkirnya.";
    static constexpr const char* OnlyInDerode = "Pesanan OJOL hanya tersedia di area Derode.";
    static constexpr const char* FinishActive = "Selesaikan pesanan yang masih aktif.";
    static constexpr const char* PassengersNotReady = "Penumpang belum tersedia.";
    static constexpr const char* NoPassengerHere = "Belum ada penumpang di jalan ini.";
    static constexpr const char* OfferGone = "Penawaran sudah tidak tersedia.";
    static constexpr const char* OfferExpired = "Penawaran sudah kedaluwarsa. Cari penumpang lagi.";
    static constexpr const char* OrderNotSaved = "Pesanan belum tersimpan. Coba lagi.";
    static constexpr const char* CancelNotSaved = "Pesanan belum dibatalkan. Coba lagi.";
    static constexpr const char* PickupUnavailable = "Titik jemput tidak tersedia.";
    static constexpr const char* PickupNotReady = "Titik jemput belum tersedia.";
    static constexpr const char* MapUnavailable = "Peta belum tersedia.";
    static constexpr const char* FinishBeforeLeaving =
        "Selesaikan pesanan OJOL sebelum keluar area.";
    static constexpr const char* TravelMapRefused = "Peta tujuan belum bisa dibuka.";
    static constexpr const char* RideFirst = "Naik motor dulu untuk menuju area Derode.";

    // A uniform index in [0, count) other than `previous` whenever another exists.
    static int AnotherChoice(int count, int previous, engine::IRandom& random);

    // What the street knows about the rider when the job asks whether it can be worked.
    struct Rider {
        bool present = false;
        bool hasRoad = false;
        bool outOfFuel = false;
        bool canDrive = false;
        bool motorInView = false;
    };
    // Why the job cannot be worked now; empty when it can. Owning no bike is told first.
    static std::string BlockReason(const ShowroomAccount& showroom, const Rider& rider);

    // A new offer near `player` on `road`, `kilometers` long, for `passenger`; none when the road
    // is shorter than 4 units on both sides of him.
    static std::optional<OjolOrder> PlaceOffer(const DerodeRoadRect& road, engine::Vec2 player,
                                               std::int32_t kilometers, std::int32_t passenger,
                                               engine::IRandom& random);
    // The next offer's distance: 1 to 7 km, never the previous offer's again.
    static std::int32_t NextKilometers(const OjolOrder* previous, engine::IRandom& random);

    // The offer as the phone shows it under the passenger's name.
    static std::string OfferDetails(const std::string& passengerName, float targetX, float playerX);

    static bool AtStop(const OjolOrder& order, engine::Vec2 delta);
    // "1,3 km": tenths of a kilometre, rounded up, with a decimal comma.
    static std::string RemainingKilometers(float deltaX);
    static long RemainingTenths(float deltaX);

    struct PlateFacts {
        bool outOfFuel = false;
        bool canDrive = false;
        bool carrying = false;
        bool inReach = false;
        engine::Vec2 delta;  // target minus rider
    };
    static std::string PlateText(const PlateFacts& facts);

    // Where the passenger sits on a model's picture (x to the rear, y up).
    static engine::Vec2 SaddleFor(std::optional<ShowroomMotor> model);

    // Stores `order`, credits `payment` as lawful income (doubled by the charm) and saves through
    // `save`; on a failed save the old order and wallet come back and the result is false.
    static bool SaveOrder(RentalGameState& state, const OjolOrder& order, std::int32_t payment,
                          const std::function<bool()>& save);
};

}  // namespace kv
