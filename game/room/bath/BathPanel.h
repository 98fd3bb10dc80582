#pragma once
// BathPanel: the bathing place's window. The tub on the card shows its water; "Isi Air" runs the
// electric pump on the prepaid token (the "Listrik Terputus" notice when the token cannot pay
// for a full tub) and "Mandi" pours half a tub over him with the dipper. Both play out on
// unscaled time, because the clock stands still while a place is open, and only then run the
// rule of the life record and save; the close button waits for the animation to end.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/player/places/PlaceWindow.h"
#include "game/room/bath/BathAnimation.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;

class BathPanel final : public engine::Component, public PlaceWindow {
public:
    static constexpr const char* OverlayName = "Bath Overlay";
    static constexpr const char* NoticeName = "Pemberitahuan Listrik";

    // hundredths / 100 as "0,5 kWh"; shared with the phone's electricity app.
    static std::string FormatKwh(std::int64_t hundredths);

    // Builds the overlay on first use in `parent`, brings it to the front and shows it.
    void Show(LifeGameSession* session, engine::RectTransform& parent, std::function<void()> close);
    void Hide() override;
    bool IsOpen() const;
    bool Busy() const override { return animation_.has_value(); }
    engine::Button* CloseButton() const { return close_.get(); }

    // The two buttons.
    void Begin(bool bathing);
    void HideNotice();

    // ---- the dispatcher's window
    PlaceWindowRow Row() const override { return PlaceWindowRow::Bath; }
    bool Serves(const std::string& locationId) const override;
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override { return IsOpen(); }
    // Where Open builds the overlay and the session it works on.
    void Configure(LifeGameSession* session, engine::RectTransform* parent);

    // ---- what the panel shows (tests and scripts)
    std::string Status() const;
    bool NoticeShown() const;

    void Update() override;
    void OnDestroy() override;

private:
    void Build(engine::RectTransform& parent);
    void BuildTub(engine::RectTransform& card);
    void BuildMeter(engine::RectTransform& card);
    void BuildNotice(engine::RectTransform& card);
    void Fit();
    void Refresh(const std::string& message);
    void ShowWater(float water);
    void Apply(const BathAnimation::Frame& frame);
    void Finish();

    engine::Ref<LifeGameSession> session_;
    engine::Ref<engine::RectTransform> parent_;
    std::function<void()> closeAction_;
    engine::TexturePtr cornersTexture_;
    engine::SpritePtr corners_;

    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::RectTransform> card_;
    engine::Ref<engine::RectTransform> water_;
    engine::Ref<engine::RectTransform> surface_;
    engine::Ref<engine::RectTransform> stream_;
    engine::Ref<engine::RectTransform> dipper_;
    engine::Ref<engine::RectTransform> levelFill_;
    engine::Ref<engine::Text> token_;
    engine::Ref<engine::Text> fillCost_;
    engine::Ref<engine::Text> pumpUsed_;
    engine::Ref<engine::Text> level_;
    engine::Ref<engine::Text> status_;
    engine::Ref<engine::Button> fill_;
    engine::Ref<engine::Button> bathe_;
    engine::Ref<engine::Button> close_;
    engine::Ref<engine::GameObject> notice_;

    std::optional<BathAnimation> animation_;
    float startedAt_ = 0;
};

}  // namespace kv
