#pragma once
// KitchenPanel: the room's kitchen, over the whole screen. Its pantry ("Inventori Kontrakan")
// lists the stored raw ingredients and the gas cylinder and takes the groceries out of the bag;
// its cooking game puts water and up to three portions into the pot on the gas stove and turns
// them into a dish in the bag; its regulator game takes the cylinder off and fits it back. A
// regulator fitted askew blows the cylinder up at the next ignition, and a stove left burning
// under an empty pot sets the room on fire 900 game seconds later.
//
// The room controller builds it before its first frame and drives it from its own frame. The
// water heats on the life's clock, which runs on while the panel is open; the little motions
// (pours, the lock turn, the blast, the flame) run on unscaled time.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/room/kitchen/CookingBatch.h"
#include "game/room/kitchen/RegulatorFit.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class KelontongProductIcon;
class KontrakanInterior;
class LifeGameSession;

class KitchenPanel final : public engine::Component {
public:
    static constexpr engine::Color Paper{255 / 255.0f, 243 / 255.0f, 212 / 255.0f, 1};
    static constexpr engine::Color Gold{246 / 255.0f, 179 / 255.0f, 68 / 255.0f, 1};
    static constexpr engine::Color Ink{17 / 255.0f, 39 / 255.0f, 25 / 255.0f, 1};
    static constexpr engine::Color CardColor{29 / 255.0f, 58 / 255.0f, 41 / 255.0f, 1};
    static constexpr engine::Color Row{39 / 255.0f, 72 / 255.0f, 52 / 255.0f, 1};
    static constexpr engine::Color Mint{154 / 255.0f, 216 / 255.0f, 122 / 255.0f, 1};

    static constexpr const char* PanelName = "Dapur Kontrakan";
    static constexpr const char* PantryButtonName = "Inventori Kontrakan";
    static constexpr double DryStoveDuration = 900.0;
    static constexpr float DryStoveRefillDuration = 0.8f;
    static constexpr float DryStoveFullHold = 0.2f;
    static constexpr float PourSeconds = 0.4f;
    static constexpr float LockTurnSeconds = 0.24f;
    static constexpr float BlastSeconds = 0.55f;
    static constexpr float FireSeconds = 1.25f;
    static constexpr float WaterGaugeHeight = 140;

    // Builds the pantry button beside the room's action button, the panel and its games on
    // `canvas` (the room's screen), all hidden.
    void Build(KontrakanInterior& room, engine::RectTransform& canvas,
               engine::RectTransform* actionButton);
    // The fire objects of the room, shown while it burns.
    std::vector<engine::Ref<engine::GameObject>> roomFireEffects;
    // Opens the bag to cook or brew what the player carries; the recipe game offers it ("Dari
    // tas") only where the scene has a bag.
    std::function<void()> openBagCooking;

    // ---- the pantry
    void OpenKitchen(bool cooking);
    void CloseKitchen();
    void RefreshKitchen(const std::string& message);
    void StoreGroceries();
    void ShowPantryButton(bool shown);

    // ---- the cooking game
    void OpenRecipe();
    void CloseRecipe();
    void AdvanceRecipeSlot(int slot);
    void FillRecipeWater();
    void LightRecipeStove();
    void AddRecipeIngredients();
    void MakeRecipe();
    void ConsumeRecipe();
    void HideStockPopup();
    void UpdateWaterHeating();

    // ---- the cylinder and the stove
    void MoveCylinder();
    void MoveRegulator(float dx, float dy);
    void LockRegulator();
    void CancelRegulatorGame();
    void TakeCylinder();
    void HideRegulatorWarning();
    // False when the stove must not light (a misfit regulator just blew the cylinder up).
    bool IgniteStove();
    void UpdateDryStove();

    // ---- what the panel shows (tests, scripts and screenshots)
    bool IsShown() const;
    bool CookingShown() const;
    bool RegulatorShown() const;
    bool RegulatorWarningShown() const;
    bool StockPopupShown() const;
    bool CountdownShown() const;
    bool BlastShown() const;
    bool Pouring() const { return pour_.has_value(); }
    bool RoomBurning() const { return roomBurning_; }
    const CookingBatch& Batch() const { return batch_; }
    const RegulatorFit& Regulator() const { return fit_; }
    std::string Message() const;
    std::string RecipeStatus() const;
    std::string PopupTitle() const;
    std::string PopupText() const;
    std::string BoilClock() const;
    std::string CountdownText() const;
    float CountdownFill() const;
    std::optional<std::string> LastCookedId() const { return cookedItemId_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Pour {
        bool water;
        float startedAt;
        std::int32_t from;
    };
    struct Turn {
        float startedAt;
        float fromDegrees;
        float toDegrees;
    };

    LifeGameSession* Session() const;
    bool CanCook() const;
    bool Alive() const;
    void LockPlayer(bool locked);

    void BuildPantry(engine::RectTransform& card);
    void BuildGasRow(engine::RectTransform& gas);
    void BuildCooking(engine::RectTransform& card);
    void BuildStove(engine::RectTransform& ingredients);
    void BuildCookingControls(engine::RectTransform& game);
    void BuildHeating(engine::RectTransform& game);
    void BuildStockPopup(engine::RectTransform& game);
    void BuildFlame(engine::RectTransform& box);
    void BuildRegulator(engine::RectTransform& card);
    void BuildCylinder(engine::RectTransform& area);
    void BuildRegulatorParts(engine::RectTransform& regulator);
    void BuildRegulatorWarning(engine::RectTransform& card);

    void ResetRecipeBatch();
    void RefreshRecipeSlots();
    void ShowWaterLevel(float ml);
    void AnimatePour(float now);
    void FinishPour();
    void AnimateBubbles(bool boiling);
    void AnimateFlame(float now);
    void ShowPopup(const std::string& title, const std::string& text);
    void FinishRecipeAttempt(const std::string& title, const std::string& text);
    void RefreshDryStoveDisplay();
    void PlaceRegulator();
    void AnimateTurn(float now);
    void FinishRegulatorTurn();
    void AnimateBlast(float now);
    void CatchFire();
    void FinishRoomFire();
    void ShowFire(bool shown);
    void AnimateFire(float now);
    void SaveQuietly();
    void ShowPantryContent();

    engine::Ref<KontrakanInterior> room_;
    engine::TexturePtr cornersTexture_;
    engine::SpritePtr corners_;
    engine::TexturePtr flameTexture_;
    engine::SpritePtr flameSprite_;

    // the pantry
    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::GameObject> pantryButton_;
    // The pantry's own content, hidden under a game that covers it (nothing drawn for nothing).
    engine::Ref<engine::GameObject> pantry_;
    std::array<engine::Ref<engine::Text>, KontrakanKitchen::IngredientCount> stock_;
    engine::Ref<engine::RectTransform> gasFill_;
    engine::Ref<engine::Text> gasPercent_;
    engine::Ref<engine::Text> cylinderCaption_;
    engine::Ref<engine::Button> storeButton_;
    engine::Ref<engine::Text> message_;

    // the cooking game
    engine::Ref<engine::GameObject> game_;
    engine::Ref<engine::Button> eatButton_;
    engine::Ref<engine::Button> bagButton_;
    engine::Ref<engine::Text> eatCaption_;
    std::array<engine::Ref<engine::Text>, CookingBatch::SlotCount> slotLabels_;
    std::array<engine::Ref<KelontongProductIcon>, CookingBatch::SlotCount> slotIcons_;
    std::array<engine::Ref<engine::RectTransform>, CookingBatch::SlotCount> falling_;
    engine::Ref<engine::Button> waterButton_;
    engine::Ref<engine::Button> lightButton_;
    engine::Ref<engine::Button> addButton_;
    engine::Ref<engine::Text> status_;
    engine::Ref<engine::RectTransform> waterSurface_;
    engine::Ref<engine::Text> volume_;
    engine::Ref<engine::GameObject> bubbleLayer_;
    std::array<engine::Ref<engine::RectTransform>, 10> bubbles_;
    engine::Ref<engine::GameObject> flameBox_;
    std::array<engine::Ref<engine::RectTransform>, 7> tongues_;
    engine::Ref<engine::GameObject> heating_;
    engine::Ref<engine::RectTransform> heatFill_;
    engine::Ref<engine::Text> clock_;
    engine::Ref<engine::GameObject> countdown_;
    engine::Ref<engine::RectTransform> countdownFill_;
    engine::Ref<engine::Text> countdownLabel_;
    engine::Ref<engine::GameObject> popup_;
    engine::Ref<engine::Text> popupTitle_;
    engine::Ref<engine::Text> popupText_;

    // the regulator game
    engine::Ref<engine::GameObject> regulatorGame_;
    engine::Ref<engine::Text> regulatorTitle_;
    engine::Ref<engine::Text> regulatorHint_;
    engine::Ref<engine::RectTransform> regulator_;
    engine::Ref<engine::RectTransform> lever_;
    engine::Ref<engine::RectTransform> hoseLayer_;
    std::array<engine::Ref<engine::RectTransform>, RegulatorFit::HoseSegments> hose_;
    engine::Ref<engine::Button> lockButton_;
    engine::Ref<engine::Text> lockCaption_;
    engine::Ref<engine::GameObject> doneButton_;
    engine::Ref<engine::GameObject> warning_;
    engine::Ref<engine::Image> blast_;

    CookingBatch batch_;
    RegulatorFit fit_;
    std::optional<std::string> cookedItemId_;
    std::optional<Pour> pour_;
    std::optional<Turn> turn_;
    std::optional<float> blastStartedAt_;
    std::optional<float> fireStartedAt_;
    bool roomBurning_ = false;
    float dryStoveRefillStartedAt_ = -1;
    float dryStoveRefillFrom_ = -1;
    std::int32_t displayedBoilSeconds_ = INT32_MIN;
    std::int32_t displayedCountdown_ = INT32_MIN;
    float openedAt_ = 0;
};

}  // namespace kv
