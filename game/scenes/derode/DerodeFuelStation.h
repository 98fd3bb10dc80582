#pragma once
// DerodeFuelStation: the bottle-fuel kiosks of the taxi street. Every other pair of blocks puts a
// kiosk on its plain front with a seller beside it; standing before him the button "Isi Bensin"
// floats over his head (or E), and the kiosk's card (FuelStationUI, cash only) opens. It opens
// from 06:00 to 21:59 and closes by itself at 22:00, on Escape, on a hit or a fall, a capture,
// death or a trip.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/motorbike_work/fuel/FuelStationUI.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class PlayerLocomotion2D;

class DerodeFuelStation {
public:
    static constexpr const char* MarkerName = "Fuel Station Interaction";
    static constexpr const char* MarkerCaption = "Isi Bensin";
    static constexpr const char* SellerName = "Penjual Bensin";
    static constexpr float ReachX = 2.5f;
    static constexpr float ReachY = 1.2f;

    struct Controls {
        engine::CanvasGroup* joystick = nullptr;
        engine::CanvasGroup* actions = nullptr;
    };

    // The kiosk picture and the seller come from the street's art; without either, or without
    // the HUD's safe area, the street shows no kiosks.
    DerodeFuelStation(LifeGameSession& session, PlayerLocomotion2D& player,
                      engine::RectTransform* safeArea, Controls controls, int storefronts,
                      float roadTop, engine::SpritePtr kiosk, engine::SpritePtr seller);
    ~DerodeFuelStation();

    bool Enabled() const { return window_.get() != nullptr; }
    // The kiosk picture a storefront shows; none while the kiosks are switched off.
    const engine::SpritePtr& Kiosk() const { return kiosk_; }
    void SetStorefront(int index, engine::SpriteRenderer* shop, bool isKiosk);
    // After the frame's updates.
    void Update();
    void Open();
    void Close();
    bool IsOpen() const;
    // The slot of the first shown seller the player stands before, or -1.
    int SellerInReach() const;
    FuelStationUI* Window() const { return window_.get(); }

private:
    struct Slot {
        engine::SpriteRenderer* shop = nullptr;
        engine::SpriteRenderer* seller = nullptr;
        bool shown = false;
    };

    bool CanOpen() const;
    bool MustClose() const;
    int Hour() const;
    void PlaceMarker(int slot);
    void HideMarker();
    void SetControls(bool shown);

    LifeGameSession* session_;
    PlayerLocomotion2D* player_;
    Controls controls_;
    float roadTop_;
    std::vector<Slot> slots_;
    engine::SpritePtr kiosk_, seller_;
    engine::Ref<FuelStationUI> window_;
    engine::RectTransform* marker_ = nullptr;
    bool markerShown_ = false;
    struct Saved {
        float alpha = 1;
        bool interactable = true, raycasts = true;
    };
    Saved joystickSaved_, actionsSaved_;
};

}  // namespace kv
