/*
 * Keeps a fixed set of pop-up slots and runs each on its own countdown. Show fills a slot and
 * starts its time, Update counts it down and fades it, and LateUpdate places whatever is still
 * running. A remaining time above zero is what marks a slot as in use, for counting, fading and
 * placing alike. Placement goes from world to screen to the bounds' own units, where the HUD
 * blocks are converted too so that the two can be compared.
 */
#include "game/scenes/uturn/TopDownRewardFeedback.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/uturn/TopDownHudClearance.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"

namespace kv {
namespace {

void SetShown(engine::RectTransform* rect, bool shown) {
    // The state is compared first, so an object already shown or hidden is not switched again.
    if (rect != nullptr && rect->gameObject().activeSelf() != shown)
        rect->gameObject().SetActive(shown);
}

// What a pop-up keeps between itself and a HUD block, in the bounds' units.
constexpr float BlockGap = 8.0f;

void SetAlpha(engine::CanvasGroup* group, float alpha) {
    if (group != nullptr)
        group->alpha = alpha;
}

}  // namespace

std::string TopDownRewardFeedback::MessageFor(std::int32_t amount) {
    return "Makasih, Bang!\nIni " + LifeGameSession::Rupiah(amount) + " buat bantuannya.";
}

std::string TopDownRewardFeedback::AmountFor(std::int32_t amount) {
    return "+" + LifeGameSession::Rupiah(amount) + "\n<size=18>Uang diterima</size>";
}

void TopDownRewardFeedback::Configure(std::vector<Slot> slots, engine::RectTransform* bounds) {
    slots_ = std::move(slots);
    bounds_ = bounds;
    // Slots start hidden whatever state their objects were in when handed over.
    for (Slot& slot : slots_)
        Hide(slot);
}

void TopDownRewardFeedback::Start() {
    // Bounds given through Configure are kept; otherwise the component's own rectangle serves.
    if (bounds_ == nullptr)
        bounds_ = &engine::RectTransform::Of(gameObject());
    if (const engine::Scene* scene = gameObject().scene()) {
        world_ = scene->FindFirstObjectOfType<TopDownTrafficScene>(true);
        hud_.Find(*scene);
    }
}

// The HUD's blocks as this frame draws them, in the bounds' units.
void TopDownRewardFeedback::FindHudBlocks() {
    hud_.Collect(screenBlocks_, false);
    blocks_.clear();
    // Two opposite corners are enough to convert a block. One whose corners cannot both be mapped
    // is left out and keeps no pop-up away.
    for (const engine::Rect& block : screenBlocks_) {
        engine::Vec2 low;
        engine::Vec2 high;
        if (engine::ScreenPointToLocalPoint(*bounds_, block.min(), nullptr, low) &&
            engine::ScreenPointToLocalPoint(*bounds_, block.max(), nullptr, high))
            blocks_.push_back(engine::Rect::MinMax(low.x, low.y, high.x, high.y));
    }
}

void TopDownRewardFeedback::Show(const TopDownCar& car, std::int32_t amount,
                                 const engine::Transform* player) {
    if (slots_.empty() || amount <= 0)
        return;
    // Idle slots stand at zero and so win; if all are busy, the one closest to its end is
    // overwritten. With 1.2, 0 and 2.5 seconds left the second is taken.
    auto nearest = std::min_element(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) {
        return a.remaining < b.remaining;
    });
    Slot& slot = *nearest;
    slot.carId = car.Id;
    slot.carCenter = car.Pose.Center();
    slot.player = player;
    slot.remaining = Duration;
    if (slot.message != nullptr)
        slot.message->text = MessageFor(amount);
    if (slot.amount != nullptr)
        slot.amount->text = AmountFor(amount);
    SetShown(slot.speech, true);
    SetShown(slot.received, true);
    SetAlpha(slot.speechGroup, 1.0f);
    SetAlpha(slot.receivedGroup, 1.0f);
    // Placed at once, so the pop-up does not wait for the next LateUpdate at its previous
    // position.
    RefreshPositions();
}

int TopDownRewardFeedback::ActiveCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                          [](const Slot& s) { return s.remaining > 0.0f; }));
}

void TopDownRewardFeedback::Update() {
    const float dt = engine::Time::deltaTime();
    for (Slot& slot : slots_) {
        if (slot.remaining <= 0.0f)
            continue;
        slot.remaining = std::max(0.0f, slot.remaining - dt);
        // Fully opaque until the last FadeSeconds, then linear: with 0.325 seconds left the alpha
        // is 0.5.
        const float alpha = std::clamp(slot.remaining / FadeSeconds, 0.0f, 1.0f);
        SetAlpha(slot.speechGroup, alpha);
        SetAlpha(slot.receivedGroup, alpha);
        if (slot.remaining <= 0.0f)
            Hide(slot);
    }
}

void TopDownRewardFeedback::Hide(Slot& slot) {
    slot.remaining = 0.0f;
    // Dropping the car and the player here means an idle slot holds no pointer to a transform that
    // may be gone later.
    slot.carId = 0;
    slot.player = nullptr;
    SetShown(slot.speech, false);
    SetShown(slot.received, false);
}

void TopDownRewardFeedback::OnDisable() {
    for (Slot& slot : slots_)
        Hide(slot);
}

void TopDownRewardFeedback::RefreshPositions() {
    if (engine::WorldCamera::Main() == nullptr || bounds_ == nullptr || ActiveCount() == 0)
        return;
    FindHudBlocks();
    int stacked = 0;
    // Carries the lowest height allowed for the next money label; the first one has no such limit.
    float floor = -std::numeric_limits<float>::infinity();
    for (Slot& slot : slots_) {
        if (slot.remaining <= 0.0f)
            continue;
        if (slot.carId != 0 && slot.speech != nullptr) {
            if (world_ != nullptr && world_->Simulation() != nullptr) {
                for (const auto& car : world_->Simulation()->Cars()) {
                    if (car->Id == slot.carId)
                        slot.carCenter = car->Pose.Center();
                }
            }
            // Speech bubbles belong to different cars, so they are not stacked and take no floor.
            Place(*slot.speech, slot.carCenter, {0.0f, SpeechRise},
                  -std::numeric_limits<float>::infinity());
        }
        if (slot.player != nullptr && slot.received != nullptr) {
            const engine::Vec3 p = slot.player->position();
            // With the player at height 0 and nothing in the way, a label one second old sits at
            // 84 + 12 = 96. A fresh one above it would want 84 + 66 = 150, but the floor lifts it
            // to 96 + 66 = 162.
            const float rise = LabelRise + LabelSpacing * static_cast<float>(stacked) +
                               LabelClimb * (Duration - slot.remaining);
            // Each label stands its spacing above the one under it, also when one was moved.
            if (const auto placed = Place(*slot.received, {p.x, p.y}, {0.0f, rise}, floor))
                floor = placed->y + LabelSpacing;
            ++stacked;
        }
    }
}

std::optional<engine::Vec2> TopDownRewardFeedback::Place(engine::RectTransform& rect,
                                                         engine::Vec2 world, engine::Vec2 offset,
                                                         float floor) const {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (camera == nullptr || bounds_ == nullptr)
        return std::nullopt;
    const engine::Vec3 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f});
    engine::Vec2 local;
    if (!engine::ScreenPointToLocalPoint(*bounds_, {screen.x, screen.y}, nullptr, local))
        return std::nullopt;
    // The offset is added after the mapping, so the pop-up's distance from its target does not
    // change with the camera's zoom.
    local = local + offset;
    const engine::Rect area = bounds_->rect();
    const engine::Vec2 size = rect.rect().size();
    // These limits are for the pop-up's centre. In bounds from -400 to 400, one 200 wide may be
    // centred from -288 to 288.
    const float left = area.xMin() + size.x / 2 + 12.0f;
    const float right = area.xMax() - size.x / 2 - 12.0f;
    const float bottom = std::max(area.yMin() + size.y / 2 + 20.0f, floor);
    const float top = area.yMax() - size.y / 2 - 225.0f;
    // If the pop-up is larger than the space left, or the floor is above the top limit, the range
    // shrinks to a single value instead of turning inside out. The left and bottom limits win.
    const engine::Rect allowed =
        engine::Rect::MinMax(left, bottom, std::max(left, right), std::max(bottom, top));
    local = TopDownHudClearance::NearestClear(local, size * 0.5f, allowed, blocks_, BlockGap);
    // The anchored position counts from the anchor's point inside the bounds.
    const engine::Vec2 anchor{area.xMin() + area.width * rect.anchorMin().x,
                              area.yMin() + area.height * rect.anchorMin().y};
    rect.SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
    return local;
}

}  // namespace kv
