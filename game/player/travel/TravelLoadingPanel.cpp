/*
 * Shows the full-screen card or plain cover that hides a scene change, and drives the change
 * itself. TryStart builds a card that survives the load, pauses the session and starts Trip, which
 * fades in, waits for the ad step, loads the scene, waits for the new session, places the player
 * and fades out. Scenes entered without a trip get a plain cover through the scene-loaded hook,
 * and CoverDeparture fades one in before leaving. Update animates the card for as long as it is
 * visible.
 */
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/player/travel/TravelArrivalSpot.h"
#include "game/player/travel/TravelCardTraveller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/session/SceneDisplayNames.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/online/GameplayTransitionAds.h"
#include "game/player/looks/CharacterModels.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {

namespace {

constexpr engine::Color kCardColor{0.10f, 0.14f, 0.20f, 1.0f};
constexpr engine::Color kRoadColor{0.22f, 0.24f, 0.28f, 1.0f};
constexpr engine::Color kMarkColor{0.95f, 0.86f, 0.45f, 1.0f};
constexpr engine::Color kAccent{0.98f, 0.72f, 0.22f, 1.0f};
constexpr engine::Color kInk{0.96f, 0.97f, 0.98f, 1.0f};
constexpr engine::Color kSoftInk{0.72f, 0.78f, 0.86f, 1.0f};
constexpr int kRoadMarks = 8;
constexpr float kRoadY = -190.0f;  // the road's middle on the card

// The token is meaningful only while g_hooked is true; ResetStatics uses the pair to replace its
// subscription.
engine::EventToken g_sceneHook{};
bool g_hooked = false;

const engine::BootRegistrar kReset(engine::BootPhase::AtRegistration, "TravelLoadingPanel",
                                   [] { TravelLoadingPanel::ResetStatics(); });
// The scene manager exists from here on: the direct-arrival cover hooks its loads.
const engine::BootRegistrar kCover(engine::BootPhase::BeforeFirstScene, "TravelLoadingPanel",
                                   [] { TravelLoadingPanel::ResetStatics(); });

float Now() {
    // Unscaled time keeps the fades, the minimum duration and the timeout running even if the
    // game's time is slowed or stopped during the trip.
    return engine::Time::unscaledTime();
}

engine::SpritePtr Picture(const char* name) {
    return engine::Resources::Load<engine::Sprite>(std::string("world/travel/") + name);
}

}  // namespace

// The two own-bike lines need a motor to read properly; TryStart refuses those ways without one.
// The room trip has no line because its card is hidden.
std::string TravelLoadingPanel::ModeLine(TravelLoadingKind kind,
                                         std::optional<ShowroomMotor> motor) {
    const std::string model = motor ? ShowroomAccount::Name(*motor) : std::string();
    switch (kind) {
        case TravelLoadingKind::Ojek:
            return "Naik ojek";
        case TravelLoadingKind::Walking:
            return "Jalan kaki \u2022 10 km";
        case TravelLoadingKind::JakLingko:
            return "Menumpang JakLingko";
        case TravelLoadingKind::Pickup:
            return "Menumpang pickup";
        case TravelLoadingKind::Area:
            return "Pindah area";
        case TravelLoadingKind::PersonalMotor:
            return model + " \u2022 Motor sendiri";
        case TravelLoadingKind::PushingMotor:
            return "Dorong " + model + " | 10 km";
        case TravelLoadingKind::RentalRoom:
            return std::string();
    }
    // Reached only by a value outside the enum's named ways.
    return std::string();
}

float TravelLoadingPanel::FadeAt(float from, float to, float elapsed) {
    const float x = std::clamp(elapsed / FadeSeconds, 0.0f, 1.0f);
    // Smoothstep eases both ends of the fade: a quarter of the way through it gives 3 * 0.0625 - 2
    // * 0.015625 = 0.156, and halfway exactly 0.5. The clamp above holds the end value once the
    // time is over.
    const float s = 3.0f * x * x - 2.0f * x * x * x;
    return from + (to - from) * s;
}

void TravelLoadingPanel::ResetStatics() {
    current_ = nullptr;
    // At the earlier boot phase there may be no engine yet; then the panel reference is cleared
    // and the hook is left for a later call.
    if (engine::Engine::Current() == nullptr)
        return;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // The old subscription goes first, so repeated resets leave one hook and a load does not get
    // two covers.
    if (g_hooked)
        scenes.UnsubscribeSceneLoaded(g_sceneHook);
    g_sceneHook = scenes.SubscribeSceneLoaded([](engine::Scene& scene, engine::LoadSceneMode mode) {
        // An additive load leaves the running scene in place, so there is no arrival to hide.
        if (mode == engine::LoadSceneMode::Single)
            CoverDirectArrival(scene);
    });
    g_hooked = true;
}

// Creates the whole hierarchy and fills the component's references, but starts nothing: the caller
// sets the texts, decides how long the object lives and starts a routine. The high sorting order
// puts it over canvases with lower ones, and the raycast target on the full-screen fill catches
// touches meant for what lies beneath.
engine::GameObject& TravelLoadingPanel::Build(bool cover) {
    engine::GameObject& root = engine::GameObject::Create(ObjectName);
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 30000;
    root.AddComponent<engine::CanvasScaler>();
    auto& self = root.AddComponent<TravelLoadingPanel>();
    self.cover_ = cover;
    self.fade_ = &root.AddComponent<engine::CanvasGroup>();
    PhoneScreen::Fill(PhoneScreen::Stretch("Cover", root), {0.02f, 0.03f, 0.05f, 1.0f})
        .raycastTarget = true;

    engine::RectTransform& card = PhoneScreen::Centered("Card", root, {}, {1000, 740});
    PhoneScreen::Fill(card, kCardColor);
    self.card_ = &card;
    engine::RectTransform& road = PhoneScreen::Centered("Road", card, {0, kRoadY}, {1000, 60});
    PhoneScreen::Fill(road, kRoadColor);
    // The marks all start at the same point; Animate spreads them out on its first run.
    for (int i = 0; i < kRoadMarks; ++i) {
        engine::RectTransform& mark =
            PhoneScreen::Centered("Road Mark " + std::to_string(i), card, {0, kRoadY}, {60, 8});
        PhoneScreen::Fill(mark, kMarkColor);
        self.roadMarks_.emplace_back(&mark);
    }
    engine::RectTransform& picture =
        PhoneScreen::Centered("Illustration", card, {0, 20}, {650, 330});
    auto& image = PhoneScreen::Fill(picture, engine::Color::White());
    image.preserveAspect = true;
    self.illustration_ = &image;
    // The resting point that Animate sways around; code that moves the picture for good must
    // change this too.
    self.visualRest_ = picture.anchoredPosition();

    self.destination_ = &PhoneScreen::Label("Destination", card, "", 54, kInk, 60, 40, 880, 80,
                                            engine::TextAnchor::MiddleCenter, true);
    self.modeLabel_ = &PhoneScreen::Label("Mode", card, "", 36, kAccent, 60, 120, 880, 56);
    self.status_ = &PhoneScreen::Label("Status", card, "", 30, kSoftInk, 60, 590, 880, 48);
    engine::RectTransform& bar = PhoneScreen::Box("Progress Track", card, 150, 660, 700, 18);
    PhoneScreen::Fill(bar, {0.25f, 0.29f, 0.36f, 1.0f});
    engine::RectTransform& fill = PhoneScreen::Box("Progress", bar, 0, 0, 0, 18);
    PhoneScreen::Fill(fill, kAccent);
    self.progress_ = &fill;
    return root;
}

// False means nothing was built or paused and `failed` was not called, so the caller has to undo
// its own changes. After true, `failed` is called later if the load cannot start.
bool TravelLoadingPanel::TryStart(const std::string& scene, TravelLoadingKind kind,
                                  std::function<void()> failed,
                                  std::optional<ShowroomMotor> personalMotor) {
    if (IsBusy() || GameplayTransitionAds::IsWaiting() ||
        !engine::SceneManager::Get().CanLoadScene(scene))
        return false;
    const bool ownBike =
        kind == TravelLoadingKind::PersonalMotor || kind == TravelLoadingKind::PushingMotor;
    if (ownBike && !personalMotor)
        return false;

    engine::GameObject& root = Build(false);
    TravelLoadingPanel& self = *root.GetComponent<TravelLoadingPanel>();
    // The card's routine carries on through the scene change, so its object must not be unloaded
    // with the old scene.
    engine::DontDestroyOnLoad(root);
    current_ = &self;
    self.kind_ = kind;
    self.began_ = Now();
    self.destination_.get()->text = "Menuju " + SceneDisplayNames::ForScene(scene);
    self.modeLabel_.get()->text = ModeLine(kind, personalMotor);
    switch (kind) {
        case TravelLoadingKind::Walking:
            // The middle picture is used twice, giving the order 0, 1, 2, 1 and a walk that swings
            // back without a jump; at ten frames a second one round takes 0.4 seconds.
            self.frames_ = {Picture("CardWalking_0"), Picture("CardWalking_1"),
                            Picture("CardWalking_2"), Picture("CardWalking_1")};
            self.picture_ = self.frames_.front();
            // Sized for the drawn frames first; ShowPlayerWalking enlarges it only when the model
            // can be used.
            self.illustration_.get()->rectTransform()->SetSizeDelta({300, 330});
            self.ShowPlayerWalking();
            break;
        case TravelLoadingKind::JakLingko:
            self.picture_ = Picture("CardBus");
            break;
        case TravelLoadingKind::Pickup:
            self.picture_ = Picture("CardPickup");
            break;
        case TravelLoadingKind::PersonalMotor:
            // The picture with a drawn rider is the fallback; ShowPlayerSeated swaps it for the
            // bare bike if the model works.
            self.picture_ = Picture("CardOwnBike");
            self.ShowPlayerSeated(TravelCardTraveller::OwnBikeSeat, "CardOwnBikeEmpty", nullptr);
            break;
        case TravelLoadingKind::PushingMotor:
            self.picture_ = Picture("CardPushBike");
            self.ShowPlayerSeated(TravelCardTraveller::PushSeat, "CardPushBikeEmpty", nullptr);
            break;
        // Covers the ojek, the plain area change and the room trip; the last hides its card as
        // soon as Trip starts.
        default:
            self.picture_ = Picture("CardOjek");
            self.ShowPlayerSeated(TravelCardTraveller::PillionSeat, "CardOjekBike",
                                  "CardOjekDriver");
            break;
    }
    // Assigned after the switch because the seated setup may have replaced picture_.
    self.illustration_.get()->sprite = self.picture_;

    // Records that this panel holds a pause, so that RestoreTime releases it once; covers do not
    // set it.
    self.ownsPause_ = true;
    LifeGameSession::Pause(&self);
    self.fade_.get()->alpha = 0.0f;
    self.progress_.get()->SetSizeDelta({0, 18});
    self.StartRoutine(Trip(&self, scene, std::move(failed)));
    return true;
}

void TravelLoadingPanel::CoverDirectArrival(engine::Scene& scene) {
    // A running trip already hides its own arrival, and a scene without a life session, such as a
    // menu, has nothing to wait for.
    if (IsBusy() || LifeGameSession::FindInScene(&scene) == nullptr)
        return;
    engine::GameObject& root = Build(true);
    // The cover belongs to the scene it hides, so it goes away with that scene if another load
    // follows.
    if (root.scene() != &scene)
        engine::SceneManager::Get().MoveToScene(root, scene);
    TravelLoadingPanel& self = *root.GetComponent<TravelLoadingPanel>();
    self.began_ = Now();
    self.ShowCover();
    self.StartRoutine(Cover(&self));
}

// Fades to the plain cover and leaves it there: nothing here fades it out, pauses the game or
// keeps it across a load.
void TravelLoadingPanel::CoverDeparture() {
    if (IsBusy())
        return;
    TravelLoadingPanel& self = *Build(true).GetComponent<TravelLoadingPanel>();
    self.began_ = Now();
    self.ShowCover();
    // ShowCover has just set another phase and full opacity; the phase is corrected here, and Fade
    // starts the opacity again from 0.
    self.phase_ = "FadeIn";
    self.StartRoutine(Fade(&self, 0.0f, 1.0f));
}

// Turns the panel into an opaque, plain screen. Hiding the card also stops the animation, since
// Update returns while the card is inactive.
void TravelLoadingPanel::ShowCover() {
    phase_ = "Initializing";
    if (engine::CanvasGroup* fade = fade_.get())
        fade->alpha = 1.0f;
    if (engine::RectTransform* card = card_.get())
        card->gameObject().SetActive(false);
}

void TravelLoadingPanel::SetStatus(const char* text) {
    if (engine::Text* status = status_.get())
        status->text = text;
}

float TravelLoadingPanel::Opacity() const {
    const engine::CanvasGroup* fade = fade_.get();
    return fade != nullptr ? fade->alpha : 0.0f;
}

const engine::SpritePtr& TravelLoadingPanel::CurrentSprite() const {
    // The result is a reference, so the empty case needs an object that outlives the call.
    static const engine::SpritePtr none;
    const engine::Image* image = illustration_.get();
    return image != nullptr ? image->sprite : none;
}

std::string TravelLoadingPanel::DestinationText() const {
    return destination_.get() ? destination_.get()->text : std::string();
}
std::string TravelLoadingPanel::ModeText() const {
    return modeLabel_.get() ? modeLabel_.get()->text : std::string();
}
std::string TravelLoadingPanel::StatusText() const {
    return status_.get() ? status_.get()->text : std::string();
}

// The end values are set outright, so the result is exact however long the last frame took; FadeAt
// supplies the steps between.
engine::Routine TravelLoadingPanel::Fade(TravelLoadingPanel* self, float from, float to) {
    const float start = Now();
    self->fade_.get()->alpha = from;
    while (Now() - start < FadeSeconds) {
        co_await engine::NextFrame();
        self->fade_.get()->alpha = FadeAt(from, to, Now() - start);
    }
    self->fade_.get()->alpha = to;
}

// Waits until the new scene's session reports that its arrival is initialized, then sets the
// player down for a trip. It returns at once when no session is found in the active scene.
engine::Routine TravelLoadingPanel::WaitForArrival(TravelLoadingPanel* self) {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    engine::Scene* active = scenes.activeScene();
    LifeGameSession* session = nullptr;
    for (std::size_t i = 0; i < scenes.sceneCount() && session == nullptr; ++i)
        session = LifeGameSession::FindInScene(scenes.GetSceneAt(i));
    // During a scene change the search can find a session outside the active scene; waiting on
    // that one would say nothing about the destination.
    if (session != nullptr && session->gameObject().scene() != active)
        session = nullptr;
    if (session == nullptr)
        co_return;
    // Held as a reference that empties if the session is destroyed during the wait, which then
    // ends instead of reading a dead object.
    engine::Ref<LifeGameSession> life = session;
    const float start = Now();
    bool timedOut = false;
    co_await engine::WaitUntil([&] {
        if (life.get() == nullptr || life.get()->ArrivalInitialized())
            return true;
        timedOut = Now() - start >= ArrivalInitializationTimeout;
        return timedOut;
    });
    if (timedOut)
        engine::Log::Warning("Inisialisasi scene tujuan melewati batas waktu.", life.get());
    // Placed after initialization, so the spot is applied to a finished scene. A timeout skips it,
    // and a plain cover leaves the position alone because no trip brought the player here.
    if (!timedOut && life.get() != nullptr && !self->cover_)
        TravelArrivalSpot::Place(*life.get(), self->kind_);
}

// Runs the trip from fade-in to the panel's own destruction. The scene name and callback are taken
// by value because the routine goes on after TryStart has returned.
engine::Routine TravelLoadingPanel::Trip(TravelLoadingPanel* self, std::string scene,
                                         std::function<void()> failed) {
    // The room trip shows no card; Fade below brings in the plain cover from 0.
    if (self->kind_ == TravelLoadingKind::RentalRoom)
        self->ShowCover();
    self->phase_ = "FadeIn";
    self->SetStatus("Menyiapkan perjalanan\u2026");
    co_await Fade(self, 0.0f, 1.0f);

    self->phase_ = "Interstitial";
    self->SetStatus("Menyiapkan lokasi tujuan\u2026");
    co_await engine::NextFrame();
    // The name is held in a local first: a temporary inside the awaited call does not live
    // through the suspension with this compiler.
    const engine::Scene* leaving = engine::SceneManager::Get().activeScene();
    std::string source = leaving != nullptr ? leaving->name() : std::string();
    co_await GameplayTransitionAds::BeforeLoading(std::move(source), scene);

    self->phase_ = "Loading";
    self->SetStatus("Dalam perjalanan\u2026");
    std::shared_ptr<engine::AsyncOperation> load;
    try {
        load = engine::SceneManager::Get().LoadSceneAsync(scene);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Lokasi tujuan gagal dimuat: ") + e.what());
    }
    // An exception and an empty result are handled alike. The callback runs while the screen is
    // still covered and the pause held, so the record is put back before play goes on.
    if (!load) {
        if (failed)
            failed();
        self->SetStatus("Perjalanan dibatalkan.");
    } else {
        // Holds the loaded scene back, so that it does not appear before the card has been shown
        // for its minimum time.
        load->SetAllowSceneActivation(false);
        const float minimum =
            self->kind_ == TravelLoadingKind::RentalRoom ? 0.0f : MinimumTravelSeconds;
        // Both conditions must be met: the load ready at 0.9 and the minimum time over. The time
        // counts from began_, so the fade and the ad step are part of it; the room trip has no
        // minimum.
        while (load->progress() < 0.9f || Now() - self->began_ < minimum) {
            // Stretches 0 to 0.9 over the whole bar: a progress of 0.45 gives 0.5, a fill 350 of
            // 700 wide.
            const float shown = std::clamp(load->progress() / 0.9f, 0.0f, 1.0f);
            self->progress_.get()->SetSizeDelta({700.0f * shown, 18});
            co_await engine::NextFrame();
        }
        self->progress_.get()->SetSizeDelta({700, 18});
        // The card goes before activation, so the scenes change behind a plain opaque screen.
        self->ShowCover();
        load->SetAllowSceneActivation(true);
        while (!load->isDone())
            co_await engine::NextFrame();
        // A destination that could not be built sends the player to the menu instead.
        if (!load->failed())
            co_await WaitForArrival(self);
        // One more frame lets the placed player and the snapped camera settle before the cover
        // thins out.
        co_await engine::NextFrame();
    }
    self->phase_ = "FadeOut";
    co_await Fade(self, 1.0f, 0.0f);
    // Released after the fade, so the game does not run on while the player cannot fully see it.
    self->RestoreTime();
    // The shared reference may have been cleared or taken by another panel meanwhile; only this
    // panel's own entry is removed.
    if (current_.get() == self)
        current_ = nullptr;
    engine::Destroy(&self->gameObject());
}

// The short form for a direct arrival: it holds no pause and is not the current trip, so after
// waiting and fading it just removes itself.
engine::Routine TravelLoadingPanel::Cover(TravelLoadingPanel* self) {
    co_await WaitForArrival(self);
    co_await engine::NextFrame();
    self->phase_ = "FadeOut";
    co_await Fade(self, 1.0f, 0.0f);
    engine::Destroy(&self->gameObject());
}

void TravelLoadingPanel::RestoreTime() {
    // Called at the end of Trip and again from OnDestroy; the flag makes the second call do
    // nothing.
    if (!ownsPause_)
        return;
    ownsPause_ = false;
    LifeGameSession::Resume(this);
}

// The player's own model walks on the card; the drawn frames stand in until its first picture
// and wherever the model cannot be had.
void TravelLoadingPanel::ShowPlayerWalking() {
    auto& traveller = gameObject().AddComponent<TravelCardTraveller>();
    if (!traveller.Configure(CharacterModels::Load(CharacterModels::Player), illustration_.get())) {
        // Without the model the component is removed and traveller_ stays empty, so Animate keeps
        // playing the drawn frames.
        engine::Destroy(&traveller);
        return;
    }
    traveller_ = &traveller;
    // His feet on the card's road, as they are on the street.
    engine::RectTransform& picture = *illustration_.get()->rectTransform();
    picture.SetSizeDelta({330, 330});
    // Puts the picture's lower edge 18 above the road's middle: -190 + 18 + half of 330 = -7.
    // Stored as the resting point, since Animate would otherwise pull the picture back to its old
    // height.
    visualRest_ = {visualRest_.x, kRoadY + 18.0f + 165.0f};
    picture.SetAnchoredPosition(visualRest_);
}

// On a bike he sits on its picture in his own look, behind the driver of an ojek: the bike is
// drawn bare under him and the driver over him. The drawn riders stay wherever the model
// cannot be had.
void TravelLoadingPanel::ShowPlayerSeated(const CardSeat& seat, const char* bike,
                                          const char* driver) {
    engine::Image* illustration = illustration_.get();
    engine::RectTransform& under = *illustration->rectTransform();
    const float side = TravelCardTraveller::SeatedPictureSize;
    // A child of the bike picture, so he sways and tilts with it. Its 400-unit side must match the
    // size the seated camera was framed for, or his hips and hands would miss the bike.
    engine::RectTransform& rider = PhoneScreen::Centered("Traveller", under, {}, {side, side});
    engine::Image& riderImage = PhoneScreen::Fill(rider, engine::Color::White());
    riderImage.preserveAspect = true;
    auto& traveller = gameObject().AddComponent<TravelCardTraveller>();
    if (!traveller.ConfigureSeated(CharacterModels::Load(CharacterModels::Player), &riderImage,
                                   seat)) {
        engine::Destroy(&traveller);
        // The rider's image is still a blank white square at this point, so it has to go along
        // with the component.
        engine::Destroy(&rider.gameObject());
        return;
    }
    traveller_ = &traveller;
    // Only stored here; TryStart puts it on the illustration after this call.
    picture_ = Picture(bike);
    if (driver != nullptr) {
        // Created after the rider so that it is drawn over him, and at the bike picture's size so
        // the two drawings line up.
        engine::RectTransform& front =
            PhoneScreen::Centered("Driver", under, {}, under.sizeDelta());
        engine::Image& driverImage = PhoneScreen::Fill(front, engine::Color::White());
        driverImage.sprite = Picture(driver);
        driverImage.preserveAspect = true;
    }
}

void TravelLoadingPanel::Animate(float t) {
    if (TravelCardTraveller* traveller = traveller_.get()) {
        traveller->Pose(t);
        // Once the model's picture is up, the drawn frames are dropped; otherwise the next step
        // would overwrite it with them.
        if (traveller->Shows())
            frames_.clear();
    }
    if (!frames_.empty()) {
        // Ten frames a second, repeated: at t = 0.25 the index is 2, the third picture.
        const auto i = static_cast<std::size_t>(std::floor(10.0f * t)) % frames_.size();
        illustration_.get()->sprite = frames_[i];
    }
    // Riding bobs twice as much as walking or pushing and adds a slight tilt.
    const bool rolls =
        kind_ == TravelLoadingKind::Ojek || kind_ == TravelLoadingKind::PersonalMotor;
    const float bob = rolls ? 4.0f : 2.0f;
    engine::RectTransform& visual = *illustration_.get()->rectTransform();
    // Computed from the resting point and the time, not from the last position, so the sway cannot
    // drift.
    visual.SetAnchoredPosition(
        {visualRest_.x + 14.0f * std::sin(1.8f * t), visualRest_.y + bob * std::sin(12.0f * t)});
    visual.SetLocalRotationZ(rolls ? 0.6f * std::sin(7.0f * t) : 0.0f);
    for (std::size_t i = 0; i < roadMarks_.size(); ++i) {
        const float raw = 120.0f * static_cast<float>(i) - 190.0f * t;
        // Wraps each mark into the range from -420 up to 420 as it runs left at 190 units a
        // second. Mark 0 after one second: raw -190, floor -1, so x = -190 + 840 - 420 = 230.
        // Floor is used because it also wraps negative values correctly.
        const float x = raw - 840.0f * std::floor(raw / 840.0f) - 420.0f;
        if (engine::RectTransform* mark = roadMarks_[i].get())
            mark->SetAnchoredPosition({x, kRoadY});
    }
    if (engine::RectTransform* card = card_.get()) {
        const engine::Rect area = GetComponent<engine::RectTransform>()->rect();
        // Fits the 1000 by 740 card with 20 units free on each side, without enlarging it. An area
        // of 1280 by 720 gives min(1.24, 0.919), so the card is drawn at about 92 percent.
        const float s = std::clamp(
            std::min((area.width - 40.0f) / 1000.0f, (area.height - 40.0f) / 740.0f), 0.1f, 1.0f);
        card->SetLocalScale({s, s, 1.0f});
    }
}

void TravelLoadingPanel::Update() {
    engine::RectTransform* card = card_.get();
    // Plain covers and hidden cards have nothing to animate.
    if (card == nullptr || !card->gameObject().activeInHierarchy() ||
        illustration_.get() == nullptr)
        return;
    Animate(Now() - began_);
}

// Also covers a panel destroyed in the middle of a trip: the pause is released, and the shared
// reference does not keep pointing at it.
void TravelLoadingPanel::OnDestroy() {
    RestoreTime();
    if (current_.get() == this)
        current_ = nullptr;
}

}  // namespace kv
