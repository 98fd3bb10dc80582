#include "game/room/landlady/LandladyPlaceWindow.h"

#include "engine/core/Scene.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {

void LandladyPlaceWindow::Open(LocationPoint2D& place, std::function<void()> close) {
    RentalDialogueUI* panel = panel_.get();
    close_ = std::move(close);
    if (panel == nullptr) {
        if (close_)
            close_();
        return;
    }
    // The dispatcher holds the player for its windows; her talk holds him itself.
    if (LocationInteraction2D* places = LocationInteraction2D::FindInScene(gameObject().scene()))
        places->LetPlayerGo();
    panel->Begin(place);
    shown_ = panel->RentalOpen();
    if (!shown_ && close_)
        close_();
}

bool LandladyPlaceWindow::IsShown() const {
    const RentalDialogueUI* panel = panel_.get();
    return shown_ && panel != nullptr && panel->RentalOpen();
}

void LandladyPlaceWindow::Hide() {
    const bool wasShown = IsShown();
    shown_ = false;
    if (wasShown)
        panel_->Close();
}

void LandladyPlaceWindow::Update() {
    // Her talk ended on its own (the last line, the evening): the place closes with it.
    if (shown_ && !IsShown()) {
        shown_ = false;
        if (std::function<void()> close = close_)
            close();
    }
}

}  // namespace kv
