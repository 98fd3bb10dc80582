/*
 * Builds and runs the travel window: a city map, destination rows, departure buttons and the
 * dialogs over them. An opening method sets the mode (freeRide_, remote_, choiceMap_, station_)
 * and then calls Show, since the labels and checks read those flags. Select picks a row, Refresh
 * recomputes what is allowed, and Ride, Walk or ChooseWay departs through OjekTravelUI. Own trips
 * and confirmed ojek rides are prepared on a copy of the game state. travelling_ blocks further
 * input until a departure fails, and Hide undoes the opening.
 */
#include "game/player/travel/OjekMapWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/controls/PlayerControlLock.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/parking/PlayerMotorParking.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/player/travel/TravelChoiceLayout.h"
#include "game/player/travel/TravelConfirmation.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/player/travel/WalkingTravel.h"
#include "game/room/KontrakanKitchen.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/shops/KelontongStock.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {

namespace {

using engine::Color;
using engine::RectTransform;
using Destination = OjekTravelUI::TravelDestination;

constexpr Color kBoard{0.12f, 0.16f, 0.22f, 0.97f};
constexpr Color kChoice{0.20f, 0.26f, 0.34f, 1.0f};
constexpr Color kChosen{0.98f, 0.72f, 0.22f, 1.0f};
constexpr Color kHere{0.30f, 0.56f, 0.40f, 1.0f};
constexpr Color kInk{0.96f, 0.97f, 0.98f, 1.0f};
constexpr Color kDark{0.10f, 0.11f, 0.13f, 1.0f};
constexpr Color kSoft{0.74f, 0.80f, 0.88f, 1.0f};
constexpr Color kWarn{1.0f, 0.55f, 0.45f, 1.0f};
constexpr Color kGo{0.25f, 0.66f, 0.38f, 1.0f};
constexpr Color kWay{0.0f, 0.0f, 0.0f, 200.0f / 255.0f};
constexpr Color kPinHere{0.06f, 0.5f, 0.18f, 1.0f};
constexpr Color kPinOpen{0.7f, 0.23f, 0.12f, 1.0f};
constexpr Color kPinShut{0.43f, 0.45f, 0.4f, 1.0f};
constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.65f};

// RefreshChoiceRow and WayX convert between the board's corner and its centre with these sizes, so
// the board must be built with them.
constexpr float kBoardW = 1280.0f;
constexpr float kBoardH = 740.0f;

// A scene without an area entry counts as not seen from above.
bool SeenFromAbove(std::string_view scene) {
    const AreaFact* area = AreaTable::Find(scene);
    return area != nullptr && area->view == AreaView::TopDown;
}

// Both tables have the same length, and the rows built once from the ojek table serve either one
// by index, so their order must agree.
const std::array<Destination, OjekTravelUI::DestinationCount>& Table(bool freeRide) {
    return freeRide ? OjekTravelUI::FreeRideTargets() : OjekTravelUI::OjekTargets();
}

// Riding and pushing both bring the bike along, so both need an active motor.
bool OwnBike(TravelLoadingKind way) {
    return way == TravelLoadingKind::PersonalMotor || way == TravelLoadingKind::PushingMotor;
}

// Switches the whole game object, so a button disappears together with its caption. Null is
// ignored.
void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr)
        c->gameObject().SetActive(shown);
}

// A box given by its centre relative to the board's centre (y up), as the dialogs are laid out.
RectTransform& AtCentre(const std::string& name, RectTransform& parent, float cx, float cy, float w,
                        float h, float parentW, float parentH) {
    // Converts a centre with y up to a top-left corner with y down. In a 680 by 355 panel, a 600
    // by 54 box centred at (0, 128) gets left 340 - 300 = 40 and top 177.5 - 128 - 27 = 22.5.
    return PhoneScreen::Box(name, parent, parentW / 2 + cx - w / 2, parentH / 2 - cy - h / 2, w, h);
}

}  // namespace

// Creates the whole window once and returns it inactive. The button callbacks hold the component
// by reference, which works because the buttons hang under the same root object and go with it.
OjekMapWindow& OjekMapWindow::Build(RectTransform& parent) {
    // The shade spans the screen: the HUD dims behind the window and takes no touch while it
    // is open (a shade the size of a bare rectangle left the top row bright and pressable).
    engine::GameObject& root = PhoneScreen::Stretch(ObjectName, parent).gameObject();
    PhoneScreen::Stretch("Fill", root);
    // Added before the pieces are made, because they are stored in its fields and their callbacks
    // capture it.
    auto& self = root.AddComponent<OjekMapWindow>();
    // Above everything else of the HUD (the name over the player's head included), below the
    // settings window and the loading card.
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = SortingOrder;
    root.AddComponent<engine::GraphicRaycaster>();
    // One rounded sprite, drawn from a texture the window holds, is shared by its panels and
    // buttons.
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(self.cornersTexture_);
    auto& shade = root.AddComponent<engine::Image>();
    shade.color = {0.02f, 0.03f, 0.05f, 0.55f};
    FullScreenModalBlocker::Cover(&shade);

    RectTransform& board = PhoneScreen::Centered("Board", root, {0, 0}, {kBoardW, kBoardH});
    auto& back = board.gameObject().AddComponent<engine::Image>();
    back.color = kBoard;
    back.sprite = corners;
    back.type = engine::ImageType::Sliced;
    // Kept so that the carry notice can hide the board without closing the window.
    self.panel_ = &board.gameObject();
    self.title_ = &PhoneScreen::Label("Title", board, "Pilih tujuan", 38, kInk, 40, 20, 640, 56,
                                      engine::TextAnchor::MiddleLeft, true);
    self.subtitle_ = &PhoneScreen::Label("Subtitle", board, "", 22, kSoft, 40, 76, 900, 32,
                                         engine::TextAnchor::MiddleLeft);
    self.money_ = &PhoneScreen::Label("Money", board, "", 28, kChosen, 700, 20, 360, 56,
                                      engine::TextAnchor::MiddleRight, true);
    RectTransform& shut = PhoneScreen::Box("Close Button", board, 1080, 20, 160, 56);
    PhoneScreen::MakeButton(shut, corners, kChoice, [&self] { self.Close(); });
    PhoneScreen::Label("Caption", shut, "Tutup", 28, kInk, 0, 0, 160, 56,
                       engine::TextAnchor::MiddleCenter, true);

    RectTransform& map = PhoneScreen::Box(ObjectName, board, 40, 116, 640, 360);
    auto& picture = map.gameObject().AddComponent<engine::Image>();
    picture.sprite = engine::Resources::Load<engine::Sprite>("ui/travel/CityMap");
    // The map and its pins take no touches; a destination is chosen through the rows beside the
    // map.
    picture.raycastTarget = false;
    RectTransform& hub = PhoneScreen::Box("GamePlay Hub", map, 120, 318, 400, 36);
    auto& chip = hub.gameObject().AddComponent<engine::Image>();
    chip.color = {0.10f, 0.13f, 0.18f, 0.85f};
    chip.sprite = corners;
    chip.type = engine::ImageType::Sliced;
    self.hub_ = &PhoneScreen::Label("Label", hub, "", 18, kInk, 10, 2, 380, 32,
                                    engine::TextAnchor::MiddleCenter, true);

    const auto& targets = OjekTravelUI::OjekTargets();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The entry is used without a check, so each scene in the ojek table must be known to
        // AreaTable.
        const engine::Vec2 at = AreaTable::Find(targets[i].Scene)->mapPin;
        // The map point lies on the pin's middle, 44 units below its top: a place at (300, 200)
        // gets a box from x 278 to 322 and y 156 to 204.
        RectTransform& pin =
            PhoneScreen::Box(targets[i].Name + " Pin", map, at.x - 22, at.y - 44, 44, 48);
        auto& pinImage = pin.gameObject().AddComponent<engine::Image>();
        pinImage.sprite = engine::Resources::Load<engine::Sprite>("ui/travel/Pin");
        pinImage.raycastTarget = false;
        self.pins_.emplace_back(&pinImage);
        PhoneScreen::Label("Pin Label", map, targets[i].Name, 22, kInk, at.x - 90, at.y + 6, 180,
                           30, engine::TextAnchor::MiddleCenter, true);

        // Rows are 70 tall and start 80 apart, at 116, 196, 276 and 356. A fifth would start at
        // 436, on top of the fare line.
        RectTransform& row = PhoneScreen::Box("Destination " + std::to_string(i), board, 710,
                                              116 + 80.0f * static_cast<float>(i), 530, 70);
        // Copied for the callback, so each button keeps its own row number after the loop moves
        // on.
        const int index = static_cast<int>(i);
        engine::Button& button =
            PhoneScreen::MakeButton(row, corners, kChoice, [&self, index] { self.Select(index); });
        // Pins, buttons, row images and availability labels are added once per destination in the
        // same order, so one index addresses all four lists.
        self.choiceButtons_.emplace_back(&button);
        self.choices_.emplace_back(row.gameObject().GetComponent<engine::Image>());
        PhoneScreen::Label("Name", row, targets[i].Name, 28, kInk, 20, 0, 300, 70,
                           engine::TextAnchor::MiddleLeft, true);
        self.availability_.emplace_back(&PhoneScreen::Label(
            "Availability", row, "", 20, kSoft, 300, 0, 210, 70, engine::TextAnchor::MiddleRight));
    }
    self.fare_ = &PhoneScreen::Label("Fare", board, "", 26, kInk, 710, 436, 530, 34,
                                     engine::TextAnchor::MiddleLeft, true);
    self.requirement_ = &PhoneScreen::Label("Requirement", board, "", 20, kSoft, 710, 472, 530, 30,
                                            engine::TextAnchor::MiddleLeft);
    self.estimate_ = &PhoneScreen::Label("Walking Estimate", board, "", 21, kSoft, 710, 506, 530,
                                         84, engine::TextAnchor::UpperLeft);
    self.description_ = &PhoneScreen::Label("Description", board, "", 24, kSoft, 40, 486, 640, 70,
                                            engine::TextAnchor::UpperLeft);
    self.message_ = &PhoneScreen::Label("Message", board, "", 24, kWarn, 40, 560, 640, 40,
                                        engine::TextAnchor::MiddleLeft, true);

    RectTransform& walk = PhoneScreen::Box("Walk Button", board, 120, 620, 500, 70);
    self.walk_ = &PhoneScreen::MakeButton(walk, corners, kChoice, [&self] { self.Walk(); });
    self.walkLabel_ = &PhoneScreen::Label("Caption", walk, "Jalan Kaki - Gratis", 28, kInk, 0, 0,
                                          500, 70, engine::TextAnchor::MiddleCenter, true);
    RectTransform& go = PhoneScreen::Box("Ride Button", board, 660, 620, 500, 70);
    self.ride_ = &PhoneScreen::MakeButton(go, corners, kGo, [&self] { self.Ride(); });
    self.rideLabel_ = &PhoneScreen::Label("Caption", go, "Pilih tujuan", 28, kInk, 0, 0, 500, 70,
                                          engine::TextAnchor::MiddleCenter, true);

    for (std::size_t i = 0; i < WayCaptions.size(); ++i) {
        // Caption i must describe way i, since the button's text comes from WayCaptions and its
        // action from Ways. WayIndex relies on the same order.
        const TravelLoadingKind way = TravelChoiceLayout::Ways[i];
        RectTransform& button = PhoneScreen::Box(WayCaptions[i], board, 0, 0, 260, 54);
        // A press asks with confirmed false, which opens the dialog; the departure itself comes
        // from the dialog's own button.
        PhoneScreen::MakeButton(button, corners, kWay,
                                [&self, way] { self.ChooseWay(way, false); });
        PhoneScreen::Label("Caption", button, WayCaptions[i], 24, kInk, 8, 2, 244, 50,
                           engine::TextAnchor::MiddleCenter, true);
        // Built at the corner and hidden; RefreshChoiceRow gives these buttons their place and
        // width when the choice map opens.
        button.gameObject().SetActive(false);
        self.ways_[i] = &button;
    }

    // The paint popup.
    RectTransform& paint = PhoneScreen::Stretch("Paint Popup", board);
    paint.gameObject().AddComponent<engine::Image>().color = kBackdrop;
    RectTransform& need = PhoneScreen::Centered("Requirement Panel", paint, {0, 0}, {680, 300});
    auto& needBack = need.gameObject().AddComponent<engine::Image>();
    needBack.sprite = corners;
    needBack.type = engine::ImageType::Sliced;
    PhoneScreen::Label("Title", need, "Butuh Cat Silver", 32, kDark, 40, 24, 600, 48,
                       engine::TextAnchor::MiddleCenter, true);
    PhoneScreen::Label("Description", need,
                       "Untuk pergi ke Pusat Kota, kamu harus punya cat silver.\nBeli dulu di "
                       "warung kelontong seharga Rp5.000.\nCat akan masuk ke inventori.",
                       24, kDark, 30, 78, 620, 120, engine::TextAnchor::MiddleCenter);
    RectTransform& ok = PhoneScreen::Box("Close", need, 230, 216, 220, 58);
    PhoneScreen::MakeButton(ok, corners, kWay, [&self] { self.ClosePaintPopup(); });
    PhoneScreen::Label("Caption", ok, "Oke", 26, kInk, 0, 0, 220, 58,
                       engine::TextAnchor::MiddleCenter, true);
    paint.gameObject().SetActive(false);
    self.paintPopup_ = &paint.gameObject();

    // The trip confirmation.
    RectTransform& confirm = PhoneScreen::Stretch(ConfirmationObject, board);
    confirm.gameObject().AddComponent<engine::Image>().color = kBackdrop;
    RectTransform& details =
        PhoneScreen::Centered("Rincian Perjalanan", confirm, {0, 0}, {680, 355});
    auto& detailsBack = details.gameObject().AddComponent<engine::Image>();
    detailsBack.sprite = corners;
    detailsBack.type = engine::ImageType::Sliced;
    self.confirmTitle_ =
        &PhoneScreen::Label("Judul", AtCentre("Judul Box", details, 0, 128, 600, 54, 680, 355), "",
                            34, kDark, 0, 0, 600, 54, engine::TextAnchor::MiddleCenter, true);
    self.confirmDetails_ =
        &PhoneScreen::Label("Rincian", AtCentre("Rincian Box", details, 0, 14, 590, 158, 680, 355),
                            "", 26, kDark, 0, 0, 590, 158, engine::TextAnchor::MiddleCenter);
    RectTransform& dismiss =
        AtCentre("Batal", details, TravelConfirmation::DismissClearX, -116, 260, 58, 680, 355);
    PhoneScreen::MakeButton(dismiss, corners, kWay, [&self] { self.CloseConfirmation(); });
    self.dismissLabel_ = &PhoneScreen::Label("Caption", dismiss, "Batal", 26, kInk, 0, 0, 260, 58,
                                             engine::TextAnchor::MiddleCenter, true);
    // Kept because ShowConfirmation moves this button according to the composed dialog.
    self.dismiss_ = &dismiss;
    RectTransform& depart =
        AtCentre("Berangkat", details, TravelConfirmation::DepartX, -116, 260, 58, 680, 355);
    PhoneScreen::MakeButton(depart, corners, kGo, [&self] {
        // The way is read and the dialog closed before ChooseWay runs. ChooseWay may open the same
        // dialog again with a refusal, and closing it afterwards would hide that reason.
        const TravelLoadingKind way = self.confirmedWay_;
        self.CloseConfirmation();
        self.ChooseWay(way, true);
    });
    PhoneScreen::Label("Caption", depart, "Berangkat", 26, kInk, 0, 0, 260, 58,
                       engine::TextAnchor::MiddleCenter, true);
    self.depart_ = &depart.gameObject();
    confirm.gameObject().SetActive(false);
    self.confirmation_ = &confirm.gameObject();

    // The carry notice, shown instead of the board.
    RectTransform& carry = PhoneScreen::Centered("Barang bawaan", root, {0, 0}, {620, 300});
    carry.gameObject().AddComponent<engine::Image>().color = {1, 1, 1, 1};
    PhoneScreen::Label("Judul", carry, "Simpan Barang Dulu", 32, kDark, 32, 20, 556, 52,
                       engine::TextAnchor::MiddleCenter, true);
    self.carryMessage_ = &PhoneScreen::Label("Pesan", carry, "", 25, kDark, 34, 77, 552, 122,
                                             engine::TextAnchor::MiddleCenter);
    RectTransform& carryOk = PhoneScreen::Box("Oke", carry, 198, 222, 224, 54);
    PhoneScreen::MakeButton(carryOk, corners, kWay, [&self] { self.Close(); });
    PhoneScreen::Label("Caption", carryOk, "Oke", 26, kInk, 0, 0, 224, 54,
                       engine::TextAnchor::MiddleCenter, true);
    carry.gameObject().SetActive(false);
    self.carryNotice_ = &carry.gameObject();

    // The root's active flag is what IsShown reads, so a freshly built window counts as closed.
    root.SetActive(false);
    return self;
}

OjekMapWindow* OjekMapWindow::FindInScene(const engine::Scene* scene) {
    if (scene == nullptr)
        return nullptr;
    // The search asks for inactive objects too, since a closed window is inactive.
    const auto found = scene->FindObjectsOfType<OjekMapWindow>(true);
    return found.empty() ? nullptr : found.front();
}

void OjekMapWindow::Start() {
    // The session is remembered so that OnDestroy takes the window off the same one it was added
    // to, if that still exists.
    session_ = LifeGameSession::FindInScene(gameObject().scene());
    if (LifeGameSession* session = session_.get())
        session->AddModalWindow(this);
}

void OjekMapWindow::OnDestroy() {
    if (LifeGameSession* session = session_.get())
        session->RemoveModalWindow(this);
}

// ---- derived values

LifeGameSession* OjekMapWindow::Session() const {
    // Looked up in the current scene on each call; session_ serves only to register and unregister
    // the modal window.
    return LifeGameSession::FindInScene(gameObject().scene());
}

// Returns null without a scene or a player. Callers treat that as a player without a motor or skip
// the step concerned.
PlayerLocomotion2D* OjekMapWindow::Player() const {
    const engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return nullptr;
    const auto players = scene->FindObjectsOfType<PlayerLocomotion2D>(false);
    return players.empty() ? nullptr : players.front();
}

PlayerControlLock* OjekMapWindow::Controls() const {
    return PlayerControlLock::Find(gameObject().scene());
}

std::string OjekMapWindow::SceneName() const {
    const engine::Scene* scene = gameObject().scene();
    return scene != nullptr ? scene->name() : std::string();
}

// Tells which travel area the player counts as being in, which need not be the loaded scene.
std::string OjekMapWindow::CurrentLocation() const {
    const std::string scene = SceneName();
    // The motorbike-taxi street has no display name of its own but is a place of its own.
    if (scene == areas::Derode || (!scene.empty() && SceneDisplayNames::ForScene(scene) != scene))
        return scene;
    return freeRide_ ? OjekTravelUI::Destination : areas::Outskirts;
}

bool OjekMapWindow::IsCurrent(int index) const {
    const auto& rows = Table(freeRide_);
    // The range test lets callers pass -1, the value for no selection, and get false.
    return index >= 0 && index < static_cast<int>(rows.size()) &&
           rows[static_cast<std::size_t>(index)].Scene == CurrentLocation();
}

// Goes by the loaded scene itself, whereas SupportsWalking goes by CurrentLocation, where an
// unnamed scene stands for the outskirts.
bool OjekMapWindow::OffersOjek() const {
    const AreaFact* area = AreaTable::Find(SceneName());
    return area != nullptr && area->ojekHere;
}

// True when the player travels by his own means: on the choice map, or on a map opened away from a
// base that is not a free ride.
bool OjekMapWindow::HudTravel() const {
    return choiceMap_ || (remote_ && !freeRide_ && !StationVisit());
}

TravelLoadingKind OjekMapWindow::HudTravelKind() const {
    const PlayerLocomotion2D* player = Player();
    // Pushing is tested first, so it wins if both states are reported at once.
    if (player != nullptr && player->IsPushingMotor())
        return TravelLoadingKind::PushingMotor;
    if (player != nullptr && player->IsRidingMotor())
        return TravelLoadingKind::PersonalMotor;
    return TravelLoadingKind::Walking;
}

// Walking is offered on any map for own travel, and otherwise only where the current area has an
// ojek base.
bool OjekMapWindow::SupportsWalking() const {
    const AreaFact* here = AreaTable::Find(CurrentLocation());
    return HudTravel() || (here != nullptr && here->ojekHere);
}

bool OjekMapWindow::BikeInArea() const {
    const LifeGameSession* session = Session();
    if (session == nullptr)
        return false;
    const RentalGameState& state = session->State();
    // A bike counts when he has it with him or when it is parked in the area he is in; one parked
    // elsewhere does not.
    return state.ActiveMotor().has_value() ||
           (state.showroom.IsMotorParked() && state.showroom.parkedMotorScene == CurrentLocation());
}

// Needs a valid index, as the table is read without a range check. Callers test the selection
// first.
bool OjekMapWindow::Blocked(int index) const {
    const LifeGameSession* session = Session();
    // The choice map blocks no row here: ChooseWay explains each refusal in the dialog instead.
    if (choiceMap_ || session == nullptr)
        return false;
    const auto& row = Table(freeRide_)[static_cast<std::size_t>(index)];
    // On the street map a player with a bike can go only to the outskirts, while one on foot is
    // not blocked.
    if (Personal())
        return HudTravelKind() != TravelLoadingKind::Walking && row.Scene != areas::Outskirts;
    const TravelLoadingKind kind = freeRide_ ? freeRideKind_ : TravelLoadingKind::Ojek;
    return !OjekTravelUI::ResidentialRestriction(session->State(), row.Scene, kind).empty();
}

bool OjekMapWindow::HasDerodeOrder() const {
    const LifeGameSession* session = Session();
    return session != nullptr && session->State().ojolOrder.IsActive() &&
           session->State().ojolOrder.Scene() == areas::Derode;
}

// Reads the mode flags, so an opening method must set them before asking.
bool OjekMapWindow::Personal() const {
    return remote_ && !choiceMap_ && !freeRide_ && SceneName() == areas::Derode;
}

// Applies only in the outskirts scene: there a player who still has an active motor may not take
// an ojek.
bool OjekMapWindow::CannotBoardWithMotor() const {
    const PlayerLocomotion2D* player = Player();
    return SceneName() == areas::Outskirts && player != nullptr &&
           player->ActiveMotor().has_value();
}

// A missing session counts as not alive, so departures and openings are refused.
bool OjekMapWindow::Alive() const {
    const LifeGameSession* session = Session();
    return session != nullptr && !session->State().vitals.IsDead();
}

// ---- openings

bool OjekMapWindow::LeavesParkedMotor() const {
    const LifeGameSession* session = Session();
    return SceneName() == "GamePlay" && session != nullptr &&
           session->State().showroom.HasRoadsideMotorIn("GamePlay");
}

// The notice lives in another component, so its state is asked there rather than kept as a flag
// that could fall out of step.
bool OjekMapWindow::NoticeShown() const {
    const RentalDialogueUI* talk = notice_.get();
    return talk != nullptr && talk->OjekNoticeOpen();
}

void OjekMapWindow::EndNotice() {
    if (RentalDialogueUI* talk = notice_.get(); talk != nullptr && talk->OjekNoticeOpen())
        talk->EndOjekNotice();
}

// Entry from an ojek base. The map opens directly, or after the keeper has spoken when a bike is
// involved.
void OjekMapWindow::Open(LocationPoint2D& place, std::function<void()> close) {
    if (Session() == nullptr || Controls() == nullptr || !Alive() || !place.IsOpen() ||
        place.Id() != BaseId)
        return;
    RentalDialogueUI* talk = RentalDialogueUI::FindInScene(gameObject().scene());
    const bool cannotBoard = CannotBoardWithMotor();
    // Without the dialogue there is no way to explain the refusal, so the window stays shut.
    if (talk == nullptr && cannotBoard)
        return;
    // A missing dialogue skips the parked bike warning but never the boarding rule, which was
    // handled just above.
    if (talk == nullptr || (!cannotBoard && !LeavesParkedMotor())) {
        OpenAtBase(place, std::move(close));
        return;
    }
    // The keeper speaks first: a bike of his own still under him, or one left by the road.
    notice_ = talk;
    // The dialogue's callbacks may run after the window is destroyed, so they hold a reference
    // that can turn null.
    const engine::Ref<OjekMapWindow> self(this);
    auto closeNotice = [self, close] {
        if (OjekMapWindow* window = self.get())
            window->EndNotice();
        if (close)
            close();
    };
    if (cannotBoard) {
        // Passes no continue action: with a bike under him the player can only close the notice.
        talk->BeginOjekNotice(place, CannotBoardNotice, closeNotice, nullptr);
        return;
    }
    // The base is held the same way, since it may disappear while the notice is being read.
    const engine::Ref<LocationPoint2D> at(&place);
    talk->BeginOjekNotice(place, LeavesMotorNotice, closeNotice, [self, at, close] {
        OjekMapWindow* window = self.get();
        if (window == nullptr)
            return;
        window->EndNotice();
        LocationPoint2D* base = at.get();
        // The conditions are tested again, because the base may have closed or the player mounted
        // a bike since the notice opened. The visit is then closed instead of the map opening.
        if (base == nullptr || window->CannotBoardWithMotor() || !base->IsOpen()) {
            if (close)
                close();
            return;
        }
        window->OpenAtBase(*base, close);
    });
}

// Sets the mode for a visit at the base, then picks the choice map or the plain ojek board
// according to the scene.
void OjekMapWindow::OpenAtBase(LocationPoint2D& place, std::function<void()> close) {
    close_ = std::move(close);
    freeRide_ = false;
    remote_ = false;
    const std::string scene = SceneName();
    // These two scenes use the choice map even at a base, with the base passed on so that ojek
    // rides can check it.
    if (scene == areas::Outskirts || scene == areas::Residential) {
        if (!IsShown())
            OpenChoiceMap(&place);
        return;
    }
    // Ride and Update use station_ to check that the base is still in range and open.
    station_ = &place;
    Show("Pilih tujuan", "Pilih salah satu dari empat tujuan di peta untuk melihat informasinya.",
         "", "Pilih tujuan");
}

// Opens the map away from a base and returns true only if the map itself opened. Refused while
// controls are locked, time is stopped, the window is already up or a trip is loading.
bool OjekMapWindow::OpenPaidMap() {
    const PlayerControlLock* player = Controls();
    if (Session() == nullptr || player == nullptr || !Alive() || player->IsControlLocked() ||
        engine::Time::timeScale() <= 0.0f || IsShown() || TravelLoadingPanel::IsBusy())
        return false;
    close_ = nullptr;
    freeRide_ = false;
    remote_ = true;
    station_ = nullptr;
    // A street taxi order is finished or cancelled on the street, never ridden away from.
    if (Personal() && HasDerodeOrder())
        return false;
    // The carry notice takes the map's place; false is returned although the window is then on the
    // screen.
    if (ShowCarryNotice())
        return false;
    // Where an ojek works in the area, the player chooses among ways; elsewhere the map offers
    // only his own means of travel.
    if (OffersOjek()) {
        OpenChoiceMap(nullptr);
        return true;
    }
    if (Personal()) {
        const TravelLoadingKind way = HudTravelKind();
        Show("Pilih tujuan",
             way == TravelLoadingKind::PushingMotor ? "Dorong motor menuju Pinggiran Kota."
             : way == TravelLoadingKind::PersonalMotor
                 ? "Dengan motor sendiri, kamu bisa menuju "
                   "Pinggiran Kota."
                 : "Pilih tujuan di peta untuk berjalan kaki.",
             "", "Pilih tujuan");
    } else {
        Show("Pilih tujuan",
             "Pilih tujuan di peta. Untuk naik ojek, buka peta dari pangkalan ojek.", "",
             "Naik Ojek");
    }
    // Openings without a base take the control lock here, and ownsLock_ lets Hide give it back.
    Lock();
    return true;
}

// Opens the free ride home, with fares and targets taken from the free ride table.
bool OjekMapWindow::OpenFreeRide(TravelLoadingKind vehicle) {
    const PlayerControlLock* player = Controls();
    if (Session() == nullptr || player == nullptr || !Alive() || player->IsControlLocked() ||
        IsShown())
        return false;
    close_ = nullptr;
    remote_ = false;
    freeRide_ = true;
    // Only a pickup is kept as asked; any other vehicle becomes the JakLingko kind.
    freeRideKind_ = vehicle == TravelLoadingKind::Pickup ? TravelLoadingKind::Pickup
                                                         : TravelLoadingKind::JakLingko;
    station_ = nullptr;
    Show("Numpang pulang", "Pilih tujuan di peta. Perjalanan ini gratis.", "Ongkos: Gratis (Rp0)",
         "Pilih tujuan");
    Lock();
    return true;
}

// Opens the choice map directly, whether or not the area offers an ojek, under the same conditions
// as the paid map.
bool OjekMapWindow::OpenMotorMap() {
    const PlayerControlLock* player = Controls();
    if (Session() == nullptr || player == nullptr || !Alive() || player->IsControlLocked() ||
        engine::Time::timeScale() <= 0.0f || TravelLoadingPanel::IsBusy() || IsShown())
        return false;
    close_ = nullptr;
    freeRide_ = false;
    remote_ = true;
    station_ = nullptr;
    if (ShowCarryNotice())
        return false;
    OpenChoiceMap(nullptr);
    return true;
}

void OjekMapWindow::OpenChoiceMap(LocationPoint2D* base) {
    // Set before Show, which hides the ride button and colours the pins according to this flag.
    choiceMap_ = true;
    station_ = base;
    Show("Pilih tujuan", "Pilih tujuan di peta.", "", "");
    // Must follow Show, whose FillLabels writes its own subtitle.
    SetText(subtitle_,
            SceneDisplayNames::ForScene(CurrentLocation()) + " \u00b7 Perjalanan sendiri");
    // Only an opening without a base takes the lock here; a base visit passes its place instead.
    if (base == nullptr)
        Lock();
    Refresh();
}

// Resets the window and fills it for the mode already set. Any selection, message or dialog left
// from the last opening is dropped first.
void OjekMapWindow::Show(const char* title, const char* description, const char* fare,
                         const char* ride) {
    travelling_ = false;
    selected_ = -1;
    SetMessage("");
    gameObject().SetActive(true);
    // The carry notice switches the board off, so it is switched on again here.
    if (engine::GameObject* panel = panel_.get())
        panel->SetActive(true);
    ClosePaintPopup();
    CloseConfirmation();
    SetShown(ride_.get(), !choiceMap_);
    for (auto& way : ways_)
        SetShown(way.get(), false);
    // Runs before Refresh, which replaces the residential row's availability with the reason when
    // that row is restricted.
    FillLabels();
    SetText(title_, title);
    SetText(description_, description);
    SetText(fare_, fare);
    SetText(requirement_, "");
    SetText(rideLabel_, ride);
    Tint();
    Refresh();
}

void OjekMapWindow::Lock() {
    if (PlayerControlLock* player = Controls()) {
        player->SetControlsLocked(true);
        // Records that this window took the lock, so Hide does not release one that something else
        // holds.
        ownsLock_ = true;
    }
}

// ---- labels and refresh

void OjekMapWindow::FillLabels() {
    const std::string here = SceneDisplayNames::ForScene(CurrentLocation());
    SetText(subtitle_, here + (freeRide_ ? " \u2022 Numpang pulang gratis"
                                         : " \u2022 pusat perjalanan \u2022 Pilih tujuan di peta"));
    SetText(hub_, here + " \u2022 Kamu di sini");
    const auto& rows = Table(freeRide_);
    // Bounded by both lists, since the labels were built from the ojek table while the rows may
    // come from the free ride one.
    for (std::size_t i = 0; i < rows.size() && i < availability_.size(); ++i) {
        const int index = static_cast<int>(i);
        const bool current = IsCurrent(index);
        SetText(availability_[i], current                 ? "Kamu di sini"
                                  : rows[i].Scene.empty() ? "Segera hadir"
                                                          : "Tersedia");
        if (engine::Text* text = availability_[i].get())
            text->color = current ? Color{0.62f, 0.95f, 0.70f, 1} : kSoft;
        // The current place comes first, so it keeps its own colour even if its row is blocked.
        // The shut colour covers blocked rows and rows without a scene.
        if (engine::Image* pin = i < pins_.size() ? pins_[i].get() : nullptr)
            pin->color = current                                     ? kPinHere
                         : !rows[i].Scene.empty() && !Blocked(index) ? kPinOpen
                                                                     : kPinShut;
    }
}

// Gives the row's state for own travel: the bike's limit first, then the residential rule for
// someone on foot, otherwise available. It reads the ojek table whatever the mode, and needs a
// valid index.
std::string OjekMapWindow::PersonalAvailability(int index) const {
    if (Blocked(index))
        return HudTravelKind() == TravelLoadingKind::PushingMotor ? "Khusus Pinggiran Kota"
                                                                  : "Turun dari motor";
    const LifeGameSession* session = Session();
    const std::string& scene = Table(false)[static_cast<std::size_t>(index)].Scene;
    std::string restriction = session ? OjekTravelUI::ResidentialRestriction(
                                            session->State(), scene, TravelLoadingKind::Walking)
                                      : std::string();
    return restriction.empty() ? std::string("Tersedia") : restriction;
}

// Returns true if the player carries a gas cylinder or groceries, after showing what to put away.
// Without a session or notice panel it returns false and the opening goes on.
bool OjekMapWindow::ShowCarryNotice() {
    const LifeGameSession* session = Session();
    engine::GameObject* notice = carryNotice_.get();
    if (session == nullptr || notice == nullptr)
        return false;
    const RentalGameState& state = session->State();
    const bool cylinder = state.kitchen.cylinderCarried;
    const bool groceries = KontrakanKitchen::HasGroceries(state.inventory);
    if (!cylinder && !groceries)
        return false;
    constexpr const char* kCylinder = "Pasang tabung gas dulu di dapur kontrakan.";
    constexpr const char* kGroceries =
        "Taruh kantong belanjaan di Inventori Kontrakan lewat tombol Simpan Belanjaan.";
    // With both in hand the two instructions are shown on separate lines; otherwise only the one
    // that applies.
    SetText(carryMessage_, cylinder && groceries ? std::string(kCylinder) + "\n" + kGroceries
                           : cylinder            ? kCylinder
                                                 : kGroceries);
    gameObject().SetActive(true);
    // The window must be active for the notice to show, so only the board is hidden. Hide switches
    // it on again.
    if (engine::GameObject* panel = panel_.get())
        panel->SetActive(false);
    notice->SetActive(true);
    Lock();
    return true;
}

bool OjekMapWindow::CarryNoticeShown() const {
    return carryNotice_.get() != nullptr && carryNotice_.get()->activeSelf() && IsShown();
}

void OjekMapWindow::Tint() {
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const int index = static_cast<int>(i);
        if (engine::Image* image = choices_[i].get())
            image->color = index == selected_ ? kChosen : IsCurrent(index) ? kHere : kChoice;
    }
}

void OjekMapWindow::Select(int index) {
    const auto& rows = Table(freeRide_);
    // Blocked comes after the range tests, because it indexes the table without checking.
    if (!IsShown() || travelling_ || PaintPopupShown() || ConfirmationShown() || index < 0 ||
        index >= static_cast<int>(rows.size()) || Blocked(index))
        return;
    const Destination& row = rows[static_cast<std::size_t>(index)];
    const bool current = IsCurrent(index);
    // The current place can be selected: it shows its description, while the departure methods
    // refuse it.
    selected_ = index;
    SetMessage("");
    SetText(title_, row.Name);
    SetText(description_,
            current ? "Kamu sedang berada di " + row.Name + ". Pilih lokasi lain untuk bepergian."
                    : row.Description);
    // The order of cases matters: the current place needs no fare, and a row without a scene has
    // none to quote yet.
    const std::string fare = current             ? "Ongkos: tidak diperlukan"
                             : row.Scene.empty() ? "Ongkos: belum tersedia"
                             : freeRide_         ? "Ongkos: Gratis (Rp0)"
                                                 : "Ongkos: " + LifeGameSession::Rupiah(row.Cost);
    SetText(fare_, fare);
    SetText(rideLabel_, current             ? "Kamu di sini"
                        : row.Scene.empty() ? "Segera hadir"
                        : freeRide_         ? "Numpang ke " + row.Name
                                            : "Naik Ojek - " + LifeGameSession::Rupiah(row.Cost));
    Tint();
    Refresh();
    const LifeGameSession* session = Session();
    // The choice map skips this popup, because ChooseWay states the missing paint in its own
    // dialog.
    if (!choiceMap_ && !current && row.RequiresPaint && session != nullptr &&
        KelontongStock::PaintQuantity(session->State()) == 0)
        ShowPaintPopup();
}

// Recomputes everything that depends on money, paint, selection or mode. Without a session the
// window is left as it stands.
void OjekMapWindow::Refresh() {
    LifeGameSession* session = Session();
    if (session == nullptr)
        return;
    const RentalGameState& state = session->State();
    // Update compares these three with the live values and calls Refresh again only when one has
    // changed.
    lastMoney_ = state.money;
    lastPaint_ = KelontongStock::PaintQuantity(state);
    lastSelected_ = selected_;
    SetText(money_, "Uang kamu: " + LifeGameSession::Rupiah(state.money));
    const auto& rows = Table(freeRide_);

    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only the residential row is locked by a restriction here; the choice map leaves it
        // pressable so the reason can appear in the dialog.
        if (rows[i].Scene != OjekTravelUI::ResidentialScene || choiceMap_)
            continue;
        const TravelLoadingKind kind = freeRide_ ? freeRideKind_ : TravelLoadingKind::Ojek;
        const std::string restriction =
            OjekTravelUI::ResidentialRestriction(state, rows[i].Scene, kind);
        if (engine::Button* button = choiceButtons_[i].get())
            button->SetInteractable(restriction.empty());
        if (!restriction.empty())
            SetText(availability_[i], restriction);
    }

    const Destination* target =
        selected_ >= 0 ? &rows[static_cast<std::size_t>(selected_)] : nullptr;
    // The null test comes first, so Blocked is not called with -1.
    const bool available =
        target != nullptr && !Blocked(selected_) && !target->Scene.empty() && !IsCurrent(selected_);
    if (HudTravel()) {
        SetText(rideLabel_, available ? "Naik Ojek" : "");
        SetText(fare_, available ? "Ongkos: Gratis (Rp0)" : "");
    }
    // Away from a base no ride can be taken: the button would only mislead.
    SetShown(ride_.get(), !HudTravel());
    // available implies a target, and it is tested first, so the fare at the end is read only when
    // a row is selected.
    if (engine::Button* ride = ride_.get())
        ride->SetInteractable(available && !travelling_ && Alive() && !HudTravel() &&
                              !CannotBoardWithMotor() && state.money >= target->Cost);
    const bool paint = target != nullptr && target->RequiresPaint;
    // Ordered from the strongest reason to the weakest: paint is mentioned only for a place that
    // can be reached and is not the current one.
    SetText(requirement_, target == nullptr                             ? ""
                          : IsCurrent(selected_)                        ? "Kamu di sini"
                          : Blocked(selected_) || target->Scene.empty() ? "Segera hadir"
                          : paint ? std::string("Wajib: cat silver \u2022 ") +
                                        (lastPaint_ > 0 ? "Sudah punya" : "Belum punya")
                                  : "Tanpa syarat barang");

    const std::string message = Message();
    // Recognises the shortage message by its opening words, so Refresh replaces or clears only
    // that one and leaves other messages alone.
    const bool shortMessage = message.rfind("Uang kurang", 0) == 0;
    // The message names the missing amount, not the fare: a fare of 10000 with 7000 in hand
    // reports 3000.
    if (available && !HudTravel() && state.money < target->Cost &&
        (message.empty() || shortMessage))
        SetMessage("Uang kurang untuk ojek " + LifeGameSession::Rupiah(target->Cost - state.money) +
                   ".");
    else if (shortMessage)
        SetMessage("");

    // Runs last, because the choice map hides the ride button and clears the fare set above.
    if (choiceMap_)
        RefreshChoiceRow();
    else
        RefreshWalk();
}

// Lays out the row of ways on the choice map and hides the controls of the plain map.
void OjekMapWindow::RefreshChoiceRow() {
    SetText(fare_, "");
    SetShown(ride_.get(), false);
    SetShown(walk_.get(), false);
    SetShown(estimate_.get(), false);
    const bool ojek = OffersOjek();
    // The layout is limited in the residential scene, and also where an ojek works but no bike of
    // his is in the area.
    const bool limited = SceneName() == OjekTravelUI::ResidentialScene || (ojek && !BikeInArea());
    const auto row = TravelChoiceLayout::Layout(ojek, limited);
    for (std::size_t i = 0; i < ways_.size(); ++i) {
        RectTransform* button = ways_[i].get();
        if (button == nullptr)
            continue;
        const auto& p = row[i];
        button->gameObject().SetActive(p.shown);
        // Layout gives each button's centre relative to the board's, while the buttons are placed
        // by their left edge: centre 0 and width 260 give 640 - 130 = 510.
        const float left = kBoardW / 2 + p.x - p.width / 2;
        // 27 is half the button's height of 54. The top is measured downward, so it is negated for
        // the anchored position.
        const float top = kBoardH / 2 - TravelChoiceLayout::Y - 27.0f;
        button->SetAnchoredPosition({left, -top});
        button->SetSizeDelta({p.width, 54.0f});
        const engine::Transform& t = button->gameObject().transform();
        // The first child is taken as the caption, which keeps a margin of 8 on each side as the
        // width changes.
        if (auto* caption = t.childCount() > 0
                                ? t.GetChild(0)->gameObject().GetComponent<RectTransform>()
                                : nullptr)
            caption->SetSizeDelta({p.width - 16.0f, 50.0f});
        if (auto* b = button->gameObject().GetComponent<engine::Button>())
            b->SetInteractable(!travelling_);
    }
    const auto& rows = Table(freeRide_);
    // The prompt replaces the description only once a reachable destination is picked, and not in
    // the outskirts scene.
    if (selected_ >= 0 && !rows[static_cast<std::size_t>(selected_)].Scene.empty() &&
        !IsCurrent(selected_) && !travelling_ && SceneName() != areas::Outskirts)
        SetText(description_, "Pilih cara perjalanan.");
    SetText(requirement_, "");
}

// Updates the button for the player's own way and the estimate of what the trip costs him.
void OjekMapWindow::RefreshWalk() {
    engine::Button* walk = walk_.get();
    if (walk == nullptr)
        return;
    const bool supported = SupportsWalking();
    SetShown(walk, supported);
    SetShown(estimate_.get(), supported);
    // At a base or on a free ride the button means walking; only own travel follows the bike.
    const TravelLoadingKind way = HudTravel() ? HudTravelKind() : TravelLoadingKind::Walking;
    SetText(walkLabel_, way == TravelLoadingKind::PushingMotor    ? "Sambil Dorong Motor"
                        : way == TravelLoadingKind::PersonalMotor ? "Naik Motor Sendiri"
                                                                  : "Jalan Kaki - Gratis");
    const LifeGameSession* session = Session();
    std::optional<RentalGameState> preview;
    std::string error;
    // A trial run on the current state decides whether the trip is possible and supplies the
    // figures for the estimate. Refresh has already returned if there is no session.
    bool passed = WalkingTravel::TryPreview(session->State(), way, preview, error);
    const PlayerLocomotion2D* player = Player();
    // The fuel check comes after the trial so that its reason replaces whatever the trial
    // reported.
    if (way == TravelLoadingKind::PersonalMotor && player != nullptr && !player->CanDriveMotor()) {
        passed = false;
        error = "Bensin habis. Isi bensin atau dorong motor.";
    }
    const auto& rows = Table(freeRide_);
    const bool available = selected_ >= 0 && !Blocked(selected_) &&
                           !rows[static_cast<std::size_t>(selected_)].Scene.empty() &&
                           !IsCurrent(selected_);
    walk->SetInteractable(available && supported && !travelling_ && passed);
    SetText(estimate_, supported ? WalkingTravel::DescribeCost(&session->State(),
                                                               preview ? &*preview : nullptr, way)
                                 : std::string());
    // The reason appears only once a reachable row is picked; before that there is no trip to
    // refuse.
    if (available && supported && !passed)
        SetMessage(error);
}

// ---- departures

bool OjekMapWindow::Ride() {
    LifeGameSession* session = Session();
    const PlayerControlLock* player = Controls();
    if (travelling_ || !IsShown() || session == nullptr || !Alive() || player == nullptr ||
        selected_ < 0 || choiceMap_)
        return false;
    // A paid ride needs the base he opened the map from, with the player still within its range. A
    // free ride has no base.
    if (!freeRide_) {
        const LocationPoint2D* base = station_.get();
        if (base == nullptr || CannotBoardWithMotor() || !base->InRange(player->StandingPosition()))
            return false;
    }
    const Destination& row = Table(freeRide_)[static_cast<std::size_t>(selected_)];
    if (row.Scene.empty() || IsCurrent(selected_))
        return false;
    if (row.RequiresPaint && KelontongStock::PaintQuantity(session->State()) == 0) {
        ShowPaintPopup();
        return false;
    }
    if (session->State().money < row.Cost)
        return false;
    if (!engine::SceneManager::Get().CanLoadScene(row.Scene)) {
        SetMessage(OjekTravelUI::NotAvailable);
        return false;
    }
    // Set before the attempt so that no second departure or close gets in; it stays set on success
    // and is cleared only if the trip fails.
    travelling_ = true;
    if (engine::Button* ride = ride_.get())
        ride->SetInteractable(false);
    std::string error;
    const TravelLoadingKind kind = freeRide_ ? freeRideKind_ : TravelLoadingKind::Ojek;
    if (OjekTravelUI::TryTravel(session, row.Scene, row.Cost, error, kind))
        return true;
    travelling_ = false;
    SetMessage(error);
    Refresh();
    return false;
}

// Departs by the player's own means from the plain map, returning true if the trip started.
bool OjekMapWindow::Walk() {
    // On the choice map walking goes through the confirmation first, so no trip has started yet
    // and false is returned.
    if (choiceMap_) {
        ChooseWay(TravelLoadingKind::Walking, false);
        return false;
    }
    LifeGameSession* session = Session();
    const PlayerLocomotion2D* player = Player();
    if (TravelLoadingPanel::IsBusy() || !SupportsWalking() || travelling_ || !IsShown() ||
        session == nullptr || !Alive() || selected_ < 0 ||
        (StationVisit() && CannotBoardWithMotor()))
        return false;
    const Destination& row = Table(freeRide_)[static_cast<std::size_t>(selected_)];
    if (row.Scene.empty() || IsCurrent(selected_))
        return false;
    const TravelLoadingKind way = HudTravel() ? HudTravelKind() : TravelLoadingKind::Walking;
    RentalGameState& state = session->State();
    // Tested with the actual way, since the residential rule takes the kind of travel into
    // account.
    if (std::string restriction = OjekTravelUI::ResidentialRestriction(state, row.Scene, way);
        !restriction.empty()) {
        SetMessage(restriction);
        Refresh();
        return false;
    }
    if (row.RequiresPaint && KelontongStock::PaintQuantity(state) == 0) {
        ShowPaintPopup();
        return false;
    }
    if (!engine::SceneManager::Get().CanLoadScene(row.Scene)) {
        SetMessage(OjekTravelUI::NotAvailable);
        return false;
    }
    const std::optional<ShowroomMotor> motor = state.ActiveMotor();
    // Taking the bike needs an active motor, and riding it also needs one that can be driven.
    // Pushing has no such need.
    if (OwnBike(way) && (!motor || (way == TravelLoadingKind::PersonalMotor && player != nullptr &&
                                    !player->CanDriveMotor())))
        return false;
    std::optional<RentalGameState> preview;
    std::string error;
    // The cost is worked out on a separate state that is handed to the departure, so a refused
    // trial changes nothing here.
    if (!WalkingTravel::TryPreview(state, way, preview, error)) {
        SetMessage(error);
        return false;
    }
    // The failure callback may run after the window is gone, so it holds a reference that can turn
    // null.
    engine::Ref<OjekMapWindow> self = this;
    travelling_ = true;
    // The motor is passed on only when the bike goes along; on foot the departure gets none.
    const bool started = OjekTravelUI::StartTravelWithVitals(
        session, row.Scene, std::move(*preview), way, OwnBike(way) ? motor : std::nullopt,
        [self](const std::string& text) {
            if (OjekMapWindow* window = self.get()) {
                window->travelling_ = false;
                window->SetMessage(text);
            }
        });
    // A start refused at once clears the flag here; a later failure is reported through the
    // callback.
    if (!started) {
        travelling_ = false;
        Refresh();
    }
    return started;
}

// Works out a trip on foot or with his own bike without changing the live state. Returns false
// with a reason in error. ChooseWay has already checked that the session exists.
bool OjekMapWindow::PreviewOwnTrip(TravelLoadingKind way, std::optional<RentalGameState>& preview,
                                   std::string& error) {
    const RentalGameState& state = Session()->State();
    if (way == TravelLoadingKind::Walking)
        return WalkingTravel::TryPreview(state, way, preview, error);
    // A copy, so mounting the bike below affects only the trial.
    ShowroomAccount bike = state.showroom;
    // Seen from above, a bike anywhere in the area will do and a parked one is mounted in the
    // copy. In a side view an unmounted bike must be near him.
    if (SeenFromAbove(SceneName())) {
        if (!BikeInArea()) {
            error = TravelConfirmation::NoBike;
            return false;
        }
        if (bike.IsMotorParked())
            bike.MountMotor();
    } else if (!state.ActiveMotor()) {
        // A bike he is not on must stand within reach.
        const engine::GameObject& owner = Session()->gameObject();
        const PlayerMotorParking* parking = owner.GetComponent<PlayerMotorParking>();
        if (parking == nullptr || !parking->TryGetNearbyTravelMotor(bike)) {
            error = TravelConfirmation::NoBike;
            return false;
        }
    }
    // Damage stops riding but not pushing, so a damaged bike can still be brought along.
    if (way == TravelLoadingKind::PersonalMotor && bike.MotorDamaged()) {
        error = TravelConfirmation::BikeDamaged;
        return false;
    }
    return WalkingTravel::TryPreview(state, way, preview, error, bike);
}

// Handles a way button and the dialog's depart button through the same checks. With confirmed
// false it opens the dialog with the cost or a refusal; with confirmed true it departs. The checks
// run both times because the state may change while the dialog is open.
void OjekMapWindow::ChooseWay(TravelLoadingKind way, bool confirmed) {
    LifeGameSession* session = Session();
    if (!choiceMap_ || !IsShown() || travelling_ || TravelLoadingPanel::IsBusy() ||
        session == nullptr || !Alive())
        return;
    // An early press still gets an answer: the dialog says that nothing is selected.
    if (selected_ < 0) {
        if (!confirmed)
            ShowConfirmation(way, "", nullptr, TravelConfirmation::NothingSelected);
        return;
    }
    const Destination& row = Table(freeRide_)[static_cast<std::size_t>(selected_)];
    // Opens the same dialog with a reason and no preview, so it carries no cost figures.
    auto refuse = [&](const std::string& reason) {
        ShowConfirmation(way, row.Name, nullptr, reason);
    };
    if (IsCurrent(selected_)) {
        if (!confirmed)
            refuse(TravelConfirmation::AlreadyThere);
        return;
    }
    if (row.Scene.empty() || !engine::SceneManager::Get().CanLoadScene(row.Scene)) {
        if (!confirmed)
            refuse(TravelConfirmation::NotAvailable);
        return;
    }
    // The residential scene cannot be reached with his own bike, ridden or pushed. After
    // confirmation the reason goes to the message line, as the dialog has closed.
    if (OwnBike(way) && row.Scene == OjekTravelUI::ResidentialScene) {
        if (confirmed)
            SetMessage(OjekTravelUI::ResidentialOnFootOrOjek);
        else
            refuse(TravelConfirmation::NoBikeToResidential);
        return;
    }
    const RentalGameState& state = session->State();
    if (row.RequiresPaint && KelontongStock::PaintQuantity(state) == 0) {
        if (confirmed)
            ShowPaintPopup();
        else
            refuse(TravelConfirmation::NeedsPaint);
        return;
    }
    // The ojek branch ends here; the trial of an own trip further down does not apply to it.
    if (way == TravelLoadingKind::Ojek) {
        const LocationPoint2D* base = station_.get();
        const bool topDown = SeenFromAbove(SceneName());
        // In a side view the ojek has to be taken from a base, while a scene seen from above needs
        // none.
        if (!topDown && base == nullptr) {
            refuse(TravelConfirmation::OjekFromBase);
            return;
        }
        const PlayerControlLock* player = Controls();
        // Without a base nothing more is asked. With one, it must be open and in range, and he may
        // not have an active motor in the outskirts.
        const bool allowed =
            base == nullptr || (base->IsOpen() && !CannotBoardWithMotor() &&
                                (player == nullptr || base->InRange(player->StandingPosition())));
        if (!allowed) {
            refuse(TravelConfirmation::OjekBaseClosed);
            return;
        }
        // Unlike the plain board, which disables its button, the choice map names the shortage in
        // the dialog, even after confirmation.
        if (state.money < row.Cost) {
            refuse(TravelConfirmation::OjekShort(row.Cost));
            return;
        }
        if (confirmed)
            ConfirmOjek(selected_);
        else
            ShowConfirmation(way, row.Name, nullptr, "");
        return;
    }
    std::optional<RentalGameState> preview;
    std::string error;
    if (!PreviewOwnTrip(way, preview, error)) {
        if (confirmed)
            SetMessage(error);
        else
            refuse(error);
        return;
    }
    // The first pass ends with the trial's figures in the dialog; the second pass makes a fresh
    // trial before leaving.
    if (!confirmed) {
        ShowConfirmation(way, row.Name, &*preview, "");
        return;
    }
    // Further changes go into the trial state, which becomes the game's state only through the
    // departure.
    RentalGameState copy = std::move(*preview);
    std::optional<ShowroomMotor> motor;
    if (OwnBike(way)) {
        // Read from the trial state rather than the live one, because a parked bike may have been
        // mounted only there.
        motor = copy.ActiveMotor();
    } else if (copy.ActiveMotor()) {
        // The bike stays where he leaves it.
        if (SceneName() == OjekTravelUI::Destination) {
            copy.showroom.LeaveCityCenterMotor(state.gameSeconds,
                                               OjekTravelUI::CityCenterMotorParking);
        } else {
            const PlayerLocomotion2D* walker = Player();
            const PlayerControlLock* player = Controls();
            const engine::SpriteRenderer* sprite = walker ? walker->Visual() : nullptr;
            copy.showroom.ParkMotor(CurrentLocation(),
                                    player ? player->StandingPosition() : engine::Vec2{},
                                    sprite != nullptr && sprite->flipX(), false);
        }
    }
    engine::Ref<OjekMapWindow> self = this;
    travelling_ = true;
    const bool started = OjekTravelUI::StartTravelWithVitals(
        session, row.Scene, std::move(copy), way, motor, [self](const std::string& text) {
            // On a late failure the flag is cleared before Refresh, which would otherwise leave
            // the way buttons disabled.
            if (OjekMapWindow* window = self.get()) {
                window->travelling_ = false;
                window->SetMessage(text);
                window->Refresh();
            }
        });
    if (!started) {
        travelling_ = false;
        Refresh();
    }
}

// Departs by ojek from the choice map. ChooseWay has already checked the session, the index, the
// base and the money.
void OjekMapWindow::ConfirmOjek(int index) {
    LifeGameSession* session = Session();
    const Destination& row = Table(freeRide_)[static_cast<std::size_t>(index)];
    // Parking and fare are applied to a copy, so a start that is refused leaves the live money and
    // bike as they were here.
    RentalGameState copy = session->State().Copy();
    // The ojek carries only the player, so an active bike is parked where he stands before he
    // leaves.
    if (copy.ActiveMotor()) {
        // Seen from above too, the bike stays where his body stands.
        const PlayerControlLock* player = Controls();
        copy.showroom.ParkMotor(CurrentLocation(),
                                player ? player->StandingPosition() : engine::Vec2{}, false, false);
    }
    // Cannot go below zero, since ChooseWay refused any fare larger than the money in hand.
    copy.money -= row.Cost;
    engine::Ref<OjekMapWindow> self = this;
    travelling_ = true;
    const bool started = OjekTravelUI::StartTravelWithVitals(
        session, row.Scene, std::move(copy), TravelLoadingKind::Ojek, std::nullopt,
        [self](const std::string& text) {
            if (OjekMapWindow* window = self.get()) {
                window->travelling_ = false;
                window->SetMessage(text);
                window->Refresh();
            }
        });
    if (!started) {
        travelling_ = false;
        Refresh();
    }
}

// ---- dialogs

void OjekMapWindow::ShowConfirmation(TravelLoadingKind way, const std::string& destination,
                                     const RentalGameState* preview, const std::string& reason) {
    engine::GameObject* dialog = confirmation_.get();
    const LifeGameSession* session = Session();
    if (dialog == nullptr || session == nullptr)
        return;
    // Remembered for the depart button, which carries no way of its own.
    confirmedWay_ = way;
    TravelConfirmation::Trip trip;
    trip.way = way;
    trip.destination = destination;
    trip.blockedReason = reason;
    // A refusal or an ojek ride passes no preview, so bike name and cost keep their defaults.
    if (preview != nullptr) {
        if (const auto bike = preview->ActiveMotor())
            trip.bikeName = ShowroomAccount::Name(*bike);
        trip.cost = WalkingTravel::DescribeCost(&session->State(), preview, way);
    }
    trip.here = SceneDisplayNames::ForScene(CurrentLocation());
    trip.bikeHere = BikeInArea();
    // Guarded because the dialog also opens with nothing selected, when there is no row to take a
    // fare from.
    if (selected_ >= 0)
        trip.fare = Table(freeRide_)[static_cast<std::size_t>(selected_)].Cost;
    const TravelConfirmation::Dialog text = TravelConfirmation::Compose(trip);
    SetText(confirmTitle_, text.title);
    SetText(confirmDetails_, text.details);
    SetText(dismissLabel_, text.dismiss);
    if (engine::GameObject* depart = depart_.get())
        depart->SetActive(text.departShown);
    // 340 is half the panel's width and 130 half the button's: an offset of 0 puts the left edge
    // at 210, which centres the button. The height is kept.
    if (RectTransform* dismiss = dismiss_.get())
        dismiss->SetAnchoredPosition(
            {340.0f + text.dismissX - 130.0f, dismiss->anchoredPosition().y});
    // Moved behind its siblings in the list, so it is drawn over the rest of the board.
    dialog->transform().SetAsLastSibling();
    dialog->SetActive(true);
}

void OjekMapWindow::CloseConfirmation() {
    if (engine::GameObject* dialog = confirmation_.get())
        dialog->SetActive(false);
}

void OjekMapWindow::ShowPaintPopup() {
    // Raised like the confirmation, so whichever of the two opened last lies on top.
    if (engine::GameObject* popup = paintPopup_.get()) {
        popup->transform().SetAsLastSibling();
        popup->SetActive(true);
    }
}

void OjekMapWindow::ClosePaintPopup() {
    if (engine::GameObject* popup = paintPopup_.get())
        popup->SetActive(false);
}

// A dialog's own flag can stay set inside a closed window, so the window must be shown as well.
// The paint popup is tested the same way.
bool OjekMapWindow::ConfirmationShown() const {
    return confirmation_.get() != nullptr && confirmation_.get()->activeSelf() && IsShown();
}

bool OjekMapWindow::PaintPopupShown() const {
    return paintPopup_.get() != nullptr && paintPopup_.get()->activeSelf() && IsShown();
}

// ---- closing

void OjekMapWindow::Close() {
    // A departure in progress cannot be closed away; Update clears the flag first when the base
    // shuts.
    if (travelling_ || !IsShown())
        return;
    // At a base the visit's callback takes over the closing; without one the window hides itself.
    if (StationVisit() && close_)
        close_();
    else
        Hide();
}

bool OjekMapWindow::IsShown() const {
    // The keeper's notice counts as shown although the window object is still inactive, so the
    // other openings are refused while he speaks.
    return gameObject().activeSelf() || NoticeShown();
}

bool OjekMapWindow::BlocksClose() const {
    // The frame test makes one Escape press do one thing: the press that closed a dialog does not
    // also close the window in the same frame.
    return travelling_ || ConfirmationShown() || PaintPopupShown() ||
           escapeFrame_ == engine::Time::frameCount();
}

// Closes the window from whatever state it is in and returns what the opening took: the board, the
// ride button and the control lock.
void OjekMapWindow::Hide() {
    EndNotice();
    // The board is switched back on before the window hides, so the next opening does not start
    // with it missing.
    if (engine::GameObject* notice = carryNotice_.get(); notice && notice->activeSelf()) {
        notice->SetActive(false);
        if (engine::GameObject* panel = panel_.get())
            panel->SetActive(true);
    }
    CloseConfirmation();
    ClosePaintPopup();
    // The choice map hid the ride button and showed the ways; both are reversed, and the flag
    // cleared, for the next plain opening.
    if (choiceMap_) {
        SetShown(ride_.get(), true);
        for (auto& way : ways_)
            SetShown(way.get(), false);
        choiceMap_ = false;
    }
    gameObject().SetActive(false);
    station_ = nullptr;
    // Only a lock taken by Lock is released, and ownsLock_ is cleared even if the control
    // component is gone.
    if (ownsLock_) {
        if (PlayerControlLock* player = Controls())
            player->SetControlsLocked(false);
        ownsLock_ = false;
    }
}

void OjekMapWindow::Update() {
    if (!IsShown())
        return;
    // While the carry notice is up, Escape is the only input handled here; the board's checks do
    // not run.
    if (CarryNoticeShown()) {
        if (engine::Input::Main().GetKeyDown(engine::Key::Escape))
            Close();
        return;
    }
    if (const LocationPoint2D* base = station_.get(); base != nullptr && !base->IsOpen()) {
        // The base closed while its map was open.
        travelling_ = false;
        Close();
        return;
    }
    if (const LifeGameSession* session = Session()) {
        if (session->State().money != lastMoney_ ||
            KelontongStock::PaintQuantity(session->State()) != lastPaint_ ||
            selected_ != lastSelected_)
            Refresh();
    }
    // Also skips a press already used this frame to close a dialog.
    if (!engine::Input::Main().GetKeyDown(engine::Key::Escape) ||
        escapeFrame_ == engine::Time::frameCount())
        return;
    // Escape closes one layer at a time. The frame is noted before a dialog is closed, so
    // BlocksClose still holds for the rest of that frame.
    switch (TravelChoiceLayout::OnEscape(ConfirmationShown(), PaintPopupShown(), false)) {
        case TravelChoiceLayout::EscapeCloses::Confirmation:
            escapeFrame_ = engine::Time::frameCount();
            CloseConfirmation();
            break;
        case TravelChoiceLayout::EscapeCloses::PaintPopup:
            escapeFrame_ = engine::Time::frameCount();
            ClosePaintPopup();
            break;
        default:
            Close();
            break;
    }
}

// ---- texts

void OjekMapWindow::SetMessage(const std::string& text) {
    SetText(message_, text);
}

// A label that was not built or has been destroyed is skipped, so callers need no checks of their
// own.
void OjekMapWindow::SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get())
        t->text = value;
}

// A missing label reads as empty text, which Refresh then treats as having no message.
std::string OjekMapWindow::TextOf(const engine::Ref<engine::Text>& text) {
    return text.get() != nullptr ? text.get()->text : std::string();
}

// Refresh reads the message back from the label itself, so no separate copy can differ from what
// is shown.
std::string OjekMapWindow::Message() const {
    return TextOf(message_);
}
std::string OjekMapWindow::Description() const {
    return TextOf(description_);
}
std::string OjekMapWindow::Title() const {
    return TextOf(title_);
}
std::string OjekMapWindow::FareLine() const {
    return TextOf(fare_);
}
std::string OjekMapWindow::Estimate() const {
    return TextOf(estimate_);
}
std::string OjekMapWindow::RideCaption() const {
    return TextOf(rideLabel_);
}
std::string OjekMapWindow::ConfirmationTitle() const {
    return TextOf(confirmTitle_);
}
std::string OjekMapWindow::ConfirmationDetails() const {
    return TextOf(confirmDetails_);
}

std::string OjekMapWindow::Availability(int index) const {
    // An index outside the list gives an empty string, so -1 may be passed.
    return index >= 0 && index < static_cast<int>(availability_.size())
               ? TextOf(availability_[static_cast<std::size_t>(index)])
               : std::string();
}

namespace {
// Finds the slot of a way in the fixed order. A way not in the list falls back to slot 0, so
// callers should pass only listed ways.
std::size_t WayIndex(TravelLoadingKind way) {
    for (std::size_t i = 0; i < TravelChoiceLayout::Ways.size(); ++i)
        if (TravelChoiceLayout::Ways[i] == way)
            return i;
    return 0;
}
}  // namespace

bool OjekMapWindow::WayShown(TravelLoadingKind way) const {
    const RectTransform* button = ways_[WayIndex(way)].get();
    // Tells whether the button itself is switched on; the window around it may still be closed.
    return button != nullptr && button->gameObject().activeSelf();
}

float OjekMapWindow::WayX(TravelLoadingKind way) const {
    const RectTransform* button = ways_[WayIndex(way)].get();
    // Undoes the placing in RefreshChoiceRow: a left edge of 510 and a width of 260 give 510 + 130
    // - 640 = 0, the board's centre. A missing button gives 0 as well.
    return button ? button->anchoredPosition().x + button->sizeDelta().x / 2 - kBoardW / 2 : 0.0f;
}

float OjekMapWindow::WayWidth(TravelLoadingKind way) const {
    const RectTransform* button = ways_[WayIndex(way)].get();
    return button ? button->sizeDelta().x : 0.0f;
}

}  // namespace kv
