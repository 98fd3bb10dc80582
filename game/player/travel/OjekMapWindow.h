#pragma once
// OjekMapWindow: the travel map, the window through which the player leaves an area. A board
// of the city with a pin per area, one button per destination, the selected area's title,
// description, fare and requirement, the money line and a message line for refusals.
//
// It runs in several forms:
// - the base map, opened by the place dispatcher at the motorbike-taxi base: a paid ojek ride
//   ("Naik Ojek - Rp10.000") and, where walking is possible, a walk;
// - the remote map, opened by the HUD's map button: own trips only (walking, or riding or
//   pushing the motorbike he is on);
// - the free-ride map, when a bus or a pickup gives him a lift: free rides;
// - the travel-choice map, in the outskirts, the residential area and the top-down city (from
//   the base or the HUD) and through the parked motorbike's map button: a destination, then a
//   way of travel from the row under the map, then a confirmation with the trip's cost.
// Fares and trips follow the travel rules (OjekTravelUI); own trips are computed by
// WalkingTravel. While the window is open the life clock stands still.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/ModalWindowSource.h"
#include "game/player/places/PlaceWindow.h"
#include "game/player/travel/TravelLoadingKind.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class LocationPoint2D;
class PlayerControlLock;
class PlayerLocomotion2D;
class RentalDialogueUI;

class OjekMapWindow : public engine::Component, public PlaceWindow, public ModalWindowSource {
public:
    static constexpr const char* ObjectName = "Travel Map";
    static constexpr const char* BaseId = "PangkalanOjek";
    static constexpr const char* ConfirmationObject = "Konfirmasi Perjalanan";
    static constexpr int SortingOrder = 30;
    static constexpr std::array<const char*, 4> WayCaptions = {"Naik Motor", "Dorong Motor",
                                                               "Jalan Kaki", "Naik Ojek"};

    // Builds the window (hidden) under `parent`, the HUD's safe area.
    static OjekMapWindow& Build(engine::RectTransform& parent);
    static OjekMapWindow* FindInScene(const engine::Scene* scene);

    // ---- the place dispatcher's side (the base map)
    PlaceWindowRow Row() const override { return PlaceWindowRow::TravelMap; }
    bool Serves(const std::string& id) const override { return id == BaseId; }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override;
    void Hide() override;
    bool BlocksClose() const override;
    bool ModalWindowOpen() const override { return IsShown(); }
    // Opened from the HUD or a lift rather than at the base: the dispatcher leaves it alone.
    bool FreeStanding() const override { return station_.get() == nullptr; }

    // ---- the other openings; false when refused (nothing changes)
    bool OpenPaidMap();
    bool OpenFreeRide(TravelLoadingKind vehicle);
    bool OpenMotorMap();

    void Select(int index);
    // The ride button: the paid (or free) ride to the selected area.
    bool Ride();
    // The walk button: an own trip of the way he moves now (on foot, riding, pushing).
    bool Walk();
    // A way button of the travel-choice map (`confirmed` false) or the dialog's "Berangkat".
    void ChooseWay(TravelLoadingKind way, bool confirmed);
    // The close button and Escape: the dispatcher closes a base visit, else the window hides.
    void Close();
    void CloseConfirmation();
    void ClosePaintPopup();

    // ---- what the window shows
    bool ChoiceMap() const { return choiceMap_; }
    bool FreeRide() const { return freeRide_; }
    bool StationVisit() const { return station_.get() != nullptr; }
    int Selected() const { return selected_; }
    bool ConfirmationShown() const;
    bool CarryNoticeShown() const;
    bool PaintPopupShown() const;
    std::string Message() const;
    std::string Description() const;
    std::string Title() const;
    std::string FareLine() const;
    std::string Estimate() const;
    std::string RideCaption() const;
    std::string ConfirmationTitle() const;
    std::string ConfirmationDetails() const;
    std::string Availability(int index) const;
    // The way button of `way` in the row: shown or not, its centre x and width on the board.
    bool WayShown(TravelLoadingKind way) const;
    float WayX(TravelLoadingKind way) const;
    float WayWidth(TravelLoadingKind way) const;

    void Start() override;
    // In the outskirts with a bike of his standing by the road, which may be gone on his return.
    bool LeavesParkedMotor() const;
    // What the base's keeper says before the map, in the conversation panel.
    static constexpr const char* CannotBoardNotice =
        "Kalau masih bawa motor sendiri, kamu belum bisa naik ojek. Parkir dulu atau simpan "
        "motornya di kontrakan, ya.";
    static constexpr const char* LeavesMotorNotice =
        "Motor yang kamu tinggal di luar bisa hilang kalau ditinggal terlalu lama. Mau lanjut?";

    void Update() override;
    void OnDestroy() override;

private:
    LifeGameSession* Session() const;
    // The side-view walker, for what only he has (his own motorbike); null seen from above.
    PlayerLocomotion2D* Player() const;
    // Whichever player the scene has, for the locks and where he stands.
    PlayerControlLock* Controls() const;
    std::string SceneName() const;
    std::string CurrentLocation() const;
    bool IsCurrent(int index) const;
    bool OffersOjek() const;
    bool HudTravel() const;
    TravelLoadingKind HudTravelKind() const;
    bool SupportsWalking() const;
    bool BikeInArea() const;
    bool Blocked(int index) const;
    bool CannotBoardWithMotor() const;
    // The map at the base, once the keeper has nothing to say first.
    void OpenAtBase(LocationPoint2D& place, std::function<void()> close);
    bool NoticeShown() const;
    void EndNotice();
    bool Alive() const;
    // The map button of the motorbike-taxi street: on foot anywhere, on the bike only home.
    bool Personal() const;
    bool HasDerodeOrder() const;
    std::string PersonalAvailability(int index) const;
    // Gas cylinders and raw groceries stay in the room: the notice instead of the map.
    bool ShowCarryNotice();

    void Show(const char* title, const char* description, const char* fare, const char* ride);
    void OpenChoiceMap(LocationPoint2D* base);
    void Lock();
    void FillLabels();
    void Tint();
    void Refresh();
    void RefreshChoiceRow();
    void RefreshWalk();
    void ShowPaintPopup();
    void ShowConfirmation(TravelLoadingKind way, const std::string& destination,
                          const RentalGameState* preview, const std::string& reason);
    bool PreviewOwnTrip(TravelLoadingKind way, std::optional<RentalGameState>& preview,
                        std::string& error);
    void ConfirmOjek(int index);
    void SetMessage(const std::string& text);
    void SetText(const engine::Ref<engine::Text>& text, const std::string& value);
    static std::string TextOf(const engine::Ref<engine::Text>& text);

    // The conversation panel while the base's keeper speaks before the map.
    engine::Ref<RentalDialogueUI> notice_;
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> subtitle_;
    engine::Ref<engine::Text> hub_;
    engine::Ref<engine::Text> description_;
    engine::Ref<engine::Text> fare_;
    engine::Ref<engine::Text> requirement_;
    engine::Ref<engine::Text> message_;
    engine::Ref<engine::Text> money_;
    engine::Ref<engine::Text> estimate_;
    engine::Ref<engine::Text> rideLabel_;
    engine::Ref<engine::Text> walkLabel_;
    engine::Ref<engine::Button> ride_;
    engine::Ref<engine::Button> walk_;
    std::vector<engine::Ref<engine::Image>> choices_;
    std::vector<engine::Ref<engine::Button>> choiceButtons_;
    std::vector<engine::Ref<engine::Text>> availability_;
    std::vector<engine::Ref<engine::Image>> pins_;
    std::array<engine::Ref<engine::RectTransform>, 4> ways_{};
    engine::Ref<engine::GameObject> confirmation_;
    engine::Ref<engine::Text> confirmTitle_;
    engine::Ref<engine::Text> confirmDetails_;
    engine::Ref<engine::Text> dismissLabel_;
    engine::Ref<engine::RectTransform> dismiss_;
    engine::Ref<engine::GameObject> depart_;
    engine::Ref<engine::GameObject> paintPopup_;
    engine::Ref<engine::GameObject> carryNotice_;
    engine::Ref<engine::Text> carryMessage_;
    engine::TexturePtr cornersTexture_;
    engine::Ref<LocationPoint2D> station_;
    engine::Ref<LifeGameSession> session_;
    std::function<void()> close_;
    TravelLoadingKind freeRideKind_ = TravelLoadingKind::JakLingko;
    TravelLoadingKind confirmedWay_ = TravelLoadingKind::Walking;
    int selected_ = -1;
    bool travelling_ = false;
    bool ownsLock_ = false;
    bool choiceMap_ = false;
    bool freeRide_ = false;
    bool remote_ = false;
    std::int64_t escapeFrame_ = -1;
    std::int32_t lastMoney_ = -1;
    std::int32_t lastPaint_ = -1;
    int lastSelected_ = -2;
};

}  // namespace kv
