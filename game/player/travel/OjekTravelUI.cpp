/*
 * Starts trips between scenes and undoes them when they fail to load. The two destination lists
 * are derived from the area table, one for paid rides and one for free rides. A trip first changes
 * and saves the session's state, then fills the arrival slot from that state, and lastly starts
 * the loading panel with a callback that reverses the first two steps. That order matters: the
 * slot must hold the state as it is after payment, and the callback needs values copied before the
 * change. Entering the rental room follows the same path without altering the state.
 */
#include "game/player/travel/OjekTravelUI.h"

#include <memory>
#include <utility>

#include "engine/core/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/core/session/TravelArrivalSlot.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {

namespace {

const engine::BootRegistrar kReset(engine::BootPhase::AtRegistration, "OjekTravelUI",
                                   [] { OjekTravelUI::ResetArrival(); });

// Gives an empty string when the session's object is in no scene, so comparisons with a real scene
// name simply fail.
std::string SceneOf(const LifeGameSession& session) {
    const engine::Scene* scene = session.gameObject().scene();
    return scene != nullptr ? scene->name() : std::string();
}

}  // namespace

// A destination with a scene takes its display name from that scene, and `name` counts only when
// the scene is empty. Name must stay declared before Scene in the class, because members
// initialise in declaration order and Scene moves the string that Name reads.
OjekTravelUI::TravelDestination::TravelDestination(std::string name, std::string scene,
                                                   std::string info, std::int32_t cost, bool paint)
    : Name(scene.empty() ? std::move(name) : SceneDisplayNames::ForScene(scene)),
      Scene(std::move(scene)),
      Description(SceneDisplayNames::ReplaceLegacyNames(info)),
      Cost(cost),
      RequiresPaint(paint) {}

namespace {

using Destination = OjekTravelUI::TravelDestination;

// The map's nth destination: the nth area with a caption for the ride, in the areas' order.
Destination DestinationAt(bool freeRide, std::size_t n) {
    for (const AreaFact& area : AreaTable::All()) {
        const std::string_view caption = freeRide ? area.freeRideCaption : area.ojekCaption;
        // Areas without a caption are skipped before `n` is touched, so only captioned ones count.
        // With n = 1 the first captioned area lowers n to 0 and is passed over, and the second is
        // returned.
        if (caption.empty() || n-- > 0)
            continue;
        return Destination(std::string(area.shown), std::string(area.id), std::string(caption),
                           freeRide ? 0 : OjekTravelUI::Fare, !freeRide && area.ojekNeedsPaint);
    }
    // Reached when the table has fewer captioned areas than the index asks for; the entry is blank
    // and free.
    return Destination("", "", "", 0, false);
}

template <std::size_t... N>
std::array<Destination, sizeof...(N)> Destinations(bool freeRide, std::index_sequence<N...>) {
    return {DestinationAt(freeRide, N)...};
}

}  // namespace

const std::array<OjekTravelUI::TravelDestination, OjekTravelUI::DestinationCount>&
OjekTravelUI::OjekTargets() {
    // Built on the first call and kept from then on, so later calls return the same array.
    static const auto targets = Destinations(false, std::make_index_sequence<DestinationCount>());
    return targets;
}

const std::array<OjekTravelUI::TravelDestination, OjekTravelUI::DestinationCount>&
OjekTravelUI::FreeRideTargets() {
    static const auto targets = Destinations(true, std::make_index_sequence<DestinationCount>());
    return targets;
}

// An empty result means the trip is allowed. The active motorbike is tested before the mode, so
// even an ojek ride or a walk is refused while he has one.
std::string OjekTravelUI::ResidentialRestriction(const RentalGameState& state,
                                                 std::string_view scene, TravelLoadingKind mode) {
    if (scene != ResidentialScene)
        return {};
    if (state.ActiveMotor())
        return ParkBeforeResidential;
    if (mode == TravelLoadingKind::Ojek || mode == TravelLoadingKind::Walking)
        return {};
    return ResidentialOnFootOrOjek;
}

bool OjekTravelUI::TryTravel(LifeGameSession* session, const std::string& scene, std::int32_t cost,
                             std::string& error, TravelLoadingKind loading,
                             std::optional<ShowroomMotor> personalMotor) {
    error.clear();
    if (TravelLoadingPanel::IsBusy()) {
        error = TripBusy;
        return false;
    }
    if (session != nullptr && SceneOf(*session) == scene) {
        error = AlreadyHere;
        return false;
    }
    // A negative cost is refused because subtracting it would add money. A missing session and a
    // dead player get the same text as too little money.
    if (session == nullptr || session->State().vitals.IsDead() || cost < 0 ||
        session->State().money < cost) {
        error = NotEnoughMoney;
        return false;
    }
    RentalGameState& state = session->State();
    if (std::string refusal = ResidentialRestriction(state, scene, loading); !refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    if (!engine::SceneManager::Get().CanLoadScene(scene)) {
        error = NotAvailable;
        return false;
    }

    // Copied before the departure runs, since that action may change the showroom and the
    // roll-back needs the earlier one.
    const ShowroomAccount bike = state.showroom;
    const bool freeRide =
        loading == TravelLoadingKind::JakLingko || loading == TravelLoadingKind::Pickup;
    // Inside these member functions `Destination` is the class's scene constant, not the type
    // alias above.
    const bool leavesBike = freeRide && SceneOf(*session) == Destination;
    const LifeActionResult departed = session->Run(
        LifeAction::RollBack(
            [cost, leavesBike](RentalGameState& s) {
                if (leavesBike)
                    s.showroom.LeaveCityCenterMotor(s.gameSeconds, CityCenterMotorParking);
                s.money -= cost;
                return true;
            },
            NotSaved)
            .SavedAs(scene));
    if (!departed.Done()) {
        error = departed.text;
        return false;
    }
    TravelArrivalSlot::Fill(session->State(), scene);

    engine::Ref<LifeGameSession> owner = session;
    // The card may call the roll-back long after this returns; the flag outlives both.
    auto refundSaved = std::make_shared<bool>(true);
    // The fare is added back rather than the old balance restored: with a cost of 10000, 25000
    // becomes 15000 and then 25000 again, and money changed in between is kept. The showroom is
    // overwritten with the copy.
    auto rollBack = [owner, cost, bike, refundSaved]() {
        TravelArrivalSlot::Reset();
        LifeGameSession* live = owner.get();
        if (live == nullptr)
            return;
        // The fare comes back whatever the disk says; the save only follows it.
        *refundSaved = live->Run(LifeAction::Plain([cost, bike](RentalGameState& s) {
                               s.money += cost;
                               s.showroom = bike;
                               return true;
                           }))
                           .saved;
    };
    if (!TravelLoadingPanel::TryStart(scene, loading, rollBack, personalMotor)) {
        rollBack();
        error = *refundSaved ? FareRefunded : FareRefundedNotSaved;
        return false;
    }
    if (cost > 0)
        GameplaySfx::Play("MoneyOut", 1.0f, 0.15f);
    GameplaySfx::Play("Ride", 1.0f, 1.0f);
    return true;
}

// Takes a finished state instead of a cost: `preview` replaces the whole record, so the caller
// must have worked out and checked the trip beforehand. A null session returns false without a
// message.
bool OjekTravelUI::StartTravelWithVitals(LifeGameSession* session, const std::string& scene,
                                         RentalGameState preview, TravelLoadingKind kind,
                                         std::optional<ShowroomMotor> motor,
                                         std::function<void(const std::string&)> message) {
    if (session == nullptr)
        return false;
    const bool ownBike =
        kind == TravelLoadingKind::PersonalMotor || kind == TravelLoadingKind::PushingMotor;
    // The bike is parked in the preview, before the save, so the saved record already has it
    // standing at the destination.
    if (scene == Destination && ownBike && motor)
        preview.showroom.ParkMotor(Destination, CityCenterMotorParking, false, false);
    RentalGameState previous = session->State();
    if (!session
             ->Run(LifeAction::Replace(std::move(preview), LifeAction::Saving::RollBack, NotSaved)
                       .SavedAs(scene))
             .Done()) {
        if (message)
            message(NotSaved);
        return false;
    }
    TravelArrivalSlot::Fill(session->State(), scene);

    engine::Ref<LifeGameSession> owner = session;
    // Unlike the fare refund in TryTravel, this puts back the entire earlier record, so changes
    // made since departure are dropped too.
    auto rollBack = [owner, previous = std::move(previous), message]() {
        TravelArrivalSlot::Reset();
        LifeGameSession* live = owner.get();
        if (live == nullptr)
            return;
        // The old record comes back whatever the disk says; the save only follows it.
        const bool saved =
            live->Run(LifeAction::Replace(previous, LifeAction::Saving::Plain)).saved;
        if (message)
            message(saved ? StateRestored : RestoredNotSaved);
    };
    if (!TravelLoadingPanel::TryStart(scene, kind, rollBack, motor)) {
        rollBack();
        return false;
    }
    return true;
}

// Saves before loading and gives up if that fails. An early refusal returns false without calling
// `failed`; the callback handed to the panel calls it only while the session still exists.
bool OjekTravelUI::TryLoadRentalRoom(LifeGameSession* session, const std::string& destination,
                                     std::function<void()> failed) {
    if (session == nullptr || TravelLoadingPanel::IsBusy() || !session->TrySave())
        return false;
    TravelArrivalSlot::Fill(session->State(), destination);
    engine::Ref<LifeGameSession> owner = session;
    auto roomFailed = [owner, failed]() {
        TravelArrivalSlot::Reset();
        if (owner.get() != nullptr && failed)
            failed();
    };
    if (!TravelLoadingPanel::TryStart(destination, TravelLoadingKind::RentalRoom, roomFailed)) {
        TravelArrivalSlot::Reset();
        return false;
    }
    return true;
}

std::optional<RentalGameState> OjekTravelUI::TakeArrivalState(std::string_view scene) {
    return TravelArrivalSlot::Take(scene);
}

void OjekTravelUI::ResetArrival() {
    TravelArrivalSlot::Reset();
}

}  // namespace kv
