/*
 * Draws the pickup map window and turns buttons, keys and taps into moves on the route. Create
 * loads the route and pictures, builds the widgets once and leaves the window hidden; Open then
 * starts a round and must come before the other calls make sense. Each input ends in Choose with a
 * slot number, and Update drives the rider until the route reports a junction, where trail,
 * branches and rider are redrawn. The route object owns the game state; this class keeps only
 * widgets, the two callbacks and the count of trail dots already drawn.
 */
#include "game/motorbike_work/ojol/OjolPickupMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/SpriteSheet.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/EscapeCloses.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/UiParent.h"

namespace kv {
namespace {

using engine::RectTransform;
using engine::Vec2;
using Route = OjolRouteMap;

// Width over height in the map's own units. FitMap holds the picture to this ratio, so that the
// fractions PlaceMark computes do not stretch the marks.
constexpr float kAspect = Route::Width / Route::Height;
constexpr engine::Color kHeaderGold{229 / 255.0f, 193 / 255.0f, 136 / 255.0f, 1.0f};
constexpr engine::Color kDisabled{0.44f, 0.45f, 0.36f, 1.0f};

// Anchored by fractions of the parent, no offsets.
RectTransform& Anchored(std::string name, UiParent parent, Vec2 min, Vec2 max) {
    // Only the anchors change after the stretch, so the rectangle follows its parent's size: {0,
    // 0.13} to {1, 0.885} covers the full width and the height between those two fractions.
    RectTransform& rect = PhoneScreen::Stretch(std::move(name), parent);
    rect.SetAnchors(min, max);
    return rect;
}

// Bold text that shrinks to fit its box, from `size` down to 9. It takes no hits itself, so a
// label on a button or on the map does not swallow the tap meant for what lies under it.
engine::Text& AnchoredLabel(std::string name, RectTransform& parent, std::string text, int size,
                            engine::Color colour, Vec2 min, Vec2 max, engine::TextAnchor align) {
    RectTransform& rect = Anchored(std::move(name), parent, min, max);
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.fontStyle = engine::FontStyleKind::Bold;
    label.color = colour;
    label.alignment = align;
    label.raycastTarget = false;
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 9;
    label.resizeTextMaxSize = size;
    return label;
}

// Gives the rectangle a plain image; `hits` decides whether it stops taps. Callers set a sprite on
// the returned image when they have one.
engine::Image& Fill(RectTransform& rect, engine::Color colour, bool hits) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = hits;
    return image;
}

void AddOutline(engine::GameObject& go, engine::Color colour, Vec2 distance) {
    auto& outline = go.AddComponent<engine::Outline>();
    outline.effectColor = colour;
    outline.effectDistance = distance;
}

// Where pictures load at all, a missing one is missing; where none do (unit tests), the
// window still works, drawn without them.
bool PictureMissing(const engine::SpritePtr& picture) {
    return picture == nullptr && engine::Resources::HasLoader<engine::Sprite>();
}

}  // namespace

// Whatever can fail is checked before the first widget is made, so a null result leaves no
// half-built window behind.
OjolPickupMap* OjolPickupMap::Create() {
    const auto routes = engine::Resources::Load<engine::TextAsset>(RoutesPath);
    if (routes == nullptr)
        return nullptr;
    std::optional<Route::Layout> layout = Route::Parse(routes->text);
    if (!layout.has_value())
        return nullptr;
    // Without a sprite loader the three pictures stay null and PictureMissing lets them pass; with
    // a loader, one null picture is enough to give up.
    const bool pictures = engine::Resources::HasLoader<engine::Sprite>();
    engine::SpritePtr map = pictures ? engine::LoadSprite("OjolPickup/KampungMap") : nullptr;
    engine::SpritePtr rider = pictures ? engine::LoadSprite("OjolPickup/MapRider") : nullptr;
    engine::SpritePtr pin = pictures ? engine::LoadSprite("OjolPickup/PickupPin") : nullptr;
    if (PictureMissing(map) || PictureMissing(rider) || PictureMissing(pin))
        return nullptr;
    RectTransform& safe = MenuWindowKit::Screen(CanvasName, SortingOrder);
    // The parent of the safe area carries the component and the wood, and it is this object that
    // Open and Hide switch on and off.
    engine::GameObject& root = *safe.gameObject().parent();
    // The wood behind everything catches the taps that miss the controls.
    Fill(RectTransform::Of(root), Wood, true);
    // The route must be in place before anything calls into the window, as the other methods use
    // route_ without a null check.
    auto& window = root.AddComponent<OjolPickupMap>();
    window.route_ = std::make_unique<OjolRouteMap>(std::move(*layout));
    window.mapPicture_ = std::move(map);
    window.riderPicture_ = std::move(rider);
    window.pinPicture_ = std::move(pin);
    window.window_ = &root;
    window.Build(safe);
    // Closing goes through Exit and not Hide, so the caller's exit callback gets its say here as
    // it does with the close button.
    EscapeCloses::Attach(root, [&window] { window.Exit(); });
    root.SetActive(false);
    return &window;
}

// Makes the widgets once; later rounds only move them. The marks are children of the map and get a
// placeholder size of 10 by 10, which PlaceMark replaces with anchors that follow the map when it
// is resized.
void OjolPickupMap::Build(RectTransform& safe) {
    // Made first, because BuildHeader and BuildFooter hand this sprite to their buttons.
    corners_ = PhoneScreen::CreateRoundedSprite(cornersTexture_);
    // Between the footer and the header, so that neither covers a corner of the map.
    RectTransform& play = Anchored("Play Area", safe, {0.0f, 0.13f}, {1.0f, 0.885f});
    playArea_ = &play;
    // A starting size only; FitMap sets the real one at Open and on every Update.
    RectTransform& map = PhoneScreen::Centered("Peta Kampung", play, {}, {1000, 528});
    auto& picture = Fill(map, engine::Color::White(), true);
    picture.sprite = mapPicture_;
    // Plain green stands in for the picture, so the map's area still shows and still takes hits.
    if (mapPicture_ == nullptr)
        picture.color = {0.66f, 0.81f, 0.49f, 1.0f};
    map_ = &map;
    trailRoot_ = &PhoneScreen::Stretch("Jejak", map);
    RectTransform& pin = PhoneScreen::Centered("Pin Penumpang", map, {}, {10, 10});
    Fill(pin, engine::Color::White(), false).sprite = pinPicture_;
    pin_ = &pin;
    RectTransform& pinLabel = PhoneScreen::Centered("Titik Jemput", map, {}, {10, 10});
    engine::Text& pinText = AnchoredLabel("Label", pinLabel, "Penumpang", 22, Wood, {0, 0}, {1, 1},
                                          engine::TextAnchor::MiddleCenter);
    AddOutline(pinText.gameObject(), Paper, {1.5f, 1.5f});
    pinLabel_ = &pinLabel;
    // One index serves the signs, the footer buttons, the route's branches and the keys in Update:
    // 0 left, 1 up, 2 down, 3 right. Changing the order in one place means changing it in all of
    // them.
    for (int i = 0; i < 4; ++i) {
        RectTransform& sign = PhoneScreen::Centered(
            std::string("Cabang ") + Arrows[static_cast<std::size_t>(i)], map, {}, {10, 10});
        Fill(sign, Lime, false);
        AnchoredLabel("Arah", sign, Arrows[static_cast<std::size_t>(i)], 24, Wood, {0, 0}, {1, 1},
                      engine::TextAnchor::MiddleCenter);
        signs_[static_cast<std::size_t>(i)] = &sign;
    }
    RectTransform& rider = PhoneScreen::Centered("Motor", map, {}, {10, 10});
    Fill(rider, engine::Color::White(), false).sprite = riderPicture_;
    rider_ = &rider;
    RectTransform& riderLabel = PhoneScreen::Centered("Kamu", map, {}, {10, 10});
    engine::Text& you = AnchoredLabel("Label", riderLabel, "Kamu", 19, Lime, {0, 0}, {1, 1},
                                      engine::TextAnchor::MiddleCenter);
    AddOutline(you.gameObject(), Wood, {1.5f, -1.5f});
    riderLabel_ = &riderLabel;
    BuildHeader(safe);
    BuildFooter(safe);
}

// The header starts at 0.885 of the height, exactly where the play area ends; move the two
// together.
void OjolPickupMap::BuildHeader(RectTransform& safe) {
    RectTransform& header = Anchored("Header", safe, {0.0f, 0.885f}, {1.0f, 1.0f});
    Fill(header, Wood, true);
    AnchoredLabel("Mission", header, "MISI DERODE", 19, kHeaderGold, {0.035f, 0.59f},
                  {0.57f, 0.88f}, engine::TextAnchor::MiddleLeft);
    AnchoredLabel("Title", header, "Jemput Penumpang", 48, Paper, {0.035f, 0.08f}, {0.62f, 0.63f},
                  engine::TextAnchor::MiddleLeft);
    AnchoredLabel("Target", header, "Menunggu dijemput\nIkuti pin penumpang", 22, Paper,
                  {0.63f, 0.12f}, {0.86f, 0.9f}, engine::TextAnchor::MiddleRight);
    RectTransform& close = Anchored("Tutup", header, {0.89f, 0.16f}, {0.97f, 0.86f});
    engine::Button& button = PhoneScreen::MakeButton(close, corners_, Lime, [this] { Exit(); });
    button.colors.disabledColor = kDisabled;
    AnchoredLabel("Label", close, "\u00d7", 43, Wood, {0, 0}, {1, 1},
                  engine::TextAnchor::MiddleCenter);
}

// Status line and hint on the left, four arrow buttons on the right. The top edge at 0.13 is also
// the lower edge of the play area.
void OjolPickupMap::BuildFooter(RectTransform& safe) {
    RectTransform& footer = Anchored("Footer", safe, {0.0f, 0.0f}, {1.0f, 0.13f});
    Fill(footer, Wood, true);
    status_ = &AnchoredLabel("Status", footer, "", 28, Paper, {0.035f, 0.45f}, {0.51f, 0.9f},
                             engine::TextAnchor::MiddleLeft);
    AnchoredLabel("Instruksi", footer, Hint, 21, Paper, {0.035f, 0.08f}, {0.51f, 0.45f},
                  engine::TextAnchor::MiddleLeft);
    for (int i = 0; i < 4; ++i) {
        // Buttons are 0.103 wide at steps of 0.11, which leaves gaps of 0.007: the first spans
        // 0.535 to 0.638, the last 0.865 to 0.968.
        const float x = 0.535f + 0.11f * static_cast<float>(i);
        RectTransform& rect =
            Anchored(Arrows[static_cast<std::size_t>(i)], footer, {x, 0.13f}, {x + 0.103f, 0.89f});
        // `i` is captured by value, since the loop variable is gone by the time the button is
        // pressed.
        engine::Button& button =
            PhoneScreen::MakeButton(rect, corners_, Lime, [this, i] { Choose(i); });
        button.colors.disabledColor = kDisabled;
        AnchoredLabel("Label", rect, Arrows[static_cast<std::size_t>(i)], 43, Wood, {0, 0}, {1, 1},
                      engine::TextAnchor::MiddleCenter);
        arrows_[static_cast<std::size_t>(i)] = &button;
    }
}

bool OjolPickupMap::IsShown() const {
    const engine::GameObject* window = window_.get();
    return window != nullptr && window->activeSelf();
}

// Starts a fresh round: the route picks a new target and puts the rider back at the start, then
// the marks are set from that state. `onArrive` returns whether the pickup was accepted; `onExit`,
// when given, takes over closing the window.
void OjolPickupMap::Open(std::function<bool()> onArrive, std::function<void()> onExit) {
    arrive_ = std::move(onArrive);
    exit_ = std::move(onExit);
    // Comes before the marks are placed, because it chooses the target that the pin is set on.
    route_->Open(engine::SharedRandom());
    for (auto& dot : dots_) {
        if (engine::GameObject* go = dot.get())
            engine::Destroy(go);
    }
    dots_.clear();
    // The route has just emptied its trail, so the count of drawn dots must return to zero with
    // it; otherwise DrawTrail would skip the first dots of the new round.
    drawnDots_ = 0;
    window_->SetActive(true);
    FitMap();
    const Vec2 target = route_->Map().nodes[static_cast<std::size_t>(route_->Target())];
    // The pin is 25 high and centred 12.5 above the node, so its lower edge touches the node. Its
    // label spans 34 to 58 above the node and so clears the pin's top at 25.
    PlaceMark(*pin_, {target.x, target.y - 12.5f}, 19.0f, 25.0f);
    PlaceMark(*pinLabel_, {target.x, target.y - 46.0f}, 125.0f, 24.0f);
    PlaceRider();
    ShowBranches();
}

// Drops both callbacks too, so nothing they captured is held while the window is closed. The next
// Open sets them anew.
void OjolPickupMap::Hide() {
    if (engine::GameObject* window = window_.get())
        window->SetActive(false);
    arrive_ = nullptr;
    exit_ = nullptr;
}

void OjolPickupMap::Exit() {
    // Calls a copy: the callback may well call Hide, which clears exit_, and a function object
    // must not be destroyed while it runs. Without a callback the window simply hides.
    if (std::function<void()> exit = exit_)
        exit();
    else
        Hide();
}

std::string OjolPickupMap::StatusText() const {
    const engine::Text* status = status_.get();
    return status != nullptr ? status->text : std::string();
}

// Gives the map the largest size of the right aspect that fits the play area. Width is tried
// first; were the aspect 2, an area of 1000 by 400 would give 1000 by 500, too high, and so end as
// 800 by 400.
void OjolPickupMap::FitMap() {
    RectTransform* play = playArea_.get();
    RectTransform* map = map_.get();
    if (play == nullptr || map == nullptr)
        return;
    const engine::Rect area = play->rect();
    float w = area.width;
    float h = w / kAspect;
    if (h > area.height) {
        h = area.height;
        w = h * kAspect;
    }
    map->SetSizeDelta({w, h});
}

// Puts a mark of w by h map units around `c`. Map y grows downward while anchors grow upward,
// hence Height - c.y. With the offsets at zero, position and size are pure fractions of the map,
// so marks need no new placing when FitMap changes it.
void OjolPickupMap::PlaceMark(RectTransform& rect, Vec2 c, float w, float h) const {
    rect.SetAnchors({(c.x - w / 2) / Route::Width, (Route::Height - c.y - h / 2) / Route::Height},
                    {(c.x + w / 2) / Route::Width, (Route::Height - c.y + h / 2) / Route::Height});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
}

// Brings buttons, signs and status in line with the route. While the rider drives, the route has
// no branches, so this also disables every arrow and hides every sign.
void OjolPickupMap::ShowBranches() {
    for (int i = 0; i < 4; ++i) {
        const bool open = route_->Branches()[static_cast<std::size_t>(i)].Exists();
        if (engine::Button* arrow = arrows_[static_cast<std::size_t>(i)].get())
            arrow->SetInteractable(open);
        if (RectTransform* sign = signs_[static_cast<std::size_t>(i)].get()) {
            sign->gameObject().SetActive(open);
            if (open)
                PlaceMark(*sign, route_->SignPosition(i), 22.0f, 22.0f);
        }
    }
    if (engine::Text* status = status_.get())
        status->text = route_->Status();
}

// Only the rider's picture turns; the label is a sibling and stays upright.
void OjolPickupMap::PlaceRider() {
    const Vec2 at = route_->RiderPosition();
    PlaceMark(*rider_, at, 36.0f, 36.0f);
    rider_->transform().SetLocalEulerAngles({0, 0, route_->RiderAngle()});
    // The label is 82 wide, so holding its centre between 42 and 958 keeps its edges between 1 and
    // 999 when the rider is near the side of the map.
    PlaceMark(*riderLabel_, {std::clamp(at.x, 42.0f, 958.0f), at.y + 26.0f}, 82.0f, 25.0f);
}

void OjolPickupMap::DrawTrail() {
    const std::vector<Vec2>& trail = route_->Trail();
    // The route only appends to its trail during a round, so drawnDots_ marks where the new dots
    // begin and nothing is drawn twice.
    for (; drawnDots_ < trail.size(); ++drawnDots_) {
        RectTransform& dot = PhoneScreen::Centered("Jejak Motor", *trailRoot_, {}, {4, 3});
        Fill(dot, {Lime.r, Lime.g, Lime.b, 0.74f}, false);
        PlaceMark(dot, trail[drawnDots_], 4.0f, 3.0f);
        dots_.emplace_back(&dot.gameObject());
    }
}

// A refused move (already driving, or no road that way) changes nothing on screen. After an
// accepted one, ShowBranches locks the arrows until the rider reaches the next junction.
void OjolPickupMap::Choose(int direction) {
    if (!route_->Choose(direction))
        return;
    ShowBranches();
}

// On success the window is not hidden here; that is left to the callback. After a refusal the
// rider stays on the target, and Enter or a tap on the map asks again.
void OjolPickupMap::TryArrive() {
    if (route_->TryArrive(arrive_))
        return;
    if (engine::Text* status = status_.get())
        status->text = route_->Status();
}

void OjolPickupMap::Update() {
    FitMap();
    if (route_->IsDriving()) {
        // True only on the frame in which the road ends; the frames before it need just the rider
        // moved.
        if (route_->Drive(engine::Time::unscaledDeltaTime())) {
            DrawTrail();
            ShowBranches();
            PlaceRider();
            // Asked last, because a refusal writes its own status, which ShowBranches would
            // overwrite if it came later.
            if (route_->AtTarget())
                TryArrive();
        } else {
            PlaceRider();
        }
        // Keys pressed during a drive are dropped, not queued for the next junction.
        return;
    }
    const engine::Input& input = engine::Input::Main();
    if (route_->AtTarget() && input.GetKeyDown(engine::Key::Enter)) {
        TryArrive();
        return;
    }
    using engine::Key;
    // Same slot order as Arrows, with the arrow key and its letter side by side.
    const std::array<std::array<Key, 2>, 4> keys = {
        {{Key::Left, Key::A}, {Key::Up, Key::W}, {Key::Down, Key::S}, {Key::Right, Key::D}}};
    for (int i = 0; i < 4; ++i) {
        const auto& pair = keys[static_cast<std::size_t>(i)];
        if (input.GetKeyDown(pair[0]) || input.GetKeyDown(pair[1])) {
            Choose(i);
            return;
        }
    }
}

void OjolPickupMap::OnPointerClick(engine::PointerEventData& e) {
    TapAt(e.position);
}

// Clicks can come from anywhere in the window, so points off the map are rejected first. On the
// target a tap anywhere on the map retries the arrival; elsewhere it picks the nearest open road.
void OjolPickupMap::TapAt(Vec2 screen) {
    RectTransform* map = map_.get();
    if (map == nullptr || route_->IsDriving() ||
        !engine::RectangleContainsScreenPoint(*map, screen))
        return;
    if (route_->AtTarget()) {
        TryArrive();
        return;
    }
    Vec2 local;
    if (!engine::ScreenPointToLocalPoint(*map, screen, nullptr, local))
        return;
    const engine::Rect r = map->rect();
    // Turns the local point into fractions from the top left, y flipped. On a map 1000 by 528
    // centred on zero, the point (-250, 132) gives 0.25 and 0.25. The floor of 1 avoids dividing
    // by zero while the map has no size.
    const float fx = std::clamp((local.x - r.xMin()) / std::max(1.0f, r.width), 0.0f, 1.0f);
    const float fy = std::clamp((r.yMax() - local.y) / std::max(1.0f, r.height), 0.0f, 1.0f);
    const int slot = route_->SlotForTap({fx * Route::Width, fy * Route::Height});
    if (slot >= 0)
        Choose(slot);
}

}  // namespace kv
