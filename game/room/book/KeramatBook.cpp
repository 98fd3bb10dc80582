/*
 * Lays one book sprite on the street and offers it to a player who is close enough. Create wires
 * the references and a hidden prompt button; after that LateUpdate decides whether the picture is
 * drawn, whether and where the prompt appears, and whether F counts. The click and the key both
 * end in Open, which tests the reach again and hands over to the bag window. Nothing here records
 * the book as taken: ownership is read from the inventory each time.
 */
#include "game/room/book/KeramatBook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/bag/InventoryUI.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/book/KeramatBookPanel.h"

namespace kv {

engine::SpritePtr KeramatBook::Icon() {
    // Held weakly by the store: asked again, a picture dropped meanwhile is loaded anew.
    return engine::Resources::Load<engine::Sprite>(IconPath);
}

bool KeramatBook::IsOwned(const RentalGameState& state) {
    return state.inventory.Find(ItemId) != nullptr;
}

// A smaller y gives a higher order, so things lower on the road are drawn in front. At the book's
// -2.95 the result is 99 + 295 = 394.
int KeramatBook::SortingOrderAt(float y) {
    return 99 - static_cast<int>(std::nearbyint(static_cast<double>(y) * 100.0));
}

KeramatBook* KeramatBook::Create(LifeGameSession* session, PlayerLocomotion2D* player,
                                 InventoryUI* inventory, engine::RectTransform* canvas) {
    engine::GameObject* safeObject = canvas ? canvas->gameObject().FindChild("Safe Area") : nullptr;
    auto* safe = safeObject ? safeObject->GetComponent<engine::RectTransform>() : nullptr;
    const engine::SpritePtr icon = Icon();
    // Tested before any object is created, so a null result leaves nothing behind in the scene. A
    // missing player is accepted: the sprite then keeps its own sorting layer and CanReach stays
    // false.
    if (inventory == nullptr || safe == nullptr || !icon || session == nullptr)
        return nullptr;
    engine::GameObject& object = engine::GameObject::Create(ObjectName);
    object.transform().SetParent(&session->transform(), false);
    object.transform().SetPosition({Spot.x, Spot.y, 0});
    object.transform().SetEulerAngles({0, 0, TiltDegrees});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.SetSprite(icon);
    // On the road with the people walking it, ordered by depth as they are.
    if (player != nullptr) {
        if (auto* walker = player->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite.SetSortingLayer(walker->sortingLayer());
    }
    sprite.SetSortingOrder(SortingOrderAt(Spot.y));
    // Derived from the picture's own size, so the book is 0.58 wide whatever the picture measures;
    // one 2 units wide is scaled by 0.29. The same factor on both axes keeps its shape.
    const float scale = Width / icon->WorldSize().x;
    object.transform().SetLocalScale({scale, scale, 1});

    auto& book = object.AddComponent<KeramatBook>();
    book.session = session;
    book.player = player;
    book.inventory = inventory;
    book.view = engine::WorldCamera::Main();
    book.book = &sprite;
    book.safeArea = safe;
    // The prompt hangs in the HUD and not under the book. Its {0, 0} is provisional, since
    // PlacePrompt moves it before it is shown.
    book.prompt = &KeramatBookPanel::MakeButton(*safe, PromptCaption, {170, 54}, {0, 0},
                                                [b = &book] { b->Open(); });
    book.promptRect = book.prompt->gameObject().GetComponent<engine::RectTransform>();
    book.prompt->gameObject().SetActive(false);
    return &book;
}

// Prefers the physics body's position to the transform's. Without a player it gives the origin,
// which CanReach does not get to use because it has returned by then.
engine::Vec2 KeramatBook::BodyPosition() const {
    const PlayerLocomotion2D* walker = player.get();
    if (walker == nullptr)
        return {};
    if (const engine::Rigidbody2D* body = walker->Body())
        return body->position();
    const engine::Vec3 at = walker->transform().position();
    return {at.x, at.y};
}

bool KeramatBook::CanReach() const {
    const LifeGameSession* life = session.get();
    const PlayerLocomotion2D* walker = player.get();
    if (life == nullptr || walker == nullptr || IsOwned(life->State()))
        return false;
    if (walker->IsDead() || walker->IsTakingHit() || walker->InteractionLocked())
        return false;
    // Written as a negated comparison so that a time scale that is not a number also counts as
    // stopped.
    if (TravelLoadingPanel::IsBusy() || !(engine::Time::timeScale() > 0.0f))
        return false;
    // Compares squares and needs no root: 1.35 * 1.35 = 1.8225, against a limit of 1.8226 with the
    // slack.
    const engine::Vec3 at = transform().position();
    const engine::Vec2 d = BodyPosition() - engine::Vec2{at.x, at.y};
    // Inclusive, with a hair of slack for the float sums that put a book at exactly 1.35.
    return d.x * d.x + d.y * d.y <= Reach * Reach + 1e-4f;
}

bool KeramatBook::PlacePrompt() {
    // The camera may be missing at creation or go away later, so it is looked up again when the
    // reference is empty.
    if (!view)
        view = engine::WorldCamera::Main();
    const engine::WorldCamera* camera = view.get();
    engine::RectTransform* rect = promptRect.get();
    engine::RectTransform* parent = safeArea.get();
    if (camera == nullptr || rect == nullptr || parent == nullptr)
        return false;
    const engine::Vec3 above = transform().position() + engine::Vec3{0, PromptHeight, 0};
    const engine::Vec3 screen = camera->WorldToScreenPoint(above);
    const engine::Rect pixels = camera->pixelRect();
    // A z that is not positive lies behind the camera. The left and bottom edges count as inside,
    // the right and top ones as outside.
    if (!(screen.z > 0.0f) || screen.x < pixels.xMin() || screen.x >= pixels.xMax() ||
        screen.y < pixels.yMin() || screen.y >= pixels.yMax())
        return false;
    engine::Vec2 local;
    if (!engine::ScreenPointToLocalPoint(*parent, {screen.x, screen.y}, nullptr, local))
        return false;
    const engine::Rect area = parent->rect();
    // The anchored position counts from the anchor's point inside the parent.
    const engine::Vec2 anchor{area.xMin() + area.width * rect->anchorMin().x,
                              area.yMin() + area.height * rect->anchorMin().y};
    // With an area from -400 to 400 and an anchor of 0, the anchor's point is -400, so a local x
    // of 100 becomes 500.
    rect->SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
    return true;
}

void KeramatBook::Open() {
    InventoryUI* bag = inventory.get();
    // A click arrives apart from LateUpdate, so the player may have moved or been locked since the
    // prompt was shown.
    if (bag == nullptr || !CanReach())
        return;
    bag->OpenKeramatDiscovery();
    // Hidden at once only if the book page really opened; otherwise the prompt stays for another
    // try.
    if (bag->IsBookOpen() && prompt)
        prompt->gameObject().SetActive(false);
}

bool KeramatBook::PromptShown() const {
    return prompt && prompt->gameObject().activeSelf();
}

void KeramatBook::LateUpdate() {
    const LifeGameSession* life = session.get();
    // A missing session counts as owned, which hides the picture.
    const bool owned = life == nullptr || IsOwned(life->State());
    // Only the renderer is switched. The object stays active, so LateUpdate keeps running and can
    // show the book again.
    if (book && book->enabled() == owned)
        book->SetEnabled(!owned);
    // The prompt is moved before it is activated, so it does not appear at an old place, and it is
    // not moved at all when out of reach.
    const bool shown = CanReach() && PlacePrompt();
    if (prompt && prompt->gameObject().activeSelf() != shown)
        prompt->gameObject().SetActive(shown);
    // Tied to `shown`, so F does nothing while the prompt is hidden.
    if (shown && engine::Input::Main().GetKeyDown(engine::Key::F))
        Open();
}

}  // namespace kv
