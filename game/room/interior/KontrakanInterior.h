#pragma once
// KontrakanInterior: the rented room's own controller. The player walks the room in side view;
// one floating action button stands over the nearest station in reach (the bed to sleep on,
// the gas stove, the wall socket for the phone, the door back out to the street), and F does
// the same as tapping it. The room camera is fitted to the screen, and the motorbikes kept in
// the room stand on its floor.
//
// With the door locked only the way out is offered: a room closed to the player is no place to
// sleep. A tenant found inside a locked room with the rent due is warned twice by Bu Ratna and
// then faced by her son (RoomEviction).

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/core/life/AreaTable.h"
#include "game/room/interior/RoomEviction.h"
#include "game/shops/ShowroomAccount.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Text;
class WorldCamera;
}  // namespace engine

namespace kv {

class KitchenPanel;
class LifeGameSession;
class PlayerLocomotion2D;
class PlayerSleepUI;
class RentalDialogueUI;
class RentalDuel;
class RentalSon;

class KontrakanInterior final : public engine::Component {
public:
    enum class Station : std::int32_t { Bed = 0, Stove = 1, Socket = 2, Door = 3 };

    static constexpr const char* SceneName = areas::Room;
    static constexpr float Reach = 1.35f;
    static constexpr float ReachSquared = 1.8225f;
    static constexpr float ActionHeight = 2.35f;
    static constexpr float NoticeSeconds = 4.0f;
    static constexpr const char* LeaveFailed = "Gagal keluar. Dekati pintu dan coba lagi.";
    static constexpr const char* DuelRefused = "Duel belum bisa dimulai.";
    static constexpr const char* SonWonFarewell =
        "Sudah, saya pergi. Soal kamu menolak keluar dan memukul saya, saya akan lapor polisi.";
    static constexpr const char* SonLowHealthFarewell =
        "HP kamu tinggal sedikit. Kamu dianggap kalah dan harus keluar. Motor yang kamu simpan "
        "akan diparkir di depan.";
    // The son keeps this far from a player standing by the door.
    static constexpr float SonBesideDoor = 1.2f;
    static constexpr float SonStepAside = 1.6f;

    // The stored bikes' floor: the width they share, the widest slot, their enlargement over the
    // walking scale, the foreground width that bounds their spacing, the y of their bottom edge
    // (in the controller's local space) and the feet height the road's depth scale is read at.
    static constexpr float ParkingWidth = 8.8f;
    static constexpr float ParkingSlotWidth = 2.7f;
    static constexpr float ParkingScale = 2.0f;
    static constexpr float ParkingForegroundWidth = 12.4f;
    static constexpr float ParkingFloorY = -3.5f;
    static constexpr float ParkingDepthY = -2.45f;

    // ---- scene references
    engine::Ref<engine::WorldCamera> roomCamera;
    engine::Ref<LifeGameSession> session;
    engine::Ref<PlayerLocomotion2D> player;
    engine::Ref<PlayerSleepUI> sleep;
    engine::Ref<engine::GameObject> bed;
    engine::Ref<engine::GameObject> stove;
    engine::Ref<engine::GameObject> socket;
    engine::Ref<engine::GameObject> door;
    engine::Ref<engine::RectTransform> action;
    engine::Ref<engine::Text> actionLabel;
    engine::Ref<engine::Text> notice;
    // The card the notice sits on, shown and hidden with it (the text alone when unset).
    engine::Ref<engine::GameObject> noticeBox;
    // The street's duel engine, where the scene has one (else a fight is refused).
    RentalDuel* duel = nullptr;
    // The screen the kitchen panel covers, and the fire objects shown while the room burns.
    engine::Ref<engine::RectTransform> kitchenArea;
    std::vector<engine::Ref<engine::GameObject>> roomFireEffects;
    // Handed to the kitchen: the bag opened to cook or brew from it (none: no bag here).
    std::function<void()> cookFromBag;

    // A station the player may use now, with the point the button floats over.
    struct Candidate {
        Station station;
        engine::Vec2 point;
    };
    // The nearest candidate within reach of `body`; on equal distance the later one wins.
    // False (with the last candidate's station and point, the door by convention) when none is.
    static bool Nearest(engine::Vec2 body, std::span<const Candidate> candidates, Station& station,
                        engine::Vec2& point);
    static std::string Caption(Station station);
    // Where the son stands: at the door, or beside a player standing by it, towards the road's
    // middle; then kept on the road.
    static engine::Vec2 SonSpawn(engine::Vec2 doorPoint, float playerX, float roadCentreX);

    // Where the stored bikes stand: the horizontal centre of the first and the step between.
    struct ParkingLayout {
        float slot = 0;
        float spacing = 0;
        float firstX = 0;
    };
    static ParkingLayout Parking(int count);

    // The room's camera, its points, the button with its caption and the notice, all at once.
    void Configure(engine::WorldCamera* camera, LifeGameSession* life, PlayerLocomotion2D* walker,
                   PlayerSleepUI* sleepPopup, engine::GameObject* bedPoint,
                   engine::GameObject* doorPoint, engine::RectTransform* actionButton,
                   engine::Text* caption, engine::Text* noticeText);

    bool CanInteract() const;
    bool InReach(engine::Vec2 point) const;
    // The room is his and the stove in reach.
    bool CanCook() const;
    KitchenPanel* Kitchen() const { return kitchen_.get(); }
    bool TryNearest(Station& chosen, engine::Vec2& point) const;
    void Interact();
    void Leave();
    void ShowNotice(const std::string& text);
    void ToggleCharging();
    bool HasPhoneAtSocket() const;

    // ---- the eviction
    RentalDialogueUI* GetRatnaDialogue();
    // True when it takes the frame.
    bool AdvanceEviction();
    void SpawnRatnaSon();
    void ResolveSonChoice(bool fight);
    void ResolveSonDuel(bool won);
    void EvictPlayer();
    RoomEviction::Step EvictionStep() const { return eviction_.step(); }
    RentalSon* Son() const;

    // ---- what the room shows (tests and screenshots)
    bool ActionShown() const;
    std::string ActionCaption() const;
    std::string Notice() const;
    Station Chosen() const { return station_; }
    int StoredMotorsDrawn() const { return static_cast<int>(storedMotorVisuals_.size()); }

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vec2 BodyPosition() const;
    engine::GameObject* NoticeObject() const;
    void FitCamera();
    void PlaceAction(engine::Vec2 point);
    void ShowAction(bool shown);
    void RefreshStoredMotorVisuals();
    void DismissSon();
    void BuildKitchen();
    void RunKitchen();

    Station station_ = Station::Door;
    float noticeUntil_ = 0.0f;
    std::array<std::int32_t, ShowroomAccount::Catalog.size()> displayedMotorStock_{};
    std::vector<engine::Ref<engine::SpriteRenderer>> storedMotorVisuals_;
    engine::Ref<engine::SpriteRenderer> playerVisual_;
    RoomEviction eviction_;
    engine::Ref<RentalDialogueUI> ratnaDialogue_;
    engine::Ref<RentalSon> ratnaSon_;
    engine::Ref<KitchenPanel> kitchen_;
};

}  // namespace kv
