#pragma once
// The profile overlay: tapping the HUD's status block opens a card with the character's name
// and portrait, the five body meters, every debt by creditor with their total, and the lifetime
// halal and haram incomes. While it is open the game stands still. When the body is in a bad
// state the status block's portrait pulses red with a badge, and the same tap opens the
// conditions window first. Six help buttons open pages that explain the meters and the debts.
//
// The overlay is a template placed in each gameplay scene (CreateOverlay builds it); a start-up
// hook checks that every gameplay scene has one.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/FontProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/PlayerConditionCardView.h"
#include "game/core/session/LifeGameSession.h"

namespace engine {
class Scene;
}

namespace kv {

class PlayerInfoUI : public engine::Component {
public:
    static constexpr int MeterCount = 5;
    static constexpr int HelpCount = 6;
    static constexpr int CreditorCount = 5;
    // Rows of the debt list: the five creditors, the motorbike credits, the online loan, and the
    // other accounts the total counts (shown only while something is owed there).
    static constexpr int DebtRowCount = 12;
    static constexpr int FixedDebtRows = 7;
    static constexpr float RowSpacing = 54.0f;
    static constexpr float ExtraRowSpacing = 42.0f;

    static constexpr engine::Color Ink{0.95f, 0.93f, 0.86f, 1.0f};
    static constexpr engine::Color Muted{0.78f, 0.76f, 0.68f, 1.0f};
    static constexpr engine::Color Gold{0.95f, 0.75f, 0.30f, 1.0f};
    static constexpr engine::Color PaidColor{0.55f, 0.82f, 0.45f, 1.0f};
    static constexpr engine::Color AlertPortraitColor{1.0f, 0.15f, 0.12f, 1.0f};
    static constexpr engine::Color AlertFrameColor{0.95f, 0.05f, 0.03f, 1.0f};

    static const std::array<const char*, MeterCount> StatNames;
    static const std::array<const char*, CreditorCount> Creditors;
    static const std::array<const char*, CreditorCount> Places;
    // Captions of rows 5 and beyond.
    static const std::array<const char*, DebtRowCount - CreditorCount> ExtraCaptions;
    static const std::array<const char*, HelpCount> DetailTitles;
    static const std::array<const char*, HelpCount> DetailDescriptions;

    static constexpr const char* PaidText = "Lunas";
    static constexpr const char* NoDebtText = "Tidak ada utang aktif";
    static constexpr const char* NoConditionText = "Semua penyebab sudah teratasi.";
    static constexpr const char* MissingError =
        "Player Info HUD belum tersedia di scene. Jalankan Tools/GamePlay/HUD/Prepare All HUD "
        "And Panels.";
    static constexpr const char* IncompleteError =
        "Template Player Info HUD belum lengkap. Jalankan Tools/GamePlay/HUD/Prepare All HUD And "
        "Panels.";
    static constexpr const char* StatusPath = "Gameplay HUD/Safe Area/Player Status";
    static constexpr const char* TopDownStatusPath = "Top Down Controls/Safe Area/Player Status";

    // ---- scene references (set by CreateOverlay, or by the scene through these members)
    const engine::FontProvider* font = nullptr;
    engine::SpritePtr panelSprite;
    engine::SpritePtr portraitSprite;
    engine::Ref<engine::RectTransform> safe;
    engine::Ref<engine::RectTransform> card;
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::Button> fallback;
    engine::Ref<engine::Image> profilePicture;
    engine::Ref<engine::Text> nickname;
    std::array<engine::Ref<engine::Text>, MeterCount> amounts;
    std::array<engine::Ref<engine::Image>, MeterCount> bars;
    std::array<engine::Ref<engine::Text>, CreditorCount> debtAmounts;
    engine::Ref<engine::Text> totalDebt;
    engine::Ref<engine::Text> activeDebts;
    std::array<engine::Ref<engine::Button>, HelpCount> help;
    engine::Ref<engine::Button> close_;
    // Conditions window.
    engine::Ref<engine::GameObject> conditionWindow;
    engine::Ref<engine::RectTransform> conditionCard;
    engine::Ref<engine::RectTransform> conditionContent;
    engine::Ref<engine::ScrollRect> conditionScroll;
    engine::Ref<engine::Text> conditionSummary;
    engine::Ref<engine::Text> conditionEmpty;
    engine::Ref<engine::Button> conditionClose;
    engine::Ref<engine::Button> conditionProfile;
    std::vector<engine::Ref<PlayerConditionCardView>> conditionRows;
    engine::Ref<PlayerConditionCardView> conditionRowTemplate;
    engine::Ref<engine::GameObject> alertBadgeTemplate;
    // Help pages.
    engine::Ref<engine::GameObject> detailWindow;
    engine::Ref<engine::RectTransform> detailCard;
    engine::Ref<engine::Text> detailTitle;
    engine::Ref<engine::Text> detailValue;
    engine::Ref<engine::Text> detailBody;
    engine::Ref<engine::ScrollRect> detailScroll;
    engine::Ref<engine::Button> detailClose;
    bool useHudPortrait = true;

    void Configure(const engine::FontProvider* textFont, engine::SpritePtr panel,
                   engine::SpritePtr portrait);
    // The authored overlay on its own canvas, in the scene being built.
    static PlayerInfoUI& CreateOverlay();

    // ---- operations
    void Open();
    void Close();
    void ShowDetail(int index);
    void CloseDetail();
    void RefreshConditions();
    void OpenProfileFromConditions();
    void Refresh();
    void BindSession(LifeGameSession* value) { session_ = value; }

    // The start-up check of every gameplay scene that loads from now on.
    static void Bootstrap();
    static void CheckScene(const engine::Scene& scene);

    // ---- views
    bool IsOpen() const;
    bool DetailOpen() const { return Active(detailWindow.get()); }
    bool ConditionOpen() const { return Active(conditionWindow.get()); }
    engine::Button* ProfileButton() const { return profile_.get(); }
    engine::Button* CloseButton() const;
    engine::Button* DetailCloseButton() const { return detailClose.get(); }
    const std::array<engine::Ref<engine::Button>, HelpCount>& HelpButtons() const { return help; }
    engine::Button* ConditionProfileButton() const { return conditionProfile.get(); }
    engine::Text* TotalDebtText() const { return totalDebt.get(); }
    engine::Text* DebtText(int index) const;
    engine::Text* StatText(int index) const;
    engine::Text* DetailText() const { return detailBody.get(); }
    const std::string& ConditionText() const { return conditionText_; }
    engine::Image* AlertPortrait() const { return alertPortrait_.get(); }
    engine::Image* AlertFrame() const { return alertFrame_.get(); }
    engine::GameObject* AlertBadge() const { return alertBadge_.get(); }
    bool HasConditionAlert() const { return hasConditionAlert_; }
    bool HasEditableLayout() const;
    bool HasActiveConditions() const;
    int SelectedDetail() const { return selectedDetail_; }
    const RentalGameState* State() const;

    // ---- the rules the card shows
    // What each debt row shows, never below 0 (row order of the card).
    static std::array<std::int64_t, DebtRowCount> DebtAmounts(const RentalGameState& state);
    static std::string Money(std::int64_t amount);
    // "87 / 100": the meter rounded up, against its maximum.
    static std::string MeterText(double value, double maximum);
    // The body of a help page (page 0 ends with the recovery paragraph).
    static std::string DetailBody(int index);
    // The scale that fits a card of `size` at `authored` scale into the safe area.
    static float FitFactor(engine::Vec2 safeSize, engine::Vec2 size, engine::Vec3 authored);
    // The portrait's pulse at real time t while the alert is on (0 without an alert).
    static float Pulse(double t, bool alert);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Snapshot {
        double hp = 0, energy = 0, hunger = 0, hydration = 0, stamina = 0;
        std::array<std::int32_t, CreditorCount> debts{};
        std::int64_t weight = 0, motorDebt = 0, pinjolDebt = 0, halal = 0, haram = 0;
        std::int64_t otherDebts = 0;
        std::string nickname;
        bool valid = false;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    static bool Active(const engine::GameObject* o) {
        return o != nullptr && o->activeInHierarchy();
    }
    LifeGameSession* Session();
    void LayoutFinanceRows();
    engine::Text& RowLabel(std::string name, std::string text, int size, engine::Vec2 position,
                           engine::Vec2 bounds, engine::Color color, engine::TextAnchor align);
    void Wire();
    void BindProfile();
    void DrawAlert();
    void ResetAlert();
    void FitCards();
    void FitCard(engine::RectTransform* rect, engine::Vec3 authored);
    void RefreshDetailValue();
    bool DataChanged();
    Snapshot Take(const RentalGameState& state) const;
    void Focus(engine::Button* button);
    void Show(engine::GameObject* panel);
    void Hide(engine::GameObject* panel);

    engine::Ref<LifeGameSession> session_;
    bool sessionSearched_ = false;
    std::optional<RentalGameState> menuState_;
    engine::Ref<engine::Button> profile_;
    engine::EventToken profileToken_ = 0;
    engine::Ref<engine::Image> alertPortrait_;
    engine::Ref<engine::Image> alertFrame_;
    engine::Ref<engine::GameObject> alertBadge_;
    engine::Color normalPortrait_ = engine::Color::White();
    engine::Color normalFrame_ = engine::Color::White();
    bool hasConditionAlert_ = false;
    std::array<engine::Ref<engine::Text>, DebtRowCount> debtRows_;
    std::array<engine::Ref<engine::GameObject>, DebtRowCount> debtRowObjects_;
    engine::Ref<engine::Text> halalIncome_;
    engine::Ref<engine::Text> haramIncome_;
    float extraRowTop_ = 0.0f;
    bool ownsPause_ = false;
    bool previousAudioPause_ = false;
    int selectedDetail_ = -1;
    engine::Vec3 cardScale_{1, 1, 1};
    engine::Vec3 detailScale_{1, 1, 1};
    engine::Vec3 conditionScale_{1, 1, 1};
    engine::Vec2 fittedSafeSize_{-1, -1};
    std::string conditionText_;
    // The list last drawn; nothing before the first drawing.
    std::optional<std::string> conditionSignature_;
    Snapshot last_;
    bool ready_ = false;
};

}  // namespace kv
