#pragma once
// DerodeScene: the taxi street "Derode", a street without end. Seven 24-unit ground segments
// ride a ring around the player's block, three storefronts each; a block's storefronts follow
// from its number, so the same block always looks the same. Far out the whole world moves back
// toward x = 0 by whole blocks. By day the minimarkets, the grocery kiosk and the eatery open
// from their fronts through the "Belanja Derode" button or E; from 22:00 to 05:59 all is shut.

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Scene;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace kv {

class DerodeFuelStation;
class DerodeObstaclePattern;
class DerodeTraffic;
class DerodeWorkshop;
class KelontongUI;
class MotorSuspension2D;
class OjolDriver;
class PlayerPhoneUI;
class LifeGameSession;
class PlayerLocomotion2D;
class RoadCameraFollow2D;
class WartegUI;

class DerodeScene : public engine::Component {
public:
    static constexpr const char* SceneName = "Derode";
    static constexpr const char* StreetObject = "Derode Street";
    static constexpr const char* ShopButtonName = "Belanja Derode";
    static constexpr int Blocks = 7;
    static constexpr int ShopsPerBlock = 3;
    static constexpr int Storefronts = Blocks * ShopsPerBlock;
    static constexpr float BlockWidth = 24.0f;
    static constexpr float StorefrontSpacing = 8.0f;
    static constexpr float NearShopDistance = 2.5f;
    static constexpr float NearRoadTop = 1.2f;

    // Builds the street's segments and storefronts, its shop windows and its button.
    static void Build(engine::Scene& scene);

    // The button's words for a storefront kind; empty for a kind no window opens from.
    static const char* ShopLabel(std::int32_t kind);

    void OpenNearbyShop();
    void CloseShop();
    // What the street shows now (tests and scenarios read these).
    std::int64_t CenterBlock() const { return centerBlock_; }
    bool ShopsClosed() const { return shopsClosed_; }
    std::int32_t StorefrontKind(int index) const { return kinds_[static_cast<std::size_t>(index)]; }
    int NearbyShop() const { return nearbyShop_; }
    bool ShopOpen() const { return shopOpen_; }

    std::array<engine::SpriteRenderer*, Blocks> segments{};
    std::array<engine::SpriteRenderer*, Storefronts> storefronts{};
    std::array<engine::SpritePtr, Blocks> segmentPictures{};
    std::array<engine::SpritePtr, 6> shops{};
    std::array<engine::SpritePtr, 6> closedShops{};
    // One pothole or bump a segment, shown while a passenger rides (or the bike lies over).
    std::array<engine::SpriteRenderer*, Blocks> obstacles{};
    engine::SpritePtr pothole, speedBump;
    // Index 2 and 3 are motorcycles, every other a car.
    std::vector<engine::SpritePtr> trafficPictures;

    DerodeScene();
    ~DerodeScene() override;
    DerodeTraffic* Traffic() const { return traffic_.get(); }
    MotorSuspension2D* Suspension() const { return suspension_.get(); }
    DerodeWorkshop* Workshop() const { return workshop_.get(); }
    // The taxi job of the street; none without a player.
    OjolDriver* Driver() const { return driver_.get(); }
    DerodeFuelStation* FuelStation() const { return fuelStation_.get(); }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void BuildStreetSystems();
    void RefreshObstacles();
    void PaintObstacle(int slot, std::int64_t block);
    void RestorePosition();
    void RefreshStreet();
    bool Recentre();
    void PaintStreet(std::int64_t center, std::int64_t origin);
    void PaintStorefront(int index, std::int32_t kind, bool kiosk);
    void InitializeShops();
    void UpdateShopInteraction();
    bool CanOpenShop() const;
    int FindNearbyShop() const;
    void PlaceShopButton(int index);
    void BeginShop();
    void ShowControls(bool shown);
    int GameHour() const;

    LifeGameSession* session_ = nullptr;
    PlayerLocomotion2D* player_ = nullptr;
    engine::Ref<PlayerLocomotion2D> playerRef_;
    engine::Ref<PlayerPhoneUI> phoneRef_;
    std::unique_ptr<DerodeObstaclePattern> pattern_;
    std::unique_ptr<MotorSuspension2D> suspension_;
    std::unique_ptr<DerodeTraffic> traffic_;
    std::unique_ptr<DerodeWorkshop> workshop_;
    std::unique_ptr<OjolDriver> driver_;
    PlayerPhoneUI* phone_ = nullptr;
    std::unique_ptr<DerodeFuelStation> fuelStation_;
    bool obstaclesShown_ = false;
    RoadCameraFollow2D* cameraFollow_ = nullptr;
    KelontongUI* grocery_ = nullptr;
    WartegUI* meal_ = nullptr;
    engine::RectTransform* shopButton_ = nullptr;
    engine::Text* shopButtonLabel_ = nullptr;
    engine::CanvasGroup* joystickGroup_ = nullptr;
    engine::CanvasGroup* actionGroup_ = nullptr;
    std::array<std::int32_t, Storefronts> kinds_{};
    std::int64_t centerBlock_ = std::numeric_limits<std::int64_t>::min();
    bool shopsClosed_ = false;
    bool shopOpen_ = false;
    bool restored_ = false;
    int nearbyShop_ = -1;
};

}  // namespace kv
