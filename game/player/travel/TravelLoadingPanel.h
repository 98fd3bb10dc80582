#pragma once
// TravelLoadingPanel: the full-screen card of every trip between scenes. It fades in over the
// running scene, names the destination and the way of travel with a small moving picture,
// loads the target scene in the background, shows itself for at least 1.4 s, lets the scene
// activate, waits (at most 5 s) for its life controller to take the record, and fades out.
// The clock stands still for the whole trip (time scale 0); the card runs on real time.
//
// While a trip card exists IsBusy is true and much of the game refuses actions. The same card
// without its picture covers every scene loaded directly (not by a trip) until that scene's
// life controller is ready; that cover never makes IsBusy true.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/player/travel/TravelLoadingKind.h"
#include "game/shops/ShowroomMotor.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Routine;
class Scene;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class TravelCardTraveller;
struct CardSeat;

class TravelLoadingPanel : public engine::Component {
public:
    static constexpr float FadeSeconds = 0.35f;
    static constexpr float MinimumTravelSeconds = 1.4f;
    static constexpr float ArrivalInitializationTimeout = 5.0f;
    static constexpr const char* ObjectName = "Travel Loading Panel";

    // Starts a trip card; false with nothing changed while a trip or its advert runs, for a scene
    // that cannot be loaded, or for an own-motorbike way without a model. `failed` runs once if the
    // load cannot start after the card has started.
    static bool TryStart(const std::string& scene, TravelLoadingKind kind,
                         std::function<void()> failed,
                         std::optional<ShowroomMotor> personalMotor = std::nullopt);
    // Fades the cover in over the scene being left for a load asked for outside a trip (the main
    // menu's), so the frames while the next scene's pictures decode show the change under way.
    // The cover goes with the scene it lies on.
    static void CoverDeparture();
    static bool IsBusy() { return current_.get() != nullptr; }
    static TravelLoadingPanel* Current() { return current_.get(); }
    // The mode line of the card for a way of travel.
    static std::string ModeLine(TravelLoadingKind kind, std::optional<ShowroomMotor> motor);
    // The fade's eased value at `elapsed` seconds of a fade from `from` to `to`.
    static float FadeAt(float from, float to, float elapsed);
    // Clears the trip and installs the direct-arrival cover on scene loads (once).
    static void ResetStatics();

    TravelLoadingKind Kind() const { return kind_; }
    const std::string& Phase() const { return phase_; }
    float Opacity() const;
    bool IsCover() const { return cover_; }
    const engine::SpritePtr& CurrentSprite() const;
    // The player himself on the card; null where the card shows its drawn traveller.
    const TravelCardTraveller* Traveller() const { return traveller_.get(); }
    std::string DestinationText() const;
    std::string ModeText() const;
    std::string StatusText() const;
    // Gives back the time scale if this card still owes it.
    void RestoreTime();

    void Update() override;
    void OnDestroy() override;

private:
    static engine::GameObject& Build(bool cover);
    static void CoverDirectArrival(engine::Scene& scene);
    static engine::Routine Trip(TravelLoadingPanel* self, std::string scene,
                                std::function<void()> failed);
    static engine::Routine Cover(TravelLoadingPanel* self);
    static engine::Routine Fade(TravelLoadingPanel* self, float from, float to);
    static engine::Routine WaitForArrival(TravelLoadingPanel* self);
    void ShowCover();
    void SetStatus(const char* text);
    void Animate(float t);
    void ShowPlayerWalking();
    void ShowPlayerSeated(const CardSeat& seat, const char* bike, const char* driver);

    static inline engine::Ref<TravelLoadingPanel> current_;

    TravelLoadingKind kind_ = TravelLoadingKind::Ojek;
    std::string phase_ = "Initializing";
    float began_ = 0.0f;
    bool ownsPause_ = false;
    bool cover_ = false;
    std::vector<engine::SpritePtr> frames_;
    engine::SpritePtr picture_;
    engine::Ref<engine::CanvasGroup> fade_;
    engine::Ref<engine::RectTransform> card_;
    engine::Ref<engine::Image> illustration_;
    engine::Ref<TravelCardTraveller> traveller_;
    engine::Ref<engine::RectTransform> progress_;
    engine::Ref<engine::Text> destination_;
    engine::Ref<engine::Text> modeLabel_;
    engine::Ref<engine::Text> status_;
    std::vector<engine::Ref<engine::RectTransform>> roadMarks_;
    engine::Vec2 visualRest_;
};

}  // namespace kv
