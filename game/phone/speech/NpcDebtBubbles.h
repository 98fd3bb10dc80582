#pragma once
// The keepers the player owes remind him in comic balloons over their heads: one balloon per
// creditor place of the street, shown while the keeper is on screen and his place open, and
// while the player walks free. The sentences and amounts are CreditorDebts'; where a balloon
// sits is DebtBubbleLayout's.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/phone/speech/DebtBubbleLayout.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class LifeGameSession;
class LocationPoint2D;
class PlayerLocomotion2D;

class NpcDebtBubbles : public engine::Component {
public:
    static constexpr const char* RootName = "Debt Bubbles";

    struct Bubble {
        engine::Ref<LocationPoint2D> place;
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::RectTransform> tail;
        engine::Ref<engine::Text> text;
        std::int32_t lastDebt = -1;
        std::string lastName;
        bool nameSeen = false;
        engine::Ref<engine::SpriteRenderer> keeperRenderer;
    };

    // Builds the bubbles' canvas in the scene being built; the balloons come before the first
    // frame, one for each creditor place the street has then.
    static NpcDebtBubbles& Install();

    std::size_t Count() const { return bubbles.size(); }
    std::string Message(std::string_view placeId) const;
    bool Visible(std::string_view placeId) const;
    engine::RectTransform* Balloon(std::string_view placeId) const;
    void RefreshPositions();

    std::vector<Bubble> bubbles;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::RectTransform> safe;
    // The HUD's panels the balloons keep clear of (the status block, the clock, the money).
    std::vector<engine::Ref<engine::RectTransform>> hudPanels;
    // True while a passer-by's encounter panel holds the screen (none: no such panel here).
    std::function<bool()> encounterOpen;

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const Bubble* Find(std::string_view placeId) const;
    void AddBubble(LocationPoint2D& place);
    bool MayShow(const Bubble& bubble) const;
    void UpdateText(Bubble& bubble);
    engine::Vec3 Anchor(const Bubble& bubble) const;
    void Show(Bubble& bubble, bool shown);
    void UpdateKeepClear(engine::Vec2 canvas, engine::Vec2 safeCentre);

    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    // The HUD panels as the last frame saw them, in the safe area's units.
    std::vector<DebtBubbleLayout::Box> keepClear_;
    engine::TexturePtr texture_;
    engine::SpritePtr rounded_;
};

}  // namespace kv
