/*
 * Builds the window's widgets once and runs a fresh round through them on each Open. The base
 * window calls Step with frame time, which advances the round and plays the sounds that have come
 * due, then Refresh, which brings buttons, texts and graphics up to date. The shown and sounded
 * members remember what the player has already seen or heard, so that texts and sounds are not
 * repeated; Open resets them together with the round. The three graphics read the round stored in
 * this view.
 */
#include "game/residential/bins/BinSnakesView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/PhoneScreen.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

constexpr float BoardY = 80.0f;
constexpr Color ZonkInk{1, 0.66f, 0.57f, 1};
constexpr Color ItemInk{0.98f, 0.97f, 0.81f, 1};

engine::Text* LabelOf(engine::Button& button) {
    engine::GameObject* child = button.gameObject().FindChild("Label");
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Skips equal text, so an unchanged label is not assigned again, and accepts a missing label.
void Write(engine::Text* text, const std::string& value) {
    if (text && text->text != value)
        text->text = value;
}

BinSnakesGraphic& Layer(std::string name, RectTransform& card, Vec2 at, Vec2 size) {
    return Kit::Rect(std::move(name), card, at, size).gameObject().AddComponent<BinSnakesGraphic>();
}

}  // namespace

BinSnakesView& BinSnakesView::Install(int drawOrder) {
    return InstallOn<BinSnakesView>("Bin Snakes Window", drawOrder);
}

void BinSnakesView::Build() {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    // BuildCard also sets the window reference, which InstallOn needs right after Build to hide
    // the window.
    RectTransform& card = BuildCard(WindowName, corners);
    status = &Kit::Label("Status", card, "", 28, Kit::Gold, {0, 362}, {960, 56},
                         TextAnchor::MiddleCenter, true);
    const Vec2 boardSize{BinSnakesGraphic::BoardWidth * BoardScale, 430 * BoardScale};
    board = &Layer("Board", card, {0, BoardY}, boardSize);
    for (std::size_t k = 0; k < items.size(); ++k) {
        // The same factor sizes the board graphic, so icons and labels land on the centres of the
        // drawn tiles.
        const Vec2 at = BinSnakesRound::Position(static_cast<int>(k) + 1) * BoardScale;
        const std::string n = std::to_string(k + 1);
        itemIcons[k] = &Kit::Rect("Square Icon " + n, board->gameObject(), at, {64, 64})
                            .gameObject()
                            .AddComponent<ScrapItemIcon>();
        items[k] = &Kit::Label("Square Label " + n, board->gameObject(), "", 26, ItemInk, at,
                               {120, 40}, TextAnchor::MiddleCenter, true);
    }
    // Created after the board and its icons, so that links and token are drawn above them.
    tokenOverlay = &Layer("Token", card, {0, BoardY}, boardSize);
    dice = &Layer("Dice", card, {-250, -236}, {BinSnakesGraphic::DiceWidth * 1.1f, 90});
    diceTotal = &Kit::Label("Dice Total", card, "", 34, Kit::Ink, {170, -236}, {560, 70},
                            TextAnchor::MiddleCenter, true);
    roll = &Kit::TextButton("Roll", card, "LEMPAR 2 DADU", {-170, -340}, {420, 76}, corners,
                            Kit::PrimaryColor, {}, 30);
    close = &Kit::TextButton("Close", card, "Batalkan", {250, -340}, {300, 76}, corners,
                             Kit::SecondaryColor, {}, 28);
    rollLabel = LabelOf(*roll);
}

void BinSnakesView::Wire() {
    // The widgets outlive a single opening, so without this guard each Open would add another pair
    // of listeners.
    if (bound_)
        return;
    bound_ = true;
    roll->onClick.AddListener([this] { Roll(); });
    close->onClick.AddListener([this] { Close(); });
}

void BinSnakesView::Open(std::int32_t seed, ResolveFunction onResolve) {
    Wire();
    // The round must exist before the graphics are bound and before Show, which refreshes from it
    // at once.
    round_.emplace(seed);
    resolve_ = std::move(onResolve);
    soundedSteps_ = 0;
    transportSounded_ = false;
    // No phase has this value, so the first Refresh is sure to write the status.
    shownPhase_ = -1;
    shownTotal_ = false;
    if (diceTotal)
        diceTotal->text.clear();
    const bool overlay = tokenOverlay.get() != nullptr;
    // Rebinding is needed on every opening: the optional keeps its round at the same address, but
    // Bind also discards the values last drawn. If there is no overlay, the board draws links and
    // token itself.
    board->Bind(&*round_, false, false, overlay);
    dice->Bind(&*round_, true, false, false);
    if (overlay)
        tokenOverlay->Bind(&*round_, false, true, false);
    PlaceSquares();
    Show();
}

// The products are fixed when the round is constructed, so the squares are filled once per opening
// and left out of Refresh.
void BinSnakesView::PlaceSquares() {
    for (std::size_t k = 0; k < items.size(); ++k) {
        const std::int32_t product = round_->Product(static_cast<int>(k) + 1);
        if (ScrapItemIcon* icon = itemIcons[k].get())
            icon->SetProduct(product);
        engine::Text* label = items[k].get();
        if (!label)
            continue;
        const bool zonk = product < 0;
        label->text = zonk ? "ZONK" : "";
        label->SetEnabled(zonk);
        label->color = zonk ? ZonkInk : ItemInk;
    }
}

void BinSnakesView::Step(double seconds) {
    round_->Advance(seconds);
    PlaySounds();
}

void BinSnakesView::PlaySounds() {
    // Hops follow each other faster than the player's default repeat guard: none is used.
    while (soundedSteps_ < round_->LandedSteps()) {
        ++soundedSteps_;
        GameplaySfx::Play("SnakesHop", 1.0f, 0.0f);
    }
    if (!transportSounded_ && round_->TransportStarted()) {
        // Set for a snake as well, which ends the check for this round although a sound plays just
        // for a climb.
        transportSounded_ = true;
        if (round_->FinalSquare() > round_->LandingSquare())
            GameplaySfx::Play("SnakesClimb", 1.0f, 0.0f);
    }
}

std::string BinSnakesView::RoundResult() {
    // The function gets the round itself, not a copy, so it can claim the reward. An empty string
    // makes the base window show its own default text.
    return resolve_ && round_ ? resolve_(*round_) : std::string();
}

// Numbers the branches of StatusText, in the same order, so Refresh can detect a change without
// building a string. A new branch there needs its own number here, or its text may not appear.
int BinSnakesView::StatusPhase() const {
    if (Paused())
        return 0;
    if (!round_->Rolled())
        return 1;
    if (round_->Shaking())
        return 2;
    return round_->Jumping() ? 3 : 4;
}

std::string BinSnakesView::StatusText() const {
    if (Paused())
        return "Dijeda";
    if (!round_->Rolled())
        return "Satu kesempatan. Barang dan zonk diacak setiap permainan.";
    if (round_->Shaking())
        return "Mengocok dua dadu...";
    if (round_->Jumping()) {
        const int final = round_->FinalSquare();
        // The direction comes from comparing squares: a total of 3 ends on 18 and reads as a
        // climb, a total of 8 ends on 2 and reads as a slide.
        return (final > round_->LandingSquare() ? "Naik tangga ke kotak "
                                                : "Turun ular ke kotak ") +
               std::to_string(final);
    }
    return "Pion menuju kotak " + std::to_string(round_->Total()) + "...";
}

void BinSnakesView::Refresh() {
    if (!round_)
        return;
    const bool complete = round_->Complete();
    // Enabled for the one throw and again at the end, when Play closes the window instead. While
    // paused, a throw not yet made is blocked.
    roll->SetInteractable((!round_->Rolled() && !Paused()) || complete);
    Write(rollLabel.get(), complete           ? "SELESAI"
                           : round_->Rolled() ? "PION BERJALAN..."
                                              : "LEMPAR 2 DADU");
    // Texts are rebuilt only when what they say changes, not every frame of the walk.
    const bool shaking = !complete && round_->Elapsed() < BinSnakesRound::ShakeSeconds;
    // Roll fixes both dice immediately, so the sum is held back until the shake ends; otherwise it
    // would give the result away.
    const bool showTotal = round_->Rolled() && !shaking;
    if (showTotal != shownTotal_ || diceTotal->text.empty()) {
        shownTotal_ = showTotal;
        Write(diceTotal.get(), showTotal ? std::to_string(round_->DieOne()) + " + " +
                                               std::to_string(round_->DieTwo()) + " = " +
                                               std::to_string(round_->Total())
                                         : std::string("DUA DADU"));
    }
    const int phase = StatusPhase();
    // Once resolved, the status holds the result text, and a later pause or phase change must not
    // overwrite it.
    if (!Resolved() && phase != shownPhase_) {
        shownPhase_ = phase;
        Write(status.get(), StatusText());
    }
    // These are cheap to call each frame, as each graphic rebuilds its mesh just when its own
    // content has moved.
    board->Refresh();
    dice->Refresh();
    if (tokenOverlay)
        tokenOverlay->Refresh();
}

}  // namespace kv
