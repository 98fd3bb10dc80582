#pragma once
// The sacred book lying on the outskirts street: its picture on the road while nobody owns it,
// and the "Ambil Buku" prompt floating over it when the player stands within reach (the prompt
// or F opens its discovery page in the bag window). Owning it is the bag item alone, so a book
// taken out of the bag lies on the road again.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class SpriteRenderer;
class WorldCamera;
}  // namespace engine

namespace kv {

class InventoryUI;
class LifeGameSession;
class PlayerLocomotion2D;
class RentalGameState;

class KeramatBook : public engine::Component {
public:
    static constexpr const char* ObjectName = "Buku Keramat";
    static constexpr const char* ItemId = "buku-keramat";
    static constexpr const char* ItemName = "Buku Keramat";
    static constexpr const char* ItemCategory = "Barang";
    static constexpr const char* ItemDescription = "Buku tua yang ditemukan di jalan.";
    static constexpr const char* PromptCaption = "Ambil Buku";
    static constexpr const char* IconPath = "ui/bag/BukuKeramat";
    static constexpr engine::Vec2 Spot{14.82f, -2.95f};
    static constexpr float Reach = 1.35f;
    static constexpr float PromptHeight = 1.05f;
    static constexpr float Width = 0.58f;
    static constexpr float TiltDegrees = -14.0f;

    // Lays the book on the road of the scene being built, with its prompt in the HUD's safe
    // area; nothing without a bag window, the canvas's "Safe Area" or the book's picture.
    static KeramatBook* Create(LifeGameSession* session, PlayerLocomotion2D* player,
                               InventoryUI* inventory, engine::RectTransform* canvas);
    static bool IsOwned(const RentalGameState& state);
    static engine::SpritePtr Icon();
    // The sorting order of a sprite standing at world height `y` on the road.
    static int SortingOrderAt(float y);

    bool CanReach() const;
    void Open();
    bool PromptShown() const;

    engine::Ref<LifeGameSession> session;
    engine::Ref<PlayerLocomotion2D> player;
    engine::Ref<InventoryUI> inventory;
    engine::Ref<engine::WorldCamera> view;
    engine::Ref<engine::SpriteRenderer> book;
    engine::Ref<engine::Button> prompt;
    engine::Ref<engine::RectTransform> promptRect;
    engine::Ref<engine::RectTransform> safeArea;

    void LateUpdate() override;

private:
    engine::Vec2 BodyPosition() const;
    // Moves the prompt over the book; false when that point is off the camera's picture.
    bool PlacePrompt();
};

}  // namespace kv
