/*
 * Runs the profile overlay from the HUD tap to the closing of its windows. Start records the
 * authored scales, wires the buttons and binds the tap target, and only then sets ready_, without
 * which Open and DrawAlert do nothing. Open pauses game and audio, picks the conditions or the
 * profile window and draws it; Update then redraws only when a snapshot of the state differs from
 * the last one. The values come from State(), which is the live session or, without one, the save
 * loaded by Open. Close gives the pause back, and OnDisable goes through it too.
 */
#include "game/core/menus/PlayerInfoUI.h"

#include "game/core/life/AreaTable.h"
#include "game/core/ui/EscapeCloses.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/core/life/PlayerConditions.h"
#include "game/core/menus/PlayerConditionCardView.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/phone/CarriedWeight.h"
#include "game/phone/InventoryWeight.h"
#include "game/shops/EateryCatalog.h"

namespace kv {

namespace {

// Same order as Meters(), as Refresh pairs the two arrays by index: hp first, with its own
// maximum, then the four others.
constexpr std::array<double, PlayerInfoUI::MeterCount> kMaxima = {
    PlayerVitals::MaxHp, PlayerVitals::MaxMeter, PlayerVitals::MaxMeter, PlayerVitals::MaxMeter,
    PlayerVitals::MaxMeter};

std::array<double, PlayerInfoUI::MeterCount> Meters(const PlayerVitals& v) {
    return {v.hp, v.energy, v.hunger, v.hydration, v.stamina};
}

// Going through float first drops tiny double noise: 87.0000001 becomes 87 and not 88. A real
// remainder still counts, so a meter at 0.2 reads 1.
int RoundedUp(double value) {
    return static_cast<int>(std::ceil(static_cast<double>(static_cast<float>(value))));
}

// Alpha stays that of the starting colour, so a translucent image keeps its transparency while it
// pulses; p = 0 gives the starting colour back.
engine::Color Towards(engine::Color from, engine::Color to, float p) {
    return {from.r + (to.r - from.r) * p, from.g + (to.g - from.g) * p,
            from.b + (to.b - from.b) * p, from.a};
}

// Shared by the whole program, so a repeated Bootstrap can replace its earlier subscription.
engine::EventToken gSceneHook = 0;

}  // namespace

void PlayerInfoUI::Configure(const engine::FontProvider* textFont, engine::SpritePtr panel,
                             engine::SpritePtr portrait) {
    font = textFont;
    panelSprite = std::move(panel);
    portraitSprite = std::move(portrait);
}

// ---- the rules the card shows

std::array<std::int64_t, PlayerInfoUI::DebtRowCount> PlayerInfoUI::DebtAmounts(
    const RentalGameState& s) {
    // An active phone credit counts with its remaining amount, otherwise the plain phone debt
    // does; the penalty of the current bill is added in both cases.
    const std::int64_t phone =
        static_cast<std::int64_t>(s.phoneCredit.IsActive() ? s.phoneCredit.Remaining()
                                                           : s.phoneDebt) +
        s.phoneCredit.CurrentBill(s.gameSeconds).penalty;
    // The id must be one the catalog knows, because the result of Find is dereferenced at once.
    const auto eatery = [&s](std::string_view id) { return EateryCatalog::Find(id)->Owed(s); };
    // The order is the row order: indices 0 to 6 are the fixed rows, and 7 to 11 the ones Refresh
    // hides while nothing is owed.
    std::array<std::int64_t, DebtRowCount> rows = {
        s.debt,
        eatery("Warteg"),
        s.kelontong.debt,
        s.workshop.debt,
        eatery("NasiPadang"),
        s.MotorCreditDebt(),
        s.pinjol.Outstanding(),
        eatery("WartegPerumahan"),
        eatery("WartegHighway"),
        eatery("WartegDerode"),
        s.fuelCredit.debt,
        phone,
    };
    // A negative balance becomes 0, so it cannot lower the total that Refresh sums from these
    // rows.
    for (std::int64_t& a : rows)
        a = std::max<std::int64_t>(0, a);
    return rows;
}

std::string PlayerInfoUI::Money(std::int64_t amount) {
    return LifeGameSession::Rupiah(amount);
}

std::string PlayerInfoUI::MeterText(double value, double maximum) {
    return std::to_string(RoundedUp(value)) + " / " + std::to_string(static_cast<int>(maximum));
}

// Leaves 40 units free on each axis and takes the tighter one. A 1200 x 500 card at scale 1 in a
// 1000 x 600 area gives 960/1200 = 0.8 and 560/500 = 1.12, so 0.8. The result never enlarges a
// card past its authored scale nor goes below 0.1, and the inner max keeps an empty card from
// dividing by zero.
float PlayerInfoUI::FitFactor(engine::Vec2 safeSize, engine::Vec2 size, engine::Vec3 authored) {
    const float fx = (safeSize.x - 40.0f) / std::max(1.0f, std::fabs(authored.x) * size.x);
    const float fy = (safeSize.y - 40.0f) / std::max(1.0f, std::fabs(authored.y) * size.y);
    return std::clamp(std::min(fx, fy), 0.1f, 1.0f);
}

float PlayerInfoUI::Pulse(double t, bool alert) {
    if (!alert)
        return 0.0f;
    // One cycle per second, kept between 0.35 and 1 so that the tint never fades out during an
    // alert: t = 0.25 gives 1.0 and t = 0.75 gives 0.35.
    const double wave = std::sin(2.0 * std::numbers::pi * t) * 0.5 + 0.5;
    return static_cast<float>(wave * 0.65 + 0.35);
}

// ---- set-up

void PlayerInfoUI::Start() {
    engine::Scene* scene = gameObject().scene();
    // The main menu has no use for the overlay; returning here leaves ready_ false.
    if (scene != nullptr && scene->name() == areas::MainMenu) {
        gameObject().SetActive(false);
        return;
    }
    // Must come before the first DrawAlert: HasActiveConditions and State read session_ directly
    // and do not search for it.
    Session();
    if (!HasEditableLayout()) {
        engine::Log::Error(IncompleteError, &gameObject());
        SetEnabled(false);
        return;
    }
    // The scales are read before any fitting, because FitCard overwrites them. Read later, an
    // already shrunk scale would count as authored and the card would shrink again.
    if (auto* c = card.get())
        cardScale_ = c->localScale();
    if (auto* c = detailCard.get())
        detailScale_ = c->localScale();
    if (auto* c = conditionCard.get())
        conditionScale_ = c->localScale();
    LayoutFinanceRows();
    Wire();
    if (engine::GameObject* w = window.get()) {
        const engine::Ref<PlayerInfoUI> self(this);
        // Escape steps back one level: an open help page closes first, and only the next press
        // closes the overlay. The handler holds a Ref and tests it, since it is attached to the
        // window and not to this component.
        EscapeCloses::Attach(*w, [self] {
            PlayerInfoUI* ui = self.get();
            if (ui == nullptr)
                return;
            if (ui->DetailOpen())
                ui->CloseDetail();
            else
                ui->Close();
        });
    }
    for (engine::GameObject* w : {detailWindow.get(), window.get(), conditionWindow.get()})
        Hide(w);
    if (auto* t = conditionRowTemplate.get())
        t->gameObject().SetActive(false);
    if (auto* t = alertBadgeTemplate.get())
        t->SetActive(false);
    // Has to run before ready_ is set: it stores the untinted colours that DrawAlert blends from,
    // which would otherwise still be the white defaults.
    BindProfile();
    ready_ = true;
    DrawAlert();
}

LifeGameSession* PlayerInfoUI::Session() {
    // The scene is searched once, even if nothing is found; after a failed search only BindSession
    // can supply a session.
    if (!session_ && !sessionSearched_) {
        sessionSearched_ = true;
        session_ = LifeGameSession::FindInScene(gameObject().scene());
    }
    return session_.get();
}

// Meant to run once, from Start: the help listeners keep no token, so a second call would make
// each help button fire twice.
void PlayerInfoUI::Wire() {
    engine::OnClick(close_.get(), [this] { Close(); });
    engine::OnClick(conditionClose.get(), [this] { Close(); });
    engine::OnClick(detailClose.get(), [this] { CloseDetail(); });
    engine::OnClick(conditionProfile.get(), [this] { OpenProfileFromConditions(); });
    for (int i = 0; i < HelpCount; ++i) {
        if (auto* b = help[static_cast<std::size_t>(i)].get())
            b->onClick.AddListener([this, i] { ShowDetail(i); });
    }
}

void PlayerInfoUI::BindProfile() {
    engine::Scene* scene = gameObject().scene();
    engine::GameObject* block = nullptr;
    if (scene != nullptr) {
        // The normal HUD block is preferred and the top-down one is tried second. If neither
        // exists, or the block found has no Image, the overlay's own fallback button becomes the
        // tap target.
        block = scene->Find(StatusPath);
        if (block == nullptr)
            block = scene->Find(TopDownStatusPath);
    }
    engine::Image* blockImage = block ? block->GetComponent<engine::Image>() : nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* badgeParent = nullptr;
    if (blockImage != nullptr) {
        button = block->GetComponent<engine::Button>();
        if (button == nullptr)
            button = &block->AddComponent<engine::Button>();
        // The block's image receives the taps. Transition and navigation are off so that the
        // button neither restyles the block nor takes part in moving the selection.
        button->targetGraphic = blockImage;
        blockImage->raycastTarget = true;
        button->transition = engine::Transition::None;
        button->navigation = engine::NavigationMode::None;
        badgeParent = block;
        if (engine::GameObject* frame = block->FindChild("Portrait Frame")) {
            // The frame's own button is switched off, which leaves the block's button to open the
            // overlay.
            if (auto* own = frame->GetComponent<engine::Button>())
                own->SetEnabled(false);
            alertFrame_ = frame->GetComponent<engine::Image>();
            badgeParent = frame;
            if (engine::GameObject* p = frame->Find("Portrait Mask/Player Portrait")) {
                engine::Image* portrait = p->GetComponent<engine::Image>();
                // A nested image that is visible and has a sprite takes the place of the outer
                // portrait, so the pulse and the copied sprite follow the picture the player sees.
                if (engine::GameObject* inner = p->FindChild("Image")) {
                    auto* innerImage = inner->GetComponent<engine::Image>();
                    if (inner->activeInHierarchy() && innerImage && innerImage->sprite)
                        portrait = innerImage;
                }
                alertPortrait_ = portrait;
            }
        }
        // The card shows the same face as the HUD, unless useHudPortrait is off or there is no
        // sprite to copy.
        if (useHudPortrait && alertPortrait_ && alertPortrait_->sprite && profilePicture)
            profilePicture->sprite = alertPortrait_->sprite;
        if (auto* f = fallback.get())
            f->gameObject().SetActive(false);
    } else if (engine::Button* f = fallback.get()) {
        f->gameObject().SetActive(true);
        button = f;
        badgeParent = &f->gameObject();
        if (engine::GameObject* p = f->gameObject().FindChild("Portrait"))
            alertPortrait_ = p->GetComponent<engine::Image>();
    }
    if (button == nullptr)
        return;
    // Binding again first takes the listener off the old button, so that Open is not left attached
    // twice.
    if (profile_ && profileToken_ != 0)
        profile_->onClick.RemoveListener(profileToken_);
    profile_ = button;
    profileToken_ = button->onClick.AddListener([this] { Open(); });
    // These colours are the base of the pulse and what ResetAlert restores, so they must be read
    // while no tint is applied.
    if (auto* p = alertPortrait_.get())
        normalPortrait_ = p->color;
    if (auto* f = alertFrame_.get())
        normalFrame_ = f->color;
    // The badge is created once; a later call only moves it to the new parent and hides it until
    // DrawAlert decides.
    if (!alertBadge_ && alertBadgeTemplate)
        alertBadge_ = &engine::Instantiate(*alertBadgeTemplate, badgeParent, false);
    if (auto* badge = alertBadge_.get()) {
        badge->SetName("Condition Alert Badge");
        badge->SetParent(badgeParent, false);
        badge->SetActive(false);
    }
}

// ---- the start-up check

void PlayerInfoUI::Bootstrap() {
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // Dropping the earlier subscription keeps a repeated call from checking, and reporting, each
    // loaded scene twice.
    if (gSceneHook != 0)
        scenes.UnsubscribeSceneLoaded(gSceneHook);
    gSceneHook = scenes.SubscribeSceneLoaded(
        [](engine::Scene& scene, engine::LoadSceneMode) { CheckScene(scene); });
    // The active scene was loaded before the subscription, so it would not reach the hook by
    // itself.
    if (engine::Scene* active = scenes.activeScene())
        CheckScene(*active);
}

void PlayerInfoUI::CheckScene(const engine::Scene& scene) {
    // Only scenes with a life session need an overlay. The roots are searched one by one, and a
    // missing overlay is logged, not created.
    if (scene.name() == areas::MainMenu || LifeGameSession::FindInScene(&scene) == nullptr)
        return;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (scene.GetRoot(i)->GetComponentInChildren<PlayerInfoUI>(false) != nullptr)
            return;
    }
    engine::Log::Error(MissingError);
}

// ---- opening and closing

bool PlayerInfoUI::IsOpen() const {
    return Active(window.get()) || ConditionOpen();
}

void PlayerInfoUI::Open() {
    LifeGameSession* session = Session();
    // The IsOpen test also protects the saved audio state: a second Open would store the overlay's
    // own pause as the previous one, and Close would then leave the sound paused.
    if (!isActiveAndEnabled() || !ready_ || IsOpen() || !window)
        return;
    if (session != nullptr && session->State().vitals.IsDead())
        return;
    if (session == nullptr) {
        // Without a session the card shows the saved game. If loading throws, a default state
        // takes its place, so the card still opens.
        try {
            menuState_ = LifeSaveStore::Default().Load();
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("Data profil tidak dapat dibaca: ") + e.what(),
                                 &gameObject());
            menuState_.emplace();
        }
    }
    // Read before the listener is paused below, so that Close can put back a pause that was
    // already there.
    previousAudioPause_ = engine::AudioSystem::Instance().ListenerPaused();
    ownsPause_ = true;
    LifeGameSession::Pause(this);
    engine::AudioSystem::Instance().SetListenerPaused(true);

    // Active conditions come first; the profile window is then reached through
    // OpenProfileFromConditions.
    const bool conditions = HasActiveConditions();
    Show(conditions ? conditionWindow.get() : window.get());
    Hide(detailWindow.get());
    selectedDetail_ = -1;
    // The snapshot is taken after drawing, so the next Update redraws only if something has
    // changed since.
    last_ = {};
    Refresh();
    if (const RentalGameState* s = State())
        last_ = Take(*s);
    FitCards();
    // CloseButton depends on which window is active, so the focus is set after Show.
    Focus(CloseButton());
}

void PlayerInfoUI::Close() {
    for (engine::GameObject* w : {detailWindow.get(), window.get(), conditionWindow.get()})
        Hide(w);
    selectedDetail_ = -1;
    // The flag lets the pause be released once only. Close also runs from OnDisable, often with
    // nothing open, and must not resume a game this overlay did not pause.
    if (ownsPause_) {
        ownsPause_ = false;
        LifeGameSession::Resume(this);
        engine::AudioSystem::Instance().SetListenerPaused(previousAudioPause_);
    }
}

// Disabling the component with a window open would otherwise leave the game paused, and the
// portrait would keep its last tint because Update no longer runs.
void PlayerInfoUI::OnDisable() {
    Close();
    ResetAlert();
}

void PlayerInfoUI::OnDestroy() {
    // The button may belong to the HUD and outlive this component, while its listener captures
    // this.
    if (profile_ && profileToken_ != 0)
        profile_->onClick.RemoveListener(profileToken_);
    profileToken_ = 0;
}

engine::Button* PlayerInfoUI::CloseButton() const {
    return ConditionOpen() ? conditionClose.get() : close_.get();
}

// ---- per frame

void PlayerInfoUI::Update() {
    // Runs with the overlay closed too, since the pulse is what draws the player to it.
    DrawAlert();
    if (!IsOpen())
        return;
    LifeGameSession* session = Session();
    // A death while the overlay is open closes it, which also releases the pause; Open refuses a
    // dead character in the same way.
    if (session != nullptr && session->State().vitals.IsDead()) {
        Close();
        return;
    }
    if (DataChanged())
        Refresh();
}

// Refits when the safe area changes size while a window is open, as on a screen rotation.
void PlayerInfoUI::LateUpdate() {
    if (!IsOpen() || !safe)
        return;
    const engine::Vec2 size = safe->rect().size();
    const float dx = size.x - fittedSafeSize_.x, dy = size.y - fittedSafeSize_.y;
    if (std::sqrt(dx * dx + dy * dy) > 1e-5f)
        FitCards();
}

// Not a pure query: a change is stored in last_ as it is reported, so a true result must be
// followed by a redraw.
bool PlayerInfoUI::DataChanged() {
    const RentalGameState* s = State();
    if (s == nullptr)
        return false;
    Snapshot now = Take(*s);
    if (now == last_)
        return false;
    last_ = std::move(now);
    return true;
}

PlayerInfoUI::Snapshot PlayerInfoUI::Take(const RentalGameState& s) const {
    Snapshot snap;
    const PlayerVitals& v = s.vitals;
    // Rounded as the card shows them, so a slow drain costs no redraw until the number moves: 86.9
    // and 86.2 both give 87.
    snap.hp = std::ceil(v.hp);
    snap.energy = std::ceil(v.energy);
    snap.hunger = std::ceil(v.hunger);
    snap.hydration = std::ceil(v.hydration);
    snap.stamina = std::nearbyint(v.stamina * 1000.0) / 1000.0;
    snap.debts = {s.debt, s.warteg.debt, s.kelontong.debt, s.workshop.debt, s.padang.debt};
    // The card shows no weight, but an overload counts as a condition.
    snap.weight = CarriedWeight::TotalMilligrams(s);
    snap.nickname = s.nickname;
    snap.motorDebt = s.MotorCreditDebt();
    snap.pinjolDebt = s.pinjol.Outstanding();
    snap.halal = s.halalIncome;
    snap.haram = s.haramIncome;
    // The other accounts of the debt list change the card too.
    snap.otherDebts = s.TotalOutstandingDebt();
    snap.valid = true;
    return snap;
}

void PlayerInfoUI::DrawAlert() {
    if (!ready_)
        return;
    hasConditionAlert_ = HasActiveConditions();
    if (auto* badge = alertBadge_.get()) {
        if (badge->activeSelf() != hasConditionAlert_)
            badge->SetActive(hasConditionAlert_);
    }
    // Unscaled time keeps the pulse independent of the game's time scale. Each frame blends from
    // the stored normal colour, not the current one, so the tint does not build up, and p = 0
    // restores the original.
    const float p = Pulse(engine::Time::unscaledTimeAsDouble(), hasConditionAlert_);
    if (auto* portrait = alertPortrait_.get())
        portrait->color = Towards(normalPortrait_, AlertPortraitColor, p);
    if (auto* frame = alertFrame_.get())
        frame->color = Towards(normalFrame_, AlertFrameColor, p);
}

void PlayerInfoUI::ResetAlert() {
    hasConditionAlert_ = false;
    if (auto* p = alertPortrait_.get())
        p->color = normalPortrait_;
    if (auto* f = alertFrame_.get())
        f->color = normalFrame_;
    if (auto* badge = alertBadge_.get())
        badge->SetActive(false);
}

// ---- drawing the card

const RentalGameState* PlayerInfoUI::State() const {
    // The live session wins over a loaded save. The result is null until there is a session or
    // Open has loaded the save.
    if (LifeGameSession* s = session_.get())
        return &s->State();
    return menuState_ ? &*menuState_ : nullptr;
}

// Looks at the session only, so a profile read from a save raises no alert, and neither does a
// dead character.
bool PlayerInfoUI::HasActiveConditions() const {
    LifeGameSession* session = session_.get();
    if (session == nullptr)
        return false;
    const RentalGameState& s = session->State();
    const PlayerVitals& v = s.vitals;
    if (v.IsDead())
        return false;
    // Stamina counts below the fatigue threshold, the other meters only once empty, and weight as
    // soon as it brings a penalty.
    return v.hydration <= 0 || v.hunger <= 0 || v.stamina < PlayerVitals::FatigueThreshold ||
           v.energy <= 0 || InventoryWeight::PenaltyPerSecond(CarriedWeight::Kilograms(s)) > 0;
}

void PlayerInfoUI::Refresh() {
    const RentalGameState* s = State();
    if (s == nullptr || !nickname)
        return;
    nickname->text = s->nickname;
    const auto meters = Meters(s->vitals);
    for (std::size_t i = 0; i < meters.size(); ++i) {
        if (auto* t = amounts[i].get())
            t->text = MeterText(meters[i], kMaxima[i]);
        if (auto* bar = bars[i].get()) {
            // The bar's length is its right anchor: 25 of 100 puts it at 0.25 of the parent's
            // width. The clamp keeps values outside the range within the frame.
            if (auto* rect = bar->rectTransform())
                rect->SetAnchorMax(
                    {std::clamp(static_cast<float>(meters[i] / kMaxima[i]), 0.0f, 1.0f), 1.0f});
        }
    }
    const auto debts = DebtAmounts(*s);
    std::int64_t total = 0;
    int active = 0;
    int extraSlot = 0;
    for (std::size_t i = 0; i < debts.size(); ++i) {
        const std::int64_t a = debts[i];
        // Added before the label test, so a debt without a label in the layout still counts in the
        // total and the number of active debts.
        total += a;
        if (a > 0)
            ++active;
        engine::Text* label = debtRows_[i].get();
        if (label == nullptr)
            continue;
        label->text = a == 0 ? PaidText : Money(a);
        label->color = a == 0 ? PaidColor : Ink;
        if (static_cast<int>(i) >= FixedDebtRows) {
            // The other accounts show only while something is owed there, packed under row 6.
            engine::GameObject* row = debtRowObjects_[i].get();
            if (row == nullptr)
                continue;
            row->SetActive(a > 0);
            if (a > 0) {
                auto& rect = engine::RectTransform::Of(*row);
                // Slots are used up only by rows that show. With debts in rows 7 and 9 and none in
                // row 8, row 7 sits at extraRowTop_ and row 9 just 42 units below, with no gap.
                rect.SetAnchoredPosition(
                    {rect.anchoredPosition().x, extraRowTop_ - ExtraRowSpacing * extraSlot});
                ++extraSlot;
            }
        }
    }
    if (auto* t = halalIncome_.get())
        t->text = Money(s->halalIncome);
    if (auto* t = haramIncome_.get())
        t->text = Money(s->haramIncome);
    if (auto* t = totalDebt.get())
        t->text = Money(total);
    if (auto* t = activeDebts.get())
        t->text = active == 0 ? std::string(NoDebtText)
                              : "Total dari " + std::to_string(active) + " utang aktif";
    // Comes after the labels are written, because the help page copies its value from their text.
    if (DetailOpen())
        RefreshDetailValue();
    if (ConditionOpen())
        RefreshConditions();
}

engine::Text* PlayerInfoUI::DebtText(int index) const {
    if (index < 0 || index >= DebtRowCount)
        return nullptr;
    return debtRows_[static_cast<std::size_t>(index)].get();
}

engine::Text* PlayerInfoUI::StatText(int index) const {
    if (index < 0 || index >= MeterCount)
        return nullptr;
    return amounts[static_cast<std::size_t>(index)].get();
}

// ---- help pages

void PlayerInfoUI::ShowDetail(int index) {
    // Help pages open over the profile window only, not from the conditions window.
    if (index < 0 || index >= HelpCount || !Active(window.get()))
        return;
    selectedDetail_ = index;
    if (auto* t = detailTitle.get())
        t->text = DetailTitles[static_cast<std::size_t>(index)];
    if (auto* t = detailBody.get()) {
        t->text = DetailBody(index);
        if (auto* scroll = detailScroll.get()) {
            if (auto* content = scroll->content.get()) {
                // The layout is rebuilt before the text is measured; the content then gets the
                // text's height plus 16 units, so that long pages scroll to their end.
                engine::LayoutRebuilder::ForceRebuild(*content);
                content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                                   t->preferredHeight() + 16.0f);
            }
            // Leftover motion from the previous page is stopped, and 1 puts the view at the top.
            scroll->StopMovement();
            scroll->SetVerticalNormalizedPosition(1.0f);
        }
    }
    // Order matters: Refresh fills in the page's value only once the detail window is active and
    // selectedDetail_ is set.
    Show(detailWindow.get());
    Refresh();
    Focus(detailClose.get());
}

void PlayerInfoUI::CloseDetail() {
    Hide(detailWindow.get());
    // The focus returns to the help button that opened the page, so the index is cleared only
    // afterwards.
    if (selectedDetail_ >= 0)
        Focus(help[static_cast<std::size_t>(selectedDetail_)].get());
    selectedDetail_ = -1;
}

void PlayerInfoUI::RefreshDetailValue() {
    engine::Text* value = detailValue.get();
    if (value == nullptr || selectedDetail_ < 0)
        return;
    // The last page, index 5, is about debts and shows the total; pages 0 to 4 match the meters by
    // index.
    engine::Text* source = selectedDetail_ == HelpCount - 1
                               ? totalDebt.get()
                               : amounts[static_cast<std::size_t>(selectedDetail_)].get();
    value->text = source ? source->text : std::string();
}

std::string PlayerInfoUI::DetailBody(int index) {
    if (index < 0 || index >= HelpCount)
        return {};
    std::string body = DetailDescriptions[static_cast<std::size_t>(index)];
    if (index == 0) {
        // The rate comes from the body model itself, so the page cannot promise another one.
        body += "\n\nHP pulih " + engine::FormatNumber(PlayerVitals::HpRecoveryPerHour, "0.##") +
                " poin per jam game saat energi, nutrisi, dan hidrasi di atas 0 serta stamina "
                "minimal 50. Pemulihan maksimal sampai " +
                engine::FormatNumber(PlayerVitals::MaxHp, "0") + " HP.";
    }
    return body;
}

// ---- conditions window

void PlayerInfoUI::RefreshConditions() {
    const RentalGameState* s = State();
    // Without a session the list stays empty, even if a save was loaded.
    const std::vector<PlayerCondition> list =
        session_ ? PlayerConditions::Read(s) : std::vector<PlayerCondition>{};
    std::string text;
    for (const PlayerCondition& c : list)
        text += c.Title + "\n" + c.Impact + "\nCara mengatasi: " + c.Remedy + "\n\n";
    conditionText_ = text;
    // The full text serves as the signature: if it is unchanged, the cards and the scroll position
    // are left alone. The signature starts as no value rather than an empty string, so a first
    // drawing with no conditions still happens.
    if (conditionSignature_ == text)
        return;
    conditionSignature_ = text;
    if (auto* t = conditionSummary.get())
        t->text = list.empty() ? std::string(NoConditionText)
                               : std::to_string(list.size()) +
                                     " kondisi aktif \u2022 Penyebab yang mengurangi HP "
                                     "ditampilkan lebih dahulu.";
    if (auto* t = conditionEmpty.get())
        t->gameObject().SetActive(list.empty());
    for (std::size_t i = 0; i < conditionRows.size(); ++i) {
        PlayerConditionCardView* row = conditionRows[i].get();
        if (row == nullptr)
            continue;
        // The rows are a fixed set that is reused; those beyond the list are hidden and keep their
        // old text.
        const bool shown = i < list.size();
        row->gameObject().SetActive(shown);
        if (shown)
            row->Bind(list[i]);
    }
    auto* content = conditionContent.get();
    if (content == nullptr)
        return;
    engine::LayoutRebuilder::ForceRebuild(*content);
    if (auto* scroll = conditionScroll.get()) {
        scroll->StopMovement();
        const float viewHeight = scroll->viewRect().rect().height;
        // Keeps the reader's place where possible after the list has shrunk. Content of 900 in a
        // view of 600 allows 300, so a position of 450 moves to 300; content shorter than the view
        // goes back to 0.
        const float limit = std::max(0.0f, content->rect().height - viewHeight);
        const engine::Vec2 pos = content->anchoredPosition();
        content->SetAnchoredPosition({pos.x, std::clamp(pos.y, 0.0f, limit)});
    }
}

void PlayerInfoUI::OpenProfileFromConditions() {
    if (!ConditionOpen())
        return;
    // Swaps the windows directly instead of using Close and Open, so the pause and the saved audio
    // state stay as they are.
    Hide(conditionWindow.get());
    Show(window.get());
    Refresh();
    FitCards();
    Focus(close_.get());
}

// ---- fitting

void PlayerInfoUI::FitCards() {
    if (!safe)
        return;
    // Stored first, because FitCard reads it and LateUpdate compares against it to detect the next
    // change.
    fittedSafeSize_ = safe->rect().size();
    FitCard(card.get(), cardScale_);
    FitCard(detailCard.get(), detailScale_);
    FitCard(conditionCard.get(), conditionScale_);
}

void PlayerInfoUI::FitCard(engine::RectTransform* rect, engine::Vec3 authored) {
    if (rect == nullptr)
        return;
    const engine::Vec2 size = rect->rect().size();
    const float f = FitFactor(fittedSafeSize_, size, authored);
    // Always computed from the authored scale, so repeated fitting does not add up and a card
    // grows back when the area does.
    rect->SetLocalScale({authored.x * f, authored.y * f, authored.z * f});
}

// ---- helpers

void PlayerInfoUI::Focus(engine::Button* button) {
    if (button != nullptr)
        engine::EventSystem::Current().SetSelectedGameObject(&button->gameObject());
}

void PlayerInfoUI::Show(engine::GameObject* panel) {
    if (panel != nullptr)
        SpeechBubbleSfx::ShowUI(panel);
}

void PlayerInfoUI::Hide(engine::GameObject* panel) {
    if (panel != nullptr)
        SpeechBubbleSfx::HideUI(panel);
}

// Lists the references Start insists on before it enables the overlay. A missing window is not
// among them; Open refuses to run without it.
bool PlayerInfoUI::HasEditableLayout() const {
    return safe && card && detailCard && conditionCard && conditionRowTemplate &&
           alertBadgeTemplate && fallback;
}

}  // namespace kv
