#pragma once
// The motorbike part of the room door: which of the store, take and swap buttons show, the
// list of stored models and the status line. A pure layout of the record and the pop-up's own
// state, so the door and its tests share one set of rules.

#include <string>
#include <vector>

#include "game/core/life/RentalGameState.h"

namespace kv {

struct RentalMotorSectionInput {
    bool doorOpen = false;
    // The player has a motorbike with him (ridden or pushed).
    bool activeMotor = false;
    // His motorbike stands parked in this scene close to the door.
    bool parkedAtDoor = false;
    bool listOpen = false;
    bool swapping = false;
    bool formShown = false;
    std::string feedback;
};

struct RentalMotorButton {
    ShowroomMotor model = ShowroomMotor::Matic;
    std::string label;
    bool usable = true;
};

class RentalMotorSection {
public:
    static constexpr int Capacity = ShowroomAccount::RentalStorageCapacity;
    static constexpr const char* StoreLabel = "SIMPAN MOTOR";
    static constexpr const char* TakeLabel = "AMBIL MOTOR";
    static constexpr const char* BackLabel = "KEMBALI";
    static constexpr const char* SwapLabel = "TUKAR MOTOR";
    static constexpr const char* StorageFull = "Penyimpanan kontrakan penuh.";
    static constexpr const char* SaveFailed = "Perubahan belum tersimpan. Coba lagi.";
    static constexpr const char* SwapHint = "Motor yang dipakai akan disimpan di kontrakan.";
    static constexpr const char* TakeHint = "Motor yang dipakai akan diparkir di depan kontrakan.";
    static constexpr const char* PreviousParked = "Motor sebelumnya diparkir di depan kontrakan.";

    bool canStore = false;
    bool choosing = false;
    bool descriptionShown = true;
    bool storeShown = false;
    bool takeShown = false;
    bool takeUsable = false;
    std::string takeLabel = TakeLabel;
    bool swapShown = false;
    std::vector<RentalMotorButton> models;
    std::string status;
    bool statusShown = false;

    static RentalMotorSection Compute(const RentalGameState& state,
                                      const RentalMotorSectionInput& input);
    // "Tersimpan: N motor (maks. 2)" or empty, the held motorbike and the feedback.
    static std::string StatusText(const RentalGameState& state, bool doorOpen,
                                  const std::string& feedback);
    // The x centre of each shown button of the row, left to right, 164 apart around 185.
    static std::vector<float> RowCentres(int shown);
};

}  // namespace kv
