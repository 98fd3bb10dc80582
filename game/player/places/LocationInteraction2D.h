#pragma once
// LocationInteraction2D: the one place dispatcher of a side-view street. Each frame it selects
// the nearest open place the player stands in range of and shows "Bicara: <keeper>" over it;
// the marker's button, or E while the marker shows, opens the window that serves the place
// (the first row of the dispatch table with a window in the scene, else the generic dialog).
// While a window is open the player is held and the touch controls hidden; the window closes
// when he walks away, presses Escape, dies, is caught, or the place closes. The life clock
// stands still meanwhile: the dispatcher is one of its controller's modal windows.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/session/ModalWindowSource.h"
#include "game/player/places/PlaceWindow.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class LocationPoint2D;
class PlayerLocomotion2D;

class LocationInteraction2D : public engine::Component, public ModalWindowSource {
public:
    static constexpr const char* MarkerPrefix = "Bicara: ";
    static constexpr const char* RoomId = "Kontrakan";
    static constexpr const char* BathId = "TempatMandi";
    static constexpr const char* OjekBaseId = "PangkalanOjek";
    static constexpr const char* TapHint = "Ketuk untuk tutup";
    static constexpr float MarkerPadding = 20.0f;
    static constexpr float MarkerMaxWidth = 480.0f;

    // The scene's HUD and generic dialog (every one may be missing).
    struct Parts {
        PlayerLocomotion2D* player = nullptr;
        engine::RectTransform* marker = nullptr;
        engine::Button* interactButton = nullptr;
        engine::Text* markerLabel = nullptr;
        engine::GameObject* dialog = nullptr;  // its child "Panel" is the animated card
        engine::Text* title = nullptr;
        engine::Text* keeperText = nullptr;
        engine::Text* body = nullptr;
        engine::Text* serviceText = nullptr;
        engine::Button* closeButton = nullptr;
        engine::CanvasGroup* joystickGroup = nullptr;
        engine::CanvasGroup* actionGroup = nullptr;
    };

    // The first dispatcher of a loaded scene, or null.
    static LocationInteraction2D* FindInScene(const engine::Scene* scene);
    // "Bicara: " and the keeper's name, or the place's name alone when he has none.
    static std::string MarkerText(const LocationPoint2D& place);
    // The point of `places` whose keeper is nearest `player` among those in range; the one
    // earlier in the list on a tie. Null when none is in range.
    static LocationPoint2D* Nearest(const std::vector<engine::Ref<LocationPoint2D>>& places,
                                    engine::Vec2 player);

    void Configure(const Parts& parts);
    // A window joins the dispatch table under its row (several eateries share one row); it
    // leaves the table by itself when its component `owner` goes.
    void AddWindow(PlaceWindow* window, engine::Component* owner);
    void RemoveWindow(PlaceWindow* window);

    void OpenCurrent();
    void OpenLocation(LocationPoint2D* place);
    // Reopens the window of an open place wherever the player stands (a meal left pending by a
    // restart); false when nothing opened.
    bool Resume(LocationPoint2D* place);
    void Close() { Close(false); }
    void Close(bool force);
    void RefreshLocations();
    void HideMarker();

    bool DialogOpen() const;
    bool GenericDialogOpen() const;
    bool MarkerVisible() const { return markerVisible_; }
    std::string DialogTitle() const;
    const std::vector<engine::Ref<LocationPoint2D>>& Places() const { return places_; }
    LocationPoint2D* Current() const { return current_.get(); }
    LocationPoint2D* Opened() const { return opened_.get(); }
    PlayerLocomotion2D* Player() const { return player_.get(); }
    // A window that holds the player itself (the conversation panel) takes him over from the
    // dispatcher, which held him when it opened the place.
    void LetPlayerGo();
    engine::Button* InteractButton() const { return interactButton_.get(); }
    // The window shown for the opened place (null for the generic dialog or nothing open).
    PlaceWindow* OpenWindow() const { return openWindow_; }
    bool ControlsShown() const { return controlsShown_; }

    bool ModalWindowOpen() const override { return DialogOpen(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Vec2 PlayerPoint() const;
    bool ClosesOnHitOrTrip() const;
    bool BlocksClose() const;
    void KeepOpenWindow();
    void SelectNearest();
    void PlaceMarker(const LocationPoint2D& place, engine::Vec3 screen);
    void FitMarker();
    void SetMarkerVisible(bool visible);
    void SetControls(bool enabled);
    void HoldPlayer();
    PlaceWindow* WindowFor(const LocationPoint2D& place) const;
    PlaceWindow* BathWindow() const;
    void ShowGenericDialog(const LocationPoint2D& place, const std::string& body,
                           const std::string& services);
    void HideGenericDialog();

    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<engine::RectTransform> marker_;
    engine::Ref<engine::Button> interactButton_;
    engine::Ref<engine::Text> markerLabel_;
    float markerBaseWidth_ = 0.0f;
    engine::Ref<engine::GameObject> dialog_;
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> keeperText_;
    engine::Ref<engine::Text> body_;
    engine::Ref<engine::Text> serviceText_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::CanvasGroup> joystickGroup_;
    engine::Ref<engine::CanvasGroup> actionGroup_;
    engine::Ref<LifeGameSession> session_;

    std::vector<engine::Ref<LocationPoint2D>> places_;
    struct Entry {
        PlaceWindow* window = nullptr;
        engine::Ref<engine::Component> owner;
    };
    // Calls fn for every window whose owner still lives; stops at the first true.
    template <class F>
    PlaceWindow* FindWindow(F&& fn) const {
        for (const Entry& e : windows_) {
            if (e.owner.get() != nullptr && fn(*e.window))
                return e.window;
        }
        return nullptr;
    }

    std::vector<Entry> windows_;  // kept in table order
    engine::Ref<LocationPoint2D> current_;
    engine::Ref<LocationPoint2D> opened_;
    PlaceWindow* openWindow_ = nullptr;
    bool genericOpen_ = false;
    bool markerVisible_ = false;
    bool controlsShown_ = true;
    bool wired_ = false;
};

}  // namespace kv
