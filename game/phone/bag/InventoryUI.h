#pragma once
// The bag window of the streets and the room: the display rows of the bag behind seven tabs and
// a search, a virtual list drawn by a small pool of rows, the detail pane of the selected row and
// its one action (eat, drink, cook or brew, smoke, read the book, wake the Batu Bacan charm). It
// also shows the charm's reward card. What the list shows is InventoryBrowser's; this component
// builds the panel in code with the window kit, binds it and runs the actions.
//
// Opening takes the on-screen controls from the player; closing gives them back and saves.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/phone/FoodPreparation.h"
#include "game/phone/InventoryBrowser.h"

namespace engine {
class Scene;
}

namespace kv {

class ConversationPanelMotion;
class KelontongProductIcon;
class KeramatBookPanel;
class KontrakanInterior;
class LifeGameSession;
class PlayerLocomotion2D;
class PlayerSmoking;
class RentalGameState;
class ScrapItemIcon;

class InventoryUI : public engine::Component {
public:
    static constexpr engine::Color Ink{0.07f, 0.14f, 0.10f, 1.0f};
    static constexpr engine::Color Paper{1.0f, 0.96f, 0.84f, 1.0f};
    static constexpr engine::Color Gold{1.0f, 0.8f, 0.3f, 1.0f};
    static constexpr engine::Color Card{0.15f, 0.25f, 0.18f, 1.0f};
    static constexpr engine::Color SelectedRow{0.32f, 0.38f, 0.20f, 1.0f};
    static constexpr float RowHeight = 120.0f;
    static constexpr float RowTop = 55.0f;  // a row's centre below its slot's top
    static constexpr const char* WindowName = "Inventory Window";
    static constexpr const char* BagButtonPath = "Gameplay HUD/Safe Area/Action Buttons/Inventory";
    static constexpr const char* OpenNotice = "Pilih barang untuk melihat detail atau memakainya.";
    static constexpr const char* NothingToPrepare =
        "Belum ada bahan yang bisa dimasak atau diseduh.";
    static constexpr const char* BrandChosenNotice = "Merek dipilih untuk batang berikutnya.";
    static constexpr const char* MissingLog =
        "The bag stays off: this scene has no bag window with its labels built.";
    static constexpr const char* CharmCardName = "Batu Bacan Reward";
    static constexpr const char* CharmTitle = "Anda mendapatkan BATU BACAN";
    static constexpr const char* BookPicture = "ui/bag/BukuKeramat";
    static constexpr const char* CharmPicture = "ui/bag/BatuBacan";

    // One pooled row of the list.
    struct Row {
        engine::Ref<engine::GameObject> Root;
        engine::Ref<engine::Button> Button;
        engine::Ref<engine::Image> Back;
        engine::Ref<engine::Text> Name;
        engine::Ref<engine::Text> Quantity;
        engine::Ref<KelontongProductIcon> ProductIcon;
        engine::Ref<ScrapItemIcon> ScrapIcon;
        engine::Ref<engine::Image> Picture;
        std::string Id;
    };

    // Builds the window on a canvas of its own ("Inventory UI") in the scene being built.
    static InventoryUI& Install();
    // Logs in plain words and answers false when the scene has no bag window.
    static bool EnsurePresent(const engine::Scene* scene);
    static InventoryUI* FindInScene(const engine::Scene* scene);

    bool IsOpen() const { return window && window->activeSelf(); }
    bool IsBookOpen() const;
    bool IsPreparing() const { return preparation_.Running(); }
    bool IsRewardShown() const { return rewardCard && rewardCard->activeSelf(); }

    void Open();
    void Close();
    void UseSelected();
    void Select(const std::string& id);
    void SetFilter(int index);
    void Refresh();
    // From the room's kitchen: the bag on the first row that still needs cooking or brewing.
    void OpenCooking();
    // The sacred book picked up on the road: its discovery page, the player held while it shows.
    void OpenKeramatDiscovery();
    void SaveKeramatBook();
    void CloseKeramatBook();
    KeramatBookPanel* BookPanel() const { return book_.get(); }
    // The charm won in a duel: its card over the street.
    void ShowBatuBacanReward();
    void HideBatuBacanReward();
    void ToggleRewardDetails();
    void BindControls(engine::Button* bag, engine::CanvasGroup* joystick,
                      engine::CanvasGroup* actions);

    // ---- read by tests, scripts and screenshots
    const std::string& SelectedId() const { return browser_.Selected(); }
    std::size_t VisibleCount() const { return browser_.VisibleCount(); }
    const std::vector<InventoryEntry>& Entries() const { return browser_.Entries(); }
    const InventoryBrowser& Browser() const { return browser_; }
    std::string Notice() const { return notice ? notice->text : std::string(); }
    std::string Description() const { return description ? description->text : std::string(); }
    std::string Status() const { return status ? status->text : std::string(); }
    // The pooled row's button showing `id`, or null when no row shows it now.
    engine::Button* ItemButton(const std::string& id) const;

    // ---- built by Install
    engine::Ref<engine::GameObject> window, empty, rewardCard, rewardText, rewardPicture;
    engine::Ref<engine::RectTransform> panel, content, viewport;
    engine::Ref<engine::ScrollRect> list;
    engine::Ref<engine::InputField> search;
    engine::Ref<engine::Button> openButton, closeButton, actionButton, rewardClose, rewardHelp;
    std::vector<engine::Ref<engine::Button>> tabs;
    std::vector<Row> rows;
    engine::Ref<engine::Text> wallet, itemName, category, quantity, description, status,
        actionCaption, notice, carryWeight, carryPenalty, rewardHelpCaption;
    engine::Ref<KelontongProductIcon> detailProductIcon;
    engine::Ref<ScrapItemIcon> detailScrapIcon;
    engine::Ref<engine::Image> detailPicture;
    engine::Ref<engine::CanvasGroup> joystickGroup, actionGroup;

    InventoryUI();
    ~InventoryUI() override;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    RentalGameState* State() const;
    InventoryBrowser::Context ActionContext() const;
    bool PlayerLocked() const;
    void LockControls(bool locked);
    void RenderRows(bool force);
    void ShowIcon(const InventoryEntry* entry, KelontongProductIcon* product, ScrapItemIcon* scrap,
                  engine::Image* picture);
    void FillRow(Row& row, const InventoryEntry* entry);
    void FillDetail();
    void FillTexts();
    void PaintTabs();
    void ScrollTo(float offset);
    float ViewportHeight() const;
    void Consume(const InventoryEntry& row, const InventoryBrowser::Detail& detail);
    void StartPreparation(const InventoryEntry& row, const InventoryBrowser::Detail& detail);
    void RunPreparation();
    // Empty when the room lets the stove be used now, else why not.
    std::string StoveRefusal(const char* tooFar) const;
    void ChooseBrand(const InventoryEntry& row);
    void UseCharm();
    void HandleKeys();

    KeramatBookPanel& Book();

    std::unique_ptr<KeramatBookPanel> book_;
    bool bookFromRoad_ = false;
    InventoryBrowser browser_;
    FoodPreparation preparation_;
    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<PlayerSmoking> smoking_;
    engine::Ref<KontrakanInterior> room_;
    engine::Ref<ConversationPanelMotion> motion_;
    bool ownsControls_ = false;
    bool rewardOwnsControls_ = false;
    float renderedAt_ = -1.0f;
    std::size_t renderedFirst_ = 0;
};

}  // namespace kv
