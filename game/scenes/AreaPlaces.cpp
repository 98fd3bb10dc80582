/*
 * Turns a table of places into working spots in a scene and builds the HUD parts they share. Build
 * first equips each front that the scene holds, then creates one marker, one dialog and the map
 * button under the safe area. The widgets are gathered in a Parts value and handed to a single
 * dispatcher, which serves them for the whole area. The map window is built last and registered
 * with that dispatcher, so Parts has to be filled before Configure is called.
 */
#include "game/scenes/AreaPlaces.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/places/LocationBusinessHours.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/travel/OjekMapWindow.h"
#include "game/scenes/GamePlay.h"

namespace kv {
namespace {

// Built by appending in place: g++ 12 reports the chain of temporaries of `a + b` as an
// overflow of the first.
std::string HudPath(const char* below) {
    std::string path = GamePlay::HudObject;
    path += below;
    return path;
}

using engine::Color;
using engine::RectTransform;

constexpr Color kPanel{0.11f, 0.15f, 0.21f, 0.96f};
constexpr Color kInk{0.96f, 0.97f, 0.98f, 1.0f};
constexpr Color kSoft{0.74f, 0.80f, 0.88f, 1.0f};
constexpr Color kAccent{0.98f, 0.72f, 0.22f, 1.0f};

// Creates a label with empty text: the fixed captions are set on the returned reference, and the
// rest go to the dispatcher through Parts. Here bold comes before align, while PhoneScreen::Label
// takes them the other way round.
engine::Text& Line(const char* name, RectTransform& parent, int size, Color color, float x, float y,
                   float w, float h, bool bold = false,
                   engine::TextAnchor align = engine::TextAnchor::UpperLeft) {
    return PhoneScreen::Label(name, parent, "", size, color, x, y, w, h, align, bold);
}

// Equips one place. The front is looked up under the row and its keeper as a child named Keeper;
// if either is missing the place is skipped without a message, and the others are still built.
void AddPlace(engine::Scene& scene, const std::string& row, const AreaPlace& text) {
    engine::GameObject* front = scene.Find(row + "/" + text.front);
    engine::GameObject* keeper = front ? scene.Find(row + "/" + text.front + "/Keeper") : nullptr;
    if (front == nullptr || keeper == nullptr)
        return;
    // The marker's anchor is a child of the keeper, 2.05 above the keeper's origin, so it follows
    // when the keeper moves.
    engine::GameObject& anchor = engine::GameObject::Create("Marker Anchor");
    anchor.transform().SetParent(&keeper->transform(), false);
    anchor.transform().SetLocalPosition({0, 2.05f, 0});
    auto& point = front->AddComponent<LocationPoint2D>();
    point.Configure(text.id, text.name, text.keeper, text.greeting, text.services,
                    &keeper->transform(), &anchor.transform());
    point.interactionRadius = 2.1f;
    point.verticalInteractionRadius = 2.2f;

    // Stays null for a place without a closed picture, and the business hours are then configured
    // without one.
    engine::SpriteRenderer* closed = nullptr;
    if (text.closed != nullptr) {
        engine::GameObject& shut = engine::GameObject::Create("Closed Front");
        shut.transform().SetParent(&front->transform(), false);
        closed = &shut.AddComponent<engine::SpriteRenderer>();
        engine::SpritePtr picture = engine::Resources::Load<engine::Sprite>(text.closed);
        // The sprite is made again from the same texture and rectangle with its pivot at (0.5, 0),
        // the middle of one edge, in place of the pivot it was loaded with. A picture that did not
        // load stays null and is set as it is.
        if (picture)
            picture = engine::Sprite::Create(picture->GetTexture(), picture->TextureRect(),
                                             {0.5f, 0.0f}, 100.0f);
        closed->SetSprite(picture);
        // The closed front takes the open one's layer and order, so it sits at the same depth
        // among the other sprites.
        if (auto* open = front->GetComponent<engine::SpriteRenderer>()) {
            closed->SetSortingLayer(open->sortingLayer());
            closed->SetSortingOrder(open->sortingOrder());
        }
    }
    auto& hours = front->AddComponent<LocationBusinessHours>();
    hours.Configure(&point, text.ojek, front->GetComponent<engine::SpriteRenderer>(), closed,
                    {keeper});
    keeper->AddComponent<KeeperActivityAnimation>().Configure(text.activity);
}

}  // namespace

// Needs the HUD's safe area to exist already. Without it nothing is built, the places themselves
// included.
void AreaPlaces::Build(engine::Scene& scene, const char* row, std::span<const AreaPlace> places) {
    engine::GameObject* safeObject = scene.Find(HudPath("/Safe Area"));
    RectTransform* safe = safeObject ? safeObject->GetComponent<RectTransform>() : nullptr;
    if (safe == nullptr)
        return;
    for (const AreaPlace& text : places)
        AddPlace(scene, row, text);

    engine::TexturePtr cornersTexture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(cornersTexture);
    LocationInteraction2D::Parts parts;

    // The marker and close buttons are made without a click handler; the dispatcher receives both
    // through Parts.
    RectTransform& marker = PhoneScreen::Centered("Place Marker", *safe, {}, {300, 70});
    engine::Button& talk = PhoneScreen::MakeButton(marker, corners, kAccent, nullptr);
    parts.marker = &marker;
    parts.interactButton = &talk;
    engine::Text& caption = Line("Label", marker, 30, {0.12f, 0.12f, 0.14f, 1}, 10, 0, 280, 70,
                                 true, engine::TextAnchor::MiddleCenter);
    // As wide as the marker the dispatcher fits to the name, and one line high: a name too long
    // for the widest marker is set smaller rather than broken over the keeper's head.
    RectTransform& captionRect = *caption.rectTransform();
    // Stretched over the marker with insets of 10 at the sides and 12 above and below: a 300 by 70
    // marker leaves 280 by 46 for the name. These values replace the box given to Line.
    captionRect.SetAnchors({0, 0}, {1, 1});
    captionRect.SetOffsetMin({10, 12});
    captionRect.SetOffsetMax({-10, -12});
    caption.resizeTextForBestFit = true;
    caption.resizeTextMinSize = 20;
    caption.resizeTextMaxSize = 30;
    parts.markerLabel = &caption;

    RectTransform& dialog = PhoneScreen::Stretch("Place Dialog", *safe);
    // Drawn over the name above the player's head, as the travel map is.
    auto& dialogCanvas = dialog.gameObject().AddComponent<engine::Canvas>();
    // The sorting order counts only with overrideSorting on. As a canvas of its own the dialog
    // also gets its own raycaster, so that its close button can be pressed.
    dialogCanvas.overrideSorting = true;
    dialogCanvas.sortingOrder = OjekMapWindow::SortingOrder;
    dialog.gameObject().AddComponent<engine::GraphicRaycaster>();
    RectTransform& card = PhoneScreen::Centered("Panel", dialog, {0, 40}, {980, 420});
    auto& back = card.gameObject().AddComponent<engine::Image>();
    back.color = kPanel;
    back.sprite = corners;
    back.type = engine::ImageType::Sliced;
    parts.dialog = &dialog.gameObject();
    // Title and keeper are 700 wide from x 40 and end at 740, clear of the close button that
    // starts at 780. The body, below the button, can use 900.
    parts.title = &Line("Title", card, 40, kInk, 40, 28, 700, 56, true);
    parts.keeperText = &Line("Keeper", card, 28, kAccent, 40, 88, 700, 40, true);
    parts.body = &Line("Body", card, 32, kInk, 40, 150, 900, 130);
    parts.serviceText = &Line("Services", card, 28, kSoft, 40, 290, 900, 44);
    RectTransform& shut = PhoneScreen::Box("Close Button", card, 780, 24, 170, 64);
    parts.closeButton = &PhoneScreen::MakeButton(shut, corners, {0.30f, 0.36f, 0.46f, 1}, nullptr);
    Line("Caption", shut, 28, kInk, 0, 0, 170, 64, true, engine::TextAnchor::MiddleCenter).text =
        "Tutup";

    // Both groups are optional: if a HUD object is missing, its field keeps the default from Parts
    // and the rest is still built.
    if (engine::GameObject* controls = scene.Find(HudPath("/Safe Area/Touch Controls")))
        parts.joystickGroup = &controls->AddComponent<engine::CanvasGroup>();
    if (engine::GameObject* actions = scene.Find(HudPath("/Safe Area/Action Buttons")))
        parts.actionGroup = &actions->AddComponent<engine::CanvasGroup>();

    // The map button (own trips from anywhere in the area), under the map it opens. Anchored
    // to the right beside the settings button, so a narrower screen does not slide them together.
    RectTransform& button = PhoneScreen::Box(MapButton, *safe, 1000, 20, 140, 84);
    // Anchor and pivot both move to the (1, 1) corner, so the position given to Box no longer
    // counts. The button's right edge lies 460 in from the parent's, and its 140 width reaches to
    // 600.
    button.SetAnchors({1, 1}, {1, 1});
    button.SetPivot({1, 1});
    button.SetAnchoredPosition({-460, -20});
    engine::Button& mapButton =
        PhoneScreen::MakeButton(button, corners, {0.16f, 0.42f, 0.62f, 1}, nullptr);
    Line("Caption", button, 30, kInk, 0, 0, 140, 84, true, engine::TextAnchor::MiddleCenter).text =
        "Peta";

    OjekMapWindow& map = OjekMapWindow::Build(*safe);
    // The handler keeps a reference to the window, so the window must live as long as the button
    // can be pressed.
    engine::OnClick(&mapButton, [&map] { map.OpenPaidMap(); });
    engine::GameObject& host = engine::GameObject::Create("Places");
    auto& dispatcher = host.AddComponent<LocationInteraction2D>();
    dispatcher.Configure(parts);
    dispatcher.AddWindow(&map, &map);
}

}  // namespace kv
