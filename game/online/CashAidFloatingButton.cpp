/*
 * Offers the player cash for watching a rewarded advert, from a button that is added to a scene
 * when it loads. Start collects the scene's menu, session and anchors and runs the reward claim;
 * LateUpdate then decides on each frame whether the button shows, and places and animates it. A
 * tap opens a card, the card starts the advert, and the advert's callbacks credit the reward and
 * lift the pause. watching_ spans the time from the start of a show to ReleasePause and blocks
 * further offers.
 */
#include "game/online/CashAidFloatingButton.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/menus/MainMenuController.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/settings/GameplaySettingsUI.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "game/online/AdMobAds.h"
#include "game/online/CashAidReminderService.h"
#include "game/online/CashAidRewards.h"
#include "game/online/PlayGamesCloudSave.h"
#include "game/phone/ui/PhonePageKit.h"
#include "game/player/travel/TravelLoadingPanel.h"

namespace kv {

namespace {

using engine::RectTransform;

constexpr engine::Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

constexpr engine::Color kShade{0, 0, 0, 0.65f};
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kToast = Rgb(20, 34, 45, 0.92f);
constexpr float kCardWidth = 624.0f;
constexpr float kCardHeight = 320.0f;

const engine::BootRegistrar kRegister(engine::BootPhase::BeforeFirstScene, "CashAidFloatingButton",
                                      [] { CashAidFloatingButton::Register(); });

bool g_registered = false;
engine::EventToken g_hook{};

// Unscaled time keeps the toast, the request spacing and the animation running when the time scale
// is zero.
float Now() {
    return engine::Time::unscaledTime();
}

// The limit is on the squared distance, so 1e-10 means that the points may differ by 0.00001 units
// and still count as unmoved.
bool Near(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).SqrMagnitude() <= 1e-10f;
}

bool Same(const engine::Rect& a, const engine::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool ActiveRect(const RectTransform* rect) {
    return rect != nullptr && rect->gameObject().activeInHierarchy();
}

RectTransform* RectOf(engine::Component* component) {
    return component != nullptr ? component->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Depth first, with the object itself included. Inactive objects are matched too, as activity is
// not looked at, and with duplicate names the first in child order wins.
engine::GameObject* FindNamed(engine::GameObject& object, std::string_view name) {
    if (object.name() == name)
        return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (engine::GameObject* found = FindNamed(*object.GetChild(i), name))
            return found;
    }
    return nullptr;
}

// A label centred on `position` of its parent, in the built-in font, taking no touch.
engine::Text& CentredLabel(std::string name, RectTransform& parent, std::string text, int size,
                           engine::Color color, engine::Vec2 position, engine::Vec2 box) {
    engine::Text& label = PhoneScreen::Label(std::move(name), parent, std::move(text), size, color,
                                             0, 0, box.x, box.y);
    RectTransform& rect = *label.rectTransform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    return label;
}

// A modal layer of the button's object: the shade over the whole screen, drawn above the HUD.
engine::GameObject& ModalLayer(std::string name, engine::GameObject& parent) {
    RectTransform& rect = PhoneScreen::Stretch(std::move(name), parent);
    engine::GameObject& layer = rect.gameObject();
    auto& canvas = layer.AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = CashAidFloatingButton::ModalSortingOrder;
    layer.AddComponent<engine::GraphicRaycaster>();
    auto& shade = layer.AddComponent<engine::Image>();
    shade.color = kShade;
    FullScreenModalBlocker::Cover(&shade);
    return layer;
}

}  // namespace

// ---- the template

void CashAidFloatingButton::Register() {
    if (engine::Engine::Current() == nullptr)
        return;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // A second call swaps the subscription instead of adding one, so a loaded scene does not run
    // the hook twice.
    if (g_registered)
        scenes.UnsubscribeSceneLoaded(g_hook);
    g_hook = scenes.SubscribeSceneLoaded([](engine::Scene& scene, engine::LoadSceneMode) {
        if (FindIn(scene) == nullptr)
            Create(scene);
    });
    g_registered = true;
}

CashAidFloatingButton* CashAidFloatingButton::FindIn(const engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (auto* found = scene.GetRoot(i)->GetComponentInChildren<CashAidFloatingButton>(true))
            return found;
    }
    return nullptr;
}

CashAidFloatingButton& CashAidFloatingButton::Create(engine::Scene& scene) {
    engine::GameObject& root = engine::GameObject::Create(TemplateName);
    // The new object can start in another scene than the one just loaded. It has to be moved,
    // because FindIn and Bind search the scene that holds the button.
    if (root.scene() != &scene)
        engine::SceneManager::Get().MoveToScene(root, scene);
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = SortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    auto& self = root.AddComponent<CashAidFloatingButton>();

    RectTransform& safe = PhoneScreen::Stretch("Safe Area", root);
    safe.gameObject().AddComponent<MainMenuSafeArea>();
    RectTransform& group =
        PhoneScreen::Centered("Cash Aid Button", safe, {}, CashAidButtonLayout::SceneSize);
    auto& visibility = group.gameObject().AddComponent<engine::CanvasGroup>();
    RectTransform& art = PhoneScreen::Stretch("Artwork", group);
    auto& picture = art.gameObject().AddComponent<engine::Image>();
    picture.sprite = engine::Resources::Load<engine::Sprite>("ui/online/CashAid");
    picture.preserveAspect = true;
    auto& button = art.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &picture;
    button.navigation = engine::NavigationMode::None;
    button.colors.highlightedColor = PhoneScreen::HighlightedTint;
    button.colors.pressedColor = PhoneScreen::PressedTint;

    // While an advert runs nothing of the scene may be touched.
    RectTransform& blocker = PhoneScreen::Stretch("Ad Blocker", root);
    auto& veil = blocker.gameObject().AddComponent<engine::Image>();
    veil.color = {0, 0, 0, 0.0f};

    // Over the street between the HUD's panels and its controls, so it covers no button.
    RectTransform& pill = PhoneScreen::Centered("Toast", safe, {0, 40}, {820, 64});
    auto& back = pill.gameObject().AddComponent<engine::Image>();
    back.sprite = PhoneScreen::CreateRoundedSprite(self.roundedCardTexture_);
    back.type = engine::ImageType::Sliced;
    back.color = kToast;
    back.raycastTarget = false;
    engine::Text& message = PhoneScreen::Label("Message", pill, "", 26, kWhite, 16, 0, 788, 64,
                                               engine::TextAnchor::MiddleCenter, true);
    // The rounded sprite is kept for the confirmation card and the popup, which are built later.
    // No money icon is passed below, so the card falls back to the button's artwork.
    self.roundedCard_ = back.sprite;
    self.Configure(&safe, &group, &art, &button, &visibility, &blocker.gameObject(), &message,
                   nullptr);
    return self;
}

void CashAidFloatingButton::Configure(RectTransform* safe, RectTransform* content,
                                      RectTransform* icon, engine::Button* trigger,
                                      engine::CanvasGroup* group, engine::GameObject* blocker,
                                      engine::Text* notification, engine::SpritePtr moneyIcon) {
    safeArea_ = safe;
    container_ = content;
    artwork_ = icon;
    button_ = trigger;
    visibility_ = group;
    adBlocker_ = blocker;
    toast_ = notification;
    cashIcon_ = std::move(moneyIcon);
    // Starts invisible and untouchable; ApplyVisibility turns it on from LateUpdate once a
    // rewarded advert is ready.
    if (group != nullptr) {
        group->alpha = 0.0f;
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    if (trigger != nullptr)
        trigger->SetInteractable(false);
}

// ---- reading

bool CashAidFloatingButton::IsVisible() const {
    const engine::CanvasGroup* group = visibility_.get();
    return group != nullptr && group->alpha > 0.0f;
}

bool CashAidFloatingButton::CardOpen() const {
    const engine::GameObject* card = confirmation_.get();
    return card != nullptr && card->activeSelf();
}

const std::string& CashAidFloatingButton::ToastText() const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::string none;
    const engine::Text* text = toast_.get();
    return text != nullptr ? text->text : none;
}

bool CashAidFloatingButton::ToastShown() const {
    const engine::Text* text = toast_.get();
    return text != nullptr && text->gameObject().parent()->activeSelf();
}

// ---- start and frame

void CashAidFloatingButton::Start() {
    // Binding comes first because the claim below is given the session found here.
    Bind();
    if (engine::Button* button = button_.get())
        button->onClick.AddListener([this] { Watch(); });
    if (engine::GameObject* blocker = adBlocker_.get())
        blocker->SetActive(false);
    if (engine::Text* toast = toast_.get())
        toast->gameObject().parent()->SetActive(false);
    LifeSaveStore store = LifeSaveStore::Default();
    // The claim may answer after the scene is gone, so the lambda holds a Ref and tests it instead
    // of using this.
    engine::Ref<CashAidFloatingButton> self = this;
    CashAidRewards::Claim(store, session_.get(), [self](bool, const std::string& message) {
        CashAidFloatingButton* button = self.get();
        if (button == nullptr)
            return;
        if (!message.empty())
            button->Notify(message);
        if (MainMenuController* menu = button->menu_.get())
            menu->RefreshSaveAvailability();
    });
    AdMobAds::Initialize();
    // LateUpdate does nothing until this is set, so it does not work with unbound references.
    started_ = true;
}

void CashAidFloatingButton::Bind() {
    engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return;
    session_ = LifeGameSession::FindInScene(scene);
    menu_ = scene->FindFirstObjectOfType<MainMenuController>(true);
    settings_ = scene->FindFirstObjectOfType<GameplaySettingsUI>(true);
    // With a main menu in the scene, its settings button is the anchor; the gameplay settings
    // button counts only where no menu was found.
    if (MainMenuController* menu = menu_.get())
        settingsAnchor_ = RectOf(menu->SettingsButton());
    else if (GameplaySettingsUI* settings = settings_.get())
        settingsAnchor_ = RectOf(settings->OpenButton());
    // The search ends at the first match that has a RectTransform; a root without the map leaves
    // mapAnchor_ empty and the loop goes on.
    for (std::size_t i = 0; i < scene->rootCount() && !mapAnchor_.get(); ++i) {
        if (engine::GameObject* map = FindNamed(*scene->GetRoot(i), MapAnchorName))
            mapAnchor_ = map->GetComponent<RectTransform>();
    }
}

bool CashAidFloatingButton::PlayerDead() const {
    const LifeGameSession* session = session_.get();
    return session != nullptr && session->State().vitals.IsDead();
}

bool CashAidFloatingButton::HiddenByContext() const {
    if (const MainMenuController* menu = menu_.get()) {
        if (menu->SettingsOpen() || menu->NicknameOpen() || menu->OverwriteOpen() ||
            menu->WeeklyLeaderboardOpen())
            return true;
    }
    const GameplaySettingsUI* settings = settings_.get();
    return (settings != nullptr && settings->IsOpen()) || TravelLoadingPanel::IsBusy() ||
           PlayerDead();
}

// The order matters: the return aid is checked before ApplyVisibility, so a popup it opens at once
// already blocks the button's touches in the same frame. Placement and animation are skipped while
// the button is hidden.
void CashAidFloatingButton::LateUpdate() {
    if (!started_)
        return;
    const float now = Now();
    bool shown = false;
    if (HiddenByContext()) {
        CloseCard();
    } else {
        shown = AdMobAds::IsRewardedReady();
        CheckReturnAid(now);
    }
    ApplyVisibility(shown);
    if (CardOpen()) {
        // An advert can expire or be lost while the card is open, so the watch button follows
        // readiness on each frame.
        if (engine::Button* watch = confirmWatch_.get())
            watch->SetInteractable(shown && !AdMobAds::IsShowing());
        const engine::Rect safe = safeArea_.get()->rect();
        // The card is 600 by 296, and the constants add 24 to each dimension as a margin. It only
        // shrinks: a safe area of 500 by 400 gives min(1, 500/624, 400/320), about 0.80.
        const float scale = std::min({1.0f, safe.width / kCardWidth, safe.height / kCardHeight});
        confirmationCard_.get()->SetLocalScale({scale, scale, 1.0f});
    }
    // While watching_ is set the toast stays up past its time. It goes on the first frame after
    // ReleasePause, unless a new message has restarted the timer.
    if (ToastShown() && now > toastUntil_ && !watching_)
        toast_.get()->gameObject().parent()->SetActive(false);
    if (!shown) {
        // A hidden button is not placed, so its first visible frame forces a placement even if the
        // cached layout looks unchanged.
        hiddenLastFrame_ = true;
        return;
    }
    Place(hiddenLastFrame_);
    hiddenLastFrame_ = false;
    Animate(now);
}

void CashAidFloatingButton::CheckReturnAid(float now) {
    if (watching_ || AdMobAds::IsShowing() || PlayGamesCloudSave::IsChecking() ||
        now < nextReturnAidCheck_ || ReturnAidPopupOpen())
        return;
    // The next check is booked before the claim answers, so a slow or empty claim does not lead to
    // a new one on each frame.
    nextReturnAidCheck_ = now + ReturnAidSpacing;
    engine::Ref<CashAidFloatingButton> self = this;
    CashAidReminderService::ClaimReturnAid(session_.get(), [self](std::int32_t amount) {
        CashAidFloatingButton* button = self.get();
        // An amount below 1 gives nothing to show, and the popup test is repeated because the
        // answer may come later than the check that asked.
        if (button != nullptr && amount >= 1 && !button->ReturnAidPopupOpen())
            button->ShowReturnAidPopup(amount);
    });
}

void CashAidFloatingButton::ApplyVisibility(bool shown) {
    engine::CanvasGroup* group = visibility_.get();
    if (group == nullptr)
        return;
    // Shown and touchable are separate: the picture stays on screen behind the card or popup, but
    // its taps are off until they close.
    const bool takes = shown && !watching_ && !CardOpen() && !ReturnAidPopupOpen();
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = takes;
    group->blocksRaycasts = takes;
    if (engine::Button* button = button_.get())
        button->SetInteractable(takes && !AdMobAds::IsShowing());
}

// ---- placement and motion

engine::Vec2 CashAidFloatingButton::InSafe(engine::Vec2 world) const {
    return safeArea_.get()->InverseTransformPoint(world);
}

// Earlier choices win: the weekly leaderboard button, then the session title, then the settings
// button. An inactive one is passed over, and null makes the layout use its spot near the top
// right.
RectTransform* CashAidFloatingButton::LayoutAnchor() const {
    if (const MainMenuController* menu = menu_.get()) {
        if (RectTransform* board = menu->WeeklyLeaderboardButton(); ActiveRect(board))
            return board;
    }
    if (const LifeGameSession* session = session_.get()) {
        if (RectTransform* title = session->TitleAnchor(); ActiveRect(title))
            return title;
    }
    RectTransform* settings = settingsAnchor_.get();
    return ActiveRect(settings) ? settings : nullptr;
}

RectTransform* CashAidFloatingButton::TitleLabel() const {
    const LifeGameSession* session = session_.get();
    const engine::Text* text = session != nullptr ? session->TitleText() : nullptr;
    engine::GameObject* label = text != nullptr ? text->gameObject().parent() : nullptr;
    return label != nullptr ? label->GetComponent<RectTransform>() : nullptr;
}

// The map matters only when the button hangs below the settings button, where it could otherwise
// cover the map button; under another anchor it is ignored.
bool CashAidFloatingButton::MapCounts(const RectTransform* anchor) const {
    return anchor != nullptr && anchor == settingsAnchor_.get() && ActiveRect(mapAnchor_.get());
}

void CashAidFloatingButton::Place(bool force) {
    RectTransform* safe = safeArea_.get();
    RectTransform* container = container_.get();
    if (safe == nullptr || container == nullptr)
        return;
    RectTransform* anchor = LayoutAnchor();
    const RectTransform* map = mapAnchor_.get();
    // This record is compared with the last one, so the corner and layout work runs only after a
    // change or when forced. Map position and size are filled in only when the map counts, so
    // moving an ignored map causes no new placement. A new input to the layout must be added both
    // here and to the comparison, or its changes go unnoticed.
    Layout now;
    now.safe = safe->rect();
    now.screenSafe = engine::Screen::safeArea();
    now.width = engine::Screen::width();
    now.height = engine::Screen::height();
    now.anchor = anchor;
    if (anchor != nullptr) {
        const engine::Vec3 at = anchor->gameObject().transform().position();
        now.anchorPosition = {at.x, at.y};
        now.anchorSize = anchor->rect().size();
    }
    now.map = MapCounts(anchor);
    now.label = ActiveRect(TitleLabel());
    if (now.map) {
        const engine::Vec3 at = map->gameObject().transform().position();
        now.mapPosition = {at.x, at.y};
        now.mapSize = map->rect().size();
    }
    const Layout& was = lastLayout_;
    const bool same = Same(now.safe, was.safe) && Same(now.screenSafe, was.screenSafe) &&
                      now.width == was.width && now.height == was.height &&
                      now.anchor == was.anchor && Near(now.anchorPosition, was.anchorPosition) &&
                      Near(now.anchorSize, was.anchorSize) && now.map == was.map &&
                      Near(now.mapPosition, was.mapPosition) && Near(now.mapSize, was.mapSize) &&
                      now.label == was.label;
    if (same && !force)
        return;
    lastLayout_ = now;

    const bool mainMenu = menu_.get() != nullptr;
    CashAidButtonLayout::Inputs in;
    in.mainMenu = mainMenu;
    in.left = now.safe.xMin();
    in.right = now.safe.xMax();
    in.bottom = now.safe.yMin();
    in.top = now.safe.yMax();
    if (anchor != nullptr) {
        corners_ = anchor->GetWorldCorners();
        // Outside the main menu, an anchor that is not the settings button can only be the session
        // title.
        in.anchor = !mainMenu && anchor != settingsAnchor_.get()
                        ? CashAidButtonLayout::Anchor::Title
                        : CashAidButtonLayout::Anchor::Other;
        // Corners come in world space, index 0 being the bottom left and index 3 the bottom right.
        // InSafe turns them into the units of the safe rect, which the layout expects.
        in.anchorBottomLeft = InSafe(corners_[0]);
        in.anchorBottomRight = InSafe(corners_[3]);
        if (now.map) {
            corners_ = map->GetWorldCorners();
            in.mapBottom = InSafe(corners_[0]).y;
        }
        if (in.anchor == CashAidButtonLayout::Anchor::Title) {
            if (RectTransform* label = TitleLabel(); ActiveRect(label)) {
                corners_ = label->GetWorldCorners();
                in.labelBottom = InSafe(corners_[0]).y;
            }
        }
    }
    const engine::Vec2 at = CashAidButtonLayout::Place(in);
    container->SetSizeDelta(CashAidButtonLayout::Size(mainMenu));
    // Place answers in safe area coordinates, while the anchored position counts from the centre:
    // with a safe area from 0 to 1000 and x = 906, the offset is 906 - 500 = 406.
    container->SetAnchoredPosition(at - now.safe.center());
}

void CashAidFloatingButton::Animate(float now) {
    RectTransform* artwork = artwork_.get();
    if (artwork == nullptr)
        return;
    // t runs from 0 to pi in 8 seconds. The pulse uses 4t, two full waves, and the sway uses 2t,
    // one wave, so both are back at their start when fmod wraps and no jump is seen.
    const float t = std::fmod(now, 8.0f) * 0.125f * std::numbers::pi_v<float>;
    const float d = 1.0f + 0.055f * std::sin(4.0f * t);
    // e stretches one axis as much as it squeezes the other, a fifth of a wave ahead of the pulse.
    // At 1 second d = 1.055 and e is about 0.028, giving a scale of about 1.084 by 1.026 and a
    // rotation of about 4.95.
    const float e = 0.09f * std::sin(4.0f * t + 1.2566371f);
    artwork->SetLocalScale({d * (1.0f + e), d * (1.0f - e), 1.0f});
    artwork->SetLocalRotationZ(7.0f * std::sin(2.0f * t));
}

// ---- the offer

void CashAidFloatingButton::Watch() {
    if (watching_ || AdMobAds::IsShowing() || TravelLoadingPanel::IsBusy() || PlayerDead())
        return;
    // The card is built on the first tap and then reused; CloseCard only hides it.
    if (!confirmation_.get())
        BuildCard();
    engine::GameObject* card = confirmation_.get();
    card->SetAsLastSibling();
    card->SetActive(true);
    if (engine::Button* watch = confirmWatch_.get())
        watch->SetInteractable(AdMobAds::IsRewardedReady());
}

void CashAidFloatingButton::CloseCard() {
    if (engine::GameObject* card = confirmation_.get())
        card->SetActive(false);
}

namespace {

engine::Button& Choice(const std::string& caption, RectTransform& parent, float x,
                       engine::Color color, const engine::SpritePtr& corners,
                       std::function<void()> action) {
    // The row sits 96 below the centre of a card whose half height is 148, leaving 22 under the 60
    // high buttons. At x of 135 and -135 with a width of 242, the card's two choices keep 28 units
    // between them.
    RectTransform& rect = PhoneScreen::Centered(caption, parent, {x, -96}, {242, 60});
    engine::Button& button = PhoneScreen::MakeButton(rect, corners, color, std::move(action));
    CentredLabel("Caption", rect, caption, 26, kWhite, {0, 0}, {242, 60}).fontStyle =
        engine::FontStyleKind::Bold;
    return button;
}

}  // namespace

void CashAidFloatingButton::BuildCard() {
    engine::GameObject& layer = ModalLayer("Reward Confirmation", gameObject());
    confirmation_ = &layer;
    RectTransform& card = PhoneScreen::Centered("Reward Card", layer, {}, {600, 296});
    auto& back = card.gameObject().AddComponent<engine::Image>();
    back.sprite = roundedCard_;
    back.type = engine::ImageType::Sliced;
    back.pixelsPerUnitMultiplier = 0.5f;
    back.color = Rgb(249, 246, 235);
    confirmationCard_ = &card;

    RectTransform& icon = PhoneScreen::Centered("Cash Icon", card, {0, 84}, {112, 100});
    auto& picture = icon.gameObject().AddComponent<engine::Image>();
    const engine::Image* art =
        artwork_.get() ? artwork_.get()->gameObject().GetComponent<engine::Image>() : nullptr;
    picture.sprite = cashIcon_ ? cashIcon_ : (art != nullptr ? art->sprite : nullptr);
    picture.color = Rgb(9, 96, 68);
    picture.preserveAspect = true;
    picture.raycastTarget = false;

    CentredLabel("Reward Offer", card,
                 "Dapatkan " + LifeGameSession::Rupiah(CashAidRewards::Amount) +
                     " tunai dengan menonton iklan",
                 30, Rgb(20, 34, 45), {0, -8}, {540, 76});
    confirmWatch_ = &Choice("Tonton Iklan", card, 135, Rgb(13, 108, 81), roundedCard_,
                            [this] { StartRewardedAd(); });
    Choice("Batal", card, -135, Rgb(68, 78, 84), roundedCard_, [this] { CloseCard(); });
}

void CashAidFloatingButton::StartRewardedAd() {
    CloseCard();
    // The tests from Watch are repeated, since the card may have been open for a while and the
    // state may have changed.
    if (watching_ || AdMobAds::IsShowing() || TravelLoadingPanel::IsBusy() || PlayerDead())
        return;
    const float now = Now();
    if (!AdMobAds::IsRewardedReady()) {
        // Within RequestSpacing a further tap is ignored without a message, so repeated taps do
        // not send repeated load requests.
        if (now < nextRequest_)
            return;
        nextRequest_ = now + RequestSpacing;
        AdMobAds::LoadRewarded();
        Notify("Video belum siap. Coba sebentar lagi.");
        return;
    }
    granted_ = false;
    watching_ = true;
    // The earlier listener state is kept so that sound paused by something else stays paused after
    // the advert. The pause is complete before ShowRewarded is called, because its refusal
    // callback can run before it returns and must find a pause to lift.
    previousAudioPause_ = engine::AudioSystem::Instance().ListenerPaused();
    ownsPause_ = true;
    LifeGameSession::Pause(this);
    engine::AudioSystem::Instance().SetListenerPaused(true);
    if (engine::GameObject* blocker = adBlocker_.get())
        blocker->SetActive(true);

    engine::Ref<CashAidFloatingButton> self = this;
    const bool shown = AdMobAds::ShowRewarded(
        [self] {
            // Paid even when the button is gone by now: the receipt is what counts. The advert
            // may close before the payment is on disk, so the grant is noted at once.
            if (CashAidFloatingButton* button = self.get())
                button->granted_ = true;
            CashAidRewards::Credit([self](bool, const std::string& message) {
                if (CashAidFloatingButton* button = self.get())
                    button->Notify(message);
            });
        },
        [self] {
            CashAidFloatingButton* button = self.get();
            if (button == nullptr)
                return;
            button->ReleasePause();
            if (!button->granted_)
                button->Notify("Tonton video sampai selesai untuk menerima " +
                               LifeGameSession::Rupiah(CashAidRewards::Amount) + ".");
        },
        [self](const std::string&) {
            if (CashAidFloatingButton* button = self.get()) {
                button->ReleasePause();
                button->Notify("Video tidak dapat ditampilkan. Coba lagi.");
            }
        });
    // A refused show may already have released the pause through its callback; this second call
    // then resumes nothing, as ownsPause_ is cleared.
    if (!shown)
        ReleasePause();
}

void CashAidFloatingButton::ReleasePause() {
    watching_ = false;
    if (engine::GameObject* blocker = adBlocker_.get())
        blocker->SetActive(false);
    // watching_ and the blocker are reset in any case, but session and audio are restored only if
    // this button paused them. Otherwise a repeated call could end a pause held by something else.
    if (!ownsPause_)
        return;
    ownsPause_ = false;
    LifeGameSession::Resume(this);
    engine::AudioSystem::Instance().SetListenerPaused(previousAudioPause_);
}

void CashAidFloatingButton::Notify(const std::string& message) {
    engine::Text* toast = toast_.get();
    if (toast == nullptr)
        return;
    toast->text = message;
    engine::GameObject* pill = toast->gameObject().parent();
    pill->SetActive(true);
    pill->SetAsLastSibling();
    toastUntil_ = Now() + ToastSeconds;
}

// ---- the aid for an hour away

void CashAidFloatingButton::ShowReturnAidPopup(int amount) {
    // Unlike the reward card, this popup is built anew for each aid and destroyed when confirmed.
    engine::GameObject& layer = ModalLayer("Bantuan Tunai Diberikan", gameObject());
    layer.SetAsLastSibling();
    returnAidPopup_ = &layer;
    RectTransform& panel = PhoneScreen::Centered("Panel Bantuan Tunai", layer, {}, {600, 296});
    auto& back = panel.gameObject().AddComponent<engine::Image>();
    back.sprite = roundedCard_;
    back.type = engine::ImageType::Sliced;
    back.color = kWhite;
    panel.gameObject().AddComponent<UIPanelSafeFit>();
    CentredLabel("Bantuan Tunai", panel, "Bantuan Tunai", 36, PhonePageKit::Ink, {0, 78}, {540, 60})
        .fontStyle = engine::FontStyleKind::Bold;
    CentredLabel("Pesan", panel, "Bantuan Tunai telah diberikan " + LifeGameSession::Rupiah(amount),
                 28, PhonePageKit::Ink, {0, 4}, {540, 72});
    // The lambda keeps a Ref to the layer, so a tap that comes when it is already gone does
    // nothing.
    engine::Ref<engine::GameObject> popup = &layer;
    Choice("Oke", panel, 0, PhonePageKit::Teal, roundedCard_, [popup] {
        if (engine::GameObject* shown = popup.get())
            engine::Destroy(shown);
    });
}

// ---- going away

void CashAidFloatingButton::OnDisable() {
    // Disabling during an advert must not leave the session and the audio paused, because the
    // close callback may later find the button gone.
    ReleasePause();
    CloseCard();
}

void CashAidFloatingButton::OnDestroy() {
    // Covers a button that still holds the pause when it is destroyed; if OnDisable has already
    // released it, ownsPause_ is false and nothing is resumed twice.
    ReleasePause();
}

}  // namespace kv
