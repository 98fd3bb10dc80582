// Pak Ujang's workshop window joins the place dispatcher of whichever street has his place
// ("BengkelMotor"), and the street's soundscape hears its bubbles, pump and turning gears.

#include <string>

#include "engine/core/Scene.h"
#include "game/core/hud/GameplaySoundscape.h"
#include "game/motorbike_work/WorkshopAccount.h"
#include "game/motorbike_work/workshop/WorkshopUI.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/scenes/Areas.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

using Frame = GameplaySoundscape::WorkshopFrame;

bool HasWorkshop(const engine::Scene& scene) {
    for (const LocationPoint2D* point : scene.FindObjectsOfType<LocationPoint2D>(false)) {
        if (point->Id() == WorkshopAccount::LocationId)
            return true;
    }
    return false;
}

// Translates the window's sound state into the soundscape's own frame type. No sound state gives
// an empty result rather than a default frame.
std::optional<Frame> Heard(const WorkshopUI& ui) {
    const std::optional<WorkshopUI::SoundFrame> sound = ui.Sound();
    if (!sound)
        return std::nullopt;
    Frame frame;
    frame.canPlay = sound->canPlay;
    frame.animating = sound->animating;
    // Finding the leak wins over pumping: with both flags set the stage is FindLeak, and with
    // neither it is Other.
    frame.stage = sound->findLeak ? GameplaySoundscape::WorkshopStage::FindLeak
                  : sound->pump   ? GameplaySoundscape::WorkshopStage::Pump
                                  : GameplaySoundscape::WorkshopStage::Other;
    frame.leakVisible = sound->leakVisible;
    frame.pumpStopped = sound->pumpStopped;
    frame.canArrangeEngine = sound->canArrangeEngine;
    frame.turningGears = sound->turningGears;
    frame.jammed = sound->jammed;
    return frame;
}

void BuildWorkshop(engine::Scene& scene) {
    LocationInteraction2D* dispatcher = nullptr;
    // Only the first dispatcher found is used.
    for (LocationInteraction2D* found : scene.FindObjectsOfType<LocationInteraction2D>(true)) {
        dispatcher = found;
        break;
    }
    // Checked before the install, so a street without the place gets no window. Only points that
    // exist when this part runs count.
    if (dispatcher == nullptr || !HasWorkshop(scene))
        return;
    WorkshopUI& ui = WorkshopUI::Install(dispatcher);
    dispatcher->AddWindow(&ui, &ui);
    // The sound callback can outlive the window, so it holds a Ref and tests it on each call
    // instead of keeping a raw pointer.
    engine::Ref<WorkshopUI> window(&ui);
    for (GameplaySoundscape* sounds : scene.FindObjectsOfType<GameplaySoundscape>(true)) {
        // The state is read anew at each call, not captured at build time. Once the window is gone
        // the source returns nothing.
        sounds->workshopSource = [window]() -> std::optional<Frame> {
            const WorkshopUI* shown = window.get();
            return shown ? Heard(*shown) : std::nullopt;
        };
    }
}

struct Registration {
    Registration() {
        // Areas are not filtered here; BuildWorkshop decides per scene when it runs.
        for (const Area& area : Areas::All())
            SceneRegistry::AddPart(area.id, "Street Places: workshop", BuildWorkshop);
    }
};

// Constructed during static initialisation, so the parts are in the registry before RegisterScenes
// hands the scenes to the engine.
const Registration kRegistration;

}  // namespace
}  // namespace kv
