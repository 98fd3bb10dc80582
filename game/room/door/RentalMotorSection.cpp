/*
 * Turns the rental record and the pop-up's current state into what the motorbike row should show,
 * without changing either. Compute settles whether the list is open first, since the buttons,
 * description and status depend on it, and calls StatusText when it is closed. RowCentres then
 * spaces however many buttons are visible.
 */
#include "game/room/door/RentalMotorSection.h"

namespace kv {

std::string RentalMotorSection::StatusText(const RentalGameState& state, bool doorOpen,
                                           const std::string& feedback) {
    const int stored = state.showroom.StoredMotorCount();
    std::string text;
    if (stored > 0 || doorOpen)
        text = "Tersimpan: " + std::to_string(stored) + " motor (maks. " +
               std::to_string(Capacity) + ")";
    auto line = [&text](const std::string& part) {
        if (part.empty())
            return;
        if (!text.empty())
            text += "\n";
        text += part;
    };
    // Empty parts add no line break, so with the door shut and nothing stored the text starts with
    // the held motorbike or the feedback.
    line(state.HeldMotorStatus());
    line(feedback);
    return text;
}

RentalMotorSection RentalMotorSection::Compute(const RentalGameState& state,
                                               const RentalMotorSectionInput& in) {
    RentalMotorSection s;
    const ShowroomAccount& showroom = state.showroom;
    const int stored = showroom.StoredMotorCount();
    const bool full = showroom.RentalStorageFull();
    s.canStore = in.doorOpen && !full && (in.activeMotor || in.parkedAtDoor);
    // A request to open the list is not enough: it falls back to closed once the last motorbike is
    // gone, the door shuts or the sleep form shows.
    s.choosing = in.listOpen && stored > 0 && in.doorOpen && !in.formShown;
    s.descriptionShown = !s.choosing;
    s.storeShown = s.canStore && !in.formShown && !s.choosing;
    // Stays visible behind a shut door, though unusable, so he still sees that something is
    // stored.
    s.takeShown = stored > 0 && !in.formShown;
    s.takeUsable = in.doorOpen;
    s.takeLabel = s.choosing ? BackLabel : TakeLabel;
    // Unlike storing, a swap does not ask for a free place.
    s.swapShown = !s.choosing && stored > 0 && !in.formShown && in.doorOpen && in.activeMotor;
    if (s.choosing) {
        for (const ShowroomMotor model : ShowroomAccount::Catalog) {
            const int count = showroom.StoredAtRental(model);
            if (count <= 0)
                continue;
            s.models.push_back({model,
                                ShowroomAccount::Name(model) + "  \u00D7" + std::to_string(count),
                                !(in.swapping && !in.activeMotor)});
        }
        s.status = in.activeMotor ? (in.swapping ? SwapHint : TakeHint) : "";
    } else {
        std::string feedback = in.feedback;
        // Feedback from the last action takes precedence over the storage-full notice.
        if (feedback.empty() && full && in.doorOpen)
            feedback = StorageFull;
        s.status = StatusText(state, in.doorOpen, feedback);
    }
    s.statusShown = !in.formShown && !s.status.empty();
    return s;
}

std::vector<float> RentalMotorSection::RowCentres(int shown) {
    std::vector<float> xs;
    // Three buttons land at 21, 185 and 349, two at 103 and 267, one at 185; zero gives an empty
    // list.
    for (int i = 0; i < shown; ++i)
        xs.push_back(185.0f + 164.0f * (static_cast<float>(i) - (shown - 1) * 0.5f));
    return xs;
}

}  // namespace kv
