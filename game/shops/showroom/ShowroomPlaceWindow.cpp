/*
 * Joins the dealer's place to the shop window. Open remembers the place and starts the greeting
 * when the scene has a RentalDialogueUI; the greeting's callbacks then either close the place or
 * go on to OpenShop. place_ ties the steps together: the greeting callback, the open check and the
 * parking search all read it later, so it must be set before anything else. The shop window itself
 * knows nothing of the scene and reaches back through the callbacks that Ensure gives it.
 */
#include "game/shops/showroom/ShowroomPlaceWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/parking/PlayerMotorParking.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/shops/showroom/ShowroomMotorIcons.h"

namespace kv {

ShowroomPlaceWindow& ShowroomPlaceWindow::Install(LocationInteraction2D& dispatcher) {
    auto& window = dispatcher.gameObject().AddComponent<ShowroomPlaceWindow>();
    window.dispatcher_ = &dispatcher;
    dispatcher.AddWindow(&window, &window);
    return window;
}

// Builds the shop window on first use and returns the same one afterwards. The callbacks capture
// `this` without a check, which holds because ui_ is owned by this component and reset in
// OnDestroy.
ShowroomShopUI& ShowroomPlaceWindow::Ensure() {
    if (!ui_) {
        ui_ = std::make_unique<ShowroomShopUI>(LifeGameSession::FindInScene(gameObject().scene()));
        ui_->parking = [this] { return ParkingSpot(); };
        // Asks the place anew each time, because the ShopPlace passed in OpenShop carries only the
        // open state of that moment.
        ui_->placeOpen = [this] {
            const LocationPoint2D* place = place_.get();
            return place != nullptr && place->IsOpen();
        };
        ui_->onSaved = [this] {
            LocationInteraction2D* dispatcher = dispatcher_.get();
            if (PlayerLocomotion2D* player = dispatcher ? dispatcher->Player() : nullptr)
                player->StopPushingMotor();
        };
    }
    return *ui_;
}

void ShowroomPlaceWindow::Open(LocationPoint2D& place, std::function<void()> close) {
    place_ = &place;
    RentalDialogueUI* talk = RentalDialogueUI::FindInScene(gameObject().scene());
    if (talk == nullptr) {
        OpenShop(place, std::move(close));
        return;
    }
    talk_ = talk;
    // The conversation may call back after this component is gone, so its callbacks hold a Ref and
    // test it instead of capturing `this`.
    const engine::Ref<ShowroomPlaceWindow> self(this);
    talk->BeginShowroom(
        place,
        [self, close] {
            if (ShowroomPlaceWindow* window = self.get())
                window->EndGreeting();
            if (close)
                close();
        },
        [self, close] {
            // With the window gone there is nothing to open, so this callback stops here; the one
            // above still calls `close`.
            ShowroomPlaceWindow* window = self.get();
            if (window == nullptr)
                return;
            window->EndGreeting();
            if (LocationPoint2D* at = window->place_.get())
                window->OpenShop(*at, close);
        });
}

// The greeting counts as shown too, so this can be true before ui_ has been built.
bool ShowroomPlaceWindow::IsShown() const {
    const RentalDialogueUI* talk = talk_.get();
    return (ui_ && ui_->IsOpen()) || (talk != nullptr && talk->ShowroomOpen());
}

// Ends the conversation only while it is the showroom's, so calling this with no greeting running
// does nothing.
void ShowroomPlaceWindow::EndGreeting() {
    if (RentalDialogueUI* talk = talk_.get(); talk != nullptr && talk->ShowroomOpen())
        talk->EndShowroom();
}

void ShowroomPlaceWindow::OpenShop(LocationPoint2D& place, std::function<void()> close) {
    ShowroomShopUI& ui = Ensure();
    ui.onClose = std::move(close);
    // The catalogue shows the dealer's own pictures when the scene gives some.
    auto* icons = place.gameObject().GetComponent<ShowroomMotorIcons>();
    // The default pictures are added to the place's object once; later visits find that component
    // and load nothing again.
    if (icons == nullptr) {
        icons = &place.gameObject().AddComponent<ShowroomMotorIcons>();
        icons->ConfigureDefault();
    }
    ui.Open(ShopPlace{place.Id(), place.DisplayName(), place.KeeperName(), false, place.IsOpen()},
            icons);
}

void ShowroomPlaceWindow::Hide() {
    EndGreeting();
    if (ui_)
        ui_->Hide();
}

// Looks up the session and its parking component at each call and gives no spot when either, or
// the place, is absent. The search starts from the place's own x and y in the current scene.
std::optional<ShowroomAccount::ShowroomParking> ShowroomPlaceWindow::ParkingSpot() const {
    const LocationPoint2D* place = place_.get();
    LifeGameSession* session = LifeGameSession::FindInScene(gameObject().scene());
    if (place == nullptr || session == nullptr)
        return std::nullopt;
    const auto* parking = session->gameObject().GetComponent<PlayerMotorParking>();
    if (parking == nullptr)
        return std::nullopt;
    const engine::Vec3 at = place->transform().position();
    const PlayerMotorParking::Delivery spot =
        parking->ShowroomParking(gameObject().scene()->name(), {at.x, at.y});
    return ShowroomAccount::ShowroomParking{spot.scene, spot.spot, spot.facingLeft};
}

void ShowroomPlaceWindow::OnDestroy() {
    // The window's canvas is a root object of the scene and goes with it.
    ui_.reset();
}

}  // namespace kv
