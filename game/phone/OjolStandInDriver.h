#pragma once
// The OJOL page's driver until the motorbike-taxi job runs on the street: it answers why the
// job cannot be worked and rides to "Derode" for real (both need only the motorbike and the
// player's own trip), keeps no offer, and finds no passenger yet.

#include <string>

#include "engine/core/Ref.h"
#include "game/phone/OjolDriverPort.h"

namespace kv {

class LifeGameSession;
class PlayerLocomotion2D;

class OjolStandInDriver final : public OjolDriverPort {
public:
    static constexpr const char* NoMotor =
        "Kamu wajib memiliki motor untuk menjadi pengemudi OJOL.";
    static constexpr const char* NoRoad =
        "Motor harus tersedia di area tempat kamu bisa mengendarainya.";
    static constexpr const char* NoFuel = "Bensin habis. Motor belum bisa dipakai untuk OJOL.";
    static constexpr const char* NotInView =
        "Motor harus tersedia dan terlihat di layar. Ambil motor dari kontrakan atau dekati "
        "tempat parkirnya.";
    static constexpr const char* OnlyInDerode = "Pesanan OJOL hanya tersedia di area Derode.";
    static constexpr const char* OrderActive = "Selesaikan pesanan yang masih aktif.";
    static constexpr const char* NoPassenger = "Penumpang belum tersedia.";
    static constexpr const char* OfferGone = "Penawaran sudah tidak tersedia.";
    static constexpr const char* NoPickup = "Titik jemput tidak tersedia.";
    static constexpr const char* CancelNotSaved = "Pesanan belum dibatalkan. Coba lagi.";
    static constexpr const char* FinishFirst = "Selesaikan pesanan OJOL sebelum keluar area.";
    static constexpr const char* NoMap = "Peta tujuan belum bisa dibuka.";
    static constexpr const char* RideFirst = "Naik motor dulu untuk menuju area Derode.";

    OjolStandInDriver(LifeGameSession& session, PlayerLocomotion2D* player, std::string scene);

    bool InDerode() const override;
    std::string BlockReason() override;
    OjolOrder Order() const override;
    OjolOrder Offer() const override { return {}; }
    std::string OfferPickupDetails() const override { return {}; }
    std::string FindPassenger() override;
    std::string AcceptOffer() override { return OfferGone; }
    void ClearOffer() override {}
    std::string CancelOrder() override;
    std::string OpenPickupMap(std::function<void()> closePhone) override;
    std::string TravelToDerodeArea() override;

private:
    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    std::string scene_;
};

}  // namespace kv
