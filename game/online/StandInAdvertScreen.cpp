#include "game/online/StandInAdvertScreen.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PhoneScreen.h"
#include "platform/AdvertStandIn.h"

namespace kv {

namespace {

constexpr engine::Color kBackdrop{0.05f, 0.09f, 0.12f, 1.0f};
constexpr engine::Color kCard{0.98f, 0.93f, 0.84f, 1.0f};
constexpr engine::Color kCoffee{0.42f, 0.26f, 0.16f, 1.0f};
constexpr engine::Color kInk{0.16f, 0.12f, 0.10f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kChip{0.0f, 0.0f, 0.0f, 0.55f};
// Shared by the track and by the fill at its full length, so a finished countdown covers the track
// exactly.
constexpr float kBarWidth = 560.0f;

// Pins a rectangle to a point of the screen's edge, so it stays there on every aspect.
engine::RectTransform& Pinned(engine::RectTransform& rect, engine::Vec2 anchor,
                              engine::Vec2 offset) {
    // Anchor and pivot are the same point, so the offset is the margin between matching corners:
    // {1, 1} with {-24, -16} leaves 24 units to the right and 16 above.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(offset);
    return rect;
}

}  // namespace

int StandInAdvertScreen::ShownSeconds(double remaining) {
    // Rounds up so that a started second still counts: 4.2 shows 5 and 0.3 shows 1, with 0 left
    // for the end. The tiny subtraction keeps floating-point noise such as 5.0000000001 from
    // showing as 6.
    return remaining <= 0.0 ? 0 : static_cast<int>(std::ceil(remaining - 1e-9));
}

void StandInAdvertScreen::Update() {
    AdvertStandIn& ads = AdvertStandIn::Shared();
    const auto showing = ads.Showing();
    if (!showing) {
        if (engine::GameObject* root = root_.get())
            root->SetActive(false);
        return;
    }
    if (!root_.get())
        Build();
    engine::GameObject* root = root_.get();
    if (!root->activeSelf()) {
        // ShownSeconds is never negative, so -1 forces the text to be rewritten for a newly shown
        // advert, even if it starts at the same second and kind as the last one left off.
        shownSeconds_ = -1;
        root->SetActive(true);
    }
    const bool rewarded = showing->Kind() == AdvertKind::Rewarded;
    // The total has to match the kind of advert, or the bar would not start empty. With half the
    // time left the width is 560 * 0.5 = 280.
    const double total =
        rewarded ? AdvertStandIn::RewardedSeconds : AdvertStandIn::InterstitialSeconds;
    const double remaining = ads.Remaining();
    progress_.get()->SetSizeDelta(
        {static_cast<float>(kBarWidth * (1.0 - remaining / total)), 14.0f});
    const int seconds = ShownSeconds(remaining);
    // The bar moves every frame, but the text is rebuilt only when the whole second or the kind of
    // advert changes.
    if (seconds != shownSeconds_ || rewarded != shownRewarded_)
        ShowCountdown(seconds, rewarded);
}

void StandInAdvertScreen::ShowCountdown(int seconds, bool rewarded) {
    shownSeconds_ = seconds;
    shownRewarded_ = rewarded;
    std::string text;
    if (seconds > 0)
        text = (rewarded ? "Hadiah dalam " : "Iklan selesai dalam ") + std::to_string(seconds) +
               " detik";
    else
        text = rewarded ? "Hadiah didapat" : "Iklan selesai";
    countdown_.get()->text = text;
}

void StandInAdvertScreen::Build() {
    engine::GameObject& root = engine::GameObject::Create(ObjectName);
    // An advert may be up while scenes change, so the screen must survive the load.
    engine::DontDestroyOnLoad(root);
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = SortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    // The backdrop takes touches across the whole screen, so they do not reach the game
    // underneath.
    PhoneScreen::Fill(PhoneScreen::Stretch("Backdrop", root), kBackdrop).raycastTarget = true;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(corners_);

    engine::RectTransform& card = PhoneScreen::Centered("Advert Card", root, {0, -10}, {760, 560});
    PhoneScreen::Fill(card, kCard, corners);
    engine::RectTransform& picture =
        PhoneScreen::Centered("Brand Picture", card, {0, 112}, {320, 240});
    engine::Image& art = PhoneScreen::Fill(picture, kWhite);
    art.sprite = engine::Resources::Load<engine::Sprite>("ui/online/AdvertKopiSenja");
    art.preserveAspect = true;
    PhoneScreen::Label("Brand", card, "Kopi Senja", 56, kInk, 40, 320, 680, 70,
                       engine::TextAnchor::MiddleCenter, true);
    PhoneScreen::Label("Slogan", card, "Secangkir hangat untuk pulang kerja.", 30, kInk, 40, 392,
                       680, 48);
    engine::RectTransform& track =
        PhoneScreen::Centered("Countdown Track", card, {0, -232}, {kBarWidth, 14});
    PhoneScreen::Fill(track, {0.85f, 0.78f, 0.66f, 1.0f}, corners);
    // Starts at zero width; Update sets the real width in the same frame.
    engine::RectTransform& fill = PhoneScreen::Box("Countdown Fill", track, 0, 0, 0, 14);
    PhoneScreen::Fill(fill, kCoffee, corners);
    progress_ = &fill;

    engine::RectTransform& tag =
        Pinned(PhoneScreen::Box("Advert Tag", root, 0, 0, 120, 48), {0, 1}, {24, -20});
    PhoneScreen::Fill(tag, kChip, corners);
    PhoneScreen::Label("Caption", tag, "Iklan", 26, kWhite, 0, 0, 120, 48,
                       engine::TextAnchor::MiddleCenter, true);
    engine::RectTransform& chip =
        Pinned(PhoneScreen::Box("Countdown", root, 0, 0, 520, 48), {0.5f, 1}, {0, -20});
    PhoneScreen::Fill(chip, kChip, corners);
    countdown_ = &PhoneScreen::Label("Caption", chip, "", 26, kWhite, 0, 0, 520, 48);

    engine::RectTransform& close =
        Pinned(PhoneScreen::Box("Close Advert", root, 0, 0, 160, 56), {1, 1}, {-24, -16});
    // Goes through the shared service and captures nothing from this component. It does not hide
    // the screen itself, so the service stays the one source of what is showing.
    PhoneScreen::MakeButton(close, corners, {0.93f, 0.95f, 0.96f, 1.0f},
                            [] { AdvertStandIn::Shared().CloseShowing(); });
    PhoneScreen::Label("Caption", close, "Tutup", 28, kInk, 0, 0, 160, 56,
                       engine::TextAnchor::MiddleCenter, true);
    // Set last: Update takes a filled root_ to mean that progress_ and countdown_ exist and uses
    // them without checking.
    root_ = &root;
}

void StandInAdvertScreen::OnDestroy() {
    if (engine::GameObject* root = root_.get())
        engine::Destroy(root);
}

}  // namespace kv
