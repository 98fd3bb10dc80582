#pragma once
// HighwayShopHours: the opening hours one row of shops shares. Every shop of the row follows
// the same window of the game clock, and one backdrop shows an open or a closed storefront.
// A shop that closes while its window is open has that window closed at once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class LifeGameSession;
class LocationInteraction2D;
class LocationPoint2D;

class HighwayShopHours : public engine::Component {
public:
    int openingHour = 7;
    int openingMinute = 0;
    int closingHour = 21;
    int closingMinute = 30;

    // Whether `minute` of the day lies in [opens, closes); a window whose closing comes before
    // its opening runs across midnight. Equal ends and a non-finite minute are closed.
    static bool IsWithinHours(double minute, int opens, int closes);
    // The minute of the day of the scene's life clock; negative without a life controller.
    static double MinuteOfDay(const LifeGameSession* session);

    bool IsOpen() const;
    void Configure(engine::SpriteRenderer* background, engine::SpritePtr opened,
                   engine::SpritePtr closed, std::vector<LocationPoint2D*> locations);
    void Refresh();
    const engine::SpritePtr& ClosedSprite() const { return closedSprite_; }

    void Start() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    LifeGameSession* Session() const;

    engine::Ref<engine::SpriteRenderer> backdrop_;
    engine::SpritePtr openSprite_;
    engine::SpritePtr closedSprite_;
    std::vector<engine::Ref<LocationPoint2D>> shops_;
    mutable engine::Ref<LifeGameSession> session_;
    engine::Ref<LocationInteraction2D> dispatcher_;
};

}  // namespace kv
