#pragma once
// The travel rules: the two destination tables, the residential restriction, the fare trip,
// the own trip applied from a computed copy, the room trip, and the hand-over of the live
// record to the next scene's life controller.
//
// Every trip: check (nothing changes on refusal); change the record; save it, naming the
// destination so that a run ended during the loading card continues there with the costs paid
// once; hand the record over; start the loading card. A card that refuses, or a load that
// cannot start, puts the record back in memory whatever happens, then saves it again.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"
#include "game/core/life/AreaTable.h"
#include "game/core/life/RentalGameState.h"
#include "game/player/travel/TravelLoadingKind.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

class LifeGameSession;

class OjekTravelUI {
public:
    struct TravelDestination {
        std::string Name;
        std::string Scene;  // empty: not available yet
        std::string Description;
        std::int32_t Cost = 0;
        bool RequiresPaint = false;
        TravelDestination(std::string name, std::string scene, std::string info, std::int32_t cost,
                          bool paint);
    };

    static constexpr std::int32_t Fare = 10000;
    static constexpr std::size_t DestinationCount = AreaTable::DestinationCount();
    static constexpr const char* Destination = areas::CityCentre;
    static constexpr const char* ResidentialScene = areas::Residential;
    static constexpr const char* ParkBeforeResidential = "Parkir motor dulu";
    static constexpr const char* ResidentialOnFootOrOjek = "Jalan kaki atau naik ojek";
    static constexpr engine::Vec2 CityCenterMotorParking{0.1f, -5.076f};

    static constexpr const char* TripBusy = "Perjalanan sedang berlangsung.";
    static constexpr const char* AlreadyHere = "Kamu sudah berada di lokasi ini.";
    static constexpr const char* NotEnoughMoney = "Uang belum cukup untuk ongkos ojek.";
    static constexpr const char* NotAvailable = "Tujuan belum tersedia.";
    static constexpr const char* NotSaved = "Perjalanan belum tersimpan. Coba lagi.";
    static constexpr const char* FareRefunded = "Perjalanan gagal. Ongkos dikembalikan.";
    static constexpr const char* StateRestored = "Perjalanan gagal. Kondisi dikembalikan.";
    // The roll-back's own save failed: the change is undone here but not yet on disk.
    static constexpr const char* RestoredNotSaved =
        "Perjalanan gagal. Kondisi dikembalikan, tetapi belum tersimpan. Disimpan otomatis "
        "sebentar lagi.";
    static constexpr const char* FareRefundedNotSaved =
        "Perjalanan gagal. Ongkos dikembalikan, tetapi belum tersimpan. Disimpan otomatis "
        "sebentar lagi.";

    // The travel map's pins, one per area that has a caption for the ride (AreaTable).
    static const std::array<TravelDestination, DestinationCount>& OjekTargets();
    static const std::array<TravelDestination, DestinationCount>& FreeRideTargets();

    static std::string ResidentialRestriction(const RentalGameState& state, std::string_view scene,
                                              TravelLoadingKind mode);
    // A fare trip (cost 0 for free rides and the taxi job's ride).
    static bool TryTravel(LifeGameSession* session, const std::string& scene, std::int32_t cost,
                          std::string& error, TravelLoadingKind loading = TravelLoadingKind::Ojek,
                          std::optional<ShowroomMotor> personalMotor = std::nullopt);
    // An own trip computed on a copy (`preview`): the copy becomes the live record. `message`
    // receives the text to show when the trip does not go ahead.
    static bool StartTravelWithVitals(LifeGameSession* session, const std::string& scene,
                                      RentalGameState preview, TravelLoadingKind kind,
                                      std::optional<ShowroomMotor> motor,
                                      std::function<void(const std::string&)> message);
    // Into or out of the rented room.
    static bool TryLoadRentalRoom(LifeGameSession* session, const std::string& destination,
                                  std::function<void()> failed);
    static std::optional<RentalGameState> TakeArrivalState(std::string_view scene);
    static void ResetArrival();
};

}  // namespace kv
